/*
 * Carries out the steps passos builds through an AlvoEstrutura and decides, for each error,
 * whether to retry the step, move past it, restart the whole run or stop with a Falha.
 * executarLista marks each finished operation Criado, so a restarted run resumes after it. Errors
 * the run accepts also count as finished.
 */
#include "db/ExecutorEstrutura.h"

#include "base/FimProcesso.h"

namespace zev::estrutura {

namespace {

bool ocupado(long erro, int tipoBanco)
{
    // 3262 and 3218 count as busy on either kind, 3211 only on a file.
    return erro == 3262 || erro == 3218 || (tipoBanco == 0 && erro == 3211);
}

bool criaIndicePrimario(Lista lista, const Camada_BaseDados_Estrutura& op, const Passo& passo)
{
    return lista == Lista::Indice && op.TipoOperacao == Criar && op.Primario && passo.acao == Passo::Sql;
}

enum class Fim { Feito, Recomecar, Falhou };

// Runs one operation's steps; on failure fills falha.
Fim executarOperacao(AlvoEstrutura& alvo, Lista lista, const Camada_BaseDados_Estrutura& op, Falha& falha)
{
    for (const Passo& passo : passos(lista, op, alvo.tipoBanco())) {
        // Reset for each step, so a conflicting primary index is dropped at most once per step. A
        // second 3283 goes through the normal handling.
        bool primarioExcluido = false;
        for (;;) {
            try {
                alvo.executar(passo, op);
                break;
            } catch (const ProcessoEncerrado&) {
                // Ending the program is not a step failure, so it passes straight up.
                throw;
            } catch (...) {
                const ErroNumerado erro = alvo.erroAtual();
                if (erro.Number == 3283 && !primarioExcluido && criaIndicePrimario(lista, op, passo) &&
                    alvo.excluirIndicePrimario(passo.sql)) {
                    primarioExcluido = true;
                    continue;
                }
                if (ocupado(erro.Number, alvo.tipoBanco())) {
                    // When the operator declines the retry, the busy error is reported as a
                    // failure, never skipped.
                    if (alvo.tentarNovamente()) return Fim::Recomecar;
                } else if (op.IgnorarErro || jaEmVigor(lista, op.TipoOperacao, alvo.tipoBanco(), erro.Number)) {
                    break;  // on to the operation's next step
                }
                falha = {erro.Number, erro.Description, detalhe(lista, op)};
                return Fim::Falhou;
            }
        }
    }
    return Fim::Feito;
}

Fim executarLista(AlvoEstrutura& alvo, Lista lista, std::vector<Camada_BaseDados_Estrutura>& operacoes, Falha& falha)
{
    for (Camada_BaseDados_Estrutura& op : operacoes) {
        if (op.Criado) continue;  // done before a retry
        const Fim fim = executarOperacao(alvo, lista, op, falha);
        if (fim != Fim::Feito) return fim;
        op.Criado = true;
    }
    // Cleared only after every operation succeeds. A failure leaves the list with its done entries
    // marked Criado.
    operacoes.clear();
    return Fim::Feito;
}

}  // namespace

std::optional<Falha> executarListas(AlvoEstrutura& alvo, std::vector<Camada_BaseDados_Estrutura>& tabelas,
                                    std::vector<Camada_BaseDados_Estrutura>& campos,
                                    std::vector<Camada_BaseDados_Estrutura>& indices)
{
    for (;;) {
        Falha falha;
        Fim fim = executarLista(alvo, Lista::Tabela, tabelas, falha);
        if (fim == Fim::Feito) fim = executarLista(alvo, Lista::Campo, campos, falha);
        if (fim == Fim::Feito) fim = executarLista(alvo, Lista::Indice, indices, falha);
        // A restart goes through all three lists again; lists already emptied do nothing.
        if (fim == Fim::Recomecar) continue;  // the operator asked to try the whole run again
        if (fim == Fim::Falhou) return falha;
        return std::nullopt;
    }
}

}  // namespace zev::estrutura
