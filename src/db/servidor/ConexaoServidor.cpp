/*
 * Keeps one libpq session per Connect text in a process-wide table and runs statements on it.
 * obter opens a session, applies the session settings and stores it. executar sets the time-out,
 * then sends each statement through enviar, passing the previous count as $1 where asked. Inside a
 * transaction, enviar wraps each statement in a savepoint so that a failure undoes only that
 * statement. enviarUma sends parameters as text and reads result values by type OID, and every
 * failure goes through falhar, which drops a lost session and throws FalhaServidor.
 */
#include "db/servidor/ConexaoServidor.h"

#include <libpq-fe.h>

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include "db/servidor/ErrosServidor.h"
#include "db/servidor/ParametrosConexao.h"

namespace zev::servidor {

namespace {

// Keyed by the exact Connect text. An entry stays until fecharTodas runs or falhar finds the
// session lost. Callers keep their shared_ptr alive after the entry is removed.
QHash<QString, std::shared_ptr<ConexaoServidor>>& guardadas() {
    static QHash<QString, std::shared_ptr<ConexaoServidor>> conexoes;
    return conexoes;
}

// OIDs of the built-in types whose text form is read into a typed value.
enum : unsigned {
    kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700,
    kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestamptz = 1184,
};

// Without a zone, the fraction is split off and added as milliseconds. For example, ".25" gives
// qRound(0.25 * 1000) = 250 ms on top of the whole seconds.
QDateTime lerTimestamp(const QString& texto, bool comFuso) {
    QString t = texto;
    if (comFuso) {
        // replace changes the local copy t in place, turning the server's space separator into the
        // ISO "T" before parsing; the result is then shown in local time.
        QDateTime utc = QDateTime::fromString(t.replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
        return utc.toLocalTime();
    }
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    const QString inteiro = ponto < 0 ? t : t.left(ponto);
    QDateTime d = QDateTime::fromString(inteiro, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (ponto >= 0) d = d.addMSecs(qRound(t.mid(ponto).toDouble() * 1000));
    return d;
}

// Any bool text other than "t" reads as false. Every integer type becomes a qlonglong, and numeric
// is read as a double.
QVariant lerValor(const char* bruto, unsigned tipo) {
    const QString texto = QString::fromUtf8(bruto);
    switch (tipo) {
        case kBool:
            return texto == QLatin1String("t");
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return texto.toLongLong();
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return texto.toDouble();
        case kDate:
            return QDateTime(QDate::fromString(texto, Qt::ISODate), QTime(0, 0));
        case kTime:
            // A time has no date of its own, so it takes the fixed day 1899-12-30. Only its first
            // 8 characters (HH:mm:ss) are read, so fractions of a second are dropped.
            return QDateTime(QDate(1899, 12, 30), QTime::fromString(texto.left(8), QStringLiteral("HH:mm:ss")));
        case kTimestamp:
            return lerTimestamp(texto, false);
        case kTimestamptz:
            return lerTimestamp(texto, true);
        default:
            return texto;
    }
}

// QDateTime values are sent with milliseconds and bools as "1"/"0"; every other type is sent as
// its toString text.
QByteArray textoDoParametro(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "1" : "0";
    return v.toString().toUtf8();
}

// Shared by every connection and only ever increased, by notarMudancaDeEsquema.
unsigned geracaoEsquema = 0;

// The first word of a statement tells whether it may change a table's definition.
void notarMudancaDeEsquema(const QString& sql) {
    static const char* const semMudanca[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "SET",
                                             "BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "WITH", "SHOW"};
    // A word matches only as a whole, case-insensitively: "select*" counts as SELECT, but
    // "SELECTX" does not. Empty text matches no word, so it counts as a change.
    const QStringView inicio = QStringView(sql).trimmed();
    for (const char* palavra : semMudanca) {
        const qsizetype n = qsizetype(qstrlen(palavra));
        if (inicio.size() >= n && inicio.left(n).compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0 &&
            (inicio.size() == n || !inicio[n].isLetterOrNumber()))
            return;
    }
    ++geracaoEsquema;
}

// The result's SQLSTATE and primary message come first, and the connection's message is used when
// there is none. If the session itself is broken, the state becomes 08006 unless it already names
// a closed connection, so numeroDoSqlstate yields kConexaoPerdida.
std::pair<QString, QString> erroDoResultado(const PGresult* r, pg_conn* pg) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* primaria = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString mensagem = QString::fromUtf8(primaria ? primaria : PQerrorMessage(pg)).trimmed();
    QString sqlstate = QString::fromLatin1(estado ? estado : "");
    if (PQstatus(pg) == CONNECTION_BAD && !conexaoEncerrada(sqlstate)) sqlstate = QStringLiteral("08006");
    return {sqlstate, mensagem};
}

}  // namespace

// A stored session is reused. Otherwise the null-terminated keyword/value arrays list the caller's
// pairs first and then the fixed defaults. The pointers stay valid because pares outlives the
// connect call.
std::shared_ptr<ConexaoServidor> ConexaoServidor::obter(const QString& conexao) {
    if (auto existente = guardadas().value(conexao)) return existente;
    const ParametrosConexao pares = lerConexao(conexao);
    std::vector<const char*> chaves;
    std::vector<const char*> valores;
    for (const auto& [chave, valor] : pares) {
        chaves.push_back(chave.constData());
        valores.push_back(valor.constData());
    }
    const std::pair<const char*, const char*> padroes[] = {
        {"client_encoding", "UTF8"}, {"application_name", "ZEV"}, {"connect_timeout", "15"}};
    for (const auto& [chave, valor] : padroes) {
        chaves.push_back(chave);
        valores.push_back(valor);
    }
    chaves.push_back(nullptr);
    valores.push_back(nullptr);
    pg_conn* pg = PQconnectdbParams(chaves.data(), valores.data(), 0);
    if (!pg || PQstatus(pg) != CONNECTION_OK) {
        const QString motivo = QString::fromUtf8(pg ? PQerrorMessage(pg) : "sem memória").trimmed();
        PQfinish(pg);
        throw FalhaServidor(kConexaoFalhou, "ODBC--a conexão com o servidor PostgreSQL falhou: " + motivo, "08001");
    }
    // The session settings run through executarComValores, which also calls the before-use hook.
    // If that throws, nova is destroyed, PQfinish closes it, and nothing is stored.
    std::shared_ptr<ConexaoServidor> nova(new ConexaoServidor(conexao, pg));
    // Dates as the server's ISO text, GETDATE() in this computer's time, the server's notices kept to itself.
    nova->executarComValores(QStringLiteral("SELECT set_config('DateStyle', 'ISO, MDY', false), "
                                            "set_config('TimeZone', $1, false), "
                                            "set_config('client_min_messages', 'warning', false)"),
                             {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
    guardadas().insert(conexao, nova);
    return nova;
}

void ConexaoServidor::fecharTodas() {
    guardadas().clear();
}

ConexaoServidor::ConexaoServidor(QString chave, pg_conn* conexao) : chave_(std::move(chave)), pg_(conexao) {}

ConexaoServidor::~ConexaoServidor() {
    PQfinish(pg_);
}

int ConexaoServidor::processoServidor() const {
    return PQbackendPID(pg_);
}

// Only a lost connection removes the entry under chave_, so other failures keep the session for
// reuse. A time-out gets a readable prefix before the server's text.
void ConexaoServidor::falhar(const QString& sqlstate, const QString& mensagem) {
    const int numero = numeroDoSqlstate(sqlstate);
    if (numero == kConexaoPerdida) {
        // A session that is gone is not kept: whoever asks next connects again (the caller still holds this one).
        guardadas().remove(chave_);
    }
    const QString texto = "[PostgreSQL] " + sqlstate + ": " + mensagem;
    throw FalhaServidor(numero, numero == kTempoEsgotado ? "Tempo limite esgotado. " + texto : texto, sqlstate);
}

unsigned ConexaoServidor::geracaoDoEsquema() {
    return geracaoEsquema;
}

// Outside a transaction a statement goes alone. Inside one, the rollback to the savepoint is tried
// only while the connection is still up, and the original exception is rethrown either way.
ResultadoServidor ConexaoServidor::enviar(const QString& sql, const QVariantList& valores) {
    if (!emTransacao_) return enviarUma(sql, valores);
    enviarUma(QStringLiteral("SAVEPOINT zev_instrucao"), {});
    try {
        ResultadoServidor r = enviarUma(sql, valores);
        enviarUma(QStringLiteral("RELEASE SAVEPOINT zev_instrucao"), {});
        return r;
    } catch (const FalhaServidor&) {
        if (PQstatus(pg_) == CONNECTION_OK) {
            try {
                enviarUma(QStringLiteral("ROLLBACK TO SAVEPOINT zev_instrucao"), {});
                enviarUma(QStringLiteral("RELEASE SAVEPOINT zev_instrucao"), {});
            } catch (const FalhaServidor&) {
                // the statement's own failure is the one to report
            }
        }
        throw;
    }
}

ResultadoServidor ConexaoServidor::enviarUma(const QString& sql, const QVariantList& valores) {
    // This is counted before sending, so a statement that fails still advances the schema
    // generation.
    notarMudancaDeEsquema(sql);
    const QByteArray texto = sql.toUtf8();
    std::vector<QByteArray> brutos;
    std::vector<const char*> ponteiros;
    for (const QVariant& v : valores) brutos.push_back(textoDoParametro(v));
    for (qsizetype i = 0; i < valores.size(); ++i)
        ponteiros.push_back(valores[i].isNull() || !valores[i].isValid() ? nullptr : brutos[size_t(i)].constData());
    PGresult* r = PQexecParams(pg_, texto.constData(), int(ponteiros.size()), nullptr, ponteiros.data(), nullptr,
                               nullptr, 0);
    const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK) {
        const auto [sqlstate, mensagem] = erroDoResultado(r, pg_);
        PQclear(r);
        falhar(sqlstate, mensagem);
    }
    ResultadoServidor resultado;
    const char* contagem = PQcmdTuples(r);
    // PQcmdTuples gives an empty string when the command reports no count, and that becomes -1.
    // For example, "UPDATE 3" yields 3.
    resultado.afetados = contagem && *contagem ? QByteArray(contagem).toLong() : -1;
    if (estado == PGRES_TUPLES_OK) {
        resultado.comLinhas = true;
        const int colunas = PQnfields(r);
        for (int c = 0; c < colunas; ++c)
            resultado.colunas.push_back(
                {QString::fromUtf8(PQfname(r, c)), PQftype(r, c), PQfmod(r, c), PQftable(r, c), PQftablecol(r, c)});
        for (int l = 0; l < PQntuples(r); ++l) {
            QVariantList linha;
            for (int c = 0; c < colunas; ++c)
                linha << (PQgetisnull(r, l, c) ? QVariant() : lerValor(PQgetvalue(r, l, c), PQftype(r, c)));
            resultado.linhas.push_back(std::move(linha));
        }
    }
    PQclear(r);
    return resultado;
}

namespace {
// One hook serves every connection; an empty function is skipped.
std::function<void(ConexaoServidor&)>& ganchoAntesDeUsar() {
    static std::function<void(ConexaoServidor&)> gancho;
    return gancho;
}
}  // namespace

void ConexaoServidor::definirAntesDeUsar(std::function<void(ConexaoServidor&)> antes) {
    ganchoAntesDeUsar() = std::move(antes);
}

void ConexaoServidor::antesDeUsar() {
    if (ganchoAntesDeUsar()) ganchoAntesDeUsar()(*this);
}

// BEGIN is sent before the flag is set, so no savepoint is wrapped around it.
void ConexaoServidor::iniciarTransacao() {
    enviar(QStringLiteral("BEGIN"), {});
    emTransacao_ = true;
}

// A transaction where a statement failed would end in a silent rollback at COMMIT: that is a failure.
void ConexaoServidor::confirmarTransacao() {
    // The flag is cleared first, so the ROLLBACK or COMMIT is sent bare, without a savepoint
    // around it. A transaction in the error state is rolled back and then reported as 25P02.
    emTransacao_ = false;
    if (PQtransactionStatus(pg_) == PQTRANS_INERROR) {
        enviar(QStringLiteral("ROLLBACK"), {});
        falhar(QStringLiteral("25P02"), QStringLiteral("a transação teve uma falha e foi desfeita no servidor"));
    }
    enviar(QStringLiteral("COMMIT"), {});
}

void ConexaoServidor::desfazerTransacao() {
    emTransacao_ = false;
    enviar(QStringLiteral("ROLLBACK"), {});
}

ResultadoServidor ConexaoServidor::executarComValores(const QString& sql, const QVariantList& valores) {
    antesDeUsar();
    return enviar(sql, valores);
}

ResultadoServidor ConexaoServidor::executar(const std::vector<InstrucaoServidor>& instrucoes, int segundos) {
    antesDeUsar();
    enviar(QStringLiteral("SELECT set_config('statement_timeout', $1, false)"),
           {QString::number(qMax(segundos, 0) * 1000)});
    ResultadoServidor ultimo;
    long contagem = 0;
    for (const InstrucaoServidor& instrucao : instrucoes) {
        // The count carried forward comes from the last statement that reported one. For example,
        // if an UPDATE reports 5, a following statement with usaContagem gets 5 as $1.
        ResultadoServidor r = enviar(instrucao.sql, instrucao.usaContagem ? QVariantList{qlonglong(contagem)}
                                                                          : QVariantList{});
        if (r.afetados >= 0) contagem = r.afetados;
        // Only statements that return rows replace ultimo. If none do, ultimo stays empty with
        // comLinhas false, yet it still carries the final count.
        if (r.comLinhas) ultimo = std::move(r);
    }
    ultimo.afetados = contagem;
    return ultimo;
}

}  // namespace zev::servidor
