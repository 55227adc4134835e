// What a movement file may put into the central database: every column each importer (cash flow, password
// use, Z-reduction, sale, cancellation) reads, given a hostile value by a file whose column holds text,
// either refuses the whole file with nothing changed or goes in as the text it is; numbers beyond their
// column's type refuse the file with Jet's overflow; a sale without its header LINK is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>

#include "LojaImportacao.h"
#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"
#include "import/CancelaVenda.h"
#include "import/ImportaFluxo.h"
#include "import/ImportaRedZ.h"
#include "import/ImportaUsoSenha.h"
#include "import/ImportaVendas.h"
#include "settings/SenhaTroca.h"

using namespace zev;
using namespace zev::teste;

namespace {

using Importar = std::function<RetornoImportacao(Estado&, const QString& servidor, const QString& arquivo)>;

// One table of a movement file and its row.
struct TabelaArquivo {
    QString nome;
    Linha linha;
};

// A movement file as one importer reads it, valid as written; `n` makes its natural key its own.
struct Movimento {
    const char* prefixo;
    Importar importar;
    std::function<std::vector<TabelaArquivo>(int n)> tabelas;
    QStringList ignoradas;  // "TABELA.COLUNA" this importer never reads for this file
};

RetornoImportacao importarVenda(Estado& e, const QString& servidor, const QString& arquivo)
{
    return funImportaVendas(e, arquivo, servidor);
}

RetornoImportacao importarCancelamento(Estado& e, const QString& servidor, const QString& arquivo)
{
    return fCancelarNotaVendaZEV(e, arquivo, servidor, ContasBancarias{});
}

RetornoImportacao importarReducao(Estado& e, const QString& servidor, const QString& arquivo)
{
    return funImportaRedZ(e, arquivo, servidor);
}

Linha fluxo(int tipo, int n)
{
    return {{"CODIGO", 1},        {"CODIGO_FLUXO", 2},      {"LINK", 7},
            {"TIPO", tipo},       {"DESCRICAO", "SANGRIA"}, {"DUPLICATA", "D1"},
            {"NUMERO", 10},       {"NUM_MAQUINA", 1},       {"DIA", kDia.addDays(n)},
            {"VENCIMENTO", kDia}, {"DATA_BAIXA", kDia},     {"DATA_INCLUSAO", kDia},
            {"DINHEIRO", 1.5},    {"CHEQUE", 0.0},          {"TICKET", 0.0},
            {"VALE", 0.0},        {"PRAZO", 0.0},           {"FUNCIONARIO", 1},
            {"CLIENTE", 1},       {"RECDESP", 1},           {"FLAG", false},
            {"NUM_CHEQUE", "C1"}, {"NUM_BANCO", "B1"},      {"UNIDADE_NEGOCIO", 1}};
}

std::vector<TabelaArquivo> venda(int n)
{
    const QDateTime dia = kDia.addDays(n);
    return {
        {"Tabela_nota1",
         {{"LINK", 7},
          {"NUMERO", 1000 + n},
          {"NUM_MAQUINA", 1},
          {"DIA", dia},
          {"TIPO", 1},
          {"CLIENTE", 1},
          {"FUNCIONARIO", 1},
          {"SITUACAO", false},
          {"SITUACAOECF", false},
          {"NAOMOVIMENTOUESTOQUE", false},
          {"TIPO_IMPRESSAO", "N"},
          {"SERIE", "1"},
          {"CUPOMDESCONTO", QVariant()},
          {"VALOR", 30.0},
          {"DESCONTO", 0.0},
          {"FORMA_PGTO", 1},
          {"CODTABPRE", 1},
          {"UNIDADE_NEGOCIO", 1},
          {"DATA_INCLUSAO", dia}}},
        {"Tabela_Nota2",
         {{"LINK", 7},
          {"ITEM", 1},
          {"CODIGO", "000001"},
          {"SITUACAO", false},
          {"SITUACAOECF", false},
          {"TIPO", 1},
          {"QUANTIDADE", 1.0},
          {"PRECO_UNITARIO", 10.0},
          {"VALOR", 10.0},
          {"DESCONTO", 0.0},
          {"COR", "AZ"},
          {"TAMANHO", "M"},
          {"EXTENSAO", "1"},
          {"NUMERO_SERIE", "S1"},
          {"NUMERO", 1000 + n},
          {"DIA", dia},
          {"NUM_MAQUINA", 1},
          {"UNIDADE_NEGOCIO", 1}}},
        {"Tabela_Fluxo", fluxo(1, n)},
        {"Tabela_Cheque",
         {{"LINK", 7},
          {"DIA", dia},
          {"BANCO", "001"},
          {"AGENCIA", "1"},
          {"CONTA", "2"},
          {"NUMERO", "3"},
          {"VENCIMENTO", dia},
          {"VALOR", 10.0},
          {"CLIENTE", 1},
          {"TELEFONE", "4"},
          {"CPF_CNPJ", "5"},
          {"AUTORIZACAO", "6"},
          {"VERIFICACOES", 0},
          {"UNIDADE_NEGOCIO", 1},
          {"DATA_INCLUSAO", dia}}},
        {"Tabela_Caderno",
         {{"DUPLICATA", QStringLiteral("H%1").arg(n)},
          {"LINK", 7},
          {"NUM_NF", 1000 + n},
          {"NUM_MAQUINA", 1},
          {"CLIENTE", 1},
          {"FUNCIONARIO", 1},
          {"DIA", dia},
          {"VENCIMENTO", dia.addDays(30)},
          {"VALOR_TOTAL", 10.0},
          {"VALOR_PAGO", 0.0},
          {"FORMA_PGTO", 5},
          {"DATA_PGTO", dia},
          {"CLIAUTORIZADO", 0}}},
        {"Tabela_Vasilhames",
         {{"LINK", 7},
          {"CODIGO", 1},
          {"QUANTIDADEBAIXADA", 1.0},
          {"DATABAIXA", dia},
          {"NUM_NF", 1000 + n},
          {"FUNCIONARIOBAIXA", 1}}},
    };
}

// The files of movimentos(), in its order.
enum { kFluxoListado, kFluxoCopiado, kUsoSenha, kReducao, kVenda, kCancelamento };

const std::vector<Movimento>& movimentos()
{
    static const std::vector<Movimento> todos = {
        {"FLUXO",
         funImportaFluxoSemLink,
         [](int n) {
             return std::vector<TabelaArquivo>{{"Tabela_Fluxo", fluxo(6, n)}};
         },
         // An entry of a listed type takes the listed columns only.
         {"TABELA_FLUXO.CODIGO", "TABELA_FLUXO.CODIGO_FLUXO", "TABELA_FLUXO.LINK", "TABELA_FLUXO.DUPLICATA",
          "TABELA_FLUXO.NUMERO", "TABELA_FLUXO.VENCIMENTO", "TABELA_FLUXO.DATA_BAIXA", "TABELA_FLUXO.CLIENTE",
          "TABELA_FLUXO.NUM_CHEQUE", "TABELA_FLUXO.NUM_BANCO", "TABELA_FLUXO.UNIDADE_NEGOCIO"}},
        {"FLUXO",
         funImportaFluxoSemLink,
         [](int n) {
             return std::vector<TabelaArquivo>{{"Tabela_Fluxo", fluxo(56, n)}};
         },
         {"TABELA_FLUXO.CODIGO", "TABELA_FLUXO.CODIGO_FLUXO", "TABELA_FLUXO.LINK"}},
        {"USOSENHA",
         funImportaUsoSenha,
         [](int n) {
             return std::vector<TabelaArquivo>{{"TABELA_USO_SENHA",
                                                {{"FUNCIONARIO", 3},
                                                 {"OPERACAO", 12},
                                                 {"PROGRAMA", 1},
                                                 {"DIA", kDia.addDays(n)},
                                                 {"DATA_INCLUSAO", kDia},
                                                 {"UNIDADE_NEGOCIO", 1},
                                                 {"GERENTE", 2}}}};
         },
         {}},
        {"REDUZ",
         importarReducao,
         [](int n) {
             return std::vector<TabelaArquivo>{{"Tabela_ReducaoZ",
                                                {{"IDREDUCAO", 1},
                                                 {"NUMSERIE", "BE01"},
                                                 {"NUMECF", 1},
                                                 {"DATAMOVIMENTO", kDia.addDays(n)},
                                                 {"CRZ", 10},
                                                 {"COO", 11},
                                                 {"CRO", 12},
                                                 {"VENDABRUTA", 100.0},
                                                 {"GRANDETOTAL", 100.0},
                                                 {"CANCELAMENTOS", 0.0},
                                                 {"DESCONTOS", 0.0},
                                                 {"ISENTO", 0.0},
                                                 {"NAOTRIBUTADO", 0.0},
                                                 {"SUBSTITUICAO", 0.0},
                                                 {"DATA_INCLUSAO", kDia}}}};
         },
         {"TABELA_REDUCAOZ.IDREDUCAO"}},
        {"VENDA",
         importarVenda,
         venda,
         // The rows of a sale are found by the header's LINK: one with another LINK is not the sale's.
         // An item of a plain product keeps no measures.
         {"TABELA_NOTA2.COR", "TABELA_NOTA2.TAMANHO", "TABELA_NOTA2.EXTENSAO", "TABELA_NOTA2.LINK", "TABELA_FLUXO.LINK",
          "TABELA_CHEQUE.LINK", "TABELA_CADERNO.LINK", "TABELA_VASILHAMES.LINK", "TABELA_FLUXO.CODIGO",
          "TABELA_FLUXO.CODIGO_FLUXO", "TABELA_FLUXO.UNIDADE_NEGOCIO", "TABELA_NOTA1.UNIDADE_NEGOCIO",
          "TABELA_NOTA2.UNIDADE_NEGOCIO"}},
        // A cancelled sale the central database never received goes in as it came, header and items.
        {"CANCE",
         importarCancelamento,
         [](int n) {
             const std::vector<TabelaArquivo> v = venda(n);
             return std::vector<TabelaArquivo>{v[0], v[1]};
         },
         {"TABELA_NOTA2.LINK", "TABELA_NOTA1.UNIDADE_NEGOCIO", "TABELA_NOTA2.UNIDADE_NEGOCIO"}},
    };
    return todos;
}

const QStringList kHostis = {
    QStringLiteral("(SELECT MAX(CODIGO) FROM TABELA_FUN)"),
    QStringLiteral("1'; DROP TABLE TABELA_FLUXO; --"),
    QStringLiteral("1 --"),
    QStringLiteral("0+(SELECT 20)"),
    QStringLiteral("abc"),
};

// Writes the file into the server's Dados folder, the attacked column (if any) declared as what it holds:
// text, or a number of any size. Every file is a copy of one empty encrypted file, so its key is derived once.
void escrever(const LojaImportacao& l, const QString& arquivo, const std::vector<TabelaArquivo>& tabelas,
              const QString& tabelaAtacada = {}, const QString& colunaAtacada = {}, const QVariant& hostil = {})
{
    const QString vazio = l.loja + "vazio.mdb";
    if (!QFile::exists(vazio)) esquema::publicarBanco(vazio, fSenhaTroca(), [](dao::Database&) {});
    const QString caminho = l.servidor + "Dados/" + arquivo;
    ASSERT_TRUE(QFile::copy(vazio, caminho));
    dao::Database mov = dao::OpenDatabase(caminho, false, false, fConexaoTroca());
    dao::BeginTrans();  // one write to disk for the whole file
    for (const TabelaArquivo& t : tabelas) {
        esquema::TabelaEsquema definicao = esquema::tabela(esquema::esquemaMovimento(), t.nome);
        Linha linha = t.linha;
        if (t.nome == tabelaAtacada) {
            for (esquema::ColunaEsquema& c : definicao.colunas)
                if (c.nome == colunaAtacada && !hostil.isNull())
                    c.tipo =
                        hostil.typeId() == QMetaType::QString ? QStringLiteral("TEXT(255)") : QStringLiteral("DOUBLE");
            std::erase_if(linha, [&](const auto& par) { return par.first == colunaAtacada; });
            linha.push_back({colunaAtacada, hostil});
        }
        mov.Execute(definicao.sqlCriarTabela(), dao::dbFailOnError);
        esquema::Insercao(mov, t.nome).inserir(linha);
    }
    dao::CommitTrans();
    mov.Close();
}

// How many rows each central table holds, but the document counters, which a sale's look-up draws from
// before its transaction. A refused file's transaction is undone whole, so a row it wrote would show here.
QString retrato(const LojaImportacao& l)
{
    dao::Database db = dao::OpenDatabase(l.servidor + "Velto.mdb", false, true, fConexaoTroca());
    QString texto;
    for (int i = 0; i < db.TableDefsCount(); ++i) {
        const QString nome = db.TableDefs(i).Name;
        if (nome.compare("TABELA_NF", Qt::CaseInsensitive) == 0) continue;
        dao::Recordset rs = db.OpenRecordset("SELECT COUNT(*) FROM " + nome, dao::dbOpenSnapshot);
        texto += nome + "=" + rs.Fields(0).Value.toString() + " ";
        rs.Close();
    }
    db.Close();
    return texto;
}

// The central table's columns, with their Jet types and sizes.
std::vector<dao::Field> colunasCentrais(const LojaImportacao& l, const QString& tabela)
{
    dao::Database db = dao::OpenDatabase(l.servidor + "Velto.mdb", false, true, fConexaoTroca());
    const std::vector<dao::Field> colunas = db.Campos(tabela);
    db.Close();
    return colunas;
}

// Container 1, which the sales give back.
void comVasilhame(const LojaImportacao& l)
{
    l.executar("DELETE FROM TABELA_VASILHAMES WHERE CODIGO = 1");
    l.executar("INSERT INTO TABELA_VASILHAMES (CODIGO) VALUES (1)");
}

}  // namespace

