/*
 * Reads and writes single INI values. Reads go through the cached LinhasIni of the file. A write
 * reads the file fresh, changes one line through LinhasIni, replaces the file through QSaveFile,
 * then drops the cache entry so the next read sees the new content.
 */
#include "settings/PerfilPrivado.h"

#include "settings/CacheIni.h"
#include "settings/LinhasIni.h"

#include <QFile>
#include <QSaveFile>

namespace zev::perfil {

namespace {

std::optional<QString> buscar(const QString& arquivo, const QString& secao, const QString& chave)
{
    const std::shared_ptr<const LinhasIni> linhas = lerEmCache(arquivo);
    if (!linhas)
        return std::nullopt;
    return linhas->valor(secao, chave);
}

QString semQuebrasDeLinha(QString valor)
{
    valor.remove(QStringLiteral("\r\n"));
    valor.remove(u'\r');
    valor.remove(u'\n');
    return valor;
}

QString semBrancosAoFim(QString texto)
{
    while (texto.endsWith(u' '))
        texto.chop(1);
    return texto;
}

}  // namespace

int lerTexto(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao,
             int tamanho, QString& valor)
{
    // Trailing spaces go only from the default, so a padrao of " " reads as "". With tamanho 4,
    // "abcdef" gives "abc".
    const QString inteiro = buscar(arquivo, secao, chave).value_or(semBrancosAoFim(padrao));
    valor = tamanho <= 0 ? QString() : inteiro.left(tamanho - 1);
    return static_cast<int>(valor.size());
}

long lerInteiro(const QString& arquivo, const QString& secao, const QString& chave, long padrao)
{
    const auto texto = buscar(arquivo, secao, chave);
    if (!texto)
        return padrao;
    // Like the platform's profile function: the leading number, 0 when there is none.
    const QString t = texto->trimmed();
    // "12abc" gives 12, and "abc" gives an empty prefix, which toLong turns into 0.
    qsizetype fim = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
    while (fim < t.size() && t[fim].isDigit())
        ++fim;
    return t.left(fim).toLong();
}

bool gravarTexto(const QString& arquivo, const QString& secao, const QString& chave, const QString& valorDado)
{
    const QString valor = semQuebrasDeLinha(valorDado);
    QByteArray antes;
    QFile atual(arquivo);
    if (atual.exists()) {
        // A file too large to be read is not rewritten either.
        if (atual.size() > kTamanhoMaximoIni || !atual.open(QIODevice::ReadOnly))
            return false;
        antes = atual.readAll();
        atual.close();
    }
    LinhasIni linhas(antes);
    // An equal value in an existing file needs no write; a missing file is still created, even for
    // an empty value.
    if (linhas.valor(secao, chave) == valor && atual.exists())
        return true;
    linhas.definir(secao, chave, valor);

    QSaveFile novo(arquivo);
    if (!novo.open(QIODevice::WriteOnly))
        return false;
    novo.write(linhas.conteudo());
    const bool gravado = novo.commit();
    // The cache entry is dropped whether or not the commit succeeded.
    esquecerCache(arquivo);
    return gravado;
}

}  // namespace zev::perfil
