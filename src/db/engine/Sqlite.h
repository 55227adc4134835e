#pragma once
// Thin RAII over SQLite's C API for the engine: a connection that its owner closes, a prepared statement that its
// owner finalizes, with binding of stored values and reading of raw column values. Every SQLite failure leaves here as an
// ErroJet carrying the Jet number that matches it (see erroSqlite).
#include <sqlite3.h>

#include <QString>
#include <QVariant>
#include <memory>

#include "db/engine/Dao.h"

namespace zev::dao {

// The Jet number for an SQLite result code (extended) and message: 3022 duplicate key, 3218 locked, ...
int numeroJet(int codigoEstendido, const QString& mensagem);
// Raises the failure with its Jet number; the description is SQLite's followed by the context (the
// statement), except for an unknown name (3061, 3127), told in Jet's words alone.
[[noreturn]] void erroSqlite(sqlite3* db, int codigo, const QString& contexto);

// A connection closed with its owner, whatever path leaves.
struct FecharConexao {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Conexao = std::unique_ptr<sqlite3, FecharConexao>;
// Opens the file with SQLite's flags, extended result codes on and every statement watched (VigiaInstrucoes.h);
// a failed open is closed before its error (3043, ...) is raised.
Conexao abrirConexao(const QString& caminho, int flags);

class Instrucao {
public:
    Instrucao(sqlite3* db, const QString& sql);
    ~Instrucao();
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;

    // Binds a stored value (1-based): Null, qint64/int/bool, double, QString, QByteArray.
    void ligar(int posicao, const QVariant& valor);
    void ligarTodos(const QVariantList& valores);
    bool passo();                                     // true while a row is current; throws on failure
    void executar(const QVariantList& valores = {});  // bind, run to the end, reset
    void reiniciar();

    int parametros() const;
    QString nomeParametro(int posicao) const;  // 1-based; ":nome" as written, empty for "?"
    int colunas() const;
    QVariant coluna(int i) const;  // raw stored value: Null, qint64, double, QString or QByteArray
    QString nomeColuna(int i) const;
    QString tipoDeclarado(int i) const;
    QString bancoOrigem(int i) const;
    QString tabelaOrigem(int i) const;
    QString colunaOrigem(int i) const;
    const QString& sql() const { return sql_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
};

// "name" with embedded quotes doubled, for identifiers.
QString entreAspas(const QString& identificador);

}  // namespace zev::dao
