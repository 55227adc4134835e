#pragma once
// What the sales benchmarks share: a shop made by zev-loja, its plain products, and a VENDA file of 5 items
// paid in cash written as a PDV writes it (published under its final name, with a salt of its own). Files
// are written by a child process of the benchmark, so no key of theirs is known to the process measured.
#include <QDateTime>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "db/engine/Dao.h"
#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"

namespace zev::bench {

inline const QString kSenha = QStringLiteral("quintafo");

struct LojaBench {
    QTemporaryDir pasta;
    QString loja, servidor;  // with a trailing "/"

    LojaBench(int produtos, int pdvs)
    {
        loja = pasta.filePath("loja") + "/";
        servidor = loja + "servidor/";
        QProcess p;
        p.start(QStringLiteral(ZEV_LOJA_EXE), {loja, "--pdvs", QString::number(pdvs), "--customers", "10", "--products",
                                               QString::number(produtos), "--password", kSenha});
        p.waitForFinished(1800000);
    }
};

inline QStringList produtosSimples(const QString& servidor)
{
    QStringList produtos;
    dao::Database db = dao::OpenDatabase(servidor + "Velto.mdb", false, true, ";pwd=" + kSenha);
    dao::Recordset rs = db.OpenRecordset(
        "SELECT CODIGO FROM TABELA_PRO WHERE GRADE = FALSE AND TAPETES = FALSE AND SERIE = FALSE", dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) produtos << rs.Value("CODIGO").toString();
    rs.Close();
    db.Close();
    return produtos;
}

inline QString nomeVenda(int n, int maquina = 1)
{
    return QStringLiteral("VENDAP%1_%2.MDB").arg(maquina, 3, 10, QLatin1Char('0')).arg(n, 9, 10, QLatin1Char('0'));
}

// Sale n of PDV `maquina`, in `pasta`; answers its name.
inline QString escreverVenda(const QString& pasta, const QStringList& produtos, int n, int maquina = 1)
{
    const QString nome = nomeVenda(n, maquina);
    const QDateTime dia = QDateTime(QDate(2026, 12, 11), QTime(8, 0)).addSecs(n);
    esquema::publicarBanco(pasta + nome, kSenha, [&](dao::Database& mov) {
        esquema::criarTabelas(mov, esquema::esquemaMovimento(),
                              {"Tabela_nota1", "Tabela_Nota2", "Tabela_Fluxo", "Tabela_Cheque", "Tabela_Caderno"});
        esquema::Insercao(mov, "Tabela_nota1")
            .inserir({{"LINK", n},
                      {"NUMERO", n},
                      {"NUM_MAQUINA", maquina},
                      {"DIA", dia},
                      {"TIPO", 1},
                      {"CLIENTE", 1},
                      {"FUNCIONARIO", 1},
                      {"SITUACAO", false},
                      {"VALOR", 50.0}});
        esquema::Insercao itens(mov, "Tabela_Nota2");
        for (int i = 0; i < 5; ++i)
            itens.inserir({{"LINK", n},
                           {"ITEM", i + 1},
                           {"CODIGO", produtos[(n * 5 + i) % produtos.size()]},
                           {"SITUACAO", false},
                           {"QUANTIDADE", 1.0},
                           {"VALOR", 10.0},
                           {"NUMERO", n},
                           {"DIA", dia},
                           {"NUM_MAQUINA", maquina}});
        esquema::Insercao(mov, "Tabela_Fluxo")
            .inserir({{"LINK", n},
                      {"TIPO", 1},
                      {"DESCRICAO", "VENDA"},
                      {"NUMERO", n},
                      {"NUM_MAQUINA", maquina},
                      {"DIA", dia},
                      {"DINHEIRO", 50.0},
                      {"FUNCIONARIO", 1}});
    });
    return nome;
}

}  // namespace zev::bench
