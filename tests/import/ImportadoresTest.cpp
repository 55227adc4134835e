// The importers on files put straight into the server's Dados folder: what each writes, its natural key, the
// rows it copies, and that a file failing half-way leaves nothing behind.
#include <gtest/gtest.h>

#include <QFile>

#include "LojaImportacao.h"
#include "db/Camada_BaseDados.h"
#include "exchange/ColetaMovimentos.h"
#include "import/BasesImportacao.h"
#include "import/ImportaFluxo.h"
#include "import/ImportaRedZ.h"
#include "import/ImportaUsoSenha.h"
#include "import/Importador.h"

using namespace zev;
using namespace zev::teste;

namespace {

// Midnight of the movement day, stored as DATAMOVIMENTO in every reduction row.
const QDateTime kMeiaNoite(QDate(2026, 12, 11), QTime());

// A movement file made in the PDV folder, then moved to the server's Dados as the collection leaves it.
QString noServidor(const LojaImportacao& l, const QString& nome, const QString& tabela,
                   const std::vector<Linha>& linhas)
{
    // Published with the exchange password in the PDV folder, then renamed into the server's Dados
    // folder. A failed rename is reported, but the name is still returned.
    l.criarMovimento(nome, tabela, linhas);
    EXPECT_TRUE(QFile::rename(l.dadosPDV + nome, l.servidor + "Dados/" + nome));
    return nome;
}

// One row per call, for the given serial, ECF and CRZ, with a fixed VENDABRUTA of 100, all on the
// same day.
Linha reducao(const QString& serie, int ecf, int crz)
{
    return {{"NUMSERIE", serie}, {"NUMECF", ecf}, {"DATAMOVIMENTO", kMeiaNoite}, {"CRZ", crz}, {"VENDABRUTA", 100.0}};
}

}  // namespace

TEST(ImportaRedZ, ChaveESerieNumeroDaImpressoraEDia)
{
    LojaImportacao l;
    const long antes = l.contar("Tabela_ReducaoZ");
    // One printer's serial shared by two machines; only the first row of a file counts; a quote in the serial.
    noServidor(l, "REDUZ_A.MDB", "Tabela_ReducaoZ", {reducao("BE'0901", 1, 10), reducao("BE'0901", 1, 11)});
    // Same serial as A but ECF 2, so its key differs and the file is imported.
    noServidor(l, "REDUZ_B.MDB", "Tabela_ReducaoZ", {reducao("BE'0901", 2, 20)});
    // Repeats A's serial, ECF 1 and day with a different CRZ; the key does not include CRZ, so the
    // file counts as already imported.
    noServidor(l, "REDUZ_C.MDB", "Tabela_ReducaoZ", {reducao("BE'0901", 1, 12)});

    EXPECT_EQ(funImportaRedZ(l.t.e, "REDUZ_A.MDB", l.servidor), RetornoImportacao::Importado);
    EXPECT_EQ(funImportaRedZ(l.t.e, "REDUZ_B.MDB", l.servidor), RetornoImportacao::Importado);
    EXPECT_EQ(funImportaRedZ(l.t.e, "REDUZ_C.MDB", l.servidor), RetornoImportacao::JaImportado);

    // Two rows in all: CRZ 10 from A and 20 from B. A's CRZ 11 and C's CRZ 12 are never written.
    // The doubled quote in the SQL is the serial's own apostrophe.
    EXPECT_EQ(l.contar("Tabela_ReducaoZ"), antes + 2);
    EXPECT_EQ(l.valor("SELECT CRZ FROM Tabela_ReducaoZ WHERE NUMSERIE = 'BE''0901' AND NUMECF = 1").toInt(), 10);
    EXPECT_EQ(l.valor("SELECT CRZ FROM Tabela_ReducaoZ WHERE NUMSERIE = 'BE''0901' AND NUMECF = 2").toInt(), 20);
}

