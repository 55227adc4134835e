#pragma once
// The database engine as the rest of ZEV sees it: Access-style files (.mdb) kept as SQLite/SQLCipher
// files, opened and queried with the names and semantics of the classic DAO interface.
//
// Ownership: Database and Recordset are cheap handles sharing their open state; a handle closes its
// object when the last copy goes or on Close(). Every file opened in the process belongs to the one
// default workspace, so BeginTrans/CommitTrans/Rollback cover all of them at once, and two opens of
// the same file share what was written inside a transaction.
//
// Failure: every operation throws ErroJet with the Jet error number and a description
// (3024 missing file, 3031 wrong password, 3043 disk error, 3049/3343 damaged or foreign file,
// 3356 opened exclusively elsewhere, 3045 lock file unusable (not a regular file), 3204 database exists,
// 3022 duplicate key, 3021 no current record, 3265 item not found, 3380 field already exists,
// 3075/3129/3134 syntax, 3061 unknown name (a parameter without value), 3127 unknown column in INSERT INTO,
// 3218/3260/3261 busy, ...).
#include "base/Erro.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace zev::dao {

class ErroJet : public ErroNumerado {
public:
    using ErroNumerado::ErroNumerado;
};

// 3049 and 3343: the file is damaged or is no database of ours.
inline bool arquivoDanificado(int numero) { return numero == 3049 || numero == 3343; }

// The errors reported through ODBC behind the last 3146 (server databases).
struct ErroOdbc {
    int Number = 0;
    QString Description;
};

enum TipoRecordset : int { dbOpenDefault = 0, dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4 };
enum Opcao : int { dbFailOnError = 128, dbSeeChanges = 512 };
// Field types with their classic numbers.
enum TipoCampo : int {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6, dbDouble = 7,
    dbDate = 8, dbBinary = 9, dbText = 10, dbLongBinary = 11, dbMemo = 12, dbGUID = 15,
};
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// Values: Null is an invalid QVariant; text is QString, dbDate is QDateTime, dbBoolean is bool,
// dbByte/dbInteger/dbLong are int, dbSingle/dbDouble/dbCurrency are double.
inline bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// OLE Automation dates (days since 1899-12-30, time as the fraction): the stored form of dbDate.
double paraDataOle(const QDateTime& t);
QDateTime deDataOle(double d);

struct Field {
    QString Name;
    int Type = dbText;
    int Size = 0;
    QVariant Value;
};

struct IndexDef {
    QString Name;
    bool Primary = false;
    bool Unique = false;
    bool IgnoreNulls = false;
    QStringList Fields;  // column names in key order
};

struct TableDef {
    QString Name;
    QString Connect;  // non-empty for a linked table
    QString SourceTableName;
    std::vector<Field> Fields;  // Value unused
    std::vector<IndexDef> Indexes;
};

// A value for a query's declared parameter (PARAMETERS nome tipo; ...), by name (without regard to case).
// A text value is read as the declared type reads it (a date day first, a number with "," or ".").
struct Parameter {
    QString Name;
    QVariant Value;
};

struct QueryDef {
    QString Name;
    QString SQL;
    QString Connect;  // an ODBC connect text makes it a pass-through query
    bool ReturnsRecords = true;
    int ODBCTimeout = 60;
    std::vector<Parameter> Parameters;  // values to run it with; not stored
    void SetParameter(const QString& nome, const QVariant& valor);
};

class DatabaseImpl;
class RecordsetImpl;

class Recordset {
public:
    Recordset() = default;
    bool Eof() const;  // DAO's EOF (a C macro name)
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    long RecordCount() const;
    QString Name() const;  // the source the recordset was opened on

    int FieldCount() const;
    Field Fields(int posicao) const;            // 0-based, with the current value
    Field Fields(const QString& nome) const;    // 3265 when missing
    QVariant Value(const QString& nome) const;  // current row's value (Null allowed)
    QVariant operator[](const QString& nome) const { return Value(nome); }

    void AddNew();
    void Edit();
    void SetValue(const QString& nome, const QVariant& valor);  // between AddNew/Edit and Update
    void Update();
    void CancelUpdate();
    void Delete();

    void SetIndex(const QString& indice);  // table-type recordsets only
    QString Index() const;
    void Seek(const QString& comparacao, const QVariantList& chaves);  // "=", "<", "<=", ">", ">="
    bool NoMatch() const;

    void Close();
    bool IsOpen() const;

private:
    friend class DatabaseImpl;
    friend Recordset RecordsetSomenteLeitura(const QString&, const std::vector<Field>&,
                                             const std::vector<QVariantList>&);
    explicit Recordset(std::shared_ptr<RecordsetImpl> d) : d_(std::move(d)) {}
    std::shared_ptr<RecordsetImpl> d_;
};

class Database {
public:
    Database() = default;
    QString Name() const;  // the path it was opened with
    QString Connect() const;

