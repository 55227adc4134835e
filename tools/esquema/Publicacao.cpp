/*
 * Creates database files and publishes them by writing under the final name plus .tmp, renaming
 * only after the file is closed. publicarBanco runs construirBanco, which runs criarBanco, on the
 * temporary path, and darNomeFinal makes the swap.
 */
#include "esquema/Publicacao.h"

#include "db/engine/TransacaoJet.h"

#include <QDir>
#include <QFile>

namespace zev::esquema {

namespace {

const QString kSufixoTemporario = QStringLiteral(".tmp");

void darNomeFinal(const QString& temporario, const QString& caminhoFinal)
{
    // QFile::rename does not overwrite, so the old file must go first; if the rename then fails,
    // neither file remains.
    QFile::remove(caminhoFinal);
    if (!QFile::rename(temporario, caminhoFinal)) {
        QFile::remove(temporario);
        throw ErroNumerado(75, QStringLiteral("Não foi possível renomear ") + temporario + " para " + caminhoFinal);
    }
}

}  // namespace

dao::Database criarBanco(const QString& caminho, const QString& senha)
{
    QFile::remove(caminho);
    dao::Database db = dao::CreateDatabase(caminho);
    if (senha.isEmpty())
        return db;
    // The password is set on the open file, which is then reopened with it, so the returned handle
    // is opened under the password.
    db.NewPassword(QString(), senha);
    db.Close();
    return dao::OpenDatabase(caminho, false, false, QStringLiteral(";pwd=") + senha);
}

void construirBanco(const QString& caminho, const QString& senha,
                    const std::function<void(dao::Database&)>& preencher)
{
    dao::Database db = criarBanco(caminho, senha);
    dao::TransacaoJet transacao;
    preencher(db);
    // Committed only after preencher returns normally.
    transacao.confirmar();
    db.Close();
}

void publicarBanco(const QString& caminhoFinal, const QString& senha,
                   const std::function<void(dao::Database&)>& preencher)
{
    const QString temporario = caminhoFinal + kSufixoTemporario;
    try {
        construirBanco(temporario, senha, preencher);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    darNomeFinal(temporario, caminhoFinal);
}

void publicarToken(const QString& caminhoFinal)
{
    const QString temporario = caminhoFinal + kSufixoTemporario;
    QFile arquivo(temporario);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroNumerado(75, QStringLiteral("Não foi possível criar ") + temporario);
    arquivo.close();
    darNomeFinal(temporario, caminhoFinal);
}

}  // namespace zev::esquema
