/*
 * Turns a till folder into an absolute path that ends in a slash, so the Dados/ and Pdv.mdb paths
 * can be built by plain concatenation. It opens Pdv.mdb with the exchange password and picks
 * movement file names that are still free. The free functions read and write the single TABELA_PDV
 * row that holds the till's identity and counters, and find an employee code by role column.
 * gravarContadores writes back only the three counters, so it expects an Identidade that
 * lerIdentidade read earlier.
 */
#include "Pdv.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace zev::pdv {

Pdv::Pdv(const QString& pasta, const QString& senha) : senha_(senha)
{
    // dados() and arquivoBanco() append directly to pasta_, so the trailing slash added next is
    // what keeps "Dados/" from running into the folder name.
    pasta_ = QFileInfo(pasta).absoluteFilePath();
    if (!pasta_.endsWith(QLatin1Char('/')))
        pasta_ += QLatin1Char('/');
}

dao::Database Pdv::abrir() const
{
    return dao::OpenDatabase(arquivoBanco(), false, false, conexao());
}

QString Pdv::novoNomeMovimento(const QString& prefixo, int numMaquina) const
{
    // Starts from the current time. If the name is taken, it steps forward one millisecond at a
    // time until it finds a free one, so the stamps still sort in creation order.
    QDateTime momento = QDateTime::currentDateTime();
    for (;;) {
        // Machine 7 gives "P007". rightJustified only pads, so a four-digit machine number keeps
        // all four digits.
        const QString nome = prefixo + QStringLiteral("P") + QString::number(numMaquina).rightJustified(3, QLatin1Char('0')) +
                             momento.toString(QStringLiteral("_yyyyMMdd_HHmmsszzz")) + QStringLiteral(".MDB");
        // A name also counts as taken when its ".tmp" sibling exists, so a file that is still
        // being published is not reused.
        if (!QFileInfo::exists(dados() + nome) && !QFileInfo::exists(dados() + nome + QStringLiteral(".tmp")))
            return nome;
        momento = momento.addMSecs(1);
    }
}

Identidade lerIdentidade(dao::Database& db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("TABELA_PDV"));
    // Only the first row is read. An empty table throws, so callers never get the default values
    // of Identidade.
    if (rs.Eof())
        throw dao::ErroJet(3021, QStringLiteral("Pdv.mdb sem a identificação do PDV (TABELA_PDV)"));
    Identidade id;
    id.numMaquina = rs.Value("NUM_MAQUINA").toInt();
    id.unidade = rs.Value("UNIDADE_NEGOCIO").toInt();
    id.proximoNumero = rs.Value("PROXIMO_NUMERO").toLongLong();
    id.proximoLink = rs.Value("PROXIMO_LINK").toLongLong();
    id.serieEcf = rs.Value("NUM_SERIE_ECF").toString();
    id.proximoCrz = rs.Value("PROXIMO_CRZ").toLongLong();
    rs.Close();
    return id;
}

void gravarContadores(dao::Database& db, const Identidade& id)
{
    // A table-type recordset is opened and the first row is edited in place, the same row that
    // lerIdentidade read.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("TABELA_PDV"), dao::dbOpenTable);
    rs.Edit();
    rs.SetValue("PROXIMO_NUMERO", qlonglong(id.proximoNumero));
    rs.SetValue("PROXIMO_LINK", qlonglong(id.proximoLink));
    rs.SetValue("PROXIMO_CRZ", qlonglong(id.proximoCrz));
    rs.Update();
    rs.Close();
}

int primeiroFuncionario(dao::Database& db, const QString& papel)
{
    // papel is one of our own column names, never outside input.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT CODIGO FROM TABELA_FUN WHERE ") + papel +
                                         QStringLiteral(" = True ORDER BY CODIGO"));
    // If no employee has the flag, the result is 1. ORDER BY makes it the lowest matching code.
    const int codigo = rs.Eof() ? 1 : rs.Value("CODIGO").toInt();
    rs.Close();
    return codigo;
}

}  // namespace zev::pdv
