/*
 * Runs one UPDATE per table setting Data_ZEV to NULL on the instance passed in: first the fixed
 * list, then each optional table Existe_Tabela finds. Each statement goes straight through
 * COMANDO_Executar with no retries, so the first raised error ends the loop. Erro_Carregar then
 * loads it into the instance to be logged.
 */
#include "batch/LimparDataZEV.h"

#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "db/Camada_BaseDados.h"

namespace zev {

namespace {

constexpr const char* kTabelas[] = {
    "Tabela_Exclusoes", "Tabela_Categ",     "Tabela_Pgto",       "Tabela_For",      "Tabela_Fun",
    "Tabela_Grade",     "Tabela_Pro",       "Tabela_Cli",        "Tabela_Codigo",   "Tabela_Comissoes",
    "Tabela_ProCor",    "Tabela_Composicao", "Tabela_ProGrade",  "Tabela_Promocoes", "Tabela_TabPreco",
    "Tabela_Cor",       "Tabela_Config",
};
constexpr const char* kTabelasOpcionais[] = {
    "Tabela_Sped_Adm_Cartoes", "Tabela_DigitalCli", "Tabela_DigitalFun", "Tabela_Cupons",
};

// No WHERE: every row of the table loses its mark.
void limpar(Camada_BaseDados& base, const char* tabela)
{
    base.COMANDO_Executar("UPDATE " + QString::fromLatin1(tabela) + " SET Data_ZEV = NULL", true, false, true, 270);
}

}  // namespace

void pLimparDataZEVCadastros(Estado& e, Camada_BaseDados* base)
{
    // A closed instance is treated like no instance.
    if (!base || !base->BancoDados.IsOpen())
        return;
    try {
        for (const char* tabela : kTabelas)
            limpar(*base, tabela);
        for (const char* tabela : kTabelasOpcionais) {
            if (base->Existe_Tabela(QString::fromLatin1(tabela)))
                limpar(*base, tabela);
        }
    } catch (const ProcessoEncerrado&) {
        // Rethrown so ending the process is never mistaken for a reset failure.
        throw;
    } catch (...) {
        base->Erro_Carregar();
        sub_Grava_Log_Operacao(e, "Ocorreu o erro " + QString::number(base->ErroNumero) + " - " +
                                      base->ErroDescricao + " | Principal.pLimparDataZEVCadastros");
    }
}

}  // namespace zev
