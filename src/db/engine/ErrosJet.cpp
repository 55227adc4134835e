/*
 * Builds Jet's Portuguese error texts. lancarErroSintaxe picks the message for 3129 or 3134, falls
 * back to the expression message for any other number, appends the detail and the quoted
 * statement, and throws ErroJet. The two helpers below only format the missing-parameter and
 * unknown-INSERT-field texts.
 */
#include "db/engine/ErrosJet.h"

namespace zev::dao::jet {

void lancarErroSintaxe(int numero, const QString& sql, const QString& detalhe)
{
    QString texto;
    switch (numero) {
    case erroInstrucao:
        texto = QStringLiteral("Instrução SQL inválida; 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' ou 'UPDATE' esperado.");
        break;
    case erroInsercao:
        texto = QStringLiteral("Erro de sintaxe na instrução INSERT INTO.");
        break;
    default:
        texto = QStringLiteral("Erro de sintaxe (operador faltando) na expressão de consulta.");
        break;
    }
    if (!detalhe.isEmpty())
        texto += QLatin1Char(' ') + detalhe;
    throw ErroJet(numero, texto + QStringLiteral(" '") + sql + QLatin1Char('\''));
}

QString textoParametrosFaltando(const QStringList& nomes)
{
    // Example: {"Data", "Valor"} gives "Eram esperados 2. [Data, Valor]".
    return QStringLiteral("Parâmetros insuficientes. Eram esperados %1. [%2]")
        .arg(nomes.size())
        .arg(nomes.join(QLatin1String(", ")));
}

QString textoCampoDesconhecidoInsercao(const QString& campo)
{
    return QStringLiteral("A instrução INSERT INTO contém o seguinte nome de campo desconhecido: '") + campo +
           QStringLiteral("'. Certifique-se de que digitou o nome corretamente e tente a operação novamente.");
}

}  // namespace zev::dao::jet
