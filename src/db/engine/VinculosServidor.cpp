/*
 * Decides whether a statement on a file runs on a database server through the file's links, and
 * runs it there. comandoNoServidor translates the statement into the PostgreSQL dialect, naming
 * each linked table as the server knows it. It returns a ComandoServidor only when the tables it
 * names are all linked to a single server; abrirNoServidor and executarNoServidor then send it.
 * noServidor turns server failures into ErroJet. The file's links are cached by the engine's
 * schema generation, and each linked table's columns by the servers' schema generation.
 */
#include "db/engine/VinculosServidor.h"

#include <QHash>
#include <QSet>

#include "db/engine/Catalogo.h"
#include "db/engine/ColunasServidor.h"
#include "db/engine/DatabaseImpl.h"
#include "db/engine/DialetoPostgres.h"
#include "db/engine/Execucao.h"
#include "db/engine/SelecaoPara.h"
#include "db/engine/Valores.h"
#include "db/servidor/ConexaoServidor.h"
#include "db/servidor/ErrosServidor.h"

namespace zev::dao {

namespace {

// The source table of a link as the server names it ("esquema.tabela" keeps its parts).
QString nomeNoServidor(const QString& tabelaOrigem)
{
    QStringList partes;
    for (const QString& parte : tabelaOrigem.split(QLatin1Char('.')))
        partes << jet::nomePostgres(parte);
    return partes.join(QLatin1Char('.'));
}

// A link with no source table uses its own name on the server.
QString origemDe(const Vinculo& v) { return v.tabelaOrigem.isEmpty() ? v.nome : v.tabelaOrigem; }

// The file's links, read again after a schema change (every statement on every file asks for them).
const std::vector<Vinculo>& vinculosDe(DatabaseImpl& banco)
{
    struct Lidos {
        unsigned geracao = 0;
        std::vector<Vinculo> vinculos;
    };
    static QHash<QString, Lidos> porArquivo;
    // The key joins alias and file name with a newline, so the same file name under different
    // aliases keeps separate entries.
    Lidos& lidos = porArquivo[banco.alias() + QLatin1Char('\n') + banco.nome()];
    // The list is read again whenever the generation differs from the one stored with it.
    if (lidos.geracao != geracaoDoEsquema()) {
        lidos.vinculos = lerVinculos(banco);
        lidos.geracao = geracaoDoEsquema();
    }
    return lidos.vinculos;
}

const Vinculo* vinculoChamado(const std::vector<Vinculo>& vinculos, const QString& nome)
{
    // Names match case-insensitively, and the first match wins.
    for (const Vinculo& v : vinculos)
        if (v.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// The server's failures in the numbers the program acts on, as a pass-through reports them.
template <typename F>
auto noServidor(F&& f)
{
    try {
        return f();
    } catch (const servidor::FalhaServidor& falha) {
        // A lost connection keeps its own number and is not logged.
        if (falha.Number == servidor::kConexaoFalhou)
            throw ErroJet(falha.Number, falha.Description);
        RegistrarErrosOdbc({{falha.Number, falha.Description}});
        throw ErroJet(3146, QStringLiteral("ODBC--falha na chamada. ") + falha.Description);
    }
}

std::shared_ptr<servidor::ConexaoServidor> sessao(const QString& conexao)
{
    return servidor::ConexaoServidor::obter(conexao);
}

int tipoNoVinculo(const Vinculo& v, const QString& coluna)
{
    // Looks the column up in the cached server columns; -1 tells the translation that no type is
    // known.
    for (const Field& f : camposDoVinculo(v.connect, origemDe(v)))
        if (f.Name.compare(coluna, Qt::CaseInsensitive) == 0)
            return f.Type;
    return -1;
}

[[noreturn]] void recusar(const QString& motivo, const QString& sql)
{
    throw ErroJet(3251, QStringLiteral("Operação não suportada em tabelas vinculadas: ") + motivo + QStringLiteral(". '") +
                            sql + QLatin1Char('\''));
}

bool ehDml(const jet::Comando& c)
{
    return c.tipo == jet::Comando::Consulta || c.tipo == jet::Comando::Insercao || c.tipo == jet::Comando::Atualizacao ||
           c.tipo == jet::Comando::Exclusao || c.tipo == jet::Comando::SelecaoPara;
}

servidor::ResultadoServidor rodar(const ComandoServidor& c)
{
    // No time-out: an engine statement waits for the server as it waits for a file.
    return sessao(c.conexao)->executar({{c.comando.sql, false}}, 0);
}

// The rows of a select-into from the server written into the local target table, with their Jet types.
long selecionarParaDoServidor(DatabaseImpl& banco, const ComandoServidor& c)
{
    // Named members, not a structured binding: clang-tidy's compiler (clang 14) cannot capture one in a lambda.
    const auto resultado = noServidor([&] {
        servidor::ResultadoServidor r = rodar(c);
        // The columns become Fields inside noServidor, so a failure there is also reported as a
        // server failure.
        return std::pair{camposDoResultado(*sessao(c.conexao), r.colunas, c.comando.tiposColunas), std::move(r.linhas)};
    });
    const auto& campos = resultado.first;
    const auto& linhas = resultado.second;
    // The local table takes each result column's Jet type; only Text keeps a size.
    std::vector<jet::ColunaDDL> colunas;
    for (const Field& f : campos) {
        jet::ColunaDDL d;
        d.nome = f.Name;
        d.tipo = f.Type;
        d.tamanho = f.Type == dbText ? f.Size : 0;
        colunas.push_back(d);
    }
    return criarTabelaDaSelecao(banco, c.comando, colunas, [&](const QString& tabela) {
        QStringList marcas;
        for (size_t i = 0; i < campos.size(); ++i)
            marcas << QStringLiteral("?");
        // One INSERT with a placeholder per column is reused for every row.
        Instrucao insercao(espaco().conexao(), QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" VALUES (") +
                                                   marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        for (const QVariantList& linha : linhas) {
            QVariantList valores;
            for (size_t i = 0; i < campos.size(); ++i)
                valores << armazenadoDeValor(linha.value(qsizetype(i)), campos[i].Type);
            insercao.executar(valores);
        }
        // Answers the number of server rows written.
        return long(linhas.size());
    });
}

}  // namespace

std::optional<ComandoServidor> comandoNoServidor(DatabaseImpl& banco, const QString& sqlOuVinculo)
{
    const std::vector<Vinculo>& vinculos = vinculosDe(banco);
    // A file with no links never sends anything to the server.
    if (vinculos.empty())
        return std::nullopt;
    QString sql = sqlOuVinculo.trimmed();
    // A bare link name stands for selecting every row of it.
    if (const Vinculo* v = vinculoChamado(vinculos, sql))
        sql = QStringLiteral("SELECT * FROM [") + v->nome + QLatin1Char(']');
    QSet<QString> conexoes;
    QStringList locais;
    // Called by the translation for each table. A linked table records its connection and gets its
    // server name; any other table is recorded as local.
    const jet::Qualificador qualificar = [&](const QString& tabela) {
        const Vinculo* v = vinculoChamado(vinculos, tabela);
        if (!v) {
            locais << tabela;
            return jet::nomePostgres(tabela);
        }
        conexoes.insert(v->connect);
        return nomeNoServidor(origemDe(*v));
    };
    const jet::TiposColunas tipos = [&](const QString& tabela, const QString& coluna) {
        const Vinculo* v = vinculoChamado(vinculos, tabela);
        return v ? tipoNoVinculo(*v, coluna) : -1;
    };
    const jet::DialetoPostgres dialeto;
    jet::Comando c;
    try {
        c = noServidor([&] { return jet::traduzir(sql, qualificar, tipos, dialeto); });
    } catch (const ErroJet& e) {
        // 3146 and 3151 are passed on; any other error leaves the statement to the file's own
        // path.
        if (e.Number == 3146 || e.Number == 3151)
            throw;
        return std::nullopt;  // not read here (a table of another file…): the file's own translation reports it
    }
    // A statement with no linked table, or one that is not a query, insert, update, delete or
    // select-into, stays local.
    if (conexoes.isEmpty() || !ehDml(c))
        return std::nullopt;
    // A mix with local tables is refused before a mix of servers, and both before the dialect's
    // missing forms.
    if (!locais.isEmpty())
        recusar(QStringLiteral("a instrução junta tabelas vinculadas e locais (") + locais.join(QStringLiteral(", ")) +
                    QLatin1Char(')'),
                sqlOuVinculo);
    if (conexoes.size() > 1)
        recusar(QStringLiteral("a instrução junta tabelas de servidores diferentes"), sqlOuVinculo);
    if (!dialeto.faltas().isEmpty())
        recusar(dialeto.faltas().join(QStringLiteral(", ")) + QStringLiteral(" não tem forma no servidor"), sqlOuVinculo);
    // Exactly one connection is left here, so begin() is that connection.
    return ComandoServidor{*conexoes.begin(), std::move(c)};
}

Recordset abrirNoServidor(const ComandoServidor& c, const QString& nome)
{
    // Only a plain query opens a read-only recordset; an update, for example, gives 3219.
    if (c.comando.tipo != jet::Comando::Consulta)
        throw ErroJet(3219, QStringLiteral("Operação inválida: ") + nome);
    return noServidor([&] {
        const servidor::ResultadoServidor r = rodar(c);
        return RecordsetSomenteLeitura(nome, camposDoResultado(*sessao(c.conexao), r.colunas, c.comando.tiposColunas),
                                       r.linhas);
    });
}

long executarNoServidor(DatabaseImpl& banco, const ComandoServidor& c)
{
    if (c.comando.tipo == jet::Comando::SelecaoPara)
        return selecionarParaDoServidor(banco, c);
    // The other kinds answer the server's count of affected rows.
    return noServidor([&] { return rodar(c).afetados; });
}

// Kept until a statement sent to a server may have changed a schema (every statement over a link, and the
// layer's every pass-through, ask for them).
std::vector<Field> camposDoVinculo(const QString& connect, const QString& tabelaOrigem)
{
    static QHash<QString, std::vector<Field>> conhecidos;
    static unsigned geracao = 0;
    // Any change in the servers' schema generation empties the whole cache.
    const unsigned agora = servidor::ConexaoServidor::geracaoDoEsquema();
    if (geracao != agora) {
        conhecidos.clear();
        geracao = agora;
    }
    // The table name is uppercased so that names differing only in case share an entry; the
    // connect string is compared as given.
    const QString chave = connect + QLatin1Char('\n') + tabelaOrigem.toUpper();
    if (const auto achado = conhecidos.constFind(chave); achado != conhecidos.constEnd())
        return *achado;
    std::vector<Field> campos =
        noServidor([&] { return camposDoServidor(*sessao(connect), nomeNoServidor(tabelaOrigem)); });
    // Stored only after a successful read, because a failure throws before this line.
    conhecidos.insert(chave, campos);
    return campos;
}

}  // namespace zev::dao
