#pragma once
// The service's own settings and the page "Co&nfiguração" that edits them: the interval between cycles,
// the start at log-on and "Não gravar o log". The page's values are a plain struct that the window and the
// tests fill alike. Loading and saving report their errors through the generic error report and keep
// what was set before the error; a start-at-log-on entry that cannot be written or removed only goes to the
// error log.
#include "app/ArmazemConfiguracao.h"
#include "base/Estado.h"

namespace zev {

struct PaginaConfiguracao {
    QString minutos;                     // "Comunicar a cada" .. "minuto(s)"; at most 2 characters
    bool inicializarComSistema = false;  // "Inicializar quando inicia Windows"
    bool naoGravarLog = false;           // "Não gravar o log"
};

class ConfiguracaoServico {
public:
    static constexpr int kTamanhoMinutos = 2;

    ConfiguracaoServico(Estado& e, ArmazemConfiguracao& armazem) : e_(e), armazem_(armazem) {}

    void sCarregaConf();  // velto.ini -> page and memory
    void sGravaConfig();  // page -> velto.ini, interval and start-at-log-on entry

    // The page's command bar: 2 "&Cancelar" discards the edits, 3 "&Gravar" saves and reloads.
    void cmdCancelar() { sCarregaConf(); }
    void cmdGravar();

    // The page's controls.
    void aoMudarMinutos(const QString& texto);
    void aoClicarInicializar(bool marcado);
    void aoClicarNaoGravarLog(bool marcado);  // takes effect at once, before anything is saved
    static bool teclaAceitaMinutos(int codigo);  // digits, backspace (8) and the full stop (46)

    PaginaConfiguracao pagina;
    bool bRegistroAlterado = false;

private:
    void carregarIntervalo();
    int lerIntervaloGravado();
    int minutosDaPagina() const;
    void aplicarEntradaInicio(bool marcado);

    Estado& e_;
    ArmazemConfiguracao& armazem_;
};

}  // namespace zev
