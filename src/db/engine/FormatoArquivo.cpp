#include "db/engine/FormatoArquivo.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>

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

QByteArray chaveDoArquivo(const QString& caminho, const QString& senha)
{
    static QHash<QByteArray, QByteArray> cache;  // salt + password -> key text
    const QByteArray sal = lerInicio(caminho, tamanhoSal).bytes;
    const QByteArray senhaUtf8 = senha.toUtf8();
    if (sal.size() < tamanhoSal) return senhaUtf8;
    const QByteArray entrada = sal + senhaUtf8;
    const auto achada = cache.constFind(entrada);
    if (achada != cache.constEnd()) return *achada;
    unsigned char chave[tamanhoChave];
    PKCS5_PBKDF2_HMAC_SHA1(senhaUtf8.constData(), int(senhaUtf8.size()),
                           reinterpret_cast<const unsigned char*>(sal.constData()), tamanhoSal, iteracoes, tamanhoChave,
                           chave);
    const QByteArray texto =
        "x'" + QByteArray(reinterpret_cast<const char*>(chave), tamanhoChave).toHex().toUpper() + "'";
    cache.insert(entrada, texto);
    return texto;
}

}  // namespace zev::dao
