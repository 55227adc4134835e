#include "db/engine/FormatoArquivo.h"

#include "db/engine/Dao.h"
#include "db/engine/DerivacaoChave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include <cerrno>

namespace zev::dao {

namespace {
constexpr int tamanhoSal = 16;
constexpr int paginaSqlcipher = 1024;
constexpr int iteracoes = 64000;
constexpr int tamanhoChave = 32;
constexpr int tamanhoCabecalho = 100;

// The first bytes of what sits at a path. Only a regular file is read: a pipe or a device under a
// database's name is no database, and opening one the usual way would wait for a writer for ever or
// act on the device. The open never waits, and the type is checked again on what was opened, in case
// the entry changed in between.
struct Inicio {
    enum Estado { Ausente, NaoRegular, Ilegivel, Lido } estado;
    qint64 tamanho = -1;
    QByteArray bytes;
};

QByteArray lerAte(int fd, int quantos)
{
    QByteArray bytes(quantos, '\0');
    qsizetype lidos = 0;
    while (lidos < quantos) {
        const ssize_t n = ::read(fd, bytes.data() + lidos, size_t(quantos - lidos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        lidos += n;
    }
    bytes.truncate(lidos);
    return bytes;
}

Inicio semLeitura(Inicio::Estado estado) { return Inicio{estado, -1, QByteArray()}; }

Inicio lerInicio(const QString& caminho, int quantos)
{
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat info;
    if (::stat(nome.constData(), &info) != 0) return semLeitura(Inicio::Ausente);
    if (S_ISDIR(info.st_mode)) return semLeitura(Inicio::Ilegivel);  // a folder under the name cannot be opened
    if (!S_ISREG(info.st_mode)) return semLeitura(Inicio::NaoRegular);
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return semLeitura(Inicio::Ilegivel);
    Inicio inicio = semLeitura(Inicio::Ilegivel);
    if (::fstat(fd, &info) == 0)
        inicio = S_ISREG(info.st_mode) ? Inicio{Inicio::Lido, info.st_size, lerAte(fd, quantos)}
                                       : semLeitura(Inicio::NaoRegular);
    ::close(fd);
    return inicio;
}
}  // namespace

FormatoArquivo formatoDe(const QString& caminho)
{
    const Inicio lido = lerInicio(caminho, tamanhoCabecalho);
    switch (lido.estado) {
        case Inicio::Ausente: return FormatoArquivo::Ausente;
        case Inicio::NaoRegular: return FormatoArquivo::Estranho;
        case Inicio::Ilegivel: return FormatoArquivo::Ilegivel;
        case Inicio::Lido: break;
    }
    const QByteArray& inicio = lido.bytes;
    if (lido.tamanho == 0) return FormatoArquivo::Vazio;
    if (inicio.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return FormatoArquivo::Sqlite;
    // An encrypted file is whole pages of random-looking bytes; a Jet/ACE file or a text is not.
    const bool jetLegitimo = inicio.mid(4, 15) == "Standard Jet DB" || inicio.mid(4, 15) == "Standard ACE DB";
    if (!jetLegitimo && lido.tamanho % paginaSqlcipher == 0) return FormatoArquivo::Cifrado;
    return FormatoArquivo::Estranho;
}

namespace {

// Derived keys by salt and password, shared by every thread. A key being derived is claimed, so a second
// asker waits for it instead of deriving it again. Each movement file brings a salt of its own, so the
// store is emptied when it grows past a day's worth of files (a key dropped is derived again when needed).
class ArmazemChaves {
public:
    QByteArray chave(const QByteArray& sal, const QByteArray& senha)
    {
        const QByteArray entrada = sal + senha;
        {
            QMutexLocker trava(&mutex_);
            for (;;) {
                const auto achada = chaves_.constFind(entrada);
                if (achada != chaves_.constEnd()) return *achada;
                if (!derivando_.contains(entrada)) break;
                pronta_.wait(&mutex_);
            }
            derivando_.insert(entrada);
        }
        const QByteArray texto = derivar(sal, senha);
        {
            QMutexLocker trava(&mutex_);
            ++derivadas_;
            if (chaves_.size() >= kLimite) chaves_.clear();
            chaves_.insert(entrada, texto);
            derivando_.remove(entrada);
        }
        pronta_.wakeAll();
        return texto;
    }

    long derivadas()
    {
        QMutexLocker trava(&mutex_);
        return derivadas_;
    }

private:
    static constexpr qsizetype kLimite = 20000;

    static QByteArray derivar(const QByteArray& sal, const QByteArray& senha)
    {
        return "x'" + derivarPbkdf2Sha1(senha, sal.left(tamanhoSal), iteracoes, tamanhoChave).toHex().toUpper() + "'";
    }

    QMutex mutex_;
    QWaitCondition pronta_;
    QHash<QByteArray, QByteArray> chaves_;
    QSet<QByteArray> derivando_;
    long derivadas_ = 0;
};

ArmazemChaves& armazemChaves()
{
    static ArmazemChaves chaves;
    return chaves;
}

}  // namespace

QByteArray chaveDoArquivo(const QString& caminho, const QString& senha)
{
    const QByteArray sal = lerInicio(caminho, tamanhoSal).bytes;
    const QByteArray senhaUtf8 = senha.toUtf8();
    if (sal.size() < tamanhoSal) return senhaUtf8;
    return armazemChaves().chave(sal, senhaUtf8);
}

void PrepararChave(const QString& caminho, const QString& senha)
{
    if (formatoDe(caminho) == FormatoArquivo::Cifrado) chaveDoArquivo(caminho, senha);
}

long ChavesDerivadas()
{
    return armazemChaves().derivadas();
}

}  // namespace zev::dao
