/*
 * Converts between the values the program uses and what SQLite stores: OLE date numbers counted in
 * days from 1899-12-30, Yes/No as -1/0, and money rounded to four places. It also maps column
 * declarations and storage classes to Jet type codes. tipoDeDeclaracao or tipoAlargado picks the
 * type that valorDeArmazenado uses to read a stored value back, and armazenadoDeValor is the
 * reverse, used when writing.
 */
#include "db/engine/Valores.h"

#include <QRegularExpression>
#include <cmath>

#include "db/engine/FuncoesComuns.h"
#include "db/engine/TradutorJet.h"

namespace zev::dao {

namespace {
// Day zero of the OLE count, built once.
const QDate& origemOle()
{
    static const QDate origem(1899, 12, 30);
    return origem;
}
// Milliseconds in a day: the unit for the time fraction in paraDataOle and for the day split in
// deDataOle.
constexpr qint64 msPorDia = 86400000;
}  // namespace

// Jet counts the days of the local wall-clock time, ignoring zones and daylight saving: only the date and the
// time of day take part, so no zone rule (nor the zone's old local mean time of 1899) can shift a value.
double paraDataOle(const QDateTime& t)
{
    // For example, 1899-12-29 06:00 gives dias -1 and fracao 0.25, so the result is -1.25.
    const qint64 dias = origemOle().daysTo(t.date());
    const double fracao = double(t.time().msecsSinceStartOfDay()) / double(msPorDia);
    // Before 1899-12-30 the day is negative but the time fraction still counts forward.
    return dias >= 0 ? double(dias) + fracao : double(dias) - fracao;
}

QDateTime deDataOle(double d)
{
    // The integer part is the day and the absolute fractional part is the time of day, so -1.25
    // gives day -1 and fraction 0.25.
    const double dias = std::trunc(d);
    const double fracao = std::fabs(d - dias);
    // For -1.25 this is -86400000 + 21600000 = -64800000. A fraction that rounds up to a whole day
    // carries into the next day's midnight through the split below.
    const qint64 ms = qint64(dias) * msPorDia + qint64(std::llround(fracao * double(msPorDia)));
    qint64 dia = ms / msPorDia;
    qint64 resto = ms % msPorDia;
    // Integer division truncates toward zero, so -64800000 first splits into day 0 and remainder
    // -64800000. This step turns that into day -1 at 06:00, the value paraDataOle started from.
    if (resto < 0) {
        dia -= 1;
        resto += msPorDia;
    }
    return QDateTime(origemOle().addDays(dia), QTime::fromMSecsSinceStartOfDay(int(resto)));
}

// Declarations written by other tools ("VARCHAR", "NUMERIC", ...): SQLite's own affinity rules.
static int tipoPorAfinidade(const QString& nome)
{
    // The checks run in SQLite's order, so a name containing INT is whole even if it also holds
    // CHAR. Anything unmatched, REAL and NUMERIC included, reads as Double.
    if (nome.contains(QLatin1String("INT"))) return dbLong;
    if (nome.contains(QLatin1String("CHAR")) || nome.contains(QLatin1String("CLOB")) ||
        nome.contains(QLatin1String("TEXT")))
        return dbText;
    if (nome.contains(QLatin1String("BLOB"))) return dbLongBinary;
    return dbDouble;
}

TipoJet tipoDeDeclaracao(const QString& declaracao)
{
    // Takes the leading word and an optional parenthesised number: "TEXT(50)" gives TEXT and 50,
    // while "DOUBLE PRECISION" gives only DOUBLE. A declaration that does not start with a letter,
    // or an empty one, gives tipo -1.
    static const QRegularExpression forma(QStringLiteral("^\\s*([A-Za-z]+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?"));
    const auto m = forma.match(declaracao);
    if (!m.hasMatch()) return {};
    TipoJet t;
    const QString nome = m.captured(1).toUpper();
    t.tipo = jet::tipoDeNomeJet(nome);
    // A name the Jet table does not know (negative result) falls back to SQLite's affinity rules.
    if (t.tipo < 0) t.tipo = tipoPorAfinidade(nome);
    t.tamanho = m.captured(2).toInt();
    if (t.tipo == dbText && t.tamanho == 0) t.tamanho = 255;
    return t;
}

int tipoDeArmazenado(const QVariant& bruto)
{
    switch (bruto.typeId()) {
        case QMetaType::LongLong:
            return dbLong;
        case QMetaType::Double:
            return dbDouble;
        case QMetaType::QByteArray:
            return dbLongBinary;
        default:
            // Anything else, a QString included, counts as Text.
            return dbText;
    }
}

int tipoAlargado(int tipoAtual, const QVariant& bruto)
{
    if (IsNull(bruto)) return tipoAtual;
    const int tipo = tipoDeArmazenado(bruto);
    // The first non-Null value sets the type. After that, Long then Double gives Double, Double
    // then Text gives Text, and Long then a blob gives LongBinary.
    if (tipoAtual < 0 || tipoAtual == tipo) return tipo;
    if (tipoAtual == dbText || tipo == dbText) return dbText;
    if ((tipoAtual == dbLong || tipoAtual == dbDouble) && (tipo == dbLong || tipo == dbDouble)) return dbDouble;
    return dbLongBinary;
}

int tamanhoDoTipo(int tipo, int tamanhoDeclarado)
{
    switch (tipo) {
        case dbBoolean:
        case dbByte:
            return 1;
        case dbInteger:
            return 2;
        case dbLong:
        case dbSingle:
            return 4;
        case dbDouble:
        case dbCurrency:
        case dbDate:
            return 8;
        case dbGUID:
            return 16;
        case dbText:
            return tamanhoDeclarado > 0 ? tamanhoDeclarado : 255;
        default:
            // Types with no fixed size in this switch, such as Memo and LongBinary, give 0.
            return 0;
    }
}

QVariant valorDeArmazenado(const QVariant& bruto, int tipo)
{
    if (IsNull(bruto)) return tipo == dbBoolean ? QVariant(false) : QVariant();  // Yes/No is never Null
    switch (tipo) {
        case dbDate:
            // A date stored as ISO text by another tool reads back as a QDateTime; text that does
            // not parse is returned as stored.
            if (bruto.typeId() == QMetaType::QString) {
                const QDateTime t = QDateTime::fromString(bruto.toString(), Qt::ISODate);
                return t.isValid() ? QVariant(t) : bruto;
            }
            return deDataOle(bruto.toDouble());
        case dbBoolean:
            return bruto.toLongLong() != 0;
        case dbByte:
        case dbInteger:
        case dbLong: {
            // Text or bytes in a whole-number column come back unchanged rather than as 0. A
            // number outside 32 bits stays a qint64.
            if (bruto.typeId() == QMetaType::QString || bruto.typeId() == QMetaType::QByteArray) return bruto;
            const qint64 n = bruto.toLongLong();
            return n >= INT32_MIN && n <= INT32_MAX ? QVariant(int(n)) : QVariant(n);
        }
        case dbSingle:
        case dbDouble:
        case dbCurrency:
            return bruto.typeId() == QMetaType::QString ? bruto : QVariant(bruto.toDouble());
        case dbText:
        case dbMemo:
            return bruto.typeId() == QMetaType::QByteArray ? bruto : QVariant(bruto.toString());
        default:
            return bruto;
    }
}

QVariant armazenadoDeValor(const QVariant& valor, int tipo)
{
    // A Null Yes/No is stored as 0, which valorDeArmazenado reads back as false.
    if (IsNull(valor)) return tipo == dbBoolean ? QVariant(qint64(0)) : QVariant();
    const int id = valor.typeId();
    // Dates and bools are converted by their own type whatever the column, so a QDateTime written
    // to a text column is still stored as a date number.
    if (id == QMetaType::QDateTime) return paraDataOle(valor.toDateTime());
    if (id == QMetaType::QDate) return paraDataOle(valor.toDate().startOfDay());
    if (id == QMetaType::Bool) return qint64(valor.toBool() ? -1 : 0);
    switch (tipo) {
        case dbBoolean:
            // A value that is not a bool counts as Yes when it converts to a nonzero integer, so 5
            // is stored as -1.
            return qint64(valor.toBool() || (valor.canConvert<qint64>() && valor.toLongLong() != 0) ? -1 : 0);
        case dbCurrency:  // money keeps 4 decimal places
            // Only floating values are rounded; integers and text are stored as given.
            if (id == QMetaType::Double || id == QMetaType::Float) return jet::arredondarPar(valor.toDouble(), 4);
            return valor;
        case dbDate:
            if (id == QMetaType::QString) {
                const QDateTime t = QDateTime::fromString(valor.toString(), Qt::ISODate);
                if (t.isValid()) return paraDataOle(t);
            }
            return valor;
        default:
            return valor;
    }
}

}  // namespace zev::dao