TEST(ValoresDoMovimento, ValorHostilEmCadaColunaRecusaOArquivoSemMudarNadaOuEntraComoTexto)
{
    LojaImportacao l;
    comVasilhame(l);
    int n = 0;
    for (const Movimento& m : movimentos()) {
        // The valid file goes in, so what refuses a file below is the hostile value alone.
        const QString valido = QStringLiteral("%1P001_VALIDO%2.MDB").arg(m.prefixo).arg(++n);
        escrever(l, valido, m.tabelas(n));
        ASSERT_EQ(m.importar(l.t.e, l.servidor, valido), RetornoImportacao::Importado) << valido.toStdString();

        QString atual = retrato(l);  // the central database as the last file left it
        for (const TabelaArquivo& tabela : m.tabelas(0)) {
            const QString central = tabela.nome.toUpper();
            const std::vector<dao::Field> colunas = colunasCentrais(l, central);
            for (const esquema::ColunaEsquema& coluna :
                 esquema::tabela(esquema::esquemaMovimento(), tabela.nome).colunas) {
                const auto destino = std::find_if(colunas.begin(), colunas.end(), [&](const dao::Field& f) {
                    return f.Name.compare(coluna.nome, Qt::CaseInsensitive) == 0;
                });
                // Each column one hostile value, the kinds in turn.
                const QString& hostil = kHostis[n % kHostis.size()];
                const QString arquivo = QStringLiteral("%1P001_%2.MDB").arg(m.prefixo).arg(++n);
                escrever(l, arquivo, m.tabelas(n), tabela.nome, coluna.nome, hostil);
                const bool lida = destino != colunas.end() && !m.ignoradas.contains(central + "." + coluna.nome);
                const bool texto = lida && (destino->Type == dao::dbText || destino->Type == dao::dbMemo);
                const bool cabe = !texto || destino->Type == dao::dbMemo || hostil.size() <= destino->Size;
                const bool recusa = lida && (!texto || !cabe);

                const RetornoImportacao r = m.importar(l.t.e, l.servidor, arquivo);

                const std::string caso = (arquivo + " " + central + "." + coluna.nome + " = " + hostil).toStdString();
                const QString depois = retrato(l);
                if (recusa) {
                    EXPECT_EQ(r, RetornoImportacao::Recusado) << caso;
                    EXPECT_TRUE(depois == atual) << caso;
                } else {
                    EXPECT_EQ(r, RetornoImportacao::Importado) << caso;
                }
                atual = depois;
            }
        }
    }
    // What went in went in as the text it is: a cash-flow description (without its apostrophes).
    QStringList textos;
    for (QString h : kHostis) textos << "'" + h.remove('\'') + "'";
    EXPECT_GE(l.valor("SELECT COUNT(*) FROM TABELA_FLUXO WHERE DESCRICAO IN (" + textos.join(',') + ")").toInt(), 2);
}

