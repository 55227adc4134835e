#include "db/engine/Reconstrucao.h"

#include "db/engine/Catalogo.h"
#include "db/engine/Esquema.h"
#include "db/engine/Execucao.h"
#include "db/engine/Valores.h"

namespace zev::dao {

namespace {

QString pragma(DatabaseImpl& banco, const char* nome, const QString& argumento)
{
    return QStringLiteral("PRAGMA ") + entreAspas(banco.alias()) + QLatin1Char('.') + QLatin1String(nome) +
           QLatin1Char('(') + entreAspas(argumento) + QLatin1Char(')');
}

struct ColunaExistente {
    QString nome, tipo, padrao;
    bool naoNulo = false;
    int chave = 0;  // position in the primary key, 0 = not in it
};

struct IndiceExistente {
    QString nome;
    bool unico = false;
    QStringList colunas;  // quoted, with DESC where so
    QStringList nomesColunas;
};

std::vector<ColunaExistente> colunasDe(DatabaseImpl& banco, const QString& tabela)
{
    std::vector<ColunaExistente> colunas;
    Instrucao info(espaco().conexao(), pragma(banco, "table_info", tabela));
    while (info.passo())
        colunas.push_back({info.coluna(1).toString(), info.coluna(2).toString(), info.coluna(4).toString(),
                           info.coluna(3).toLongLong() != 0, int(info.coluna(5).toLongLong())});
    return colunas;
}

// The indexes made by CREATE INDEX (those of constraints come back with the table itself).
std::vector<IndiceExistente> indicesDe(DatabaseImpl& banco, const QString& tabela)
{
    std::vector<IndiceExistente> indices;
    Instrucao lista(espaco().conexao(), pragma(banco, "index_list", tabela));
    while (lista.passo()) {
        if (lista.coluna(3).toString() == QLatin1String("c"))
            indices.push_back({lista.coluna(1).toString(), lista.coluna(2).toLongLong() != 0, {}, {}});
    }
    for (IndiceExistente& i : indices) {
        Instrucao info(espaco().conexao(), pragma(banco, "index_xinfo", i.nome));
        while (info.passo()) {
            if (info.coluna(5).toLongLong() == 0) continue;  // the rowid SQLite appends
            i.nomesColunas << info.coluna(2).toString();
            i.colunas << entreAspas(info.coluna(2).toString()) +
                             (info.coluna(3).toLongLong() ? QStringLiteral(" DESC") : QString());
        }
    }
    return indices;
}

QString declaracaoExistente(const ColunaExistente& c, bool chaveInteira)
{
    if (chaveInteira) return entreAspas(c.nome) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString d = entreAspas(c.nome) + QLatin1Char(' ') + c.tipo;
    const int tipo = tipoDeDeclaracao(c.tipo).tipo;
    if (tipo == dbText || tipo == dbMemo) d += QStringLiteral(" COLLATE NOCASE");
    if (c.naoNulo) d += QStringLiteral(" NOT NULL");
    if (!c.padrao.isEmpty()) d += QStringLiteral(" DEFAULT ") + c.padrao;
    return d;
}

}  // namespace

void reconstruirTabela(DatabaseImpl& banco, const QString& tabela, const QString& coluna, const jet::ColunaDDL* nova)
{
    if (!existeTabelaFisica(banco, tabela))
        throw ErroJet(3078, QStringLiteral("Não foi possível encontrar a tabela '") + tabela + QStringLiteral("'."));
    const auto colunas = colunasDe(banco, tabela);
    int naChave = 0;
    for (const auto& c : colunas) naChave += c.chave > 0 ? 1 : 0;
    QStringList declaracoes, copiadas, chave;
    bool achou = false;
    for (const auto& c : colunas) {
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) {
            achou = true;
            if (!nova) continue;
            declaracoes << declaracaoColuna(*nova);
        } else {
            const bool chaveInteira =
                naChave == 1 && c.chave == 1 && c.tipo.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
            declaracoes << declaracaoExistente(c, chaveInteira);
            if (c.chave > 0 && !chaveInteira) chave << entreAspas(c.nome);
        }
        copiadas << entreAspas(c.nome);
    }
    if (!achou)
        throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: campo '") + coluna +
                                QStringLiteral("' da tabela '") + tabela + QStringLiteral("'."));
    if (!chave.isEmpty())
        declaracoes << QStringLiteral("PRIMARY KEY (") + chave.join(QStringLiteral(", ")) + QLatin1Char(')');
    const auto indices = indicesDe(banco, tabela);
    const QString temporaria = QStringLiteral("zev_reconstrucao");
    espaco().executar(QStringLiteral("SAVEPOINT zev_reconstrucao"));
    try {
        espaco().executar(QStringLiteral("CREATE TABLE ") + banco.qualificado(temporaria) + QStringLiteral(" (") +
                          declaracoes.join(QStringLiteral(", ")) + QLatin1Char(')'));
        espaco().executar(QStringLiteral("INSERT INTO ") + banco.qualificado(temporaria) + QStringLiteral(" (") +
                          copiadas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                          copiadas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + banco.qualificado(tabela));
        espaco().executar(QStringLiteral("DROP TABLE ") + banco.qualificado(tabela));
        espaco().executar(QStringLiteral("ALTER TABLE ") + banco.qualificado(temporaria) +
                          QStringLiteral(" RENAME TO ") + entreAspas(tabela));
        for (const auto& i : indices) {
            if (!nova && i.nomesColunas.contains(coluna, Qt::CaseInsensitive)) {
                apagarDoCatalogo(
                    banco, tabela,
                    i.nome.startsWith(tabela + QStringLiteral("__")) ? i.nome.mid(tabela.size() + 2) : i.nome);
                continue;  // an index over a dropped column goes with it
            }
            espaco().executar(QStringLiteral("CREATE ") + (i.unico ? QStringLiteral("UNIQUE ") : QString()) +
                              QStringLiteral("INDEX ") + banco.qualificado(i.nome) + QStringLiteral(" ON ") +
                              entreAspas(tabela) + QStringLiteral(" (") + i.colunas.join(QStringLiteral(", ")) +
                              QLatin1Char(')'));
        }
        espaco().executar(QStringLiteral("RELEASE zev_reconstrucao"));
    } catch (const ErroJet&) {
        sqlite3_exec(espaco().conexao(), "ROLLBACK TO zev_reconstrucao; RELEASE zev_reconstrucao", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

}  // namespace zev::dao
