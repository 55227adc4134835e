/*
 * Builds a throwaway shop for the batch tests and gives them small helpers to drive and read it.
 * The constructor lays out the server, Dados and temporary folders and records them in the shared
 * Estado. It then creates Velto.mdb from the Velto schema, seeds a few rows per table, drops any
 * tables the caller names, and registers the server as a connected computer. Each helper opens its
 * file, runs one statement or reads every row as '|'-joined text, and closes the file again, so
 * every call sees what earlier calls committed. loteNoServidor runs the stage's steps in order
 * (pending check, empty batch in temp, load, SEGURANCA) and copies the result to Dados.
 * segurancaDeclarada and segurancaContada put a batch's declared counts and its real counts in the
 * same sorted form so a test can compare them.
 */
#include "LojaLote.h"

#include "batch/CarregaCadastros.h"
#include "batch/ExisteAtualizacao.h"
#include "batch/TabelaSeguranca.h"
#include "esquema/Esquema.h"
#include "exchange/BancoDados.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"
#include "settings/SenhaTroca.h"

#include <QDir>
#include <QFile>

namespace zev::teste {

namespace {

// Fixed extraction time written as DATA_CADASTRO of every seeded product; pendente stamps DATA_ZEV
// with a fixed literal one minute after it.
const QDateTime kExtracao(QDate(2026, 12, 10), QTime(9, 30));

// Every helper opens files with the connection from fConexaoTroca(), so Velto.mdb and the batches
// built from it open the same way.
dao::Database abrir(const QString& arquivo) { return dao::OpenDatabase(arquivo, false, false, fConexaoTroca()); }

// Null is written as the word NULL so it can be told apart from an empty text in joined rows; any
// other value goes through QVariant::toString, e.g. 10.5 gives "10.5".
QString texto(const QVariant& v) { return dao::IsNull(v) ? QStringLiteral("NULL") : v.toString(); }

// Seeds just enough rows: two business units, three products (one keyed D'AGUA, whose quote must
// be doubled in any SQL built from the key), two customers, two employees, several permissions,
// two price tables of which the second has no prices, and one row in each remaining table. No row
// is given a DATA_ZEV here.
void preencher(dao::Database& db)
{
    using esquema::Insercao;
    // CNPJ is stored as an empty text, not Null; a marking test later sets it to Null and still
    // expects the row to count as unchanged.
    Insercao(db, "TABELA_CONFIG").inserir({{"MINHA_UN", 1}, {"VERSAO", "10.04.002"}, {"LEGENDA_GERENTE", "Gerente"},
                                           {"NOME_LOJA", "LOJA"}, {"CNPJ", ""}});
    Insercao un(db, "TABELA_UNIDADE_NEGOCIO");
    un.inserir({{"CODIGO", 1}, {"DESCRICAO", "MATRIZ"}});
    un.inserir({{"CODIGO", 2}, {"DESCRICAO", "FILIAL"}});
    Insercao pro(db, "TABELA_PRO");
    for (const QString& c : {QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("D'AGUA")})
        pro.inserir({{"CODIGO", c}, {"DESCRICAO", "PRODUTO " + c}, {"PRECO_VENDA", 10.5}, {"GRADE", false},
                     {"QT_ESTOQUE", 3.0}, {"DATA_CADASTRO", kExtracao}});
    Insercao cli(db, "TABELA_CLI");
    cli.inserir({{"CODIGO", 1}, {"NOME", "ANA"}, {"SALDO", 0.0}});
    cli.inserir({{"CODIGO", 2}, {"NOME", "BETO"}, {"SALDO", 12.0}});
    Insercao fun(db, "TABELA_FUN");
    fun.inserir({{"CODIGO", 1}, {"NOME", "ANA"}, {"GERENTE", true}});
    fun.inserir({{"CODIGO", 2}, {"NOME", "CAIO"}, {"GERENTE", false}});
    Insercao hab(db, "TABELA_HABILITA");
    for (auto [codigo, funcionario] : {std::pair{5, 1}, {901, 1}, {901, 2}, {60, 2}, {9010, 0}})
        hab.inserir({{"CODIGO", codigo}, {"FUNCIONARIO", funcionario}, {"HABILITADO", true}});
    Insercao tab(db, "TABELA_TABPRECO");
    tab.inserir({{"CODTABPRE", 1}, {"DESCRICAO", "VAREJO"}});
    tab.inserir({{"CODTABPRE", 2}, {"DESCRICAO", "SEM PRECOS"}});
    Insercao precos(db, "TABELA_PRECOS");
    precos.inserir({{"CODTABPRE", 1}, {"CODPRO", "000001"}, {"PRECO", 9.0}});
    precos.inserir({{"CODTABPRE", 1}, {"CODPRO", "000002"}, {"PRECO", 8.0}});
    Insercao(db, "TABELA_CATEG").inserir({{"CODIGO", 1}, {"DESCRICAO", "ROUPAS"}});
    // The ONDE clause matches none of the seeded product keys.
    Insercao(db, "TABELA_EXCLUSOES").inserir({{"CODIGO", 1}, {"TABELA", "TABELA_PRO"}, {"ONDE", "CODIGO = '9'"}});
    Insercao(db, "TABELA_CUPONS").inserir({{"CONTADOR", 1}, {"CUPOM", "BEMVINDO"}, {"VALOR", 5.0}});
    Insercao(db, "TABELA_PROGRADE").inserir({{"CODPRO", "000001"}, {"CODGRADE", 1}});
}

}  // namespace

// semTabelas names tables dropped right after seeding, so a test can see how the stage copes when
// one of them is missing (the reset tests drop TABELA_CUPONS or TABELA_PROGRADE).
LojaLote::LojaLote(const QStringList& semTabelas)
{
    // Each folder is kept with its trailing '/', so file names are appended directly, as in dados
    // + nome.
    servidor = et.pasta.criarPasta(QStringLiteral("servidor"));
    dados = et.pasta.criarPasta(QStringLiteral("servidor/Dados"));
    temp = et.pasta.criarPasta(QStringLiteral("tmp/ZEV"));
    // The stage reads its temporary folder and database name from the shared Estado, so both must
    // be set before anything builds a batch.
    e.sPastaTempZEV = temp;
    e.sBancoVelto = QStringLiteral("Velto.mdb");
    // Inside the callback the order is tables, then rows, then drops, so preencher can fill every
    // table even when one is removed afterwards.
    esquema::construirBanco(velto(), fSenhaTroca(), [&](dao::Database& db) {
        esquema::criarTabelas(db, esquema::esquemaVelto());
        preencher(db);
        for (const QString& t : semTabelas)
            db.Execute("DROP TABLE " + t);
    });
    // The server is registered as computer 1 both in the collection the stage walks and in the
    // status grid.
    claCOMPUTADORES c;
    c.Add(1, 0, QStringLiteral("SERVIDOR"), servidor, true, false, true);
    e.colecCOMPUTADORES.Add(c);
    grade.adicionarLinha(c, QDateTime());
    // Row 0 is the server row just added; setting its ConectadoPIC light to 1 makes the server
    // count as connected.
    grade.definirLuz(0, QStringLiteral("ConectadoPIC"), 1);
}

void LojaLote::executar(const QString& sql, const QString& arquivo)
{
    // An empty arquivo means Velto.mdb; dbFailOnError asks the engine to fail the statement on
    // error rather than skip bad rows.
    dao::Database db = abrir(arquivo.isEmpty() ? velto() : arquivo);
    db.Execute(sql, dao::dbFailOnError);
    db.Close();
}

// Walks a snapshot to Eof and joins each row's fields in column order, e.g. SELECT CODIGO,
// PRECO_VENDA on an edited product gives "000001|11.9". The database is closed before returning,
// so the next call opens a fresh connection.
QStringList LojaLote::valores(const QString& sql, const QString& arquivo)
{
    dao::Database db = abrir(arquivo.isEmpty() ? velto() : arquivo);
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    QStringList linhas;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i)
            campos << texto(rs.Fields(i).Value);
        linhas << campos.join(QLatin1Char('|'));
    }
    rs.Close();
    db.Close();
    return linhas;
}

