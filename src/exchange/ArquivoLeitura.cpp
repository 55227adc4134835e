/*
 * Writes an empty token file that tells the other side a file was read (response) or sent
 * (confirmation). The token's name comes from fNomeArquivoTroca with a temporary suffix. The file
 * is created exclusively under that name by criarArquivoVazio, then renamed to the name without
 * the suffix, so the other side only sees a finished token. An exception at any step is caught,
 * logged with the final name, and answers false.
 */
#include "exchange/ArquivoLeitura.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "exchange/ArquivoNovo.h"
#include "exchange/NomesTroca.h"

namespace zev {

namespace {

// Prefix of this function's operation-log lines.
const QString kOrigemLeitura = QStringLiteral("funGravaArquivoLeitura| ");

}  // namespace

bool funGravaArquivoLeitura(Estado& e, const QString& pastaDada, const QString& nomeArquivo, bool resposta,
                            const QString& nomePDV)
{
    // Declared outside the try so the catch can quote it. It is still empty if the failure came
    // before the name was built.
    QString final;
    try {
        const QString pasta = fIncluiBarraCaminho(pastaDada);
        const QString temporario =
            fNomeArquivoTroca(e, nomeArquivo, resposta ? eRESP : eCONF, resposta ? QString() : nomePDV, true);
        // Drops the four-character temporary suffix from the token name to get the name the other
        // side looks for.
        final = temporario.chopped(4);
        const QString tipo = resposta ? QStringLiteral("resposta: ") : QStringLiteral("confirmação de envio: ");
        sGravaLogTela(e, 1, 0, 0, true, QStringLiteral("  Gravando arquivo de ") + tipo + final + " em: " + pasta);
        sub_Grava_Log_Operacao(e, kOrigemLeitura + QStringLiteral("Gravando arquivo de ") + tipo + final + " em: " + pasta);

        // A token already under the final name counts as done. Nothing is created or renamed.
        if (fExisteArquivo(e, pasta + final)) {
            sub_Grava_Log_Operacao(e, kOrigemLeitura + QStringLiteral("Arquivo ") + pasta + final +
                                          QStringLiteral(" já existe."));
            return true;
        }
        // The error is thrown so the single catch below logs it and answers false.
        if (const auto erro = criarArquivoVazio(*e.arquivos, pasta + temporario))
            throw *erro;
        sub_Grava_Log_Operacao(e, kOrigemLeitura + QStringLiteral("Arquivo ") + pasta + temporario +
                                      QStringLiteral(" criado."));
        // A failed rename removes the temporary file and answers false without throwing.
        if (!funRenomearArquivo(e, pasta + temporario, pasta + final)) {
            // No ".tmp" token is left behind; the next cycle writes it again.
            pExcluirArquivo(e, pasta + temporario, false);
            sub_Grava_Log_Operacao(e, kOrigemLeitura + QStringLiteral("Erro ao renomear arquivo para ") + pasta + final +
                                          QStringLiteral("."));
            return false;
        }
        e.laco.ceder();
        sub_Grava_Log_Operacao(e, kOrigemLeitura + QStringLiteral("Arquivo renomeado para ") + pasta + final +
                                      QStringLiteral("."));
        sGravaLogTela(e, 1, 0, 0, true, QStringLiteral("   Arquivo: ") + final + QStringLiteral(" gravado"));
        return true;
    } catch (...) {
        // The log line names the final token, not the temporary one.
        sub_Grava_Log_Operacao(e, QStringLiteral("[funGravaArquivoLeitura  | ") + textoOcorreuErro(erroCapturado()) +
                                      QStringLiteral("! Ao tentar gravar o arquivo de leitura:") + final +
                                      QStringLiteral("]"));
        return false;
    }
}

}  // namespace zev
