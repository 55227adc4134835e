// The values the business stages compute through the engine, on two files with the same rows: one written by
// the Debian sqlcipher tool (as another program would: Yes/No columns without a default, Null where nobody
// wrote), one written by the engine itself. Each statement must give the rows Jet gives, on both.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

const QString senha = QStringLiteral("quintafo");

// ID LONG, V CURRENCY, D DATETIME, DESCRICAO TEXT, ATIVO YESNO; row 3's ATIVO and everyone's SITUACAO unwritten.
void escreverComFerramenta(const QString& caminho)
{
    QProcess p;
    p.start(QStringLiteral("sqlcipher"), {caminho});
    ASSERT_TRUE(p.waitForStarted());
    p.write(("PRAGMA key = '" + senha + "';"
             "CREATE TABLE T (ID LONG, V CURRENCY, D DATETIME, DESCRICAO TEXT(50) COLLATE NOCASE, ATIVO YESNO, "
             "SITUACAO YESNO, DATA_PGTO DATETIME);"
             "INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (1, 100, 45357, 'vestuário', -1);"
             "INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (2, 10.75, 45356.25, 'AÇÃO', 0);"
             "INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (3, 0.3, 0.5, 'Água', NULL);\n")
                .toUtf8());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

void escreverComMotor(const QString& caminho)
{
    Database db = CreateDatabase(caminho);
    db.NewPassword(QString(), senha);
    db.Execute("CREATE TABLE T (ID LONG, V CURRENCY, D DATETIME, DESCRICAO TEXT(50), ATIVO YESNO, SITUACAO YESNO, "
               "DATA_PGTO DATETIME)");
    db.Execute("INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (1, 100, 45357, 'vestuário', TRUE)");
    db.Execute("INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (2, 10.75, 45356.25, 'AÇÃO', FALSE)");
    db.Execute("INSERT INTO T (ID, V, D, DESCRICAO) VALUES (3, 0.3, 0.5, 'Água')");
    db.Close();
}

QString texto(const QVariant& v)
{
    if (IsNull(v)) return QStringLiteral("NULL");
    switch (v.typeId()) {
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
        case QMetaType::QDateTime:
            return QStringLiteral("data ") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        default:
            return v.toString();
    }
}

// Rows joined by ";", columns by "|".
QString linhas(Database& db, const QString& sql)
{
    Recordset r = db.OpenRecordset(sql, dbOpenSnapshot);
    QStringList saida;
    for (; !r.Eof(); r.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < r.FieldCount(); ++i) campos << texto(r.Fields(i).Value);
        saida << campos.join(QLatin1Char('|'));
    }
    return saida.join(QLatin1Char(';'));
}

struct Caso {
    const char* jet;
    const char* linhas;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.jet; }

// The two files are written once for all the cases; a case that writes undoes it with a rollback.
class ValoresJet : public ::testing::TestWithParam<std::tuple<bool, Caso>> {
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        escreverComFerramenta(pasta->filePath("ferramenta.mdb"));
        escreverComMotor(pasta->filePath("motor.mdb"));
        for (const char* nome : {"ferramenta.mdb", "motor.mdb"}) {
            Database db = OpenDatabase(pasta->filePath(nome), false, false, ";pwd=" + senha);
            db.Execute("ALTER TABLE T ADD COLUMN CargaInicial YESNO");
        }
    }
    static void TearDownTestSuite() { delete pasta; }
    void SetUp() override
    {
        const QString nome = std::get<0>(GetParam()) ? "ferramenta.mdb" : "motor.mdb";
        db = OpenDatabase(pasta->filePath(nome), false, false, ";pwd=" + senha);
    }
    void TearDown() override { db.Close(); }
    static inline QTemporaryDir* pasta = nullptr;
    Database db;
};

TEST_P(ValoresJet, GiveTheRowsJetGives)
{
    const Caso& c = std::get<1>(GetParam());
    EXPECT_EQ(linhas(db, QString::fromUtf8(c.jet)), QString::fromUtf8(c.linhas));
}

std::string nomeDoArquivo(const ::testing::TestParamInfo<std::tuple<bool, Caso>>& info)
{
    return (std::get<0>(info.param) ? "ferramenta_" : "motor_") + std::to_string(info.index);
}

// Calculated columns keep each row's value: a whole first row must not round the fractions after it.
INSTANTIATE_TEST_SUITE_P(
    Calculadas, ValoresJet,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(
                           Caso{"SELECT ID, V*-1 AS F, NZ(V,0) AS H, IIF(ID>0,V,0) AS I, CDBL(D) AS DD FROM T ORDER BY ID",
                                "1|-100|100|100|45357;2|-10.75|10.75|10.75|45356.25;3|-0.3|0.3|0.3|0.5"},
                           Caso{"SELECT ID, Max(V*-1), Sum(V-1) FROM T GROUP BY ID ORDER BY ID",
                                "1|-100|99;2|-10.75|9.75;3|-0.3|-0.7"})),
    nomeDoArquivo);

// Yes/No is never Null: not written by an INSERT, added by ALTER TABLE, or Null in another program's file.
INSTANTIATE_TEST_SUITE_P(
    SimNao, ValoresJet,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(Caso{"SELECT ID, ATIVO, SITUACAO, CargaInicial FROM T ORDER BY ID",
                                              "1|Sim|Não|Não;2|Não|Não|Não;3|Não|Não|Não"})),
    nomeDoArquivo);

}  // namespace