long LojaLote::contar(const QString& sql, const QString& arquivo)
{
    // Counts the rows by reading them all through valores, so it expects a SELECT that returns the
    // rows themselves; a COUNT(*) query would always give 1.
    return valores(sql, arquivo).size();
}

void LojaLote::pendente(const QString& tabela, const QString& onde)
{
    // An empty onde marks every row of the table.
    executar("UPDATE " + tabela + " SET DATA_ZEV = #12/10/2026 09:31:00#" + (onde.isEmpty() ? QString() : " WHERE " + onde));
}

// Follows the stage's order. ExisteAtualizacao fills lista with the pending tables, and only a
// ComTabelas answer goes on. The batch is built in temp and copied to Dados only after loading and
// SEGURANCA both succeed, so a failure leaves Dados untouched. The pending marks in Velto.mdb are
// not cleared here.
bool LojaLote::loteNoServidor(const QString& nome)
{
    QStringList lista;
    if (fExisteAtualizacaoTabelas(e, true, servidor, lista) != ListaTabelas::ComTabelas)
        return false;
    // pCriarBancoDados returns nothing, so a failure there shows up only in the steps after it.
    pCriarBancoDados(e, temp + nome);
    // The && chain stops at the first failed step and skips the copy. QFile::copy does not
    // overwrite, so each batch name can be placed in Dados only once.
    return fCarregaCadastros(e, true, servidor, nome, lista, temp) && fInserirTabelaSeguranca(e, temp, nome) &&
           QFile::copy(temp + nome, dados + nome);
}

