/*
 * Implements the per-folder lock and the restore channel. travar takes a non-blocking flock on
 * ZEV.lock and keeps the descriptor open so that the lock lasts. escutar then listens on a local
 * socket whose name is derived from the folder. A later start that cannot take the lock connects
 * to that name and sends "restaurar\n", which the holder turns into pedidoRestaurar.
 * fInstanciaAnterior retries the lock before deciding that another instance is there, and
 * sVerificarInstanciaUnica turns that into the message and the exit.
 */
#include "app/InstanciaUnica.h"

#include "base/Arquivos.h"
#include "base/Esperas.h"
#include "base/Logs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zev {

namespace {

const QByteArray kRestaurar = QByteArrayLiteral("restaurar\n");
constexpr int kEsperaConexaoMs = 1000;
constexpr int kTentativas = 4;

QString arquivoTrava(const QString& pasta)
{
    return fIncluiBarraCaminho(pasta) + sArquivoInstancia;
}

// Another user's lock file may be read-only to us; a shared read still lets us test its lock.
int abrirArquivoTrava(const QByteArray& caminho)
{
    // The file is opened read-write, and created if needed, first. Only on EACCES or EROFS does it
    // fall back to opening an existing file read-only, which flock still accepts. Any other
    // failure returns -1.
    const int fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EACCES && errno != EROFS))
        return fd;
    return ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
}

// The holder's process id, for an operator who wonders whose lock it is; the lock itself is what counts.
void anotarProcesso(int fd)
{
    const QByteArray pid = QByteArray::number(static_cast<qlonglong>(::getpid())) + '\n';
    // The pid is written only once truncation succeeds, and the write's result is ignored. On a
    // read-only descriptor both calls fail and the file keeps its old text.
    if (::ftruncate(fd, 0) == 0)
        [[maybe_unused]] const auto n = ::pwrite(fd, pid.constData(), static_cast<size_t>(pid.size()), 0);
}

}  // namespace

InstanciaUnica::~InstanciaUnica()
{
    servidor_.close();
    if (descritor_ >= 0)
        ::close(descritor_);
}

InstanciaUnica::Trava InstanciaUnica::travar(const QString& pasta)
{
    // Once the lock is held, later calls return Nossa at once without opening the file again.
    if (descritor_ >= 0)
        return Trava::Nossa;
    const int fd = abrirArquivoTrava(QFile::encodeName(arquivoTrava(pasta)));
    if (fd < 0)
        return Trava::SemArquivo;
    // With LOCK_NB the call fails at once when the lock is held elsewhere, and the descriptor is
    // closed so a failed try keeps nothing open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Trava::Ocupada;
    }
    descritor_ = fd;
    pasta_ = pasta;
    anotarProcesso(fd);
    return Trava::Nossa;
}

QString InstanciaUnica::nomeSocket(const QString& pasta)
{
    // SHA-1 of the canonical path gives one name for every spelling of the same folder. A path
    // that cannot be made canonical is hashed as given. The name is "ZEV-" plus 16 hex digits, 20
    // characters in all.
    const QString canonica = QDir(pasta).canonicalPath();
    const QByteArray resumo =
        QCryptographicHash::hash((canonica.isEmpty() ? pasta : canonica).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("ZEV-") + QString::fromLatin1(resumo.toHex().left(16));
}

bool InstanciaUnica::escutar()
{
    // Without the lock (for example when the lock file could not be made) no server is started.
    if (descritor_ < 0)
        return false;
    servidor_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* conexao = servidor_.nextPendingConnection())
            atender(conexao);
    });
    const QString nome = nomeSocket(pasta_);
    // A leftover name from an earlier holder would make listen fail, so it is removed first.
    QLocalServer::removeServer(nome);
    return servidor_.listen(nome);
}

void InstanciaUnica::atender(QLocalSocket* conexao)
{
    // Each connection is deleted once its peer disconnects.
    connect(conexao, &QLocalSocket::disconnected, conexao, &QObject::deleteLater);
    connect(conexao, &QLocalSocket::readyRead, this, [this, conexao] {
        if (conexao->readAll().contains(kRestaurar))
            Q_EMIT pedidoRestaurar();
    });
}

bool InstanciaUnica::pedirRestaurar(const QString& pasta)
{
    QLocalSocket socket;
    socket.connectToServer(nomeSocket(pasta));
    // Both waits are bounded at 1 s; no listener within that time gives false.
    if (!socket.waitForConnected(kEsperaConexaoMs))
        return false;
    socket.write(kRestaurar);
    const bool enviado = socket.waitForBytesWritten(kEsperaConexaoMs);
    socket.disconnectFromServer();
    return enviado;
}

bool fInstanciaAnterior(Estado& e, InstanciaUnica& instancia, bool bNaoAtivar)
{
    const QString& pasta = e.sCaminhoAplicativo;
    // Up to 4 tries, with a 1 s wait after every busy try, the last one included. The function
    // returns true only when all 4 found the lock taken.
    for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
        switch (instancia.travar(pasta)) {
        case InstanciaUnica::Trava::Nossa:
            return false;
        case InstanciaUnica::Trava::SemArquivo: {
            // errno is saved at once, before the logging calls can change it.
            const int erro = errno;
            sub_Grava_Log(e, QStringLiteral("Err"),
                          QStringLiteral("Não foi possível criar o arquivo ") + arquivoTrava(pasta) +
                              QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(erro)) +
                              QStringLiteral("): nada impede outro ZEV de atender esta loja."));
            // False lets the start go on without the lock.
            return false;
        }
        case InstanciaUnica::Trava::Ocupada:
            sAguardar(e, 1);
            break;
        }
    }
    if (!bNaoAtivar)
        InstanciaUnica::pedirRestaurar(pasta);
    return true;
}

void sVerificarInstanciaUnica(Estado& e, InstanciaUnica& instancia)
{
    if (fInstanciaAnterior(e, instancia, false)) {
        const QString texto = QStringLiteral("Já existe uma instância do ZEV operando neste computador.");
        sub_Grava_Log(e, QStringLiteral("Err"), texto);
        fMostrarMensagem(e, texto, msg::vbInformation | msg::kJaNoLogDeErros);
        e.fim.encerrar(1);
    }
    // Reached only when no other instance was found; without a lock, escutar does nothing.
    instancia.escutar();
}

}  // namespace zev
