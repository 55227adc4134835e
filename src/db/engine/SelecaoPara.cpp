#include "db/engine/SelecaoPara.h"


#include "db/engine/Catalogo.h"
#include "db/engine/Execucao.h"
#include "db/engine/Valores.h"

namespace zev::dao {

namespace {

// The target file open for the statement: the source itself, a file open already (shared), or one
// opened here with the source's password and released at the end.
class Destino {
public:
    Destino(DatabaseImpl& origem, const QString& arquivo)
    {
        if (arquivo.isEmpty()) {
            banco_ = &origem;
            return;
        }
        proprio_ = origem.abrirOutroArquivo(arquivo);
        banco_ = proprio_.get();
    }
    DatabaseImpl& banco() { return *banco_; }

private:
    std::shared_ptr<DatabaseImpl> proprio_;
    DatabaseImpl* banco_ = nullptr;
};

// The DEFAULT of a column of a table as its declaration writes it ("" for none).
QString padraoDaColuna(const QString& banco, const QString& tabela, const QString& coluna)
{
    Instrucao info(espaco().conexao(), QStringLiteral("PRAGMA ") + entreAspas(banco) + QStringLiteral(".table_info(") +
                                           entreAspas(tabela) + QLatin1Char(')'));
    while (info.passo()) {
        if (info.coluna(1).toString().compare(coluna, Qt::CaseInsensitive) == 0) return info.coluna(4).toString();
    }
    return QString();
}

// Column types of the SELECT: declared ones, else the translation's, else what all the values of the column hold.
// A column copied from a table keeps that column's DEFAULT, so SQLite copies the rows as they are stored
// instead of rebuilding each one (its transfer of a whole table needs the defaults to agree).
std::vector<jet::ColunaDDL> colunasDaOrigem(const QString& sql, const std::vector<int>& tiposCalculados,
                                            const Ligacoes& ligacoes)
{
    Instrucao consulta(espaco().conexao(), sql);
    ligacoes.ligar(consulta);
    std::vector<jet::ColunaDDL> colunas(consulta.colunas());
    int semTipo = 0;
    for (int i = 0; i < consulta.colunas(); ++i) {
        colunas[i].nome = consulta.nomeColuna(i);
        if (!consulta.tabelaOrigem(i).isEmpty())
            colunas[i].padrao = padraoDaColuna(consulta.bancoOrigem(i), consulta.tabelaOrigem(i), consulta.colunaOrigem(i));
        TipoJet t = tipoDeDeclaracao(consulta.tipoDeclarado(i));
        if (t.tipo < 0 && size_t(i) < tiposCalculados.size()) t.tipo = tiposCalculados[size_t(i)];
        colunas[i].tipo = t.tipo;
        colunas[i].tamanho = t.tipo == dbText ? t.tamanho : 0;
        semTipo += t.tipo < 0 ? 1 : 0;
    }
    std::vector<int> calculados(colunas.size(), -1);
    while (semTipo > 0 && consulta.passo()) {
        for (int i = 0; i < consulta.colunas(); ++i) {
            if (colunas[i].tipo < 0) calculados[i] = tipoAlargado(calculados[i], consulta.coluna(i));
        }
    }
    for (size_t i = 0; i < colunas.size(); ++i) {
        if (colunas[i].tipo >= 0) continue;
        colunas[i].tipo = calculados[i] < 0 ? dbText : calculados[i];
        if (colunas[i].tipo == dbText) colunas[i].tamanho = 255;
    }
    return colunas;
}

}  // namespace

long criarTabelaDaSelecao(DatabaseImpl& origem, const jet::Comando& c, const std::vector<jet::ColunaDDL>& colunas,
                          const std::function<long(const QString& tabela)>& preencher)
{
    Destino destino(origem, c.arquivoDestino);
    DatabaseImpl& alvo = destino.banco();
    alvo.exigirEscrita();
    if (existeTabelaFisica(alvo, c.tabela))
        throw ErroJet(3010, QStringLiteral("A tabela '") + c.tabela + QStringLiteral("' já existe."));
    QStringList declaracoes;
    for (const auto& coluna : colunas) declaracoes << declaracaoColuna(coluna);
    // The table appears with all its rows or not at all.
    espaco().executar(QStringLiteral("SAVEPOINT zev_selecao_para"));
    try {
        espaco().executar(QStringLiteral("CREATE TABLE ") + alvo.qualificado(c.tabela) + QStringLiteral(" (") +
                          declaracoes.join(QStringLiteral(", ")) + QLatin1Char(')'));
        const long copiadas = preencher(alvo.qualificado(c.tabela));
        espaco().executar(QStringLiteral("RELEASE zev_selecao_para"));
        return copiadas;
    } catch (const ErroJet&) {
        sqlite3_exec(espaco().conexao(), "ROLLBACK TO zev_selecao_para; RELEASE zev_selecao_para", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

long selecionarPara(DatabaseImpl& origem, const jet::Comando& c, const Ligacoes& ligacoes)
{
    return criarTabelaDaSelecao(origem, c, colunasDaOrigem(c.sql, c.tiposColunas, ligacoes), [&](const QString& tabela) {
        Instrucao copia(espaco().conexao(), QStringLiteral("INSERT INTO ") + tabela + QLatin1Char(' ') + c.sql);
        ligacoes.ligar(copia);
        while (copia.passo()) {
        }
        return long(sqlite3_changes(espaco().conexao()));
    });
}

}  // namespace zev::dao