void LojaLote::pedirCargaTotal()
{
    // Only the computer collection gets the new PDV; the status grid is left as the constructor
    // set it.
    claCOMPUTADORES c;
    c.Add(2, 1, QStringLiteral("CAIXA1"), et.pasta.criarPasta(QStringLiteral("pdv1")), false, true, true);
    e.colecCOMPUTADORES.Add(c);
}

QStringList LojaLote::lotes(const QString& pasta, const QString& prefixo)
{
    // The pattern is the prefix plus '*', so any extension matches, and QDir::Name gives the sort.
    return QDir(pasta).entryList({prefixo + "*"}, QDir::Files, QDir::Name);
}

QStringList LojaLote::tabelas(const QString& arquivo)
{
    dao::Database db = abrir(arquivo);
    QStringList nomes;
    for (int i = 0; i < db.TableDefsCount(); ++i)
        nomes << db.TableDefs(i).Name;
    db.Close();
    // Sorted so a test can compare against a fixed list whatever order the tables were created in.
    nomes.sort();
    return nomes;
}

QStringList segurancaDeclarada(const QString& arquivo)
{
    dao::Database db = abrir(arquivo);
    // Reads the batch's own SEGURANCA table, one row per carried table; a Null count shows as
    // NULL.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SEGURANCA"), dao::dbOpenSnapshot);
    QStringList linhas;
    for (; !rs.Eof(); rs.MoveNext())
        linhas << texto(rs.Value("SEG_TABELA")) + "|" + texto(rs.Value("SEG_QTD")) + "|" + texto(rs.Value("SEG_QTD_IND"));
    rs.Close();
    db.Close();
    linhas.sort();
    return linhas;
}

// Counts each table by walking a snapshot. It skips SEGURANCA itself in any letter case and leaves
// out tables with no rows, so only tables that hold data appear. Names are upper-cased and the
// index count comes from the table definition.
QStringList segurancaContada(const QString& arquivo)
{
    dao::Database db = abrir(arquivo);
    QStringList linhas;
    for (int i = 0; i < db.TableDefsCount(); ++i) {
        const dao::TableDef def = db.TableDefs(i);
        if (def.Name.compare(QLatin1String("SEGURANCA"), Qt::CaseInsensitive) == 0)
            continue;
        dao::Recordset rs = db.OpenRecordset(def.Name, dao::dbOpenSnapshot);
        long n = 0;
        for (; !rs.Eof(); rs.MoveNext())
            ++n;
        rs.Close();
        if (n > 0)
            linhas << def.Name.toUpper() + "|" + QString::number(n) + "|" + QString::number(def.Indexes.size());
    }
    db.Close();
    linhas.sort();
    return linhas;
}

}  // namespace zev::teste
