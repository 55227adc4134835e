/*
 * Maps command numbers to the editing and settings pages and runs each one inside fTentar, with
 * the busy pointer on around it. prepararMenuCarga keeps the tree pop-up's caption and node text,
 * so a later command 10001 acts on the node last prepared.
 */
#include "app/ComandosPrincipal.h"

#include "app/ConfiguracaoServico.h"
#include "app/PaginaCadastro.h"
#include "base/Logs.h"
#include "registry/CargaTotal.h"
#include "registry/Tentativa.h"

namespace zev {

const std::vector<BotaoComando>& botoesCadastro()
{
    static const std::vector<BotaoComando> botoes{
        {comando::Novo, QStringLiteral("&Novo"), QStringLiteral("Cria novo registro")},
        {comando::Cancelar, QStringLiteral("&Cancelar"), QStringLiteral("Cancela Operação corrente")},
        {comando::Gravar, QStringLiteral("&Gravar"), QStringLiteral("Grava Edição/Inserção de registro")},
        {comando::Deletar, QStringLiteral("&Deletar"), QStringLiteral("Deleta registro corrente")},
    };
    return botoes;
}

const std::vector<BotaoComando>& botoesConfiguracao()
{
    // The settings bar reuses the editing bar's Cancelar and Gravar entries, at indices 1 and 2.
    static const std::vector<BotaoComando> botoes{botoesCadastro()[1], botoesCadastro()[2]};
    return botoes;
}

std::optional<QString> ComandosPrincipal::prepararMenuCarga(const NoArvore& no)
{
    std::optional<QString> legenda = fLegendaCargaTotal(e_, no);
    legendaCarga_ = legenda.value_or(QString());
    // A root or server node clears both fields, so a later 10001 does nothing.
    noCarga_ = legenda ? no.texto : QString();
    return legenda;
}

void ComandosPrincipal::sExecutarComando(int Qual, bool bMenuConf)
{
    e_.laco.ceder();
    if (ampulheta)
        ampulheta(true);
    // The error comes back as a value, so the pointer is turned off before the error is reported.
    const auto erro = fTentar([&] { executar(Qual, bMenuConf); });
    if (ampulheta)
        ampulheta(false);
    if (erro) {
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(*erro), QStringLiteral("Principal.sExecutarComando"));
        sub_Grava_Log_Operacao(e_, QStringLiteral("[sExecutarComando - Ocorreu o erro ") +
                                       QString::number(erro->Number) + QStringLiteral("]"));
    }
}

void ComandosPrincipal::executar(int Qual, bool bMenuConf)
{
    switch (Qual) {
    case comando::Novo:
        cadastro_.cmdNovo();
        break;
    case comando::Cancelar:
        // bMenuConf routes Cancelar and Gravar to the settings page instead of the editing page.
        bMenuConf ? conf_.cmdCancelar() : cadastro_.cmdCancelar();
        break;
    case comando::Gravar:
        bMenuConf ? conf_.cmdGravar() : cadastro_.cmdGravar();
        break;
    case comando::Deletar:
        cadastro_.cmdDeletar();
        break;
    case comando::CargaTotal:
        if (!legendaCarga_.isEmpty())
            sSelecionarPDVparaCargaTotal(e_, legendaCarga_.left(7), noCarga_);
        break;
    default:
        break;
    }
}

}  // namespace zev
