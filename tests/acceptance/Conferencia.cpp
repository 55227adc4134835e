/*
 * Turns query results into sorted text rows, so that files holding the same data compare equal.
 * The quiet-shop checks are built on that. pendencias lists leftover exchange files and pending
 * master tables, and rodarAteQuieta runs rounds while that list is not empty. conferirCadastros
 * compares each till's master tables with Velto.mdb. conferirPastas requires nothing pending, no
 * Rejeitados folder and no temporary files.
 */
#include "Conferencia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QHash>

#include "LojaEmDias.h"
#include "db/engine/Dao.h"
#include "esquema/Esquema.h"

namespace zev::aceitacao {

namespace {

// One value as text, the same whichever file holds it.
QString texto(const QVariant& v)
{
    // Null is written as the word NULL, so it stays distinct from an empty text value.
    if (dao::IsNull(v)) return QStringLiteral("NULL");
    switch (v.typeId()) {
        // Dates are written in ISO, booleans as 1 or 0, and floating values with 4 decimals. For
        // example, 12.5 becomes "12.5000" whether the file stored a float or a double.
        case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODate);
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::Double:
        case QMetaType::Float: return QString::number(v.toDouble(), 'f', 4);
        default: return v.toString();
    }
}

}  // namespace

QStringList linhas(const QString& arquivo, const QString& comando)
{
    QStringList l;
    for (const QVariantList& valores : consultar(arquivo, comando)) {
        QStringList campos;
        for (const QVariant& v : valores) campos << texto(v);
        l << campos.join(QLatin1Char('|'));
    }
    // Sorting makes the comparison independent of the order in which the database returns rows.
    l.sort();
    return l;
}

void mesmasLinhas(const QStringList& esperadas, const QStringList& achadas, const std::string& onde)
{
    // A multiset difference: each expected row removes one copy from sobram and, if found, one
    // from faltam. For example, expected [a,a,b] against found [a,b,c] leaves faltam [a] and
    // sobram [c].
    QStringList faltam = esperadas, sobram = achadas;
    for (const QString& l : esperadas)
        if (sobram.removeOne(l)) faltam.removeOne(l);
    // The message lists at most 8 rows from each side.
    EXPECT_TRUE(faltam.isEmpty() && sobram.isEmpty())
        << onde << "\nmissing: " << faltam.mid(0, 8).join("\n         ").toStdString()
        << "\nextra:   " << sobram.mid(0, 8).join("\n         ").toStdString();
}

QStringList pendencias(const LojaEmDias& loja)
{
    QStringList p;
    // The server's Dados folder plus each till's; hidden and system files count as leftovers too.
    QStringList pastas = {loja.servidor() + "Dados"};
    for (int n = 1; n <= kPdvs; ++n) pastas << loja.pdv(n) + "Dados";
    for (const QString& pasta : pastas)
        for (const QString& f : QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System)) p << pasta + "/" + f;
    for (const esquema::TabelaEsquema& t : esquema::esquemaPdv()) {
        // Only master tables with a DATA_ZEV column are checked, and only in Velto.mdb, where a
        // non-null DATA_ZEV means the row still waits.
        if (!esquema::tabelasCadastro().contains(t.nome) || !t.coluna("DATA_ZEV")) continue;
        if (valor(loja.velto(), "SELECT COUNT(*) FROM " + t.nome + " WHERE DATA_ZEV IS NOT NULL").toInt() > 0)
            p << t.nome + " pending";
    }
    return p;
}

void rodarAteQuieta(LojaEmDias& loja, int rodadas)
{
    // pendencias is checked before every round, so an already quiet shop runs none. After rodadas
    // rounds it stops even if work remains, and conferirPastas then reports what is left.
    for (int r = 0; r < rodadas && !pendencias(loja).isEmpty(); ++r) loja.rodada();
}

// The columns of a master table a batch carries that every till holds as Velto.mdb does. The pending mark is the
// server's own; the figures the imports keep up to date without marking the row (a product's stock and last
// sale, a supplier's balance, an employee's last sale) travel only with the row's next change.
QString consultaCadastro(const QString& nome)
{
    // Keys are uppercase; both the table name and the column names are uppercased before the
    // lookup.
    static const QHash<QString, QStringList> kSoDoServidor = {
        {"TABELA_PRO", {"QT_ESTOQUE", "QT_CONSIGNADA", "DATA_VENDA"}},
        {"TABELA_FOR", {"SALDO"}},
        {"TABELA_FUN", {"DATA_ULTIMA"}},
    };
    const esquema::TabelaEsquema& t = esquema::tabela(esquema::esquemaPdv(), nome);
    QStringList colunas;
    for (const esquema::ColunaEsquema& c : t.colunas)
        if (c.nome.toUpper() != "DATA_ZEV" && !kSoDoServidor.value(nome.toUpper()).contains(c.nome.toUpper()))
            colunas << c.nome;
    return "SELECT " + colunas.join(", ") + " FROM " + nome;
}

void conferirCadastros(const LojaEmDias& loja)
{
    for (const QString& nome : esquema::tabelasCadastro()) {
        const QString comando = consultaCadastro(nome);
        const QStringList central = linhas(loja.velto(), comando);
        // Each till is compared on its own, and the message names the table and the till.
        for (int n = 1; n <= kPdvs; ++n)
            mesmasLinhas(central, linhas(loja.pdv(n) + "Pdv.mdb", comando),
                         nome.toStdString() + " at till " + std::to_string(n) + " (expected: Velto.mdb)");
    }
}

void conferirPastas(const LojaEmDias& loja)
{
    // Joined into one string so that a failure prints the whole list.
    EXPECT_EQ(pendencias(loja).join('\n').toStdString(), "");
    EXPECT_FALSE(QDir(loja.servidor() + "Rejeitados").exists()) << "a file was rejected";
    EXPECT_EQ(temporariosDeixados(loja).join('\n').toStdString(), "");
}

QStringList temporariosDeixados(const LojaEmDias& loja)
{
    QStringList temporarios;
    // The whole shop tree and the service's temporary folder, subfolders included. Both *.tmp and
    // *.TMP are listed because the name filters match case-sensitively.
    for (const QString& pasta : {loja.raiz(), loja.pastaTemp()})
        for (QDirIterator it(pasta, {"*.tmp", "*.TMP", "*.ldb"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            temporarios << it.next();
    return temporarios;
}

}  // namespace zev::aceitacao