TEST(ImportaFluxo, TipoComColunasPropriasCopiaALinhaEDescricaoPerdeOApostrofo)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    // New rows are found as those whose CODIGO is above this maximum, taken before the import.
    const long ultimo = l.valor("SELECT MAX(CODIGO) FROM TABELA_FLUXO").toInt();
    // The type-56 row carries columns such as DUPLICATA and CLIENTE; the type-6 row carries the
    // same kind of fields, which the checks below show are handled differently.
    const std::vector<Linha> linhas = {
        {{"CODIGO", 5},
         {"CODIGO_FLUXO", 123},
         {"LINK", 99},
         {"TIPO", 56},
         {"DESCRICAO", "copo d'água"},
         {"DUPLICATA", "D-1"},
         {"CLIENTE", 5},
         {"DIA", kDia},
         {"NUM_MAQUINA", 1},
         {"DINHEIRO", 10.0},
         {"UNIDADE_NEGOCIO", 9}},
        {{"CODIGO", 6},
         {"TIPO", 6},
         {"DESCRICAO", "troco"},
         {"DUPLICATA", "D-2"},
         {"DIA", kDia},
         {"NUM_MAQUINA", 1},
         {"DINHEIRO", 2.5},
         {"FLAG", true},
         {"UNIDADE_NEGOCIO", 9}},
    };
    noServidor(l, "FLUXO_A.MDB", "TABELA_FLUXO", linhas);
    // The same rows in a second file, so the importer has to recognise them by content.
    noServidor(l, "FLUXO_B.MDB", "TABELA_FLUXO", linhas);

    EXPECT_EQ(funImportaFluxoSemLink(l.t.e, l.servidor, "FLUXO_A.MDB"), RetornoImportacao::Importado);
    // The same entries again (their token lost): found by the first one's key, nothing written.
    EXPECT_EQ(funImportaFluxoSemLink(l.t.e, l.servidor, "FLUXO_B.MDB"), RetornoImportacao::JaImportado);

    const QString novas = QStringLiteral(" FROM TABELA_FLUXO WHERE CODIGO > %1").arg(ultimo);
    EXPECT_EQ(l.valor("SELECT COUNT(*)" + novas).toInt(), 2);
    const QString copiada = novas + " AND TIPO = 56";
    EXPECT_EQ(l.valor("SELECT DESCRICAO" + copiada).toString(), "copo dágua");
    EXPECT_EQ(l.valor("SELECT DUPLICATA" + copiada).toString(), "D-1");
    EXPECT_EQ(l.valor("SELECT CLIENTE" + copiada).toInt(), 5);
    EXPECT_EQ(l.valor("SELECT UNIDADE_NEGOCIO" + copiada).toInt(), 9);
    // The file's LINK 99 is not carried over, even on the copied row.
    EXPECT_TRUE(l.valor("SELECT LINK" + copiada).isNull());
    // Both rows must have CODIGO_FLUXO equal to CODIGO plus 100000000, whatever the file held (123
    // on the first row).
    EXPECT_EQ(l.valor("SELECT CODIGO_FLUXO - CODIGO" + copiada).toLongLong(), 100000000);
    // Other types take the listed columns only, and this shop's business unit.
    const QString listada = novas + " AND TIPO = 6";
    EXPECT_TRUE(l.valor("SELECT DUPLICATA" + listada).isNull());
    // The file's unit 9 is replaced by 1, the unit set in the state above.
    EXPECT_EQ(l.valor("SELECT UNIDADE_NEGOCIO" + listada).toInt(), 1);
    EXPECT_DOUBLE_EQ(l.valor("SELECT DINHEIRO" + listada).toDouble(), 2.5);
    EXPECT_EQ(l.valor("SELECT CODIGO_FLUXO - CODIGO" + listada).toLongLong(), 100000000);
}

TEST(ImportaUsoSenha, OferecidoDuasVezesGravaUmaVez)
{
    LojaImportacao l;
    const long antes = l.contar("TABELA_USO_SENHA");
    // Taken before the import, so new rows are those with CONTADOR above it.
    const long ultimo = l.valor("SELECT MAX(CONTADOR) FROM TABELA_USO_SENHA").toInt();
    const std::vector<Linha> usos = {
        {{"FUNCIONARIO", 3}, {"OPERACAO", 12}, {"PROGRAMA", 1}, {"DIA", kDia}, {"UNIDADE_NEGOCIO", 1}, {"GERENTE", 2}},
        {{"FUNCIONARIO", 3}, {"OPERACAO", 13}, {"PROGRAMA", 1}, {"DIA", kDia}, {"UNIDADE_NEGOCIO", 1}, {"GERENTE", 2}},
    };
    noServidor(l, "USOSENHA_A.MDB", "TABELA_USO_SENHA", usos);
    noServidor(l, "USOSENHA_B.MDB", "TABELA_USO_SENHA", usos);

    EXPECT_EQ(funImportaUsoSenha(l.t.e, l.servidor, "USOSENHA_A.MDB"), RetornoImportacao::Importado);
    EXPECT_EQ(funImportaUsoSenha(l.t.e, l.servidor, "USOSENHA_B.MDB"), RetornoImportacao::JaImportado);

    EXPECT_EQ(l.contar("TABELA_USO_SENHA"), antes + 2);
    // Both new rows must have CODIGO_CONTADOR equal to 100000000 plus their own CONTADOR.
    EXPECT_EQ(l.valor(QStringLiteral("SELECT COUNT(*) FROM TABELA_USO_SENHA WHERE CONTADOR > %1 AND "
                                     "CODIGO_CONTADOR = 100000000 + CONTADOR AND OPERACAO IN (12, 13)")
                          .arg(ultimo))
                  .toInt(),
              2);
}

