/*
 * Runs the service's communication cycle inside the test process. The constructor points the
 * environment and the working directory at the shop and builds the parts the cycle needs. It then
 * runs the start-up steps in order (open Velto.mdb, read the parameters, load the computers). Each
 * stage of the cycle is wrapped so that aviso_, when set, hears the stage's name before it runs.
 * rodar moves the test clock one minute forward and runs one cycle.
 */
#include "CicloEmProcesso.h"

#include <QDir>
#include <QFile>

#include "LojaEmDias.h"
#include "app/BaseVelto.h"
#include "app/CicloComunicacao.h"
#include "app/Ligacoes.h"
#include "app/Temporizador.h"
#include "registry/CarregarComputadores.h"
#include "registry/GradeStatus.h"
#include "registry/Registro.h"

namespace zev::aceitacao {

struct CicloEmProcesso::Partes {
    // registro is built with grade, which is declared before it and so already exists; reordering
    // the members would hand it an unbuilt object.
    explicit Partes(Estado& e) : base(e), registro(e, grade, nullptr) {}
    TemporizadorTeste timer;
    BaseVelto base;
    GradeStatus grade;
    Registro registro;
    std::unique_ptr<CicloComunicacao> ciclo;
};

CicloEmProcesso::CicloEmProcesso(const LojaEmDias& loja) : estado_(loja.agora())
{
    // The settings and the batches' temporary folder the real service uses in this shop.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(loja.pastaConfig()));
    qputenv("TMPDIR", QFile::encodeName(loja.pastaTemp()));
    Estado& e = estado_.e;
    e.sCaminhoAplicativo = loja.servidor();
    e.sBancoVelto = QStringLiteral("Velto.mdb");
    // Relative names such as sBancoVelto resolve against the server folder.
    QDir::setCurrent(e.sCaminhoAplicativo);
    partes_ = std::make_unique<Partes>(e);
    // The start-up steps the cycle relies on: Velto.mdb open, the shop's parameters (its business unit), the
    // computers.
    const EtapasInicio inicio = etapasDoInicio(partes_->registro, partes_->base);
    inicio.abrirBancoVelto();
    inicio.sParametrosConfigg();
    sCarregarComputadores(partes_->registro);
    EtapasCiclo etapas = etapasDoCiclo(partes_->registro, partes_->base);
    // Replaces a stage with a wrapper that reports its name and then runs the original. An empty
    // stage is left empty, so the cycle still sees it as absent. aviso_ is read at call time, so
    // aoIniciarEtapa also works after construction.
    const auto avisada = [this](EtapasCiclo::Etapa& etapa, const char* nome) {
        if (!etapa) return;
        etapa = [this, nome, rodar = std::move(etapa)] {
            if (aviso_) aviso_(nome);
            rodar();
        };
    };
    avisada(etapas.pCriarPastaTempZEV, "pCriarPastaTempZEV");
    avisada(etapas.sVerificarExistencia, "sVerificarExistencia");
    avisada(etapas.sVerificaDiretorioDados, "sVerificaDiretorioDados");
    avisada(etapas.sDeletaArquivosPerdidos, "sDeletaArquivosPerdidos");
    avisada(etapas.sVerificaRespostasDoPDV, "sVerificaRespostasDoPDV");
    avisada(etapas.sVerificaDeletarLotes, "sVerificaDeletarLotes");
    avisada(etapas.sBuscarInformaçõesServidor, "sBuscarInformacoesServidor");
    avisada(etapas.sEnviarInformaçõesPDVs, "sEnviarInformacoesPDVs");
    avisada(etapas.sBuscarInformaçõesPDVs, "sBuscarInformacoesPDVs");
    avisada(etapas.sExcluirRejeitadosAntigos, "sExcluirRejeitadosAntigos");
    // The cycle takes the stages by move; from here on the wrapped versions live only inside it.
    partes_->ciclo = std::make_unique<CicloComunicacao>(e, partes_->timer, std::move(etapas));
}

CicloEmProcesso::~CicloEmProcesso() = default;

void CicloEmProcesso::rodar()
{
    estado_.relogio.avancarMs(60000);
    partes_->ciclo->btEXECUTAR_Click();
}

}  // namespace zev::aceitacao
