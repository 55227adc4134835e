/*
 * Builds the exchange picture from folder listings alone. fSituacaoTroca lists the server's Dados
 * folder once and keeps its batch and load files in name order. For each computer other than the
 * server, it lists that PDV's Dados and Rejeitados folders once each and classifies every batch
 * against those listings through situacaoDoLote. Pasta keeps a listing in a hash keyed by the
 * upper-cased name, so each existence check is a case-insensitive lookup in memory, not a disk
 * access.
 */
#include "exchange/SituacaoPdvs.h"

#include "base/Arquivos.h"
#include "exchange/ArquivosMovimento.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/ImportadosHoje.h"
#include "exchange/NomesLote.h"
#include "exchange/NomesTroca.h"
#include "exchange/Rejeitados.h"

#include <QDir>
#include <QHash>
#include <algorithm>

namespace zev {

namespace {

// One listing of a folder, looked up by name whatever the letter case.
class Pasta {
public:
    explicit Pasta(const QString& caminho)
    {
        QDir dir(caminho);
        // A missing or unreadable folder leaves the hash empty, so tem() is always false and
        // arquivos() empty; that is how an unreachable PDV reads as not connected.
        lida_ = dir.exists() && dir.isReadable();
        if (!lida_) return;
        // Names that differ only in case share one key, and the one inserted later replaces the
        // earlier.
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            arquivos_.insert(f.fileName().toUpper(), f);
    }
    bool lida() const { return lida_; }
    bool tem(const QString& nome) const { return arquivos_.contains(nome.toUpper()); }
    QList<QFileInfo> arquivos() const
    {
        QList<QFileInfo> l = arquivos_.values();
        // The hash has no order, so the values are sorted by exact file name; for batches this is
        // name order, not time order, which is why age comes from criacao.
        std::sort(l.begin(), l.end(), [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
        return l;
    }

private:
    bool lida_ = false;
    QHash<QString, QFileInfo> arquivos_;
};

ArquivoGuardado guardado(const QFileInfo& f)
{
    return {f.fileName(), f.lastModified(), f.size()};
}

// "LOTE" / "CARGA" + ddMMyyyy-HHmmss + ".mdb": the moment the batch was named.
QDateTime criacao(const QFileInfo& lote)
{
    const QString nome = lote.fileName();
    // The 15 stamp characters start right after the prefix; if they do not parse as
    // ddMMyyyy-HHmmss, the file's modification time is used instead.
    const int prefixo = fEhCarga(nome) ? 5 : 4;
    const QDateTime carimbo = QDateTime::fromString(nome.mid(prefixo, 15), QStringLiteral("ddMMyyyy-HHmmss"));
    return carimbo.isValid() ? carimbo : lote.lastModified();
}

QString caminhoServidor(const Estado& e)
{
    // The first computer marked Servidor wins; its path gets the trailing separator added.
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES)
        if (c.Servidor) return fIncluiBarraCaminho(c.Caminho);
    return fIncluiBarraCaminho(e.sCaminhoAplicativo);
}

std::optional<SituacaoLote> situacaoDoLote(Estado& e, const Pasta& servidor, const Pasta& pdv,
                                           const claCOMPUTADORES& c, const QString& lote)
{
    // The checks run in order of precedence: an error token at the PDV outranks an answer, and an
    // answer outranks a confirmation, so a batch with both confirmation and answer reads as
    // Respondido.
    if (pdv.tem(fNomeArquivoTroca(e, lote, eERRO, QString(), false))) return SituacaoLote::ErroLeitura;
    if (servidor.tem(fNomeArquivoTroca(e, lote, eRESP, c.Nome, false)) ||
        pdv.tem(fNomeArquivoTroca(e, lote, eRESP, QString(), false)))
        return SituacaoLote::Respondido;
    // The batch file itself present in the PDV's Dados folder also counts as sent.
    if (servidor.tem(fNomeArquivoTroca(e, lote, eCONF, c.Nome, false)) || pdv.tem(lote))
        return SituacaoLote::AguardandoResposta;
    // A full load concerns only the PDVs it was made for.
    if (fEhCarga(lote) && !c.CargaTotal) return std::nullopt;
    return SituacaoLote::NaoEnviado;
}

SituacaoPdv situacaoDoPdv(Estado& e, const claCOMPUTADORES& c, const Pasta& servidor,
                          const QList<QFileInfo>& lotes)
{
    SituacaoPdv s;
    s.nome = c.Nome;
    s.numero = c.Numero;
    s.pasta = fPastaDados(c.Caminho);
    s.cargaPedida = c.CargaTotal;
    const Pasta pdv(s.pasta);
    // Connected means only that the PDV's Dados folder could be listed.
    s.conectado = pdv.lida();
    for (const QFileInfo& lote : lotes) {
        // Batches that do not concern this PDV (nullopt) are left out, so quantos and
        // loteMaisAntigoSemResposta never see them.
        if (const auto situacao = situacaoDoLote(e, servidor, pdv, c, lote.fileName()))
            s.lotes.push_back({lote.fileName(), *situacao, criacao(lote)});
    }
    // A movement file beside ZEV's answer (Resp….tkn) is in Velto.mdb already: it waits for the till to
    // clear it, not for the collection.
    for (const QFileInfo& f : pdv.arquivos())
        if (fTipoMovimento(f.fileName()) && !pdv.tem(fNomeArquivoTroca(e, f.fileName(), eRESP, QString(), false)))
            s.movimentos.push_back(guardado(f));
    // A missing Rejeitados folder just gives an empty list.
    for (const QFileInfo& f : Pasta(fPastaRejeitadosDoPDV(e, c.Nome)).arquivos()) s.rejeitados.push_back(guardado(f));
    return s;
}

// The item of `lista` with the earliest `data` among those `conta` accepts.
template <class Item, class Data, class Conta>
const Item* maisAntigo(const std::vector<Item>& lista, Data data, Conta conta)
{
    const Item* r = nullptr;
    for (const Item& item : lista)
        if (conta(item) && (!r || data(item) < data(*r))) r = &item;
    return r;
}

}  // namespace

int SituacaoPdv::quantos(SituacaoLote s) const
{
    return int(std::count_if(lotes.begin(), lotes.end(), [s](const LoteDoPdv& l) { return l.situacao == s; }));
}

const LoteDoPdv* SituacaoPdv::loteMaisAntigoSemResposta() const
{
    // ErroLeitura counts as not answered, as do NaoEnviado and AguardandoResposta.
    return maisAntigo(
        lotes, [](const LoteDoPdv& l) { return l.criado; },
        [](const LoteDoPdv& l) { return l.situacao != SituacaoLote::Respondido; });
}

const ArquivoGuardado* SituacaoPdv::movimentoMaisAntigo() const
{
    return maisAntigo(
        movimentos, [](const ArquivoGuardado& a) { return a.alterado; }, [](const ArquivoGuardado&) { return true; });
}

SituacaoTroca fSituacaoTroca(Estado& e)
{
    SituacaoTroca t;
    t.caminhoServidor = caminhoServidor(e);
    t.pastaServidor = fPastaDados(t.caminhoServidor);
    const Pasta servidor(t.pastaServidor);
    t.servidorAcessivel = servidor.lida();
    QList<QFileInfo> lotes;
    for (const QFileInfo& f : servidor.arquivos()) {
        if (!fEhLoteOuCarga(f.fileName())) continue;
        lotes << f;
        t.lotesNoServidor << f.fileName();
    }
    const QHash<QString, int> importados = fImportadosHoje(e);
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES) {
        // The server is skipped, so pdvs holds one entry per other computer, in collection order.
        if (c.Servidor) continue;
        t.pdvs.push_back(situacaoDoPdv(e, c, servidor, lotes));
        // Matched by upper-cased name; a PDV absent from the day's record gets 0 from value().
        t.pdvs.back().importadosHoje = importados.value(c.Nome.toUpper());
    }
    return t;
}

QString textoSituacaoLote(SituacaoLote s)
{
    switch (s) {
    case SituacaoLote::NaoEnviado:
        return QStringLiteral("não enviado");
    case SituacaoLote::AguardandoResposta:
        return QStringLiteral("aguardando resposta");
    case SituacaoLote::Respondido:
        return QStringLiteral("respondido");
    case SituacaoLote::ErroLeitura:
        return QStringLiteral("erro de leitura");
    }
    // Reached only for a value outside the four enumerators.
    return QString();
}

}  // namespace zev
