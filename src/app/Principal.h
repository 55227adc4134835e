#pragma once
// The main form's life without its widgets: the start-up sequence in its order with its log lines, the
// working folder, the Velto database version check, the automatic Play and the close confirmation. The
// window (or the headless service) gives the load steps that draw, and shows what is kept here.
// A wrong database version ends the process through Estado::fim, after its box.
#include "app/CicloComunicacao.h"
#include "app/ConfiguracaoServico.h"
#include "app/EtapasInicio.h"
#include "base/Estado.h"

namespace zev {

// Started from "/" or a system folder (as a log-on start may do): the program's folder becomes the
// current folder. Answers the working folder, without a trailing "/".
QString fPastaTrabalho(const QString& pastaAtual, const QString& pastaPrograma);

class Principal {
public:
    Principal(Estado& e, CicloComunicacao& ciclo, ConfiguracaoServico& conf, EtapasInicio etapas)
        : e_(e), ciclo_(ciclo), conf_(conf), etapas_(std::move(etapas))
    {
    }

    // Runs the whole start-up; the service is running at its end.
    void iniciar();
    // A close request: answers false when the operator says No; on Yes the process ends.
    bool Form_Unload();
    void Form_Activate() { ciclo_.bJanelaAtivada = true; }

    std::function<void()> aoCarregarJanela;  // the window's own load steps: caption, labels, size
    std::function<bool()> shiftPressionado;   // Shift held down while the window loads
    bool zerarSemPerguntar = false;           // the operator asked for the reset on the command line
    // The window's start-up steps after the settings; each writes its log line only where it ran.
    std::function<void()> sMontarArvore;
    std::function<void()> sCriarMenu;
    std::function<void(int Qual)> sExecutarComando;  // the editing bar's command procedure
    bool bIncluindo = false;                  // the editing tab waits for a new computer

private:
    void definirPastaTrabalho();
    void abrirBancoVelto();
    void verificarVersao();
    void Form_Load();
    void perguntarZerarTransmissao();
    void logInicio(const QString& texto);
    void passoInicio(const std::function<void()>& passo, const QString& texto);

    Estado& e_;
    CicloComunicacao& ciclo_;
    ConfiguracaoServico& conf_;
    EtapasInicio etapas_;
};

}  // namespace zev
