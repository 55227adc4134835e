#include "exchange/CopiaEsperando.h"

#include "base/Arquivos.h"
#include "base/Esperas.h"
#include "base/NomesSemCaixa.h"

#include <QFile>

#include <filesystem>
#include <functional>
#include <system_error>

namespace zev {

namespace {

constexpr int kTentativas = 2;
constexpr int kEsperasPorTentativa = 60;  // of one second each

std::filesystem::path nativo(const QString& caminho) { return QFile::encodeName(caminho).toStdString(); }

// Runs `passo`, then waits a second at a time until `pronto` holds; two rounds. A failed step is not an
// error by itself: the existence tests decide.
bool tentarEsperando(Estado& e, const std::function<void()>& passo, const std::function<bool()>& pronto)
{
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        passo();
        for (int esperas = 0; !pronto() && esperas < kEsperasPorTentativa; ++esperas)
            pEsperarSegundos(e, 1);
        if (pronto())
            return true;
    }
    return false;
}

}  // namespace

bool funCopiarArquivoEsperando(Estado& e, const QString& origem, const QString& destino, bool excluirOrigem,
                               bool viaTemporario)
{
    const QString alvo = viaTemporario ? destino + QStringLiteral(".tmp") : destino;
    if (!fExisteArquivo(e, origem))
        return true;
    const QString origemReal = fLocalizarArquivo(origem);  // the PDV may have written it in another case

    const auto alvoExiste = [&] { return fExisteArquivo(e, alvo); };
    if (!tentarEsperando(e, [&] { pExcluirArquivo(e, alvo, false); }, [&] { return !alvoExiste(); }))
        return false;
    if (!tentarEsperando(
            e,
            [&] {
                std::error_code ignorado;
                std::filesystem::copy_file(nativo(origemReal), nativo(alvo), ignorado);
            },
            alvoExiste))
        return false;

    // A move deletes its source only once the copy stands under its final name, so a failed rename
    // never loses the file.
    bool publicado = true;
    if (viaTemporario && !funRenomearArquivo(e, alvo, alvo.chopped(4))) {
        pExcluirArquivo(e, alvo, false);
        publicado = false;
    }
    if (excluirOrigem && publicado)
        pExcluirArquivo(e, origemReal, false);
    return true;
}

}  // namespace zev
