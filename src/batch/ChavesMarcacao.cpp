/*
 * Maps an upper-case table name to its key columns through a fixed list, searched in order by
 * exact comparison; a name found nowhere gets a single numeric CODIGO.
 */
#include "batch/ChavesMarcacao.h"

namespace zev {

namespace {

struct ChaveTabela {
    const char* tabela;
    std::vector<ColunaChave> colunas;
};

const std::vector<ChaveTabela>& chaves()
{
    // Built once on first use. TABELA_CONFIG maps to an empty key rather than falling through to
    // CODIGO.
    static const std::vector<ChaveTabela> t = {
        {"TABELA_COMISSOES", {{"FUNCIONARIO", false}, {"CATEGORIA", false}, {"TIPO", false}}},
        {"TABELA_COMPOSICAO", {{"ORIGEM", true}, {"CODIGO", true}}},
        {"TABELA_CONFIG", {}},
        {"TABELA_TABPRECO", {{"CODTABPRE", false}}},
        {"TABELA_PROCOR", {{"CODPRO", true}, {"CODCOR", true}}},
        {"TABELA_CODIGO", {{"BARRAS", true}}},
        {"TABELA_DIGITALCLI", {{"CLIENTE", false}, {"DEDO", false}, {"AUTORIZADO", false}}},
        {"TABELA_DIGITALFUN", {{"FUNCIONARIO", false}, {"DEDO", false}, {"QUALSENHA", false}}},
        {"TABELA_PRO", {{"CODIGO", true}}},
        {"TABELA_COR", {{"CODIGO", true}}},
        {"TABELA_CUPONS", {{"CONTADOR", false}}},
    };
    return t;
}

}  // namespace

// Returns a reference to static data, valid for the program's whole run. The match is
// case-sensitive: "Tabela_Pro" would get the numeric CODIGO instead of the text one.
const std::vector<ColunaChave>& colunasChave(const QString& tabela)
{
    static const std::vector<ColunaChave> codigo = {{"CODIGO", false}};
    for (const ChaveTabela& c : chaves()) {
        if (tabela == QLatin1String(c.tabela))
            return c.colunas;
    }
    return codigo;
}

}  // namespace zev
