#pragma once
// The page "C&adastro" without its widgets: the computer shown (or being entered), the mark that it was
// edited, the record position with its scroll bar, what the command bar enables, and the tree of the page
// "C&omputadores" that every registry load rebuilds. The window shows this state when `mudou` is signalled
// and hands the operator's edits back. Every step reports its own errors with its origin and leaves the
// page as it was.
#include "app/ArvoreComputadores.h"
#include "registry/EdicaoComputador.h"
#include "registry/Registro.h"

#include <QObject>
#include <functional>

namespace zev {

// The record scroll bar: 1 record per arrow, 10 per page.
struct RolagemRegistro {
    int minimo = 0;
    int maximo = 0;
    int valor = 0;
    static constexpr int kPasso = 1;
    static constexpr int kPagina = 10;
};

class PaginaCadastro : public QObject, public TelaComputadores {
    Q_OBJECT
public:
    explicit PaginaCadastro(Registro& r);

    // What a registry load asks of the window.
    void sLimpaTela() override;
    void mostrarRegistroDaRolagem(int quantidade) override;
    void sMontarArvore() override;

    // Shows the computer at a 1-based record position (0: the first).
    void sCarregaTela(int posicao);

    // The editing bar's commands.
    void cmdNovo();
    void cmdCancelar();
    void cmdGravar();
    void cmdDeletar();

    // The operator's edits; each marks the record as edited.
    void aoEditarNome(const QString& texto);
    void aoEditarCaminho(const QString& texto);
    void aoEditarNumero(const QString& texto);
    void aoClicarServidor(bool marcado);
    // The folder picker's answer ("" when cancelled): a folder goes into the path box with a trailing "/",
    // anything else gives "Diretório incorreto!".
    void aoEscolherPasta(const QString& pasta);
    // The record scroll bar was moved to `valor`: asks to save an edited record before leaving it. A move
    // while that question is open is refused: one move asks once.
    void aoMoverRolagem(int valor);
    // A move of the record scroll bar would ask first (the record shown was edited).
    bool perguntaAoMover() const;

    const EdicaoComputador& tela() const { return tela_; }
    const RolagemRegistro& rolagem() const { return rolagem_; }
    const std::vector<NoArvore>& arvore() const { return arvore_; }
    bool bRegistroAlterado() const { return bRegistroAlterado_; }
    int posicao() const { return posicao_; }
    bool registroVazio() const { return r_.e.colecCOMPUTADORES.Count() == 0; }
    bool rolagemHabilitada() const { return navegacaoHabilitada_; }
    bool novoHabilitado() const { return navegacaoHabilitada_; }
    bool deletarHabilitado() const { return navegacaoHabilitada_; }
    // Where the cursor goes after a step (a refused check names its box); read once.
    CampoEdicao tomarFoco();

Q_SIGNALS:
    void mudou();        // the boxes, the scroll bar or the command bar changed
    void arvoreMudou();  // the tree was rebuilt

private:
    bool Verifica_alteracao();
    void gravarSeValido();
    void mostrarGravado(const EdicaoComputador& gravado);
    void habilitarNavegacao(bool sim);
    void editar(const std::function<void()>& mudanca);
    void protegido(const QString& origem, const QString& nomeLog, const std::function<void()>& corpo);

    Registro& r_;
    EdicaoComputador tela_;
    RolagemRegistro rolagem_;
    std::vector<NoArvore> arvore_;
    bool bRegistroAlterado_ = false;
    int posicao_ = 0;
    bool navegacaoHabilitada_ = true;
    bool perguntando_ = false;  // the question on leaving an edited record is open
};

}  // namespace zev
