/*
 * Reads a table's rows from a Jet file through dao or from the server through ConexaoServidor,
 * turns every value into a canonical text and joins each row with "|", so both sides can be
 * compared as plain strings. compararLinhas then sorts both lists with dates masked and compares
 * them cell by cell. Dates are written as "D:" plus epoch seconds so that the sort can ignore them
 * and the comparison can allow a tolerance. The file and server readers both select the schema's
 * columns by name in schema order, so cell i of every row is read with the type of t.colunas[i].
 */
#include "TabelasIguais.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

#include "db/engine/Dao.h"
#include "db/servidor/ConexaoServidor.h"
#include "esquema/Esquema.h"

namespace zev::teste {

namespace {

// One value as both kinds must hold it; dates as "D:" + seconds since the epoch.
QString canonico(const QVariant& v, const QString& tipo)
{
    // The checks run in order: null comes before any type test, and a real bool comes before the
    // YESNO case. A bool from either side and a Yes/No kept as a number (Jet's -1 or a server 1)
    // therefore all end as "1".
    if (dao::IsNull(v)) return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDateTime) return "D:" + QString::number(v.toDateTime().toSecsSinceEpoch());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::QString) return v.toString();
    if (tipo == QLatin1String("YESNO")) return v.toDouble() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    // Fixed places hide each side's floating noise. For example, PRECO 2.5 gives "2.50" for
    // CURRENCY and PESO 0.012 gives "0.0120".
    return QString::number(v.toDouble(), 'f', tipo == QLatin1String("CURRENCY") ? 2 : 4);
}

// Shared by both readers, so the two sides list the columns in the same schema order that linha
// indexes by.
QString colunas(const esquema::TabelaEsquema& t)
{
    QStringList nomes;
    for (const esquema::ColunaEsquema& c : t.colunas) nomes << c.nome;
    return nomes.join(QStringLiteral(", "));
}

QString linha(const esquema::TabelaEsquema& t, const QVariantList& valores)
{
    QStringList l;
    // The type is upper-cased so that a schema written as "currency" or "yesno" still matches.
    // valores must have no more entries than t.colunas.
    for (qsizetype i = 0; i < valores.size(); ++i) l << canonico(valores[i], t.colunas[size_t(i)].tipo.toUpper());
    return l.join(QLatin1Char('|'));
}

}  // namespace

QStringList linhasNoArquivo(dao::Database& velto, const esquema::TabelaEsquema& t)
{
    QStringList linhas;
    // A snapshot is enough here because the rows are only read, and the recordset is closed before
    // returning.
    dao::Recordset rs = velto.OpenRecordset("SELECT " + colunas(t) + " FROM " + t.nome, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList valores;
        for (int i = 0; i < rs.FieldCount(); ++i) valores << rs.Fields(i).Value;
        linhas << linha(t, valores);
    }
    rs.Close();
    return linhas;
}

// Uses SELECT *, so cells follow the file's own column order, and only the field type decides the
// format. A dbCurrency field gets two places, and every other number gets four.
QStringList linhasDaTabela(dao::Database& banco, const QString& tabela)
{
    QStringList linhas;
    dao::Recordset rs = banco.OpenRecordset("SELECT * FROM " + tabela, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList l;
        for (int i = 0; i < rs.FieldCount(); ++i)
            l << canonico(rs.Fields(i).Value, rs.Fields(i).Type == dao::dbCurrency ? QStringLiteral("CURRENCY") : QString());
        linhas << l.join(QLatin1Char('|'));
    }
    rs.Close();
    return linhas;
}

QStringList linhasNoServidor(const QString& conninfo, const esquema::TabelaEsquema& t)
{
    QStringList linhas;
    const servidor::ResultadoServidor r =
        servidor::ConexaoServidor::obter(conninfo)->executarComValores("SELECT " + colunas(t) + " FROM " + t.nome, {});
    for (const QVariantList& l : r.linhas) linhas << linha(t, l);
    return linhas;
}

// Both lists are taken by value because they are sorted here. Rows may come in any order on either
// side.
void compararLinhas(QStringList servidor, QStringList arquivo, const QString& tabela, int toleranciaSegundos)
{
    // Matches a date cell, with the optional minus covering moments before the epoch.
    static const QRegularExpression data(QStringLiteral("D:-?\\d+"));
    // Every date cell is replaced by a bare "D" before ordering. Two rows that differ only in the
    // moments a run stamps then sort to the same place on both sides, and can be paired in spite
    // of the tolerance.
    auto semDatas = [](const QString& a, const QString& b) {
        return QString(a).replace(data, "D") < QString(b).replace(data, "D");
    };
    std::sort(servidor.begin(), servidor.end(), semDatas);
    std::sort(arquivo.begin(), arquivo.end(), semDatas);
    // A different row count ends the comparison here, because an ASSERT in a void function returns
    // before the pairwise loop indexes past either list.
    ASSERT_EQ(servidor.size(), arquivo.size()) << tabela.toStdString();
    for (qsizetype l = 0; l < servidor.size(); ++l) {
        const QStringList a = servidor[l].split('|'), b = arquivo[l].split('|');
        bool iguais = a.size() == b.size();
        for (qsizetype c = 0; iguais && c < a.size(); ++c) {
            // Only a pair of date cells is compared with the tolerance; everything else must match
            // exactly. For example, "D:1000" against "D:1003" passes with a tolerance of 5, but
            // "D:1000" against "NULL" fails.
            if (a[c].startsWith("D:") && b[c].startsWith("D:"))
                iguais = qAbs(a[c].mid(2).toLongLong() - b[c].mid(2).toLongLong()) <= toleranciaSegundos;
            else
                iguais = a[c] == b[c];
        }
        // One expectation per row, so every differing row is reported with both of its texts and
        // not just the first.
        EXPECT_TRUE(iguais) << tabela.toStdString() << "\nservidor: " << servidor[l].toStdString()
                            << "\narquivo:  " << arquivo[l].toStdString();
    }
}

}  // namespace zev::teste
