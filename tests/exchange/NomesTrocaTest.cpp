// Exchange file names: every kind built from one batch at one moment, the ".tmp" form, the empty PDV
// name and kinds that do not exist.
#include "exchange/NomesTroca.h"
#include "support/EstadoTeste.h"

#include <gtest/gtest.h>

using namespace zev;

// LOTE and CARGA names take the clock's stamp and ignore the given name ("ignorado.mdb" still
// gives the clock's stamp); tokens and the lock name are built from the given name, as the VENDA
// case shows; kinds 6 and -1 give an empty name.
TEST(NomesTroca, EveryNameOfOneBatch)
{
    // The clock is fixed at 11/12/2026 22:37:03, which reads as the stamp "11122026-223703": day,
    // month, year, then hour, minute, second.
    EstadoTeste t(QDateTime(QDate(2026, 12, 11), QTime(22, 37, 3)));
    const QString lote = QStringLiteral("LOTE11122026-223703.mdb");
    struct Caso {
        QString nome;
        int tipo;
        QString pdv;
        bool temporario;
        QString esperado;
    } casos[] = {
        {"", eLOTE, "", false, "LOTE11122026-223703.mdb"},
        {"ignorado.mdb", eCARGA, "CAIXA1", false, "CARGA11122026-223703.mdb"},
        {lote, eCONF, "CAIXA1", false, "ConfLOTE11122026-223703-CAIXA1.tkn"},
        {lote, eRESP, "", false, "RespLOTE11122026-223703.tkn"},
        {lote, eRESP, "CAIXA1", false, "RespLOTE11122026-223703-CAIXA1.tkn"},
        {lote, eERRO, "CAIXA1", false, "ErroLOTE11122026-223703.tkn"},
        {lote, eLDB, "", false, "LOTE11122026-223703.ldb"},
        {lote, eCONF, "", false, "ConfLOTE11122026-223703-.tkn"},
        {lote, eCONF, "CAIXA1", true, "ConfLOTE11122026-223703-CAIXA1.tkn.tmp"},
        {"", eLOTE, "", true, "LOTE11122026-223703.mdb.tmp"},
        {"VENDA0007.MDB", eRESP, "", true, "RespVENDA0007.tkn.tmp"},
        {lote, 6, "CAIXA1", false, ""},
        {lote, -1, "CAIXA1", true, ""},
    };
    // The kind is held as int and cast, so values outside the enum (6, -1) can be passed; the
    // streamed kind and name tell which case failed.
    for (const Caso& c : casos)
        EXPECT_EQ(fNomeArquivoTroca(t.e, c.nome, static_cast<eTipoArquivoTroca>(c.tipo), c.pdv, c.temporario),
                  c.esperado)
            << c.tipo << " " << c.nome.toStdString();
}

TEST(NomesTroca, StampIsTheClockAtTheMomentOfBuilding)
{
    EstadoTeste t(QDateTime(QDate(2027, 2, 1), QTime(9, 5, 7)));
    EXPECT_EQ(fNomeArquivoTroca(t.e, {}, eLOTE, {}, false), "LOTE01022027-090507.mdb");
    // Fifteen hours after 09:05:07 on 01/02/2027 is 00:05:07 on 02/02, so the date part turns over
    // too: "02022027-000507".
    t.relogio.avancarMs(15 * 3600 * 1000);
    EXPECT_EQ(fNomeArquivoTroca(t.e, {}, eCARGA, {}, false), "CARGA02022027-000507.mdb");
}
