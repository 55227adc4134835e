// The server forms of \, MOD and ROUND: the operands of \ and MOD are rounded to whole numbers first and
// ROUND goes to the even neighbour on .5, both as the file rounds (see arredondadoParPostgres). A text or a
// date, which the file would read as a number, is refused; so is a number of places that is no literal.
#include "db/engine/Dao.h"
#include "db/engine/FormasPostgres.h"

namespace zev::dao::jet {
namespace {

// a op b on the operands as whole numbers; the server fails on a zero divisor, as the file does.
QString operacaoInteira(const ChamadaPostgres& c, const char* operador)
{
    if (!c.numerico(0) || !c.numerico(1))
        return c.recusar(QLatin1String(operador) + QStringLiteral(" de algo que não é número"));
    QStringList duplos;
    for (const QString& v : c.valores)
        duplos << QLatin1String("CAST(") + v + QLatin1String(" AS DOUBLE PRECISION)");
    const QString inteiro = QStringLiteral("CAST(%1 AS BIGINT)");
    return comValoresPostgres(duplos, inteiro.arg(arredondadoParPostgres(QStringLiteral("zev_a"))) + QLatin1Char(' ') +
                                          QLatin1String(operador) + QLatin1Char(' ') +
                                          inteiro.arg(arredondadoParPostgres(QStringLiteral("zev_b"))));
}

QString arredondar(const ChamadaPostgres& c)
{
    const auto casas = c.argumentos.size() > 1 ? c.numero(1) : std::optional<double>(0.0);
    if (!c.numerico(0) || !casas || *casas != std::trunc(*casas) || *casas < 0 || *casas > 15)
        return c.recusar(QStringLiteral("ROUND de algo que não é número ou com casas que não são um literal de 0 a 15"));
    // To whole numbers the file gives whole numbers, which read as Long.
    const QString arredondado = arredondadoParPostgres(QStringLiteral("zev_a"), int(*casas));
    return comValoresPostgres({QLatin1String("CAST(") + c.valores[0] + QLatin1String(" AS DOUBLE PRECISION)")},
                              *casas == 0 ? QLatin1String("CAST(") + arredondado + QLatin1String(" AS BIGINT)") : arredondado);
}

}  // namespace

std::optional<QString> formaDeNumeroPostgres(const ChamadaPostgres& c)
{
    if (c.nome == QLatin1String("jet_divint")) return operacaoInteira(c, "/");
    if (c.nome == QLatin1String("jet_mod")) return operacaoInteira(c, "%");
    if (c.nome == QLatin1String("jet_round")) return arredondar(c);
    return std::nullopt;
}

}  // namespace zev::dao::jet
