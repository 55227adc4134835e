#include "exchange/RestosExecucao.h"

#include "base/Arquivos.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/BloqueiosAbandonados.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/NomesLote.h"
#include "exchange/NomesTroca.h"
#include "exchange/PastaTempZEV.h"
#include "registry/CaminhoServidor.h"

namespace zev {

namespace {

const QString kEtapaRestos = QStringLiteral("sLimparRestosAnteriores");

// A copy of ours interrupted before its rename: a batch, a token or a movement file under its ".tmp" name.
bool ehTemporarioNosso(const QString& nome)
{
    if (!nome.endsWith(QLatin1String(".TMP"), Qt::CaseInsensitive)) return false;
    const QString final = nome.chopped(4).toUpper();
    return fEhLoteOuCarga(final) || fEhToken(final) || fEhCargaOuMovimento(final) ||
           final.startsWith(QLatin1String("USOSENHA"));
}

// The batch a file beside it was made for: "LOTE….mdb" for "LOTE….mdb.novasenha" or "LOTE….mdb-journal"
// (the engine's working files while it builds or gives a password); empty for any other name.
QString loteDoAnexo(const QString& nome)
{
    const qsizetype fim = nome.indexOf(QLatin1String(".MDB"), 0, Qt::CaseInsensitive);
    if (fim < 0 || fim + 4 == nome.size()) return QString();
    const QString lote = nome.left(fim + 4);
    return fEhLoteOuCarga(lote) ? lote : QString();
}

void excluirResto(Estado& e, const QString& pasta, const QString& nome)
{
    const bool excluiu = pExcluirDaPasta(e, pasta, nome);
    const QString texto = (excluiu ? QStringLiteral("Excluiu o arquivo deixado por uma execução interrompida: ")
                                   : QStringLiteral("Não excluiu o arquivo deixado por uma execução interrompida: ")) +
                          pasta + nome;
    logOperacao(e, kEtapaRestos + QStringLiteral(" | ") + texto);
    logTela(e, QStringLiteral("    ") + texto);
}

// Whether the batch `nome` of `pasta` is open in a live process: its lock file still stands after the stale
// ones were removed.
bool loteAberto(Estado& e, const QString& pasta, const QString& nome)
{
    return fExisteNaPasta(e, pasta, fNomeArquivoTroca(e, nome, eLDB, QString(), false));
}

void limparServidor(Estado& e, const QString& servidor)
{
    const QStringList entradas = fListarPasta(servidor, *e.arquivos);
    sLimparBloqueiosAbandonados(e, servidor, entradas, kEtapaRestos);
    for (const QString& nome : entradas)
        if (ehTemporarioNosso(nome)) excluirResto(e, servidor, nome);
}

// `servidor` is empty when the server's Dados folder cannot be seen.
void limparTemporaria(Estado& e, const QString& temp, const QString& servidor)
{
    const QStringList entradas = fListarPasta(temp, *e.arquivos);
    for (const QString& nome : entradas)
        if (nome.endsWith(QLatin1String(".LDB"), Qt::CaseInsensitive))
            fRemoverBloqueioAbandonado(e, fArquivoNaPasta(e, temp, nome), kEtapaRestos);
    for (const QString& nome : entradas) {
        if (ehTemporarioNosso(nome)) {
            excluirResto(e, temp, nome);
            continue;
        }
        if (const QString lote = loteDoAnexo(nome); !lote.isEmpty()) {
            if (!loteAberto(e, temp, lote)) excluirResto(e, temp, nome);
            continue;
        }
        if (!fEhLoteOuCarga(nome) || loteAberto(e, temp, nome)) continue;
        const bool semCopiaNoServidor = !servidor.isEmpty() && !fExisteNaPasta(e, servidor, nome);
        if (fEhCarga(nome) || semCopiaNoServidor) excluirResto(e, temp, nome);
    }
}

}  // namespace

void sLimparRestosAnteriores(Estado& e)
{
    try {
        pCriarPastaTempZEV(e);
        const QString caminho = fCaminhoServidor(e);
        QString servidor = caminho.isEmpty() ? QString() : fPastaDados(caminho);
        if (!servidor.isEmpty() && !fExisteDiretorio(servidor, *e.arquivos)) servidor.clear();
        if (!servidor.isEmpty()) limparServidor(e, servidor);
        if (!e.sPastaTempZEV.isEmpty()) limparTemporaria(e, e.sPastaTempZEV, servidor);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (const ErroListagem& erro) {
        // A folder that cannot be read now keeps its leftovers until the next start; the cycles go on.
        sub_Grava_Log(e, QStringLiteral("Err"), kEtapaRestos + QStringLiteral(" | ") + textoOcorreuErro(erro));
    } catch (...) {
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erroCapturado()), QStringLiteral("Principal.") + kEtapaRestos);
    }
}

}  // namespace zev
