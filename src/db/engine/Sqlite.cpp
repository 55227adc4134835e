/*
 * Wraps the SQLite C API: opening connections, preparing and stepping statements, binding QVariant
 * parameters and reading columns back as QVariant. Every failure goes through erroSqlite, which
 * maps the SQLite code and message to a Jet error number with numeroJet and then throws ErroJet.
 * Instrucao owns one prepared statement and finalizes it when destroyed. Before a statement's
 * first step, passo asks falhaAoIniciar for a code to fail with, and a PassoVigiado lives through
 * each step.
 */
#include "db/engine/Sqlite.h"

#include "db/engine/ErrosJet.h"
#include "db/engine/VigiaInstrucoes.h"

namespace zev::dao {

namespace {

// How SQLite refuses a column an INSERT names: "table T has no column named C".
const QLatin1String kSemColuna(" has no column named ");

}  // namespace

// Checks the specific extended codes first, then the primary code, then the message text. For
// example, SQLITE_CONSTRAINT_NOTNULL gives 3314 only because it is tested before its primary code,
// SQLITE_CONSTRAINT, which gives 3022.
int numeroJet(int codigoEstendido, const QString& mensagem)
{
    switch (codigoEstendido) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return 3022;
        case SQLITE_CONSTRAINT_NOTNULL:
            return 3314;
    }
    // The low byte of an extended code is its primary result code.
    switch (codigoEstendido & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return 3218;
        case SQLITE_READONLY:
            return 3027;
        case SQLITE_CORRUPT:
            return 3049;
        case SQLITE_NOTADB:
            return 3343;
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
            return 3043;
        case SQLITE_CONSTRAINT:
            // Constraint kinds not named above, such as CHECK or FOREIGNKEY, also report as 3022.
            return 3022;
    }
    if (mensagem.startsWith(QLatin1String("no such table"))) return 3078;
    if (mensagem.startsWith(QLatin1String("no such column"))) return jet::erroParametros;
    // Matches messages like "table T has no column named C".
    if (mensagem.contains(kSemColuna)) return jet::erroCampoInsercao;
    if (mensagem.startsWith(QStringLiteral("Divisão por zero"))) return 11;
    if (mensagem.contains(QLatin1String("already exists"))) return 3010;
    // Any failure not recognised above becomes 3075.
    return 3075;
}

void erroSqlite(sqlite3* db, int codigo, const QString& contexto)
{
    // Without a connection only the given code is known, so the message comes from sqlite3_errstr.
    const int estendido = db ? sqlite3_extended_errcode(db) : codigo;
    const QString mensagem = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(codigo));
    // The connection's extended code is used only when its primary part agrees with codigo;
    // otherwise it describes some other failure, and codigo is used.
    const int numero = numeroJet((estendido & 0xff) == (codigo & 0xff) ? estendido : codigo, mensagem);
    // A name that is no column is, for Jet, a parameter nobody gave a value; either is told in Jet's words with
    // the name as the statement wrote it, since the statement run underneath means nothing to its writer.
    if (numero == jet::erroParametros) {
        // "no such column: Preco" gives "Preco".
        const QString nome = mensagem.mid(mensagem.indexOf(QLatin1Char(':')) + 1).trimmed();  // "no such column: X"
        throw ErroJet(numero, jet::textoParametrosFaltando({nome}));
    }
    if (numero == jet::erroCampoInsercao) {
        // "table T has no column named Qtd" gives "Qtd".
        const QString nome = mensagem.mid(mensagem.indexOf(kSemColuna) + kSemColuna.size()).trimmed();
        throw ErroJet(numero, jet::textoCampoDesconhecidoInsercao(nome));
    }
    // The context, such as the SQL or the path, follows the message in parentheses.
    throw ErroJet(numero, contexto.isEmpty() ? mensagem : mensagem + QStringLiteral(" (") + contexto + QLatin1Char(')'));
}

Conexao abrirConexao(const QString& caminho, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &db, flags, nullptr);
    // The handle is wrapped before rc is checked, so it is still held when erroSqlite throws, and
    // erroSqlite reads the message from it.
    Conexao conexao(db);  // SQLite hands out a handle even when the open fails
    if (rc != SQLITE_OK) erroSqlite(db, rc, caminho);
    // With extended codes on, the rc that steps and binds return carries subcodes such as
    // CONSTRAINT_NOTNULL, which numeroJet distinguishes.
    sqlite3_extended_result_codes(db, 1);
    vigiarConexao(db);
    return conexao;
}

