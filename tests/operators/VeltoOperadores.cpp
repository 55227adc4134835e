/*
 * Builds a throwaway Velto database for operator tests and reads it back. The constructor creates
 * Velto.mdb in the test folder with the three schema tables and one TABELA_CONFIG row, then locks
 * it with fSenhaTroca(). Every later call reopens it through abrir with fConexaoTroca(), so the
 * constructor must lock the file before any helper runs. Each helper opens the file, runs one
 * statement or query and closes it again, so no connection is held between calls.
 */
#include "VeltoOperadores.h"

#include "esquema/Esquema.h"
#include "operators/SenhaVelto.h"
#include "settings/SenhaTroca.h"

namespace zev::teste {

// banco is built from t's folder. This works because t is declared before banco and so is
// constructed first.
VeltoOperadores::VeltoOperadores(bool semColunaHabilitado) : banco(t.pasta.arquivo(QStringLiteral("Velto.mdb")))
{
    dao::Database db = dao::CreateDatabase(banco);
    esquema::criarTabelas(db, esquema::esquemaVelto(), {QStringLiteral("TABELA_FUN"), QStringLiteral("TABELA_CONFIG")});
    // With semColunaHabilitado, the table is created by hand with only CODIGO and FUNCIONARIO, so
    // habilitacao's INSERT, which names HABILITADO, cannot succeed.
    if (semColunaHabilitado)
        db.Execute(QStringLiteral("CREATE TABLE TABELA_HABILITA (CODIGO LONG, FUNCIONARIO LONG)"));
    else
        esquema::criarTabelas(db, esquema::esquemaVelto(), {QStringLiteral("TABELA_HABILITA")});
    db.Execute(QStringLiteral("INSERT INTO TABELA_CONFIG (MINHA_UN, VERSAO) VALUES (1, '10.04.002')"));
    // The password is set only after the seed row is written, while the file still opens without
    // one. The old password passed is empty.
    db.NewPassword(QString(), fSenhaTroca());
    db.Close();
}

dao::Database VeltoOperadores::abrir() const
{
    // Opens with the exchange connection matching the password set in the constructor.
    return dao::OpenDatabase(banco, false, false, fConexaoTroca());
}

void VeltoOperadores::executar(const QString& sql) const
{
    dao::Database db = abrir();
    // dbFailOnError turns a failing statement into an error instead of a silent no-op. This is how
    // a bad statement fails the test.
    db.Execute(sql, dao::dbFailOnError);
    db.Close();
}

void VeltoOperadores::funcionario(int codigo, const QString& nome, const QString& senha, const Papeis& p) const
{
    // Flags are written as the words True and False inside the SQL text.
    auto b = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    // Single quotes are doubled so the name and the password stay inside their literals. Escaping
    // comes after encoding, because encoding already-escaped text would shift the doubled quotes
    // too. codigo fills %1, and the six-argument arg fills %2 to %7.
    executar(QStringLiteral("INSERT INTO TABELA_FUN (CODIGO, NOME, SENHA, GERENTE, VENDEDOR, OPERADOR, "
                            "ADMINISTRATIVO) VALUES (%1, '%2', '%3', %4, %5, %6, %7)")
                 .arg(codigo)
                 .arg(QString(nome).replace("'", "''"), codificarSenhaVelto(senha).replace("'", "''"),
                      b(p.gerente), b(p.vendedor), b(p.operador), b(p.administrativo)));
}

void VeltoOperadores::habilitacao(int codigo, int funcionario, bool habilitado) const
{
    executar(QStringLiteral("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (%1, %2, %3)")
                 .arg(codigo)
                 .arg(funcionario)
                 .arg(habilitado ? QStringLiteral("True") : QStringLiteral("False")));
}

QVariant VeltoOperadores::valor(const QString& sql) const
{
    dao::Database db = abrir();
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    // An empty result gives an invalid QVariant instead of reading a field with no current row.
    const QVariant v = rs.Eof() ? QVariant() : rs.Fields(0).Value;
    rs.Close();
    db.Close();
    return v;
}

int VeltoOperadores::contar(const QString& sql) const
{
    dao::Database db = abrir();
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    const int n = static_cast<int>(rs.RecordCount());
    rs.Close();
    db.Close();
    return n;
}

}  // namespace zev::teste
