#include "exchange/CopiaEsperando.h"

#include "base/Arquivos.h"
#include "base/Esperas.h"
#include "base/Logs.h"
#include "exchange/ArquivoNovo.h"

#include <functional>

namespace zev {

namespace {

constexpr int kTentativasCopia = 2;
constexpr int kEsperasPorTentativa = 60;  // of one second each

// Runs `passo`, then waits a second at a time until `pronto` holds; two rounds. A failed step is not an
// error by itself: the existence tests decide, unless `perdido` says that no wait can mend it. While it
// waits the status line says `aguardando`; it is cleared when the wait ends.
bool tentarEsperando(Estado& e, const QString& aguardando, const std::function<void()>& passo,
                     const std::function<bool()>& pronto, const std::function<bool()>& perdido = [] { return false; })
{
    bool conseguiu = false;
    bool mostrou = false;
    for (int tentativa = 0; tentativa < kTentativasCopia && !conseguiu; ++tentativa) {
        passo();
        if (perdido())
            break;
        for (int esperas = 0; !pronto() && esperas < kEsperasPorTentativa; ++esperas) {
            if (!mostrou)
                e.situacao.mostrar(aguardando + QStringLiteral(" (até ") + QString::number(kEsperasPorTentativa) +
                                   QStringLiteral(" s)"));
            mostrou = true;
            pEsperarSegundos(e, 1);
        }
        conseguiu = pronto();
    }
    if (mostrou)
        e.situacao.limpar();
    return conseguiu;
}

// A folder that refuses us (rights, a read-only share) or is not there does not mend itself within the
// waits: the copy fails at once, so one such PDV does not cost two minutes of every cycle.
bool semCuraEsperando(const std::optional<ErroNumerado>& erro)
{
    return erro && (erro->Number == 70 || erro->Number == 76);
}

// Some spelling of caminho's name is the file `origem` itself.
bool eOMesmoArquivo(Estado& e, const QString& origem, const QString& caminho)
{
    for (const QString& grafia : e.listagens.grafias(caminho, *e.arquivos))
        if (fMesmoArquivo(origem, grafia, *e.arquivos))
            return true;
    return false;
}

// Logged, and shown on the status line until something else is shown there.
void logFalha(Estado& e, const QString& motivo, const QString& origem, const QString& alvo)
{
    e.situacao.mostrar(QStringLiteral("Falha ao copiar o arquivo ") + origem + QStringLiteral(": ") + motivo);
    sub_Grava_Log_Operacao(e, QStringLiteral("[funCopiarArquivoEsperando  | ") + motivo +
                                  QStringLiteral("! Ao tentar copiar o arquivo:") + origem + QStringLiteral(" para:") +
                                  alvo + QStringLiteral("]"));
}

}  // namespace

bool funCopiarArquivoEsperando(Estado& e, const QString& origem, const QString& destino, bool excluirOrigem,
                               bool viaTemporario, DestinoCopia destinoCopia)
{
    const QString alvo = viaTemporario ? destino + QStringLiteral(".tmp") : destino;
    if (!fExisteArquivo(e, origem))
        return true;
    const QString origemReal = e.listagens.localizar(origem, *e.arquivos);  // the PDV may have written it in another case

    // Copying a file onto itself would replace it by its own copy and, on a move, then delete it.
    if (eOMesmoArquivo(e, origemReal, destino)) {
        sub_Grava_Log_Operacao(e, QStringLiteral("funCopiarArquivoEsperando| Origem e destino são o mesmo arquivo, "
                                                 "nada a copiar: ") +
                                      origem + QStringLiteral(" para:") + destino);
        return true;
    }
    if (eOMesmoArquivo(e, origemReal, alvo)) {
        logFalha(e, QStringLiteral("A origem é o próprio arquivo de destino"), origem, alvo);
        return false;
    }

    const auto alvoExiste = [&] { return fExisteArquivo(e, alvo); };
    if (!tentarEsperando(e, QStringLiteral("Aguardando a liberação do arquivo ") + alvo,
                         [&] { pExcluirArquivo(e, alvo, false); }, [&] { return !alvoExiste(); })) {
        logFalha(e, QStringLiteral("Não foi possível excluir o arquivo anterior"), origem, alvo);
        return false;
    }
    // A copy that reported an error (a full disk, a share gone) never counts, whatever it left behind.
    std::optional<ErroNumerado> erroCopia;
    const auto copiar = [&] {
        erroCopia = copiarArquivo(*e.arquivos, origemReal, alvo, [&] { e.laco.ceder(); }, std::nullopt, destinoCopia);
        if (!erroCopia) e.listagens.criada(alvo);
    };
    if (!tentarEsperando(e, QStringLiteral("Aguardando o arquivo ") + alvo, copiar,
                         [&] { return !erroCopia && alvoExiste(); }, [&] { return semCuraEsperando(erroCopia); })) {
        pExcluirArquivo(e, alvo, false);
        logFalha(e, erroCopia ? textoOcorreuErro(*erroCopia) : QStringLiteral("A cópia não apareceu"), origem, alvo);
        return false;
    }

    // A move deletes its source only once the copy stands under its final name, so a failed rename
    // never loses the file.
    bool publicado = true;
    if (viaTemporario && !funRenomearArquivo(e, alvo, destino)) {
        pExcluirArquivo(e, alvo, false);
        publicado = false;
    }
    if (excluirOrigem && publicado)
        excluirEntrada(e, origemReal);
    return true;
}

}  // namespace zev
