/*
 * Counts file operations and SQL statements as each one starts. The one whose position equals
 * falharNa is made to fail with the set code, and all others get 0. Each attempt is recorded,
 * along with which one failed.
 */
#include "support/Falhas.h"

#include <QFile>

namespace zev::teste {

int FalhasArquivos::antes(OperacaoArquivo operacao, const char* alvo)
{
    // With soDoTipo set, other operations are not counted, so falharNa counts only that type.
    if (soDoTipo && operacao != *soDoTipo) return 0;
    feitas_ << QString::fromLatin1(nomeOperacao(operacao)) + (alvo ? QStringLiteral(" ") + QFile::decodeName(alvo) : QString());
    // Positions start at 1: falharNa = 1 fails the first counted operation.
    if (feitas_.size() != falharNa) return 0;
    falhada_ = feitas_.last();
    return erro;
}

int FalhasInstrucoes::aoIniciar(const QString& sql)
{
    if (soConfirmacoes && sql != QLatin1String("COMMIT")) return 0;
    // Statements are recorded cut to 160 characters.
    feitas_ << sql.left(160);
    if (feitas_.size() != falharNa) return 0;
    falhada_ = feitas_.last();
    return codigo;
}

}  // namespace zev::teste
