// The order in which a PDV's movement files are taken, and the pruning of old refused copies.
#include <gtest/gtest.h>

#include <QFile>

#include "exchange/ArquivosMovimento.h"
#include "exchange/ColetaMovimentos.h"
#include "exchange/Rejeitados.h"
#include "registry/GradeStatus.h"
#include "support/EstadoTeste.h"

using namespace zev;

namespace {

// Opens the file read-write so that its modification time can be set, since the ordering under
// test reads that time and not the name.
void criar(const PastaTemporaria& pasta, const QString& nome, const QDateTime& mudanca)
{
    QFile f(pasta.criarArquivo(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(mudanca, QFileDevice::FileModificationTime));
}

QDateTime em(int dia, int h, int m, int s)
{
    return QDateTime(QDate(2026, 12, dia), QTime(h, m, s));
}

}  // namespace

// Names come back upper-cased while nomeEmDisco keeps the case on disk, as venda_a.mdb shows, and
// only the seven movement files are counted.
TEST(sOrdenaArrayArquivos, MaisAntigoPrimeiroPorDataEHoraQualquerQueSejaOTipo)
{
    EstadoTeste t;
    PastaTemporaria pdv;
    criar(pdv, "VENDA_C.MDB", em(11, 10, 0, 5));
    criar(pdv, "venda_a.mdb", em(11, 10, 0, 1));
    criar(pdv, "CANCE_B.MDB", em(11, 10, 0, 3));
    criar(pdv, "FLUXO_Z.MDB", em(12, 9, 0, 0));  // a later day with an earlier hour
    criar(pdv, "REDUZ_Y.MDB", em(10, 23, 59, 59));
    criar(pdv, "USOSENHA_2.MDB", em(11, 10, 0, 4));  // the same second: listing order
    criar(pdv, "USOSENHA_1.MDB", em(11, 10, 0, 4));
    // These files are dated the 1st, so any of them that were listed would sort first; their
    // absence from the expected list shows they are skipped.
    for (const char* outro :
         {"RespVENDA_A.tkn", "VENDA_X.MDB.tmp", "LOTE11122026-100000.mdb", "VENDAS.txt", "OUTRO.MDB", "VENDA_C.ldb"})
        criar(pdv, outro, em(1, 0, 0, 0));

    QStringList ordem;
    // Joining name, disk name, date and time lets one comparison check the upper-casing, the kept
    // disk name and the order together.
    for (const tArquivoMovimento& a : sOrdenaArrayArquivos(t.e, pdv.caminho()))
        ordem << a.nome + "|" + a.nomeEmDisco + "|" + a.data + " " + a.hora;

    // REDUZ_Y, from the day before, comes first and FLUXO_Z, from the next day at 09:00, comes
    // last, so the date decides before the hour.
    EXPECT_EQ(
        ordem,
        (QStringList{"REDUZ_Y.MDB|REDUZ_Y.MDB|10/12/2026 23:59:59", "VENDA_A.MDB|venda_a.mdb|11/12/2026 10:00:01",
                     "CANCE_B.MDB|CANCE_B.MDB|11/12/2026 10:00:03", "USOSENHA_1.MDB|USOSENHA_1.MDB|11/12/2026 10:00:04",
                     "USOSENHA_2.MDB|USOSENHA_2.MDB|11/12/2026 10:00:04", "VENDA_C.MDB|VENDA_C.MDB|11/12/2026 10:00:05",
                     "FLUXO_Z.MDB|FLUXO_Z.MDB|12/12/2026 09:00:00"}));
    EXPECT_TRUE(t.linhasLogOperacao().join('\n').contains("sOrdenaArrayArquivos | Foram ordenados 7 arquivos"));
}

// A folder holding only a response token makes sOrdenaArquivos log its opening line and nothing
// else.
TEST(sOrdenaArquivos, PastaSemMovimentoSoRegistraOInicio)
{
    EstadoTeste t;
    PastaTemporaria pdv;
    criar(pdv, "RespLOTE11122026-100000.tkn", em(11, 10, 0, 0));
    GradeStatus grade;

    ColetaMovimentos(t.e, grade, {}).sOrdenaArquivos(pdv.caminho());

    QStringList linhas;
    for (const QString& l : t.linhasLogOperacao()) linhas << l.mid(9);  // without the time of day
    EXPECT_EQ(linhas, QStringList{"sOrdenaArquivos | Iniciando o processo de Ordenação de arquivos"});
}

TEST(sExcluirRejeitadosAntigos, CopiasDeMaisDeSessentaDiasSaem)
{
    EstadoTeste t;  // today is 11/12/2026
    const QDateTime hoje = t.relogio.agora();
    // The copy from 61 days ago goes and the one from 60 days ago stays, so only copies older than
    // sixty days are removed.
    criar(t.pasta, "Rejeitados/PDV 1/FLUXO_61.MDB", hoje.addDays(-61));
    criar(t.pasta, "Rejeitados/PDV 1/FLUXO_60.MDB", hoje.addDays(-60));
    criar(t.pasta, "Rejeitados/PDV 2/REDUZ_90.MDB", hoje.addDays(-90));

    sExcluirRejeitadosAntigos(t.e);

    EXPECT_FALSE(t.pasta.existe("Rejeitados/PDV 1/FLUXO_61.MDB"));
    EXPECT_TRUE(t.pasta.existe("Rejeitados/PDV 1/FLUXO_60.MDB"));
    // The folder of PDV 2, whose only copy was old, goes as well as the file.
    EXPECT_FALSE(t.pasta.existe("Rejeitados/PDV 2"));
}
