#pragma once
// The process's connections to PostgreSQL servers through libpq: one per Connect text, opened on first use
// and kept, so every pass-through of a front-end shares one session. A run sends statements one by one with
// a statement time-out and gives back the rows of the last statement that returned rows and the count of
// the last one that reported rows affected. Every failure throws FalhaServidor (ErrosServidor.h); a
// connection found gone is dropped, so the next use connects again.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "db/servidor/AdaptadorTsql.h"

struct pg_conn;

namespace zev::servidor {

struct ColunaServidor {
    QString nome;
    unsigned tipo = 0;     // the server's type OID
    int modificador = -1;  // its type modifier (a varchar's length + 4, a numeric's precision and scale)
    unsigned tabela = 0;   // the OID of the table the column is read from (0: computed)
    int colunaTabela = 0;  // its number in that table
};

// Values: Null is an invalid QVariant; bool, qlonglong, double, QString, QDateTime (dates, times, timestamps).
struct ResultadoServidor {
    std::vector<ColunaServidor> colunas;
    std::vector<QVariantList> linhas;
    bool comLinhas = false;  // some statement returned rows
    long afetados = 0;       // the count of the last statement that reported one
};

class ConexaoServidor : public std::enable_shared_from_this<ConexaoServidor> {
public:
    // The connection for this Connect text or CONNINFO (3151 when it cannot be made).
    static std::shared_ptr<ConexaoServidor> obter(const QString& conexao);
    // Closes every kept connection (the end of a test, of a tool).
    static void fecharTodas();

    ~ConexaoServidor();
    ConexaoServidor(const ConexaoServidor&) = delete;
    ConexaoServidor& operator=(const ConexaoServidor&) = delete;

    // segundos: the time-out of each statement (0: none).
    ResultadoServidor executar(const std::vector<InstrucaoServidor>& instrucoes, int segundos);
    // One statement of our own with its values passed apart from the text ($1, $2, …).
    ResultadoServidor executarComValores(const QString& sql, const QVariantList& valores);
    int processoServidor() const;  // the server process serving this connection

    // A transaction of our own on this session (BEGIN, COMMIT, ROLLBACK); failures throw FalhaServidor. Inside
    // it a statement that fails is undone alone and the transaction goes on, as on the servers the program
    // was written for (the server itself would refuse everything after the failure).
    void iniciarTransacao();
    void confirmarTransacao();
    void desfazerTransacao();
    bool emTransacao() const { return emTransacao_; }
    // Called before every statement sent through executar or executarComValores (by whoever runs
    // transactions that cover the server sessions: it may start one here).
    static void definirAntesDeUsar(std::function<void(ConexaoServidor&)> antes);
    // Counts the statements sent, by any session, that may change a schema (all but SELECT, INSERT, UPDATE,
    // DELETE, SET and the transactions' own): what was learnt of the server's tables before is read again.
    static unsigned geracaoDoEsquema();

private:
    ConexaoServidor(QString chave, pg_conn* conexao);
    ResultadoServidor enviar(const QString& sql, const QVariantList& valores);
    ResultadoServidor enviarUma(const QString& sql, const QVariantList& valores);
    [[noreturn]] void falhar(const QString& sqlstate, const QString& mensagem);

    void antesDeUsar();

    QString chave_;
    pg_conn* pg_;
    bool emTransacao_ = false;
};

}  // namespace zev::servidor
