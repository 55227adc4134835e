/*
 * Opens the server's Velto database in a layer instance of its own and probes each candidate in
 * kCandidatas order with a one-row query, collecting the tables that answer a row. kCandidatas
 * also gives tabelasCandidatas its order. linha records how far the work got (10 while opening, 20
 * while probing, 30 when done), so the error log names the stage.
 */
#include "batch/ExisteAtualizacao.h"

#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "batch/BaseServidor.h"
#include "db/Camada_BaseDados.h"

namespace zev {

namespace {

struct Candidata {
    const char* nome;
    bool opcional;  // examined only where the database has it
};

constexpr Candidata kCandidatas[] = {
    {"TABELA_PRO", false},        {"TABELA_CLI", false},        {"TABELA_FUN", false},
    {"TABELA_CATEG", false},      {"TABELA_GRADE", false},      {"TABELA_COR", false},
    {"TABELA_PGTO", false},       {"TABELA_COMISSOES", false},  {"TABELA_TABPRECO", false},
    {"TABELA_CONFIG", false},     {"TABELA_CODIGO", false},     {"TABELA_PROCOR", false},
    {"TABELA_EXCLUSOES", false},  {"TABELA_DIGITALCLI", true},  {"TABELA_DIGITALFUN", true},
    {"TABELA_VASILHAMES", true},  {"TABELA_COMPOSICAO", false}, {"TABELA_PROMOCOES", false},
    {"TABELA_FOR", false},        {"TABELA_CUPONS", true},
};

const QString kTabelaExclusoes = QStringLiteral("TABELA_EXCLUSOES");

// A missing recordset counts as no row, not as an error; only an exception reaches the caller's
// catch.
bool temLinha(Camada_BaseDados& base, const QString& sql)
{
    std::optional<dao::Recordset> rs = base.CONSULTA_Carregar(sql, false, true, kTempoConsulta);
    const bool tem = rs && !rs->Eof();
    if (rs)
        rs->Close();
    return tem;
}

// Must be called inside a catch, since erroCapturado reads the exception in flight; the message
// goes to the screen, the operations log and the error log.
void registrarErro(Estado& e, int linha)
{
    const ErroNumerado erro = erroCapturado();
    const QString texto = "Erro ao gerar a lista de tabelas do Servidor para atualização (Linha: " +
                          QString::number(linha) + ").";
    sGravaLogTela(e, 1, 0, 0, true, texto);
    sub_Grava_Log_Operacao(e, "fExisteAtualizacaoTabelas | " + texto);
    sub_Grava_Log(e, QStringLiteral("Err"),
                  textoOcorreuErro(erro) + "! Na linha: " + QString::number(linha) + " (" + e.sNomeExecutavel +
                      ":Principal.fExisteAtualizacaoTabelas)");
}

}  // namespace

const QStringList& tabelasCandidatas()
{
    // Built once from kCandidatas on first use, so the list and the examination order cannot drift
    // apart.
    static const QStringList nomes = [] {
        QStringList l;
        for (const Candidata& c : kCandidatas)
            l << QString::fromLatin1(c.nome);
        return l;
    }();
    return nomes;
}

ListaTabelas fExisteAtualizacaoTabelas(Estado& e, bool incremental, const QString& servidor, QStringList& lista)
{
    lista.clear();
    int linha = 10;
    try {
        Camada_BaseDados base(e);
        abrirVeltoServidor(e, base, servidor, false);
        linha = 20;
        // In a full load the condition is empty, so the probe asks for any row; incremental adds
        // the DATA_ZEV test from Con_IsNull.
        const QString pendente = incremental ? " WHERE " + base.Con_IsNull(QStringLiteral("DATA_ZEV"), true) : QString();
        for (const Candidata& c : kCandidatas) {
            const QString tabela = QString::fromLatin1(c.nome);
            if (!incremental && tabela == kTabelaExclusoes)
                continue;
            // Existe_Tabela is asked only for optional tables; a required one is probed directly.
            if (c.opcional && !base.Existe_Tabela(tabela))
                continue;
            if (temLinha(base, "SELECT TOP 1 1 FROM " + tabela + pendente))
                lista << tabela;
        }
        linha = 30;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        registrarErro(e, linha);
        // Cleared again because it may already hold the tables found before the error.
        lista.clear();
        return ListaTabelas::Falhou;
    }
    return lista.isEmpty() ? ListaTabelas::Vazia : ListaTabelas::ComTabelas;
}

}  // namespace zev
