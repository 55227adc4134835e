// Jet type names and the field types they declare. INTEGER is Jet's 32-bit LONG, SHORT its 16-bit
// integer; COUNTER is a LONG filled by the engine.
#include "db/engine/TradutorJet.h"

namespace zev::dao::jet {
namespace {

// One spelling of a type name paired with the TipoCampo it declares; several spellings share one
// type.
struct NomeTipo {
    const char* nome;
    int tipo;
};

// COUNTER and AUTOINCREMENT map to plain dbLong, so the table alone does not mark a column as
// filled by the engine.
constexpr NomeTipo nomesTipos[] = {
    {"TEXT", dbText},         {"CHAR", dbText},          {"VARCHAR", dbText},       {"ALPHANUMERIC", dbText},
    {"STRING", dbText},       {"MEMO", dbMemo},          {"LONGTEXT", dbMemo},      {"NOTE", dbMemo},
    {"BYTE", dbByte},         {"TINYINT", dbByte},       {"SHORT", dbInteger},      {"SMALLINT", dbInteger},
    {"LONG", dbLong},         {"INTEGER", dbLong},       {"INT", dbLong},           {"COUNTER", dbLong},
    {"AUTOINCREMENT", dbLong}, {"SINGLE", dbSingle},     {"REAL", dbSingle},        {"DOUBLE", dbDouble},
    {"FLOAT", dbDouble},      {"NUMBER", dbDouble},      {"CURRENCY", dbCurrency},  {"MONEY", dbCurrency},
    {"DATETIME", dbDate},     {"DATE", dbDate},          {"TIME", dbDate},          {"YESNO", dbBoolean},
    {"BIT", dbBoolean},       {"LOGICAL", dbBoolean},    {"BOOLEAN", dbBoolean},    {"BINARY", dbBinary},
    {"LONGBINARY", dbLongBinary}, {"OLEOBJECT", dbLongBinary}, {"GUID", dbGUID},
};

}  // namespace

// Linear case-insensitive match of the whole name: "long" and "Integer" both give dbLong, while
// "TEXT(50)" matches nothing, so a size must be split off by the caller.
int tipoDeNomeJet(const QString& nome)
{
    for (const NomeTipo& n : nomesTipos)
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
            return n.tipo;
    return -1;
}

// Each type has one canonical spelling, so a name read back need not match the one written:
// "INTEGER" and "COUNTER" both come back as "LONG".
QString nomeJetDeTipo(int tipo, int tamanho)
{
    switch (tipo) {
    // A size of zero or less falls back to 255: tamanho 0 gives "TEXT(255)", 50 gives "TEXT(50)".
    case dbText: return QStringLiteral("TEXT(%1)").arg(tamanho > 0 ? tamanho : 255);
    case dbMemo: return QStringLiteral("MEMO");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbDate: return QStringLiteral("DATETIME");
    case dbBoolean: return QStringLiteral("YESNO");
    case dbBinary: return QStringLiteral("BINARY");
    case dbLongBinary: return QStringLiteral("LONGBINARY");
    case dbGUID: return QStringLiteral("GUID");
    // A type not listed here yields an empty string rather than a name.
    default: return QString();
    }
}

}  // namespace zev::dao::jet
