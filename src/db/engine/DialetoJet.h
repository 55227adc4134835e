#pragma once
// Where the text the Jet reader writes depends on the database that runs it. The reader asks its dialect for
// names, date literals, truth values, Yes/No columns, text comparisons and function calls; the base class
// writes SQLite for the workspace connection. A dialect that cannot write some construction records it in
// faltas() instead of writing something else, and the caller refuses the statement with that list.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zev::dao::jet {

struct Expressao;

class DialetoJet {
public:
    virtual ~DialetoJet() = default;

    // A table, column or alias name as the statement wrote it.
    virtual QString nome(const QString& nome, bool entreColchetes) const;
    // A date literal, given as its day number (days since 1899-12-30, the time as the fraction).
    virtual QString data(double diaOle) const;
    // A condition read as a value: Jet's True is -1.
    virtual QString verdadeComoValor(const QString& condicao) const;
    // A value read as a condition (anything but 0 is true).
    virtual QString valorComoCondicao(const QString& valor) const { return valor; }
    // A Yes/No column read as a value: Null, left by another program, reads as No.
    virtual QString simNaoLido(const QString& coluna) const;
    // The value written into a Yes/No column; ehCondicao when sql is a condition.
    virtual QString simNaoGravado(const QString& sql, bool ehCondicao) const;
    // A value joined by & (not a literal): Null reads as "".
    virtual QString textoDe(const Expressao& e, const QString& sql) const;
    // One of the engine's functions under the name the workspace connection knows it by (jet_ucase, IFNULL, SUM…).
    virtual QString funcao(const QString& nome, const QStringList& argumentos) const;
    // The same call where the dialect may need to see the arguments themselves (their types, a literal interval);
    // valores is their SQL.
    virtual QString chamada(const QString& nome, const std::vector<Expressao>& /*argumentos*/,
                            const QStringList& valores) const
    {
        return funcao(nome, valores);
    }
    // The two sides of a comparison, written so texts compare as Jet compares them.
    virtual std::pair<QString, QString> ladosComparados(const Expressao& a, const QString& esquerda, const char* operador,
                                                        const Expressao& b, const QString& direita) const;
    // x IN (a, b, …): the value tested and each item (colacao: the value needs the Portuguese collation).
    virtual QString valorDaLista(const Expressao& valor, const QString& sql, bool colacao) const;
    virtual QString itemDaLista(const Expressao& /*item*/, const QString& sql) const { return sql; }
    // A text in Jet's sort order (ORDER BY, GROUP BY).
    virtual QString textoOrdenavel(const QString& sql, bool coluna) const;
    // x LIKE 'padrão' with SQL's % and _ (escapado: the pattern escapes with a backslash).
    virtual QString semelhante(const QString& valor, const QString& padrao, bool negado, bool escapado) const;
    // Does its LIKE fold only ASCII (a pattern with other letters needs jet_like)?
    virtual bool semelhanteSoAscii() const { return true; }
    // Does a + b of two numbers of known column types add them (true), or must the values decide (jet_soma)?
    virtual bool somaPelosTipos() const { return false; }

    // Something only SQLite's text can say (a rowid, the engine's own functions…): another dialect records it,
    // and whoever runs the statement refuses it.
    virtual void semSuporte(const QString& /*oque*/) const {}
};

// The workspace connection's dialect.
const DialetoJet& dialetoSqlite();

}  // namespace zev::dao::jet