    Recordset OpenRecordset(const QString& fonte, int tipo = dbOpenDefault, int opcoes = 0);
    void Execute(const QString& sql, int opcoes = 0);
    long RecordsAffected() const;

    void NewPassword(const QString& antiga, const QString& nova);

    int TableDefsCount() const;
    TableDef TableDefs(int posicao) const;         // 0-based
    TableDef TableDefs(const QString& nome) const;  // 3265 when missing
    // The Fields of TableDefs(tabela), a local table's read once and kept until the schema changes.
    std::vector<Field> Campos(const QString& tabela) const;
    bool ExisteTabela(const QString& nome) const;
    // A linked table: a catalogue row naming a table of another database through a connect text.
    void CriarTabelaVinculada(const QString& nome, const QString& connect, const QString& tabelaOrigem);
    // Deletes the link only, never the table it names (3265 when no link has that name).
    void ExcluirTabelaVinculada(const QString& nome);
    // What DAO does by setting a definition's Name or DefaultValue. 3265 for a missing table, field or
    // index; 3010, 3191, 3284 when the new name is taken; 3211 when another program holds the file.
    // The default is a literal: a number, a quoted text, True, False or Null (else 3388).
    void RenomearTabela(const QString& tabela, const QString& novo);
    void RenomearCampo(const QString& tabela, const QString& campo, const QString& novo);
    void RenomearIndice(const QString& tabela, const QString& indice, const QString& novo);
    void DefinirValorPadrao(const QString& tabela, const QString& campo, const QString& valor);

    int QueryDefsCount() const;
    QueryDef QueryDefs(const QString& nome) const;  // 3265 when missing
    QStringList NomesQueryDefs() const;
    void DeleteQueryDef(const QString& nome);  // 3265 when missing
    void CreateQueryDef(const QString& nome, const QString& sql);
    void SalvarQueryDef(const QueryDef& q);  // writes SQL, Connect, ReturnsRecords, ODBCTimeout back
    Recordset AbrirQueryDef(const QString& nome);
    // A stored query (or one made in code: Name empty, SQL set) run with q.Parameters; ExecutarQueryDef runs an
    // action query. A declared parameter without a value fails with 3061.
    Recordset AbrirQueryDef(const QueryDef& q, int tipo = dbOpenDynaset);
    void ExecutarQueryDef(const QueryDef& q, int opcoes = 0);
    void RefreshQueryDefs();

    // A working copy that is made again from its original after any crash, so a crash may leave it in any
    // state: its writes stay undone by a rollback (an in-memory journal) but are not flushed to disk, and a
    // transaction over it and other files commits the others as if it were not there. Not inside a
    // transaction (3034).
    void DispensarDurabilidade();

    void Close();
    bool IsOpen() const;

private:
    friend Database OpenDatabase(const QString&, bool, bool, const QString&);
    friend Database CreateDatabase(const QString&, const QString&);
    explicit Database(std::shared_ptr<DatabaseImpl> d) : d_(std::move(d)) {}
    std::shared_ptr<DatabaseImpl> d_;
};

// connect: "" for no password, ";pwd=X" for a file encrypted with key X.
Database OpenDatabase(const QString& caminho, bool exclusivo = false, bool somenteLeitura = false,
                      const QString& connect = QString());
Database CreateDatabase(const QString& caminho, const QString& localidade = QString::fromLatin1(dbLangGeneral));

// Derives now, on any thread, the key of an encrypted file opened later with this password, so that the
// open does not pay for the derivation (the costly part of opening it). Anything but an encrypted file is
// left alone; nothing raises.
void PrepararChave(const QString& caminho, const QString& senha);
// How many keys this process has derived so far (each is derived once; for tests and benchmarks).
long ChavesDerivadas();

// The default workspace's transaction: covers every database open in the process.
void BeginTrans();
void CommitTrans();
void Rollback();
bool EmTransacao();

// Engine options (max locks per file, max buffer size): recorded; SQLite needs neither.
enum OpcaoMotor : int { dbMaxBufferSize = 8, dbMaxLocksPerFile = 62 };
// How long (ms) a statement waits for another program's write lock before failing with 3218 (default 3000).
inline constexpr int zevEsperaOcupado = 1000;
void SetOption(int opcao, long valor);

// The errors behind the last ODBC failure (3146); the server paths record them before they raise it.
const std::vector<ErroOdbc>& Errors();
void RegistrarErrosOdbc(std::vector<ErroOdbc> erros);

// A read-only recordset over rows read elsewhere (a server's answer): columns with their Jet types and the
// values in the Jet form of each (see IsNull). Editing it fails with 3027.
Recordset RecordsetSomenteLeitura(const QString& nome, const std::vector<Field>& colunas,
                                  const std::vector<QVariantList>& linhas);

}  // namespace zev::dao
