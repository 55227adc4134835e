// Translations kept by shape belong to one open database: the same statement shape sent to two files
// writes each value into the file it was sent to, and a file opened again after a close gets its own.
#include <gtest/gtest.h>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

TEST(MoldesDoBanco, SameShapeOnTwoFilesWritesEachValueToItsOwnFile)
{
    QTemporaryDir pasta;
    const QString a = pasta.filePath("A.mdb");
    const QString b = pasta.filePath("B.mdb");
    sqlDireto(a, "", "CREATE TABLE T (X LONG)");
    sqlDireto(b, "quintafo", "CREATE TABLE T (X LONG)");
    Database dbA = OpenDatabase(a);
    Database dbB = OpenDatabase(b, false, false, ";pwd=quintafo");
    dbA.Execute("INSERT INTO T (X) VALUES (1)", dbFailOnError);
    dbB.Execute("INSERT INTO T (X) VALUES (2)", dbFailOnError);
    dbA.Execute("INSERT INTO T (X) VALUES (3)", dbFailOnError);
    dbB.Execute("INSERT INTO T (X) VALUES (4)", dbFailOnError);

    auto r = dbB.OpenRecordset("SELECT X FROM T WHERE X = 4", dbOpenSnapshot);
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.Value("X").toInt(), 4);
    r = dbB.OpenRecordset("SELECT X FROM T WHERE X = 2", dbOpenSnapshot);
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.Value("X").toInt(), 2);
    r.Close();

    dbA.Close();
    Database c = OpenDatabase(pasta.filePath("A.mdb"));  // a new alias for the same file
    c.Execute("INSERT INTO T (X) VALUES (5)", dbFailOnError);
    c.Close();
    dbB.Close();
    EXPECT_EQ(linhasDireto(a, "", "SELECT X FROM T ORDER BY X"), (QStringList{"1", "3", "5"}));
    EXPECT_EQ(linhasDireto(b, "quintafo", "SELECT X FROM T ORDER BY X"), (QStringList{"2", "4"}));
}

}  // namespace
