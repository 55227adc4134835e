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

}  // namespace zev::dao::jet
