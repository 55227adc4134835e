/*
 * Writes the SEGURANCA table into a batch file, then gives the file the exchange password.
 * escreverSeguranca creates the table and inserts, inside one engine transaction, one row per
 * non-system table that has rows: its upper-case name, row count and index count.
 * fDefinirSenhaBanco then reopens the file on its own. A failed statement raises ComandoFalhou and
 * ends the call with false. An error that marks the file as damaged restarts the whole attempt, up
 * to kRecomecos times. ProcessoEncerrado always passes through to the caller.
 */
#include "batch/TabelaSeguranca.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "batch/ExecutaComando.h"
#include "db/engine/Dao.h"
#include "db/engine/TransacaoJet.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

// How many times a file that reads as damaged is started over before the batch is given up.
constexpr int kRecomecos = 3;

// Empty marker thrown to leave the transaction's scope at once when a statement or the password
// step reports failure.
struct ComandoFalhou {};

long contarLinhas(dao::Database& lote, const QString& tabela)
{
    // The count is the engine's: the rows themselves are never read into memory.
    dao::Recordset rs = lote.OpenRecordset("SELECT COUNT(*) AS QTD FROM [" + tabela + "]", dao::dbOpenSnapshot);
    // An empty snapshot counts as zero rows.
    const long n = rs.Eof() ? 0 : rs.Fields(0).Value.toLongLong();
    rs.Close();
    return n;
}

QString literalTexto(const QString& texto)
{
    // Doubles each apostrophe and wraps the text in quotes, so O'X becomes 'O''X'.
    return "'" + QString(texto).replace(QLatin1Char('\''), QLatin1String("''")) + "'";
}

void escreverSeguranca(Estado& e, const QString& caminho)
{
    dao::Database lote = dao::OpenDatabase(caminho);
    sub_Grava_Log_Operacao(e, QStringLiteral("fInserirTabelaSeguranca | Abriu a conexão com o arquivo"));
    // The whole table is written at once, so the file is flushed once rather than once per row.
    dao::TransacaoJet transacao;
    if (!fExecutaComandoBanco(e, lote,
                              QStringLiteral("CREATE TABLE SEGURANCA (SEG_TABELA TEXT(50), SEG_QTD INTEGER, "
                                             "SEG_QTD_IND INTEGER)"),
                              QStringLiteral("SEGURANCA")))
        throw ComandoFalhou();
    // Taken after SEGURANCA is created, so the loop also meets SEGURANCA itself; the name filter
    // below skips it along with MSYS system tables.
    const int total = lote.TableDefsCount();
    for (int i = 0; i < total; ++i) {
        const dao::TableDef def = lote.TableDefs(i);
        const QString nome = def.Name.toUpper();
        if (nome.contains(QLatin1String("MSYS")) || nome.contains(QLatin1String("SEGURANCA")))
            continue;
        const long linhas = contarLinhas(lote, nome);
        // Empty tables get no row, so SEGURANCA lists only tables that hold data.
        if (linhas == 0)
            continue;
        const QString sql = "INSERT INTO SEGURANCA (SEG_TABELA, SEG_QTD, SEG_QTD_IND) VALUES (" + literalTexto(nome) +
                            "," + QString::number(linhas) + "," + QString::number(def.Indexes.size()) + ")";
        if (!fExecutaComandoBanco(e, lote, sql, nome))
            throw ComandoFalhou();
    }
    transacao.confirmar();
    lote.Close();
}

}  // namespace

bool fInserirTabelaSeguranca(Estado& e, const QString& pasta, const QString& nomeLote)
{
    sub_Grava_Log_Operacao(e, QStringLiteral(
                                  "fInserirTabelaSeguranca | Iniciando o processo de inserir tabela segurança no arquivo"));
    const QString caminho = fIncluiBarraCaminho(pasta) + nomeLote;
    // recomeco counts attempts from 0. With kRecomecos = 3, a damaged-file error on attempts 0 and
    // 1 restarts, and one on attempt 2 fails, so there are at most three attempts.
    for (int recomeco = 0;; ++recomeco) {
        try {
            escreverSeguranca(e, caminho);
            // A password failure takes the ComandoFalhou path, so it returns false without the
            // on-screen pendency message; fDefinirSenhaBanco has already logged it.
            if (!fDefinirSenhaBanco(e, caminho, fSenhaTroca()))
                throw ComandoFalhou();
            sub_Grava_Log_Operacao(
                e, QStringLiteral("fInserirTabelaSeguranca | Fim do processo de inserir tabela segurança no arquivo"));
            return true;
        } catch (const ProcessoEncerrado&) {
            throw;
        } catch (const ComandoFalhou&) {
            return false;  // the failed statement has shown its own message
        } catch (...) {
            const ErroNumerado erro = erroCapturado();
            if (dao::arquivoDanificado(erro.Number) && recomeco + 1 < kRecomecos) {
                sub_Grava_Log_Operacao(e, "fInserirTabelaSeguranca | " + textoOcorreuErro(erro) +
                                              " | Recomeçando a tabela segurança no arquivo " + nomeLote);
                continue;  // the try's writes were rolled back: the next one starts from a clean file
            }
            sub_Grava_Log_Operacao(e, "fInserirTabelaSeguranca | " + textoOcorreuErro(erro));
            sGravaLogTela(e, 1, 0, 0, true,
                          QStringLiteral("### PENDÊNCIA DO SISTEMA. Erro ao inserir a tabela de segurança. ###"));
            return false;
        }
    }
}

bool fDefinirSenhaBanco(Estado& e, const QString& caminho, const QString& senha)
{
    // On damaged-file errors the file is reopened until the third failure. Any other error returns
    // false after a single log line.
    for (int tentativa = 1;; ++tentativa) {
        try {
            dao::Database banco = dao::OpenDatabase(caminho, true);
            // The old password is empty: the file is expected to have none yet.
            banco.NewPassword(QString(), senha);
            banco.Close();
            return true;
        } catch (const ProcessoEncerrado&) {
            throw;
        } catch (...) {
            const ErroNumerado erro = erroCapturado();
            sub_Grava_Log_Operacao(e, "fDefinirSenhaBanco | " + textoOcorreuErro(erro) + " | " + fNomeArquivo(caminho));
            if (!dao::arquivoDanificado(erro.Number) || tentativa >= kRecomecos)
                return false;
        }
    }
}

}  // namespace zev
