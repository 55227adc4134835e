#include "exchange/ArquivosPerdidos.h"

#include "exchange/ArquivosTroca.h"
#include "exchange/CaminhoServidor.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/NomesLote.h"

namespace zev {

namespace {

const QString kEtapa = QStringLiteral("sDeletaArquivosPerdidos");

void excluir(Estado& e, const QString& pasta, const QString& nome, const QString& nomeGuardado)
{
    logOperacao(e, kEtapa + QStringLiteral(" [pExcluirArquivo] | Excluindo arquivo: ") + pasta + nome);
    if (pExcluirDaPasta(e, pasta, nomeGuardado))
        logOperacao(e, kEtapa + QStringLiteral(" [pExcluirArquivo] | Excluiu o arquivo: ") + nome);
}

// A token stays while its batch is in the folder.
void analisarToken(Estado& e, const QString& pasta, const QString& nome, const QString& nomeGuardado)
{
    const QString lote = fLoteDoToken(nome);
    logOperacao(e, kEtapa + QStringLiteral(" | Procurando Lote/Carga: ") + lote);
    if (fExisteNaPasta(e, pasta, lote)) {
        logOperacao(e, kEtapa + QStringLiteral(" | Lote/Carga encontrado: ") + pasta + lote);
        return;
    }
    logOperacao(e, kEtapa + QStringLiteral(" | Lote/Carga NÃO encontrado: ") + pasta + lote);
    excluir(e, pasta, nome, nomeGuardado);
}

}  // namespace

void sDeletaArquivosPerdidos(Registro& r)
{
    Estado& e = r.e;
    QString pasta;
    int passo = 1;
    try {
        logOperacao(e, kEtapa + QStringLiteral(" | Verificando arquivos perdidos."));
        logTela(e, QStringLiteral("Verificando arquivos perdidos."));
        passo = 2;
        if (!r.grade.servidorConectado()) {
            logOperacao(e, kEtapa + QStringLiteral(" | Servidor não conectado."));
        } else {
            passo = 3;
            pasta = fPastaDados(fCaminhoServidor(e));
            logOperacao(e, kEtapa + QStringLiteral(" | Caminho do Servidor:") + pasta);
            passo = 4;
            QStringList validos;  // the names as stored; the log and the tests read them in capitals
            for (const QString& nome : fListarPasta(pasta)) {
                const QString maiusculo = nome.toUpper();
                const bool valido = fEhToken(maiusculo) || fEhCargaOuMovimento(maiusculo);
                logOperacao(
                    e, kEtapa +
                           (valido ? QStringLiteral(" | Arquivo válido:") : QStringLiteral(" | Arquivo inválido:")) +
                           maiusculo);
                if (valido) validos << nome;
            }
            passo = 5;
            for (const QString& nome : validos) {
                const QString maiusculo = nome.toUpper();
                logOperacao(e, kEtapa + QStringLiteral(" | Analisando arquivo: ") + maiusculo);
                if (fEhCargaOuMovimento(maiusculo))
                    excluir(e, pasta, maiusculo, nome);
                else
                    analisarToken(e, pasta, maiusculo, nome);
            }
        }
        passo = 6;
        logOperacao(e, kEtapa + QStringLiteral(" | Fim da verificação dos arquivos perdidos"));
        logTela(e, QStringLiteral("Fim da verificação dos arquivos perdidos"));
    } catch (...) {
        sRelatarErroEtapa(e, kEtapa, pasta, passo, FormatoOrigem::EntreColchetes);
    }
}

}  // namespace zev
