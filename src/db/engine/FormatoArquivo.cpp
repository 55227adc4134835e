#include "db/engine/FormatoArquivo.h"

#include <openssl/evp.h>

#include <QFile>
#include <QHash>

namespace zev::dao {

namespace {
constexpr int tamanhoSal = 16;
constexpr int paginaSqlcipher = 1024;
constexpr int iteracoes = 64000;
constexpr int tamanhoChave = 32;

QByteArray cabecalho(const QString& caminho, qint64* tamanho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    *tamanho = f.size();
    return f.read(100);
}
}  // namespace

FormatoArquivo formatoDe(const QString& caminho)
{
    if (!QFile::exists(caminho)) return FormatoArquivo::Ausente;
    qint64 tamanho = -1;
    const QByteArray inicio = cabecalho(caminho, &tamanho);
    if (tamanho < 0) return FormatoArquivo::Ilegivel;
    if (tamanho == 0) return FormatoArquivo::Vazio;
    if (inicio.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return FormatoArquivo::Sqlite;
    // An encrypted file is whole pages of random-looking bytes; a Jet/ACE file or a text is not.
    const bool jetLegitimo = inicio.mid(4, 15) == "Standard Jet DB" || inicio.mid(4, 15) == "Standard ACE DB";
    if (!jetLegitimo && tamanho % paginaSqlcipher == 0) return FormatoArquivo::Cifrado;
    return FormatoArquivo::Estranho;
}

QByteArray chaveDoArquivo(const QString& caminho, const QString& senha)
{
    static QHash<QByteArray, QByteArray> cache;  // salt + password -> key text
    QFile f(caminho);
    QByteArray sal;
    if (f.open(QIODevice::ReadOnly)) sal = f.read(tamanhoSal);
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