TEST(Importadores, ArquivoSemLinhasEImportadoSemGravarNada)
{
    struct Caso {
        const char* arquivo;
        const char* tabela;
        // Shared shape: state, server folder, file name.
        std::function<RetornoImportacao(Estado&, const QString&, const QString&)> importar;
    };
    const Caso casos[] = {
        {"REDUZ_V.MDB", "Tabela_ReducaoZ",
         [](Estado& e, const QString& s, const QString& f) { return funImportaRedZ(e, f, s); }},
        {"FLUXO_V.MDB", "TABELA_FLUXO", funImportaFluxoSemLink},
        {"USOSENHA_V.MDB", "TABELA_USO_SENHA", funImportaUsoSenha},
    };
    // One shop serves all three cases; each case counts its own table just before its import, so
    // earlier cases do not affect it.
    LojaImportacao l;
    for (const Caso& c : casos) {
        const long antes = l.contar(c.tabela);
        noServidor(l, c.arquivo, c.tabela, {});
        // An empty file still returns Importado, and the count check below shows nothing was
        // written.
        EXPECT_EQ(c.importar(l.t.e, l.servidor, c.arquivo), RetornoImportacao::Importado) << c.arquivo;
        EXPECT_EQ(l.contar(c.tabela), antes) << c.arquivo;
    }
}

TEST(Importadores, ErroNumaLinhaDesfazTodoOArquivo)
{
    LojaImportacao l;
    // A central table without TICKET: the copied row (type 56) goes in, the listed one after it cannot.
    l.executar("ALTER TABLE TABELA_FLUXO DROP COLUMN TICKET");
    const long antes = l.contar("TABELA_FLUXO");
    noServidor(l, "FLUXO_E.MDB", "TABELA_FLUXO",
               {{{"TIPO", 56}, {"DESCRICAO", "A"}, {"DIA", kDia}, {"NUM_MAQUINA", 1}},
                {{"TIPO", 6}, {"DESCRICAO", "B"}, {"DIA", kDia}, {"NUM_MAQUINA", 1}}});

    // Recusado, and the unchanged count below shows the type-56 row was rolled back with the rest.
    EXPECT_EQ(funImportaFluxoSemLink(l.t.e, l.servidor, "FLUXO_E.MDB"), RetornoImportacao::Recusado);

    EXPECT_EQ(l.contar("TABELA_FLUXO"), antes);
    EXPECT_TRUE(l.telaELogs().contains("mod_Local.funImportaFluxoSemLink"));
    // Both files were released: the movement file can be deleted and the central database opened exclusively.
    EXPECT_TRUE(QFile::remove(l.servidor + "Dados/FLUXO_E.MDB"));
    EXPECT_FALSE(QFile::exists(l.servidor + "Dados/FLUXO_E.ldb"));
    EXPECT_NO_THROW(dao::OpenDatabase(l.servidor + "Velto.mdb", true, false, QStringLiteral(";pwd=quintafo")).Close());
}

