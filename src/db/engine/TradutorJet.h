#pragma once
// Translation of the Jet SQL the program speaks into SQLite SQL. The text is tokenized (string and
// date literals, bracketed and plain identifiers, numbers, operators), never pattern-replaced, so a
// value inside quotes is never touched. DML comes back as SQLite text; DDL and select-into come back
// parsed, for the engine to carry out with its catalogue. Anything outside the known subset throws
// ErroJet 3075/3129/3134 with the statement in the description — never a wrong translation.
#include "db/engine/Dao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zev::dao::jet {

struct ColunaDDL {
    QString nome;
    int tipo = dbText;  // TipoCampo
    int tamanho = 0;    // TEXT(n); 0 = default
    bool naoNulo = false;
    bool contador = false;  // COUNTER / AUTOINCREMENT
    // The DEFAULT as SQL text ("" for none); unset: the type's own (No for a Yes/No).
    std::optional<QString> padrao;
};

struct ColunaIndice {
    QString nome;
    bool descendente = false;
};

struct Comando {
    enum Tipo {
        Consulta,         // SELECT: sql
        Insercao,         // INSERT INTO ... VALUES / SELECT: sql, tabela
        Atualizacao,      // UPDATE: sql, tabela
        Exclusao,         // DELETE [*] FROM: sql, tabela
        SelecaoPara,      // SELECT ... INTO tabela [IN 'arquivo'] FROM ...: sql is the SELECT without INTO/IN
        CriarTabela,      // CREATE TABLE tabela (colunas)
        AdicionarColuna,  // ALTER TABLE tabela ADD [COLUMN] colunas[0]
        CriarIndice,      // CREATE [UNIQUE] INDEX indice ON tabela (colunasIndice) [WITH PRIMARY|DISALLOW NULL|IGNORE NULL]
        ExcluirIndice,    // DROP INDEX indice ON tabela
        ExcluirTabela,    // DROP TABLE tabela
        ExcluirColuna,    // ALTER TABLE tabela DROP [COLUMN] colunas[0].nome
        AlterarColuna,    // ALTER TABLE tabela ALTER [COLUMN] colunas[0] (new type or size)
    };
    Tipo tipo = Consulta;
    QString sql;
    QString tabela;          // unqualified name as written
    QString arquivoDestino;  // SelecaoPara with IN '...'
    std::vector<ColunaDDL> colunas;
    QString indice;
    std::vector<ColunaIndice> colunasIndice;
    bool unico = false;
    bool primario = false;
    bool ignoraNulos = false;
    bool naoNulo = false;  // CREATE INDEX ... WITH DISALLOW NULL
    // CREATE TABLE ... CONSTRAINT nome PRIMARY KEY (colunas) (or a column's own PRIMARY KEY) comes back
    // in indice / colunasIndice with primario set.
    std::vector<int> tiposColunas;  // Consulta/SelecaoPara: each result column's Jet type, -1 where unknown;
                                    // empty when the select list holds a *
    // TRANSFORM ... PIVOT: sql holds marcaColunasCruzadas where the value columns go; each column is
    // celulaCruzada with marcaFiltroCruzada replaced by "pivoCruzada IS <value>". The values are the IN list
    // (valoresCruzada as the column names, literaisCruzada as SQL) or, without a list, the rows of
    // consultaValoresCruzada.
    bool cruzada = false;
    QString celulaCruzada;
    int tipoCelulaCruzada = -1;
    QString pivoCruzada;
    QString consultaValoresCruzada;
    QStringList valoresCruzada;
    QStringList literaisCruzada;
};

inline constexpr char16_t marcaColunasCruzadas = u'\uE002';
inline constexpr char16_t marcaFiltroCruzada = u'\uE001';

// qualificar(name) returns how a table named in the statement must be written in SQLite
// (e.g. "s2"."TABELA_PRO" for a file attached as s2); it is called for every table reference.
using Qualificador = std::function<QString(const QString& tabela)>;
// The declared Jet type (TipoCampo) of a column of a table named in the statement, -1 when the table or the
// column is unknown. The translation uses it to read dates, Yes/No, text and money as Jet does; without it
// every column is of unknown type.
using TiposColunas = std::function<int(const QString& tabela, const QString& coluna)>;
// How a table of another file (FROM T IN 'arquivo', INSERT INTO T IN 'arquivo') is written in SQLite; the
// engine opens the file for the statement. Without it such a statement is a syntax error.
using QualificadorArquivo = std::function<QString(const QString& arquivo, const QString& tabela)>;

Comando traduzir(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos = {},
                 const QualificadorArquivo& arquivos = {});
class DialetoJet;
// The same, written in another database's dialect (a server's): what it cannot write is in its faltas.
Comando traduzir(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos,
                 const DialetoJet& dialeto);

// Type helpers shared by the DDL and the catalogue: Jet type name <-> TipoCampo.
int tipoDeNomeJet(const QString& nome);       // "TEXT", "LONG", "YESNO", ... ; -1 when unknown
QString nomeJetDeTipo(int tipo, int tamanho);  // "TEXT(50)", "LONG", ...

}  // namespace zev::dao::jet
