/*
 * Builds and reads the SQLite parameter names that carry a Jet parameter's name and declared type,
 * and binds a statement from the values given. Crosstab values are bound by their index; named
 * parameters are matched by name without regard to case and converted to the declared type first.
 * Missing names are all collected so that a single error lists them.
 */
#include "db/engine/ParametrosJet.h"

#include "db/engine/DatasJet.h"
#include "db/engine/ErrosJet.h"
#include "db/engine/Sqlite.h"
#include "db/engine/Valores.h"
#include "db/engine/ValoresJet.h"

namespace zev::dao {

namespace jet {

QString nomeParametroSql(const QString& nome, int tipo)
{
    // The type is stored plus one, so the "any" type -1 is written as 0 and the number never has a
    // sign; nome "Ab" with tipo 4 gives ":zp5_4162".
    return QLatin1String(":zp") + QString::number(tipo + 1) + QLatin1Char('_') + QString::fromLatin1(nome.toUtf8().toHex());
}

QString nomeValorCruzadoSql(int i) { return QLatin1String(":zc") + QString::number(i); }

}  // namespace jet

namespace {

struct ParametroLido {
    QString nome;
    int tipo = -1;
};

std::optional<ParametroLido> lerParametro(const QString& nomeSql)
{
    if (!nomeSql.startsWith(QLatin1String(":zp")))
        return std::nullopt;
    // The first underscore ends the type, since the hex that follows has none: ":zp5_4162" gives
    // type 4 and name "Ab".
    const qsizetype traco = nomeSql.indexOf(QLatin1Char('_'));
    if (traco < 0)
        return std::nullopt;
    return ParametroLido{QString::fromUtf8(QByteArray::fromHex(nomeSql.mid(traco + 1).toLatin1())),
                         nomeSql.mid(3, traco - 3).toInt() - 1};
}

// A text given for a date or a number is read as the shop writes it (a date day first, "," or "." decimals).
QVariant paraOTipo(const QVariant& valor, int tipo)
{
    if (valor.typeId() == QMetaType::QString) {
        const QString texto = valor.toString();
        // A date text is read day first, so "03/04/2024" is 3 April; text that is not a date fails
        // with 13.
        if (tipo == dbDate) {
            if (const auto ole = jet::lerData(texto, jet::OrdemData::DiaMes))
                return *ole;
            throw ErroJet(13, QStringLiteral("Tipo de dados incompatível: '") + texto + QStringLiteral("' não é data."));
        }
        if (tipo == dbByte || tipo == dbInteger || tipo == dbLong || tipo == dbSingle || tipo == dbDouble ||
            tipo == dbCurrency) {
            // Numeric texts may use "," or "." as decimals and are then stored as the column type
            // asks.
            if (const auto n = jet::numeroDeTexto(texto))
                return armazenadoDeValor(*n, tipo);
            throw ErroJet(13, QStringLiteral("Tipo de dados incompatível: '") + texto + QStringLiteral("' não é número."));
        }
    }
    return armazenadoDeValor(valor, tipo);
}

}  // namespace

void Ligacoes::ligar(Instrucao& instrucao) const
{
    QStringList faltam;
    for (int i = 1; i <= instrucao.parametros(); ++i) {
        const QString nomeSql = instrucao.nomeParametro(i);
        // The index after ":zc" picks the crosstab value; an index outside cruzada gets a default
        // QVariant from QList::value.
        if (nomeSql.startsWith(QLatin1String(":zc"))) {
            instrucao.ligar(i, cruzada.value(nomeSql.mid(3).toInt()));
            continue;
        }
        const auto p = lerParametro(nomeSql);
        // Parameters named in neither form are left unbound.
        if (!p)
            continue;
        const auto dado = std::find_if(parametros.begin(), parametros.end(), [&](const Parameter& d) {
            return d.Name.compare(p->nome, Qt::CaseInsensitive) == 0;
        });
        if (dado == parametros.end())
            faltam << p->nome;
        else
            instrucao.ligar(i, paraOTipo(dado->Value, p->tipo));
    }
    // Thrown only after every parameter was looked at, so all missing names appear in the one
    // error.
    if (!faltam.isEmpty())
        throw ErroJet(jet::erroParametros, jet::textoParametrosFaltando(faltam));
}

}  // namespace zev::dao
