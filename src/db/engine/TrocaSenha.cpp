// NewPassword: the file is exported into a new file encrypted with the new password (or plain, for no
// password) beside it, which then replaces the original by rename; a failure leaves the original as it was.
#include <QFile>
#include <cstdio>
#include <memory>

#include "db/engine/DatabaseImpl.h"
#include "db/engine/FormatoArquivo.h"

namespace zev::dao {

namespace {

// A PRAGMA takes no bound value: the key goes in as an SQL string literal.
QString literal(const QByteArray& texto)
{
    QString s = QString::fromUtf8(texto);
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

[[noreturn]] void naoCompartilhado(const QString& nome)
{
    throw ErroJet(3621, QStringLiteral("Não é possível alterar a senha de um banco de dados aberto por outro "
                                       "usuário ou dentro de uma transação: ") +
                            nome);
}

// sqlcipher_export copies only from a connection's main database: the file gets a connection of its own.
void exportar(const QString& origem, const QString& senhaAntiga, const QString& destino, const QString& senhaNova)
{
    QFile::remove(destino);
    const Conexao conexao = abrirConexao(origem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = conexao.get();
    if (!senhaAntiga.isEmpty())
        Instrucao(db, QStringLiteral("PRAGMA key = ") + literal(chaveDoArquivo(origem, senhaAntiga))).executar();
    Instrucao(db, QStringLiteral("ATTACH DATABASE ?1 AS zev_novo KEY ?2")).executar({destino, senhaNova});
    try {
        Instrucao(db, QStringLiteral("SELECT sqlcipher_export('zev_novo')")).executar();
        Instrucao(db, QStringLiteral("DETACH DATABASE zev_novo")).executar();
    } catch (...) {
        QFile::remove(destino);
        throw;
    }
}

}  // namespace

void DatabaseImpl::trocarSenha(const QString& antiga, const QString& nova)
{
    exigirEscrita();
    EspacoTrabalho& espaco = EspacoTrabalho::padrao();
    if (espaco.emTransacao()) naoCompartilhado(nome_);
    if (antiga != anexo_->senha) throw ErroJet(3031, QStringLiteral("Senha inválida."));
    if (nova == antiga) return;
    const bool eraExclusivo = anexo_->bloqueio->exclusivo();
    try {
        anexo_->bloqueio->tornarExclusivo();
    } catch (const ErroJet&) {
        naoCompartilhado(nome_);
    }
    const QString caminho = anexo_->caminho;
    const QString novo = caminho + QStringLiteral(".novasenha");
    try {
        exportar(caminho, antiga, novo, nova);
        espaco.reanexar(*anexo_, nova, [&] {
            if (std::rename(novo.toLocal8Bit().constData(), caminho.toLocal8Bit().constData()) != 0)
                throw ErroJet(3043, QStringLiteral("Erro de disco ou de rede ao substituir ") + caminho);
        });
    } catch (...) {
        QFile::remove(novo);
        if (!eraExclusivo) anexo_->bloqueio->voltarCompartilhado();
        throw;
    }
    if (!eraExclusivo) anexo_->bloqueio->voltarCompartilhado();
}

}  // namespace zev::dao
