/*
 * Classifies exchange file names by prefix and extension, letter case ignored, and recovers a
 * batch's name from a token about it; every test is a plain string check on the name.
 */
#include "exchange/NomesLote.h"

#include <QStringList>

namespace zev {

namespace {

bool comecaETermina(const QString& nome, const QString& prefixo, const QString& extensao)
{
    return nome.startsWith(prefixo, Qt::CaseInsensitive) && nome.endsWith(extensao, Qt::CaseInsensitive);
}

const QString kMdb = QStringLiteral(".MDB");

}  // namespace

bool fEhLote(const QString& nome)
{
    return comecaETermina(nome, QStringLiteral("LOTE"), kMdb);
}

bool fEhCarga(const QString& nome)
{
    return comecaETermina(nome, QStringLiteral("CARGA"), kMdb);
}

bool fEhLoteOuCarga(const QString& nome)
{
    return fEhLote(nome) || fEhCarga(nome);
}

bool fCitaLoteOuCarga(const QString& nome)
{
    // Looser than fEhLote: "x-LOTE.mdb.tmp" passes here, since both words may sit anywhere in the
    // name.
    return (nome.contains(QLatin1String("LOTE"), Qt::CaseInsensitive) ||
            nome.contains(QLatin1String("CARGA"), Qt::CaseInsensitive)) &&
           nome.contains(kMdb, Qt::CaseInsensitive);
}

bool fEhToken(const QString& nome)
{
    // Erro tokens are not matched here, only Resp and Conf.
    return comecaETermina(nome, QStringLiteral("RESP"), QStringLiteral(".TKN")) ||
           comecaETermina(nome, QStringLiteral("CONF"), QStringLiteral(".TKN"));
}

bool fEhCargaOuMovimento(const QString& nome)
{
    // Five-letter prefixes: a name such as "CANCELA1.mdb" matches as long as it starts with one
    // and ends in ".MDB".
    static const QStringList prefixos = {"CARGA", "VENDA", "CANCE", "FLUXO", "REDUZ"};
    for (const QString& prefixo : prefixos)
        if (comecaETermina(nome, prefixo, kMdb)) return true;
    return false;
}

QString fLoteDoToken(const QString& token)
{
    // The kind is read right after the prefix, so a PDV whose name holds "LOTE" does not turn the
    // confirmation of a CARGA into one of a LOTE.
    const QString resto = token.mid(4);
    // mid(4) drops the prefix; "RespCARGA11122026-223703.tkn" gives "CARGA11122026-223703", 20
    // characters, then ".mdb".
    const int tamanho = resto.startsWith(QLatin1String("LOTE"), Qt::CaseInsensitive) ? 19 : 20;
    return resto.left(tamanho) + QStringLiteral(".mdb");
}

}  // namespace zev
