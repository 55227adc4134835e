/*
 * Builds each exchange file name from a batch or movement name, the kind wanted and, for tokens,
 * the PDV's name.
 */
#include "exchange/NomesTroca.h"

namespace zev {

namespace {

// ddmmyyyy-hhmmss of the moment the name is built.
QString carimbo(Estado& e) { return e.relogio.agora().toString(QStringLiteral("ddMMyyyy-HHmmss")); }

QString nomeFinal(Estado& e, const QString& nome, eTipoArquivoTroca tipo, const QString& nomePDV)
{
    // A name of four characters or fewer has no base, so eLDB then gives just ".ldb".
    const QString base = nome.size() > 4 ? nome.chopped(4) : QString();
    const QString tkn = QStringLiteral(".tkn");
    switch (tipo) {
    case eCARGA:
        return QStringLiteral("CARGA") + carimbo(e) + QStringLiteral(".mdb");
    case eLOTE:
        return QStringLiteral("LOTE") + carimbo(e) + QStringLiteral(".mdb");
    case eRESP:
        // With "LOTE11122026-223703.mdb" and PDV "CAIXA1": "RespLOTE11122026-223703-CAIXA1.tkn";
        // an empty PDV drops the dash.
        return QStringLiteral("Resp") + base + (nomePDV.isEmpty() ? QString() : u'-' + nomePDV) + tkn;
    case eCONF:
        return QStringLiteral("Conf") + base + u'-' + nomePDV + tkn;
    case eLDB:
        return base + QStringLiteral(".ldb");
    case eERRO:
        return QStringLiteral("Erro") + base + tkn;
    }
    return QString();
}

}  // namespace

QString fNomeArquivoTroca(Estado& e, const QString& nome, eTipoArquivoTroca tipo, const QString& nomePDV,
                          bool temporario)
{
    const QString final = nomeFinal(e, nome, tipo, nomePDV);
    // Only a value outside the enum yields an empty name, which stays empty rather than becoming
    // ".tmp".
    return temporario && !final.isEmpty() ? final + QStringLiteral(".tmp") : final;
}

}  // namespace zev
