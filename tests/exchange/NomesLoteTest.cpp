// What a name in the server's Dados folder is, letter case ignored, and the batch a token is about.
#include <gtest/gtest.h>

#include "exchange/NomesLote.h"

using namespace zev;

TEST(NomesLote, KindsOfNames)
{
    struct Caso {
        const char* nome;
        bool lote, carga, token, cargaOuMovimento;
    };
    const Caso casos[] = {
        {"LOTE11122026-223703.mdb", true, false, false, false},
        {"lote11122026-223703.MDB", true, false, false, false},
        {"LOTE11122026-223703.mdb.tmp", false, false, false, false},
        {"LOTE11122026-223703.ldb", false, false, false, false},
        {"CARGA11122026-223703.mdb", false, true, false, true},
        {"ConfLOTE11122026-223703-CAIXA1.tkn", false, false, true, false},
        {"RESPLOTE11122026-223703.TKN", false, false, true, false},
        {"ErroLOTE11122026-223703.tkn", false, false, false, false},  // the PDV's own, never on the server
        {"ConfLOTE11122026-223703-CAIXA1.tkn.tmp", false, false, false, false},
        {"VENDA0011226143000.MDB", false, false, false, true},
        {"cance0011226143000.mdb", false, false, false, true},
        {"FLUXO1.MDB", false, false, false, true},
        {"REDUZ1.MDB", false, false, false, true},
        {"USOSENHA1.MDB", false, false, false, false},
        {"Velto.mdb", false, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(fEhLote(c.nome), c.lote);
        EXPECT_EQ(fEhCarga(c.nome), c.carga);
        EXPECT_EQ(fEhLoteOuCarga(c.nome), c.lote || c.carga);
        EXPECT_EQ(fEhToken(c.nome), c.token);
        EXPECT_EQ(fEhCargaOuMovimento(c.nome), c.cargaOuMovimento);
    }
}

TEST(NomesLote, BatchOfAToken)
{
    const std::pair<const char*, const char*> casos[] = {
        {"ConfLOTE11122026-223703-CAIXA1.tkn", "LOTE11122026-223703.mdb"},
        {"RESPLOTE11122026-223703-CAIXA1.TKN", "LOTE11122026-223703.mdb"},
        {"RespCARGA11122026-223703-CAIXA1.tkn", "CARGA11122026-223703.mdb"},
        {"ConfCARGA11122026-223703-.tkn", "CARGA11122026-223703.mdb"},  // a PDV without a name
        // A PDV named after a batch does not change the kind of the batch.
        {"ConfCARGA11122026-223703-LOTE9.tkn", "CARGA11122026-223703.mdb"},
    };
    for (const auto& [token, lote] : casos) EXPECT_EQ(fLoteDoToken(token), lote) << token;
}
