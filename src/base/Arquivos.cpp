#include "base/Arquivos.h"
#include "base/Esperas.h"

#include "base/ErroSistema.h"
#include "base/Logs.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace zev {

namespace {

constexpr qint64 kEsperaExclusaoMs = 5000;

// Runs `passo` while `condicao` holds, for at most `limiteMs` on the monotonic clock.
void repetirEnquanto(Estado& e, qint64 limiteMs, const std::function<bool()>& condicao,
                     const std::function<void()>& passo)
{
    const qint64 inicio = e.relogio.monotonicoMs();
    while (condicao() && e.relogio.monotonicoMs() - inicio < limiteMs)
        passo();
}

QByteArray nativo(const QString& caminho)
{
    return QFile::encodeName(caminho);
}

// A regular file this process can open for reading. A pipe or a device under a database's name is no
// file: opening a pipe would wait for a writer for ever, and opening a device may act on it. The open
// does not block, and the type is checked again on what was opened, in case the entry changed between.
bool podeSerLido(SistemaArquivos& fs, const QString& caminho)
{
    const QByteArray nome = nativo(caminho);
    struct stat info;
    if (fs.situacao(nome.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = fs.abrir(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool regular = fs.situacaoAberto(fd, &info) == 0 && S_ISREG(info.st_mode);
    fs.fechar(fd);
    return regular;
}

// Deletes `qual()` while `existe()` holds, for at most five seconds: at once, and again after a pause only
// when an attempt failed (another spelling of the name goes at once).
bool excluirRepetindo(Estado& e, const std::function<bool()>& existe, const std::function<QString()>& qual)
{
    SistemaArquivos& fs = *e.arquivos;
    const qint64 inicio = e.relogio.monotonicoMs();
    bool falhou = false;
    for (bool primeira = true; existe(); primeira = false) {
        if (!primeira && e.relogio.monotonicoMs() - inicio >= kEsperaExclusaoMs)
            return false;
        if (falhou)
            e.laco.cederEmEspera(kPausaPorVoltaMs);
        // A read-only mode does not keep a file from being deleted here (the folder decides), so there is
        // no attribute to reset before deleting.
        const QString alvo = qual();
        falhou = fs.excluir(nativo(alvo).constData()) != 0;
        if (!falhou)
            e.listagens.removida(alvo);
    }
    return true;
}

}  // namespace

QString fIncluiBarraCaminho(const QString& caminho)
{
    return caminho.endsWith(QLatin1Char('/')) ? caminho : caminho + QLatin1Char('/');
}

QString fNomeArquivo(const QString& caminho)
{
    return caminho.mid(caminho.lastIndexOf(QLatin1Char('/')) + 1);
}

bool fMesmoArquivo(const QString& a, const QString& b, SistemaArquivos& fs)
{
    struct stat infoA, infoB;
    if (fs.situacao(nativo(a).constData(), &infoA) != 0 || fs.situacao(nativo(b).constData(), &infoB) != 0)
        return false;
    if (infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino)
        return true;
    // Some network file systems make up inode numbers; the resolved paths still tell.
    const QString canonicoA = QFileInfo(a).canonicalFilePath();
    return !canonicoA.isEmpty() && canonicoA == QFileInfo(b).canonicalFilePath();
}

bool fExisteDiretorio(const QString& caminho, SistemaArquivos& fs)
{
    struct stat info;
    return !caminho.isEmpty() && fs.situacao(nativo(caminho).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool fExisteArquivo(Estado& e, const QString& caminho)
{
    e.laco.ceder();
    const QString real = e.listagens.localizar(caminho, *e.arquivos);
    return !real.isEmpty() && podeSerLido(*e.arquivos, real);
}

std::optional<ErroNumerado> criarPastaUmNivel(const QString& caminho, SistemaArquivos& fs)
{
    if (fExisteDiretorio(caminho, fs))
        return std::nullopt;
    if (fs.criarPasta(nativo(caminho).constData(), 0777) == 0)
        return std::nullopt;
    return erroDoSistema(errno, caminho);
}

void pCriarPastaSeNaoExistir(const QString& caminho)
{
    if (fExisteDiretorio(caminho))
        return;
    // The settings folder may sit below folders a fresh account lacks (~/.config), so the whole
    // chain is created; the error names the first level that could not be made.
    QString feito;
    for (const QString& parte : caminho.split(QLatin1Char('/'))) {
        feito += parte + QLatin1Char('/');
        if (parte.isEmpty())
            continue;
        if (const auto erro = criarPastaUmNivel(feito))
            throw *erro;
    }
}

bool funCriaDiretorio(Estado& e, const QString& caminho)
{
    const auto erro = criarPastaUmNivel(caminho, *e.arquivos);
    if (!erro)
        return true;
    sub_Grava_Log_Operacao(e, QStringLiteral("[") + textoOcorreuErro(*erro) +
                                  QStringLiteral("! (mod_Local.funCriaDiretorio) | Ao tentar criar o diretório Dados "
                                                 "no caminho: ") +
                                  caminho + QStringLiteral("]"));
    return false;
}

bool pExcluirArquivo(Estado& e, const QString& caminho, bool esperarAntes)
{
    const auto existe = [&] { return fExisteArquivo(e, caminho); };
    if (esperarAntes)
        repetirEnquanto(e, kEsperaExclusaoMs, existe, [&] { e.laco.cederEmEspera(kPausaPorVoltaMs); });
    // Each round deletes the spelling found, so every case variant of the name goes.
    return excluirRepetindo(e, existe, [&] { return e.listagens.localizar(caminho, *e.arquivos); });
}

bool excluirEntrada(Estado& e, const QString& caminho)
{
    return excluirRepetindo(
        e,
        [&] {
            e.laco.ceder();
            return podeSerLido(*e.arquivos, caminho);
        },
        [&] { return caminho; });
}

bool funRenomearArquivo(Estado& e, const QString& antigo, const QString& novo)
{
    // The file is found whatever its case and takes the new name as written. A rename replaces a target of
    // the same spelling in one step; one in another case is deleted only once the rename stood, so a
    // rename that merely changes the case never deletes the file it renames.
    SistemaArquivos& fs = *e.arquivos;
    const QString encontrado = e.listagens.localizar(antigo, fs);
    const QString origem = encontrado.isEmpty() ? antigo : encontrado;
    if (fs.renomear(nativo(origem).constData(), nativo(novo).constData()) != 0) {
        const int errnoValor = errno;
        const QString culpado = encontrado.isEmpty() ? antigo : novo;
        sub_Grava_Log_Operacao(e, QStringLiteral("[funRenomearArquivo  | ") +
                                      textoOcorreuErro(erroDoSistema(errnoValor, culpado)) +
                                      QStringLiteral("! Ao tentar renomear o arquivo:") + antigo +
                                      QStringLiteral(" para:") + novo + QStringLiteral("]"));
        return false;
    }
    e.listagens.removida(origem);
    e.listagens.criada(novo);
    for (const QString& outra : e.listagens.grafias(novo, fs))
        if (outra != novo && !fMesmoArquivo(outra, novo, fs) && fs.excluir(nativo(outra).constData()) == 0)
            e.listagens.removida(outra);
    e.laco.ceder();
    return true;
}

}  // namespace zev
