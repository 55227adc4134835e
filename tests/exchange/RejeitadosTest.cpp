// The kept copies of refused files: a file refused again before it could leave its folder is kept once; a
// different file of the same name gets a numbered copy of its own.
#include <gtest/gtest.h>

#include <QDir>

#include "exchange/Rejeitados.h"
#include "support/EstadoTeste.h"

using namespace zev;

TEST(Rejeitados, TheSameFileRefusedAgainIsKeptOnceAnotherOfItsNameApart)
{
    EstadoTeste t;
    t.pasta.criarPasta("pdv/Dados");
    const struct {
        QByteArray conteudo;
        QStringList guardados;  // Rejeitados/CAIXA1/ after this refusal
    } recusas[] = {
        {"lixo", {"VENDA1.MDB"}},
        {"lixo", {"VENDA1.MDB"}},
        {"outro lixo", {"VENDA1.MDB", "VENDA1.MDB.2"}},
        {"outro lixo", {"VENDA1.MDB", "VENDA1.MDB.2"}},
        {"lixo", {"VENDA1.MDB", "VENDA1.MDB.2"}},
        {"", {"VENDA1.MDB", "VENDA1.MDB.2", "VENDA1.MDB.3"}},
        {"", {"VENDA1.MDB", "VENDA1.MDB.2", "VENDA1.MDB.3"}},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.conteudo.toStdString());
        t.pasta.criarArquivo("pdv/Dados/VENDA1.MDB", r.conteudo);
        EXPECT_TRUE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA1.MDB"));
        EXPECT_EQ(QDir(t.pasta.arquivo("Rejeitados/CAIXA1")).entryList(QDir::Files, QDir::Name), r.guardados);
    }
    EXPECT_EQ(t.pasta.ler("Rejeitados/CAIXA1/VENDA1.MDB"), "lixo");
    EXPECT_EQ(t.pasta.ler("Rejeitados/CAIXA1/VENDA1.MDB.2"), "outro lixo");
}