namespace {

// An importer that reaches for the central database once the pair is released: inside the call, when it
// reports its outcome, and after the call.
class ImportadorTardio final : public Importador {
public:
    // Passes "teste" to Importador. Each hook does the least it can, so importar runs to the end
    // over the file's one row.
    explicit ImportadorTardio(Estado& e) : Importador(e, QStringLiteral("teste")) {}
    long erroAoConcluir = 0;
    // Called by the test after importar has returned.
    long erroDepois() { return erroAoUsarVelto(); }

private:
    // Catches the error whichever way velto() signals it: as ErroNumero on the returned object, or
    // as the Number of a thrown dao::ErroJet.
    long erroAoUsarVelto()
    {
        try {
            return velto().ErroNumero;
        } catch (const dao::ErroJet& erro) {
            return erro.Number;
        }
    }
    void aoFalharAbertura() override {}
    dao::Recordset abrirTabela(dao::Database& movimento) override
    {
        return movimento.OpenRecordset(QStringLiteral("Tabela_ReducaoZ"), dao::dbOpenTable);
    }
    // Nothing counts as processed, so each row reaches gravar, which writes nothing.
    bool jaProcessado(const dao::Recordset&) override { return false; }
    void gravar(dao::Recordset&) override {}
    // Records the error seen when the outcome is reported, which the test compares with the one
    // seen after the call.
    void aoConcluir(Desfecho) override { erroAoConcluir = erroAoUsarVelto(); }
    void aoFalhar(const ErroNumerado&, bool) override {}
};

}  // namespace

TEST(Importador, BasesSoValemDuranteAImportacao)
{
    LojaImportacao l;
    noServidor(l, "REDUZ_T.MDB", "Tabela_ReducaoZ", {reducao("BE0902", 1, 10)});
    ImportadorTardio importador(l.t.e);

    EXPECT_EQ(importador.importar(l.servidor, "REDUZ_T.MDB"), RetornoImportacao::Importado);

    EXPECT_EQ(importador.erroAoConcluir, 3420) << "released before its outcome is reported";
    EXPECT_EQ(importador.erroDepois(), 3420) << "nothing of the call is left behind";
}

TEST(fBaseOcupada, SoOsErrosDeBloqueioContam)
{
    EstadoTeste t;
    // Every number in this list must count as busy and write the busy message. The log is cleared
    // first so each check sees only its own call's output.
    for (long n : {3008L, 3046L, 3072L, 3158L, 3186L, 3187L, 3188L, 3189L, 3197L, 3218L, 3260L, 3261L, 3263L}) {
        t.e.logTela.limpar();
        EXPECT_TRUE(fBaseOcupada(t.e, n)) << n;
        EXPECT_TRUE(t.e.logTela.texto().contains("*** A Base de dados está ocupada.")) << n;
    }
    // These numbers, including 0, must return false and leave the log empty.
    for (long n : {0L, 3022L, 3021L, 3031L, 3262L}) {
        t.e.logTela.limpar();
        EXPECT_FALSE(fBaseOcupada(t.e, n)) << n;
        EXPECT_TRUE(t.e.logTela.texto().isEmpty()) << n;
    }
}

TEST(sAjustaIndiceRedZ, IndiceSemONumeroDaImpressoraERefeito)
{
    LojaImportacao l;
    // Rebuilt without NumEcf, so sAjustaIndiceRedZ has an index to correct.
    l.executar("DROP INDEX ID_ReducaoData ON Tabela_ReducaoZ");
    l.executar("CREATE INDEX ID_ReducaoData ON Tabela_ReducaoZ (NumSerie, DataMovimento)");

    sAjustaIndiceRedZ(l.t.e);

    // Opened separately after the call to read the index definition as it was stored.
    dao::Database db = dao::OpenDatabase(l.servidor + "Velto.mdb", false, false, QStringLiteral(";pwd=quintafo"));
    QStringList colunas;
    for (const dao::IndexDef& i : db.TableDefs("Tabela_ReducaoZ").Indexes)
        if (i.Name.compare("ID_ReducaoData", Qt::CaseInsensitive) == 0) colunas = i.Fields;
    db.Close();
    EXPECT_EQ(colunas.join(',').toUpper(), "NUMSERIE,NUMECF,DATAMOVIMENTO");
    EXPECT_TRUE(l.t.dialogos.mostradas.empty());
}

TEST(sAjustaIndiceRedZ, BaseSemATabelaERelatadaEOInicioSegue)
{
    LojaImportacao l;
    // Without the table the index cannot be adjusted; the call must show one dialog and return
    // rather than throw.
    l.executar("DROP TABLE Tabela_ReducaoZ");

    sAjustaIndiceRedZ(l.t.e);

    ASSERT_EQ(l.t.dialogos.mostradas.size(), 1u);
    EXPECT_TRUE(l.t.dialogos.mostradas[0].texto.contains("Principal.sAjustaIndiceRedZ"));
}
