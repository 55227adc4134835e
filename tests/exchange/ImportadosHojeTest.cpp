// The day's record of imported files: written at any hour and whatever the operation-log switch says, read
// per PDV whatever the case of its name or what the name holds, only the clock's day, never a line still
// being written; a record that cannot be written costs an error-log line, not the import.
#include "exchange/ImportadosHoje.h"
#include "support/EstadoTeste.h"

#include <gtest/gtest.h>

using namespace zev;

TEST(ImportadosHoje, CountsTodaysFilesPerPdvAtAnyHourAndSkipsAHalfWrittenLine)
{
    EstadoTeste t(QDateTime(QDate(2026, 12, 11), QTime(23, 30, 0)));
    t.e.bNaoGravarLog = true;
    sRegistrarImportado(t.e, "Caixa 1", "VENDAP001_1.MDB");
    sRegistrarImportado(t.e, "CAIXA 1", "FLUXOP001_1.MDB");
    sRegistrarImportado(t.e, "Loja | fundos", "VENDAP002_1.MDB");
    t.pasta.criarArquivo("LOGs/Log_Importados10122026.txt", "10:00:00 | VENDAP001_0.MDB | Caixa 1\r\n");
    QFile registro(t.arquivoLog("Log_Importados"));
    ASSERT_TRUE(registro.open(QIODevice::Append));
    registro.write("23:30:01 | VENDAP003_1.MDB | CAI");  // the writer is still on this line
    registro.close();

    const QHash<QString, int> hoje = fImportadosHoje(t.e);
    EXPECT_EQ(hoje.value("CAIXA 1"), 2);
    EXPECT_EQ(hoje.value("LOJA | FUNDOS"), 1);
    EXPECT_EQ(hoje.size(), 2) << "yesterday's and the half-written line are not counted";
}

TEST(ImportadosHoje, ARecordThatCannotBeWrittenGoesToTheErrorLog)
{
    EstadoTeste t;
    t.pasta.criarPasta("LOGs/Log_Importados11122026.txt");  // a folder where the day's record goes
    sRegistrarImportado(t.e, "CAIXA1", "VENDAP001_1.MDB");
    EXPECT_EQ(t.linhasLogErro().filter("VENDAP001_1.MDB de CAIXA1 não foi anotado em").size(), 1)
        << t.linhasLogErro().join('\n').toStdString();
}
