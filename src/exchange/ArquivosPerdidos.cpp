#include "exchange/ArquivosPerdidos.h"

#include <QDateTime>
#include <QFileInfo>

#include "base/Arquivos.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/DiretorioDados.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/LotesEstranhos.h"
#include "exchange/NomesLote.h"
#include "registry/CaminhoServidor.h"

#include <QSet>

namespace zev {

namespace {

const QString kEtapaPerdidos = QStringLiteral("sDeletaArquivosPerdidos");

// The stored entry of the listing goes, without a search of the folder for other spellings of its name: each
// of those is an entry of the listing and has its own turn.
void excluir(Estado& e, const QString& pasta, const QString& nome, const QString& nomeGuardado)
{
    logOperacao(e, kEtapaPerdidos + QStringLiteral(" [pExcluirArquivo] | Excluindo arquivo: ") + pasta + nome);
    logExclusao(e, kEtapaPerdidos, nome, excluirEntrada(e, pasta + nomeGuardado));
}

// A name the stage leaves alone is logged when it is new (or changed, or came back), not at every cycle.
void logInvalido(Estado& e, const QString& pasta, const QString& nome)
{
    const QFileInfo info(pasta + nome);
    const QString chave = nome + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                          QString::number(info.lastModified().toMSecsSinceEpoch());
    if (e.avisos.novo(kEtapaPerdidos + pasta, chave))
        logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Arquivo inválido:") + nome.toUpper());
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
    const EtapaListada listada(e.listagens);  // each folder read once in this stage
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
            const QStringList nomes = fListarPasta(pasta, *e.arquivos);
            e.avisos.comecar(kEtapaPerdidos + pasta);
            for (const QString& nome : nomes) {
                const QString maiusculo = nome.toUpper();
                listados.insert(maiusculo);
                if (!fEhToken(maiusculo) && !fEhCargaOuMovimento(maiusculo)) {
                    logInvalido(e, pasta, nome);
                    continue;
                }
                logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Arquivo válido:") + maiusculo);
                validos << nome;
            }
            e.avisos.terminar(kEtapaPerdidos + pasta);
            // A server folder that is also a PDV's holds that PDV's own movement files, not left-overs.
            const bool pastaDePDV = fPastaDeAlgumPDV(e, pasta);
            passo = 5;
            for (const QString& nome : validos) {
                const QString maiusculo = nome.toUpper();
                logOperacao(e, kEtapaPerdidos + QStringLiteral(" | Analisando arquivo: ") + maiusculo);
                // A full load ZEV did not build is kept aside, like any foreign file, instead of deleted.
                if (fEhCarga(maiusculo) &&
                    fExaminarLoteNoServidor(e, pasta, nome, kEtapaPerdidos) == LoteNoServidor::Afastado)
                    continue;
                if (pastaDePDV && fEhCargaOuMovimento(maiusculo) && !fEhCarga(maiusculo))
                    logOperacao(e, QStringLiteral("[") + kEtapaPerdidos + QStringLiteral(" | O arquivo ") + maiusculo +
                                       QStringLiteral(" não é excluído: a pasta do servidor é a pasta Dados de um "
                                                      "PDV]"));
                else if (fEhCargaOuMovimento(maiusculo))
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