Instrucao::Instrucao(sqlite3* db, const QString& sql) : db_(db), sql_(sql)
{
    const QByteArray texto = sql.toUtf8();
    // The byte length is passed and the tail is ignored, so only the first statement in sql is
    // prepared.
    const int rc = sqlite3_prepare_v2(db_, texto.constData(), int(texto.size()), &st_, nullptr);
    if (rc != SQLITE_OK) {
        // A failed prepare leaves st_ null; finalizing null does nothing.
        sqlite3_finalize(st_);
        st_ = nullptr;
        erroSqlite(db_, rc, sql);
    }
}

Instrucao::~Instrucao()
{
    sqlite3_finalize(st_);
}

void Instrucao::ligar(int posicao, const QVariant& valor)
{
    int rc = SQLITE_OK;
    if (IsNull(valor)) {
        rc = sqlite3_bind_null(st_, posicao);
    } else {
        switch (valor.typeId()) {
            case QMetaType::Bool:
                // True binds as -1, Jet's value for True.
                rc = sqlite3_bind_int64(st_, posicao, valor.toBool() ? -1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(st_, posicao, valor.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st_, posicao, valor.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = valor.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since b and t are destroyed when
                // their block ends.
                rc = sqlite3_bind_blob(st_, posicao, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // Every other type, dates included, binds as its toString text.
                const QByteArray t = valor.toString().toUtf8();
                rc = sqlite3_bind_text(st_, posicao, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
    }
    if (rc != SQLITE_OK) erroSqlite(db_, rc, sql_);
}

// Parameter positions start at 1, so ligarTodos binds list index i to position i + 1.
int Instrucao::parametros() const { return sqlite3_bind_parameter_count(st_); }

QString Instrucao::nomeParametro(int posicao) const
{
    return QString::fromUtf8(sqlite3_bind_parameter_name(st_, posicao));
}

void Instrucao::ligarTodos(const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i) ligar(i + 1, valores[i]);
}

bool Instrucao::passo()
{
    const PassoVigiado vigia;
    // falhaAoIniciar is consulted only when the statement is not already running, that is before
    // its first step after a reset. A code other than SQLITE_OK it returns is thrown as though
    // SQLite had returned it.
    if (const int injetada = sqlite3_stmt_busy(st_) ? SQLITE_OK : falhaAoIniciar(sql_); injetada != SQLITE_OK) {
        sqlite3_reset(st_);
        erroSqlite(nullptr, injetada, sql_);
    }
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The statement is reset before the throw so it can be run again.
    sqlite3_reset(st_);
    if ((rc & 0xff) == SQLITE_INTERRUPT) vigia.relatarInterrupcao(sql_);
    erroSqlite(db_, rc, sql_);
}

void Instrucao::executar(const QVariantList& valores)
{
    // Reset and cleared first, so leftover rows or values from an earlier run do not carry over.
    reiniciar();
    ligarTodos(valores);
    while (passo()) {
    }
    // The final reset leaves the statement idle rather than finished mid-run.
    sqlite3_reset(st_);
}

void Instrucao::reiniciar()
{
    sqlite3_reset(st_);
    // Clearing the bindings sets every parameter to NULL, so a shorter value list leaves the rest
    // NULL.
    sqlite3_clear_bindings(st_);
}

int Instrucao::colunas() const
{
    return sqlite3_column_count(st_);
}

QVariant Instrucao::coluna(int i) const
{
    switch (sqlite3_column_type(st_, i)) {
        case SQLITE_INTEGER:
            // Every integer comes back as qint64, so a stored True reads as -1, not as a bool.
            return QVariant(qint64(sqlite3_column_int64(st_, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st_, i));
        case SQLITE_TEXT:
            // sqlite3_column_text is called before sqlite3_column_bytes, the order SQLite asks for
            // so that the count is that of the UTF-8 text.
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                              sqlite3_column_bytes(st_, i)));
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, i)), sqlite3_column_bytes(st_, i)));
        default:
            // SQL NULL becomes an invalid QVariant.
            return QVariant();
    }
}

// SQLite returns null for missing metadata, such as the origin of an expression column, and that
// becomes an empty QString.
static QString texto(const char* c)
{
    return c ? QString::fromUtf8(c) : QString();
}

QString Instrucao::nomeColuna(int i) const
{
    return texto(sqlite3_column_name(st_, i));
}
QString Instrucao::tipoDeclarado(int i) const
{
    // Empty for an expression column, which has no declared type.
    return texto(sqlite3_column_decltype(st_, i));
}
QString Instrucao::bancoOrigem(int i) const
{
    return texto(sqlite3_column_database_name(st_, i));
}
QString Instrucao::tabelaOrigem(int i) const
{
    return texto(sqlite3_column_table_name(st_, i));
}
QString Instrucao::colunaOrigem(int i) const
{
    return texto(sqlite3_column_origin_name(st_, i));
}

// Doubles each double quote inside the name before wrapping it: a"b becomes "a""b".
QString entreAspas(const QString& identificador)
{
    QString s = identificador;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace zev::dao
