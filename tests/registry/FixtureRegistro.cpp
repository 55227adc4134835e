/*
 * Builds the registry tests' world. The constructor names the server database Velto.mdb and
 * creates a fresh ZEV.mdb in the test folder. Each database helper opens that file, does one thing
 * and closes it again, so no connection stays open between steps. The const helpers turn recorded
 * state into string lists that tests compare directly.
 */
#include "FixtureRegistro.h"

#include "db/engine/Dao.h"

#include <QFile>

namespace zev {

FixtureRegistro::FixtureRegistro()
{
    t.e.sBancoVelto = QStringLiteral("Velto.mdb");
    criarBancoZEV();
}

void FixtureRegistro::criarBancoZEV(bool comCargaInicial)
{
    const QString caminho = t.pasta.arquivo(QStringLiteral("ZEV.mdb"));
    // Removes a ZEV.mdb left by an earlier creation, so each call starts from an empty
    // Tabela_Comp.
    QFile::remove(caminho);
    dao::Database db = dao::CreateDatabase(caminho);
    // The closing parenthesis comes from the ternary: with comCargaInicial the CargaInicial column
    // goes in before it, otherwise the table ends at Servidor.
    db.Execute(QStringLiteral("CREATE TABLE Tabela_Comp (ID LONG, Numero LONG, Nome TEXT(50), Caminho TEXT(255), "
                              "Servidor YESNO") +
               (comCargaInicial ? QStringLiteral(", CargaInicial YESNO)") : QStringLiteral(")")));
    db.Close();
}

void FixtureRegistro::executar(const QString& sql)
{
    dao::Database db = dao::OpenDatabase(t.pasta.arquivo(QStringLiteral("ZEV.mdb")));
    db.Execute(sql);
    db.Close();
}

void FixtureRegistro::inserir(long id, long numero, const QString& nome, const QString& caminho, bool servidor,
                              bool carga)
{
    // id and numero fill %1 and %2 first, then the multi-argument arg fills %3 to %6 in one pass.
    // The statement always names CargaInicial, so it needs a table created with that column.
    executar(QStringLiteral("INSERT INTO Tabela_Comp (ID, Numero, Nome, Caminho, Servidor, CargaInicial) "
                            "VALUES (%1, %2, '%3', '%4', %5, %6)")
                 .arg(id)
                 .arg(numero)
                 .arg(nome, caminho, servidor ? QStringLiteral("True") : QStringLiteral("False"),
                      carga ? QStringLiteral("True") : QStringLiteral("False")));
}

QStringList FixtureRegistro::colunasTabelaComp()
{
    dao::Database db = dao::OpenDatabase(t.pasta.arquivo(QStringLiteral("ZEV.mdb")));
    QStringList nomes;
    for (const dao::Field& f : db.TableDefs(QStringLiteral("Tabela_Comp")).Fields)
        nomes << f.Name;
    db.Close();
    return nomes;
}

QStringList FixtureRegistro::logOperacao() const
{
    QStringList linhas;
    for (const QString& l : t.linhasLogOperacao())
        linhas << l.mid(9);
    return linhas;
}

QStringList FixtureRegistro::caixas() const
{
    QStringList textos;
    for (const auto& c : t.dialogos.mostradas)
        textos << c.texto;
    return textos;
}

QStringList FixtureRegistro::colecao() const
{
    QStringList itens;
    for (const claCOMPUTADORES& c : t.e.colecCOMPUTADORES)
        itens << c.Nome + QLatin1Char('#') + QString::number(c.Numero);
    return itens;
}

}  // namespace zev
