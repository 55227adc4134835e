/*
 * Retires batches that every PDV has read. The stage lists the server's Dados folder and keeps the
 * names that are valid batches or full loads. For each one it counts the PDVs whose response copy
 * and sending confirmation both stand on the server. When that count reaches the number of PDVs,
 * it deletes the batch on the server, its copy in the temporary folder, and every PDV's response
 * and confirmation. Any failure is caught and reported with the step reached.
 */
#include "exchange/RetiradaLotes.h"

#include "exchange/ArquivosTroca.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/NomesLote.h"
#include "exchange/NomesTroca.h"
#include "registry/CaminhoServidor.h"

namespace zev {

namespace {

const QString kEtapaRetirada = QStringLiteral("sVerificaDeletarLotes");

// Counts every computer that is not the server, connected or not, so a batch waits for a PDV that
// is offline this cycle.
int quantidadePDVs(const Estado& e)
{
    int n = 0;
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES) n += c.Servidor ? 0 : 1;
    return n;
}

QString respostaNoServidor(Estado& e, const QString& lote, const claCOMPUTADORES& c)
{
    return fNomeArquivoTroca(e, lote, eRESP, c.Nome, false);
}

QString confirmacao(Estado& e, const QString& lote, const claCOMPUTADORES& c)
{
    return fNomeArquivoTroca(e, lote, eCONF, c.Nome, false);
}

// A PDV counts only when both its response copy and the confirmation are present; either one alone
// leaves it out.
int pdvsQueLeram(Estado& e, const QString& servidor, const QString& lote)
{
    int leram = 0;
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES) {
        if (!c.Servidor && fExisteNaPasta(e, servidor, respostaNoServidor(e, lote, c)) &&
            fExisteNaPasta(e, servidor, confirmacao(e, lote, c)))
            ++leram;
    }
    return leram;
}

// The deletion's result is handed to logExclusao; a deletion that fails does not stop the ones
// after it.
void excluir(Estado& e, const QString& pasta, const QString& nome, const QString& marca)
{
    logOperacao(e, kEtapaRetirada + marca + QStringLiteral("Excluindo arquivo: ") + pasta + nome);
    logTela(e, QStringLiteral("    Excluindo arquivo: ") + nome);
    logExclusao(e, kEtapaRetirada, nome, pExcluirDaPasta(e, pasta, nome));
}

// Deletes the batch itself first, then the two tokens of each PDV; a PDV whose tokens were never
// written just logs a failed deletion.
void retirar(Estado& e, const QString& servidor, const QString& lote)
{
    logOperacao(e, kEtapaRetirada + QStringLiteral(" | Todos PDVs leram o arquivo: ") + lote);
    logTela(e, QStringLiteral("    Todos PDVs leram o arquivo: ") + lote);
    const QString arquivo = QStringLiteral(" [pExcluirArquivo] | ");
    excluir(e, servidor, lote, arquivo);
    if (!e.sPastaTempZEV.isEmpty())  // empty while the temporary folder is refused; its leftovers go at start-up
        excluir(e, e.sPastaTempZEV, lote, arquivo);
    const QString token = QStringLiteral(" [funExisteArquivo] | ");
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES) {
        if (c.Servidor) continue;
        excluir(e, servidor, respostaNoServidor(e, lote, c), token);
        excluir(e, servidor, confirmacao(e, lote, c), token);
    }
}

void verificarLote(Estado& e, const QString& servidor, const QString& lote)
{
    const int total = quantidadePDVs(e);
    const QString buscando = QStringLiteral("Buscando respostas do arquivo:") + lote + QStringLiteral(" em ") +
                             QString::number(total) + QStringLiteral(" PDVs");
    logOperacao(e, kEtapaRetirada + QStringLiteral(" | ") + buscando);
    logTela(e, buscando);
    const int leram = pdvsQueLeram(e, servidor, lote);
    // With 3 PDVs and 2 that read it, "(2/3)" is logged and the batch stays for a later cycle.
    // With no PDVs, 0 < 0 is false, so every valid batch is retired at once.
    if (leram < total) {
        logOperacao(e, kEtapaRetirada + QStringLiteral(" | O arquivo não foi lido por todos PDVs: ") + lote +
                           QStringLiteral("(") + QString::number(leram) + QStringLiteral("/") + QString::number(total) +
                           QStringLiteral(")"));
        return;
    }
    retirar(e, servidor, lote);
}

}  // namespace

void sVerificaDeletarLotes(Registro& r)
{
    Estado& e = r.e;
    const EtapaListada listada(e.listagens);  // each folder read once in this stage
    QString servidor;
    // Records how far the stage got, for the error report: 3 means it failed while resolving the
    // server's path, 5 while checking or deleting batches.
    int passo = 1;
    try {
        logOperacao(e, kEtapaRetirada + QStringLiteral(" | Verificando se pode apagar os lotes."));
        logTela(e, QStringLiteral("Verificando se pode apagar os lotes."));
        passo = 2;
        if (!r.grade.servidorConectado()) {
            logOperacao(e, kEtapaRetirada + QStringLiteral(" | Servidor não conectado."));
        } else {
            passo = 3;
            servidor = fPastaDados(fCaminhoServidor(e));
            logOperacao(e, kEtapaRetirada + QStringLiteral(" | Caminho do Servidor:") + servidor);
            logTela(e, QStringLiteral("Caminho do Servidor:") + servidor);
            passo = 4;
            QStringList lotes;
            for (const QString& nome : fListarPasta(servidor, *e.arquivos)) {
                // A name that cites a batch but is not a valid one is logged as invalid and never
                // retired here.
                if (!fCitaLoteOuCarga(nome)) continue;
                const bool valido = fEhLoteOuCarga(nome);
                logOperacao(
                    e, kEtapaRetirada +
                           (valido ? QStringLiteral(" | Arquivo válido:") : QStringLiteral(" | Arquivo inválido:")) +
                           nome);
                if (valido) lotes << nome;
            }
            passo = 5;
            for (const QString& lote : lotes) verificarLote(e, servidor, lote);
        }
        passo = 6;
        logOperacao(e, kEtapaRetirada + QStringLiteral(" | Fim da verificação se pode apagar os lotes"));
        logTela(e, QStringLiteral("Fim da verificação se pode apagar os lotes"));
    } catch (...) {
        sRelatarErroEtapa(e, kEtapaRetirada, servidor, passo, FormatoOrigem::Solta);
    }
}

}  // namespace zev
