/*
 * Gathers the monitor's picture of the shop at one moment: the clock's time, the exchange folders,
 * the pending rows of the Velto file on the server path and the last cycle record. Veredito then
 * adds one alert line for each problem it finds. It holds the SituacaoLoja it fills and takes a
 * cut-off from it once, so every check compares against the same moment. fArquivosDoPdv flattens
 * one PDV's files into a single list.
 */
#include "app/SituacaoLoja.h"

#include "exchange/ArquivosTroca.h"

namespace zev {

namespace {

constexpr qint64 kIntervaloPadraoMs = 60 * 1000;

QString hora(const QDateTime& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

class Veredito {
public:
    explicit Veredito(SituacaoLoja& s) : s_(s), limite_(s.limiteEspera()) {}

    // Three cases raise an alert: there is no record or no valid start; a cycle is still open and
    // began before the cut-off; or the last cycle finished before the cut-off.
    void ciclo()
    {
        if (!s_.ciclo || !s_.ciclo->inicio.isValid()) {
            s_.alertas << QStringLiteral("Nenhum ciclo registrado.");
        } else if (s_.ciclo->emCiclo()) {
            if (s_.ciclo->inicio < limite_)
                s_.alertas << QStringLiteral("O ciclo iniciado em ") + hora(s_.ciclo->inicio) +
                                  QStringLiteral(" não terminou.");
        } else if (s_.ciclo->fim < limite_) {
            s_.alertas << QStringLiteral("Nenhum ciclo desde ") + hora(s_.ciclo->fim) + QStringLiteral(".");
        }
    }

    void servidor()
    {
        if (!s_.troca.servidorAcessivel)
            s_.alertas << QStringLiteral("A pasta Dados do servidor não pode ser lida: ") + s_.troca.pastaServidor;
    }

    void pdv(const SituacaoPdv& p)
    {
        if (const LoteDoPdv* l = p.loteMaisAntigoSemResposta(); l && l->criado < limite_)
            s_.alertas << p.nome + QStringLiteral(": lote ") + l->nome + QStringLiteral(" ") +
                              textoSituacaoLote(l->situacao) + QStringLiteral(" desde ") + hora(l->criado) +
                              QStringLiteral(".");
        if (const ArquivoGuardado* m = p.movimentoMaisAntigo(); m && m->alterado < limite_)
            s_.alertas << p.nome + QStringLiteral(": movimento ") + m->nome +
                              QStringLiteral(" aguardando coleta desde ") + hora(m->alterado) + QStringLiteral(".");
    }

private:
    SituacaoLoja& s_;
    QDateTime limite_;  // what is older waited longer than two intervals
};

}  // namespace

SituacaoLoja fSituacaoLoja(Estado& e)
{
    SituacaoLoja s;
    s.agora = e.relogio.agora();
    s.troca = fSituacaoTroca(e);
    const QString banco = e.sBancoVelto.isEmpty() ? QStringLiteral("Velto.mdb") : e.sBancoVelto;
    s.pendentes = fContarPendentes(fArquivoNaPasta(e, s.troca.caminhoServidor, banco));
    s.ciclo = fLerUltimoCiclo(e.sCaminhoAplicativo);
    // A missing or non-positive interval falls back to one minute, since zero would put the
    // cut-off at now and flag every file. With 60000 ms and now at 10:00:00, the cut-off is
    // 09:58:00, so a batch made at 09:57:59 is reported.
    s.intervaloMs = s.ciclo && s.ciclo->intervaloMs > 0 ? s.ciclo->intervaloMs : kIntervaloPadraoMs;
    Veredito v(s);
    v.ciclo();
    v.servidor();
    for (const SituacaoPdv& p : s.troca.pdvs) v.pdv(p);
    return s;
}

std::vector<ArquivoDoPdv> fArquivosDoPdv(const SituacaoPdv& pdv)
{
    std::vector<ArquivoDoPdv> arquivos;
    // Batches come first, then movements, then rejected copies, each in the order the PDV lists
    // them; nothing is sorted.
    for (const LoteDoPdv& l : pdv.lotes) arquivos.push_back({l.nome, textoSituacaoLote(l.situacao), l.criado});
    for (const ArquivoGuardado& m : pdv.movimentos)
        arquivos.push_back({m.nome, QStringLiteral("aguardando coleta"), m.alterado});
    for (const ArquivoGuardado& r : pdv.rejeitados)
        arquivos.push_back({r.nome, QStringLiteral("em Rejeitados"), r.alterado});
    return arquivos;
}

}  // namespace zev