TEST(ValoresDoMovimento, ValorQueAColunaNaoComportaRecusaOArquivoComOErroDoJet)
{
    struct Caso {
        int movimento;
        const char* tabela;
        const char* coluna;
        QVariant valor;
        const char* erro;  // "" when the file goes in
    };
    const Caso casos[] = {
        {kVenda, "Tabela_nota1", "NUMERO", 99999999999.0, "Ocorreu o erro 6 - Estouro"},         // LONG
        {kVenda, "Tabela_nota1", "NUM_MAQUINA", 70000, "Ocorreu o erro 6 - Estouro"},            // SHORT
        {kVenda, "Tabela_nota1", "SERIE", "123456", "Ocorreu o erro 3163 - O campo é pequeno"},  // TEXT(5)
        // A quantity a Double holds, but the sums of stock and money it enters cannot.
        {kVenda, "Tabela_Nota2", "QUANTIDADE", 1e300, "Ocorreu o erro 6 - Estouro"},
        // Without its LINK a sale would go in with no items, payments or instalments.
        {kVenda, "Tabela_nota1", "LINK", QVariant(), "Ocorreu o erro 94 - Uso inválido de Null"},
        {kFluxoListado, "Tabela_Fluxo", "DINHEIRO", 1e300, "Ocorreu o erro 6 - Estouro"},  // CURRENCY
        {kFluxoListado, "Tabela_Fluxo", "PRAZO", 922337203685478.0, "Ocorreu o erro 6 - Estouro"},
        {kFluxoListado, "Tabela_Fluxo", "TIPO", "12abc", "Ocorreu o erro 13 - Tipos incompatíveis"},
        {kUsoSenha, "TABELA_USO_SENHA", "GERENTE", 2147483648.0, "Ocorreu o erro 6 - Estouro"},
        {kReducao, "Tabela_ReducaoZ", "NUMECF", -32769, "Ocorreu o erro 6 - Estouro"},
        // At the edge of its type a value goes in; a fraction is rounded half to even, as Jet stores it.
        {kReducao, "Tabela_ReducaoZ", "NUMECF", 32767, ""},
        {kReducao, "Tabela_ReducaoZ", "CRZ", 2147483647.0, ""},
        {kUsoSenha, "TABELA_USO_SENHA", "GERENTE", 2.5, ""},
    };
    LojaImportacao l;
    int n = 0;
    for (const Caso& c : casos) {
        const Movimento& m = movimentos()[c.movimento];
        const QString arquivo = QStringLiteral("%1P001_%2.MDB").arg(m.prefixo).arg(++n);
        escrever(l, arquivo, m.tabelas(n), c.tabela, c.coluna, c.valor);
        const QString antes = retrato(l);
        const qsizetype errosAntes = l.t.linhasLogErro().size();

        const RetornoImportacao r = m.importar(l.t.e, l.servidor, arquivo);

        const std::string caso = (QString(c.coluna) + " = " + c.valor.toString()).toStdString();
        const QStringList erros = l.t.linhasLogErro().mid(errosAntes);
        if (*c.erro) {
            EXPECT_EQ(r, RetornoImportacao::Recusado) << caso;
            EXPECT_TRUE(retrato(l) == antes) << caso;
            EXPECT_EQ(erros.filter(QString::fromUtf8(c.erro)).size(), 1)
                << caso << ": " << erros.join('\n').toStdString();
        } else {
            EXPECT_EQ(r, RetornoImportacao::Importado) << caso << ": " << erros.join('\n').toStdString();
        }
    }
    EXPECT_EQ(l.valor("SELECT NUMECF FROM TABELA_REDUCAOZ WHERE CRZ = 2147483647").toInt(), 1);
    EXPECT_EQ(l.valor("SELECT COUNT(*) FROM TABELA_USO_SENHA WHERE GERENTE = 2").toInt(), 1);
}
