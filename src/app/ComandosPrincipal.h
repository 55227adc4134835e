#pragma once
// The main window's command procedure `sExecutarComando` and the command bars it serves: the editing
// page's "&Novo" (1), "&Cancelar" (2), "&Gravar" (3), "&Deletar" (4), the settings page's own "&Cancelar"
// and "&Gravar", and the tree's pop-up entry 10001 (a PDV's full load). An error inside a command is
// reported with the generic report and an operation-log line; the pages keep what they had.
#include "app/ArvoreComputadores.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace zev {

class ConfiguracaoServico;
class PaginaCadastro;
struct Estado;

namespace comando {
enum : int { Novo = 1, Cancelar = 2, Gravar = 3, Deletar = 4, CargaTotal = 10001 };
}

struct BotaoComando {
    int id;
    QString legenda;
    QString dica;
};

const std::vector<BotaoComando>& botoesCadastro();       // Novo, Cancelar, Gravar, Deletar
const std::vector<BotaoComando>& botoesConfiguracao();   // Cancelar, Gravar

class ComandosPrincipal {
public:
    ComandosPrincipal(Estado& e, PaginaCadastro& cadastro, ConfiguracaoServico& conf)
        : e_(e), cadastro_(cadastro), conf_(conf)
    {
    }

    void sExecutarComando(int Qual, bool bMenuConf);

    // The tree's pop-up: the caption of entry 10001 for the node under the mouse, or none (a root or the
    // server); a caption given here is the one command 10001 acts on.
    std::optional<QString> prepararMenuCarga(const NoArvore& no);

    std::function<void(bool)> ampulheta;  // the busy pointer on (true) and off while a command runs

private:
    void executar(int Qual, bool bMenuConf);

    Estado& e_;
    PaginaCadastro& cadastro_;
    ConfiguracaoServico& conf_;
    QString legendaCarga_;
    QString noCarga_;
};

}  // namespace zev
