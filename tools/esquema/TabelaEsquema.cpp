/*
 * Turns compact column strings into table definitions, and those into Jet DDL. definir parses the
 * columns, sqlCriarTabela and sqlCriarIndices write the statements, and criarTabelas runs them
 * table by table. Lookups by table or column name ignore case.
 */
#include "esquema/Definicao.h"

#include <QStringList>

namespace zev::esquema {

TabelaEsquema definir(const QString& nome, const QString& colunasDDL, const QStringList& chave,
                      std::vector<IndiceEsquema> indices)
{
    TabelaEsquema t{nome, {}, chave, std::move(indices)};
    // Each comma-separated part is a name, then after its first space a type: CODIGO TEXT(20)
    // gives CODIGO and TEXT(20); empty parts from stray commas are skipped.
    const QStringList partes = colunasDDL.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        const QString coluna = parte.trimmed();
        const qsizetype espaco = coluna.indexOf(QLatin1Char(' '));
        Q_ASSERT_X(espaco > 0, "definir", qPrintable(nome + QLatin1String(": ") + coluna));
        t.colunas.push_back({coluna.left(espaco), coluna.mid(espaco + 1).trimmed()});
    }
    return t;
}

const ColunaEsquema* TabelaEsquema::coluna(const QString& nomeColuna) const
{
    for (const ColunaEsquema& c : colunas) {
        if (c.nome.compare(nomeColuna, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QString TabelaEsquema::sqlCriarTabela() const
{
    QStringList partes;
    for (const ColunaEsquema& c : colunas)
        partes << c.nome + QLatin1Char(' ') + c.tipo;
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, partes.join(QLatin1String(", ")));
}

QStringList TabelaEsquema::sqlCriarIndices() const
{
    QStringList sql;
    if (!chave.isEmpty()) {
        // A key list becomes an index named PrimaryKey marked WITH PRIMARY, created before the
        // named indexes.
        sql << QStringLiteral("CREATE UNIQUE INDEX PrimaryKey ON %1 (%2) WITH PRIMARY")
                   .arg(nome, chave.join(QLatin1String(", ")));
    }
    for (const IndiceEsquema& i : indices) {
        sql << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), i.nome, nome,
                        i.colunas.join(QLatin1String(", ")));
    }
    return sql;
}

const TabelaEsquema& tabela(const std::vector<TabelaEsquema>& esquema, const QString& nome)
{
    for (const TabelaEsquema& t : esquema) {
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    }
    // Uses the same number and message as the engine's item-not-found error.
    throw dao::ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: ") + nome);
}

void criarTabelas(dao::Database& db, const std::vector<TabelaEsquema>& esquema, const QStringList& somente)
{
    for (const TabelaEsquema& t : esquema) {
        // An empty somente means every table; otherwise only the names it lists, in any case. With
        // dbFailOnError the first failing statement throws and stops the loop.
        if (!somente.isEmpty() && !somente.contains(t.nome, Qt::CaseInsensitive))
            continue;
        db.Execute(t.sqlCriarTabela(), dao::dbFailOnError);
        for (const QString& sql : t.sqlCriarIndices())
            db.Execute(sql, dao::dbFailOnError);
    }
}

}  // namespace zev::esquema
