#include "exchange/ArquivosPerdidos.h"

#include "base/Arquivos.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/CaminhoServidor.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/LotesEstranhos.h"
#include "exchange/NomesLote.h"

#include <QSet>

namespace zev {

namespace {

const QString kEtapaPerdidos = QStringLiteral("sDeletaArquivosPerdidos");

// The stored entry of the listing goes, without a search of the folder for other spellings of its name: each
// of those is an entry of the listing and has its own turn.
void excluir(Estado& e, const QString& pasta, const QString& nome, const QString& nomeGuardado)
{
    logOperacao(e, kEtapaPerdidos + QStringLiteral(" [pExcluirArquivo] | Excluindo arquivo: ") + pasta + nome);
    if (excluirEntrada(e, pasta + nomeGuardado))
        logOperacao(e, kEtapaPerdidos + QStringLiteral(" [pExcluirArquivo] | Excluiu o arquivo: ") + nome);
}

// A token stays while its batch is in the folder. The batch is looked up in the stage's listing first: a
// search of the folder for each orphan token would read the whole folder once per token.
void analisarToken(Estado& e, const QString& pasta, const QSet<QString>& listados, const QString& nome,
                   const QString& nomeGuardado)
{
    const QString lote = fLoteDoToken(nome);
    logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Procurando Lote/Carga: ") + lote);
    if (listados.contains(lote.toUpper()) && fExisteNaPasta(e, pasta, lote)) {
        logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Lote/Carga encontrado: ") + pasta + lote);
        return;
    }
    logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Lote/Carga NÃO encontrado: ") + pasta + lote);
    excluir(e, pasta, nome, nomeGuardado);
}

}  // namespace

void sDeletaArquivosPerdidos(Registro& r)
{
    Estado& e = r.e;
    QString pasta;
    int passo = 1;
    try {
        logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Verificando arquivos perdidos."));
        logTela(e, QStringLiteral("Verificando arquivos perdidos."));
        passo = 2;
        if (!r.grade.servidorConectado()) {
            logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Servidor não conectado."));
        } else {
            passo = 3;
            pasta = fPastaDados(fCaminhoServidor(e));
            logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Caminho do Servidor:") + pasta);
            passo = 4;
            QStringList validos;      // the names as stored; the log and the tests read them in capitals
            QSet<QString> listados;  // every name of the listing, in capitals
            for (const QString& nome : fListarPasta(pasta)) {
                const QString maiusculo = nome.toUpper();
                listados.insert(maiusculo);
                const bool valido = fEhToken(maiusculo) || fEhCargaOuMovimento(maiusculo);
                logOperacao(
                    e, kEtapaPerdidos +
                           (valido ? QStringLiteral(" | Arquivo válido:") : QStringLiteral(" | Arquivo inválido:")) +
                           maiusculo);
                if (valido) validos << nome;
            }
            passo = 5;
            for (const QString& nome : validos) {
                const QString maiusculo = nome.toUpper();
                logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Analisando arquivo: ") + maiusculo);
                // A full load ZEV did not build is kept aside, like any foreign file, instead of deleted.
                if (fEhCarga(maiusculo) &&
                    fExaminarLoteNoServidor(e, pasta, nome, kEtapaPerdidos) == LoteNoServidor::Afastado)
                    continue;
                if (fEhCargaOuMovimento(maiusculo))
                    excluir(e, pasta, maiusculo, nome);
                else
                    analisarToken(e, pasta, listados, maiusculo, nome);
            }
        }
        passo = 6;
        logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Fim da verificação dos arquivos perdidos"));
        logTela(e, QStringLiteral("Fim da verificação dos arquivos perdidos"));
    } catch (...) {
        sRelatarErroEtapa(e, kEtapaPerdidos, pasta, passo, FormatoOrigem::EntreColchetes);
    }
}

}  // namespace zev
