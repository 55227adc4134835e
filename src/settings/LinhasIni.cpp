/*
 * Turns the bytes of an INI file into one Linha per raw line, each classified by analisar as
 * section, key or other, and writes them back by joining the raw lines. Lookups first find the
 * section line, then a key only up to the next section line. definir replaces a key's line in
 * place, inserts a new key after the last non-blank line of its section, or appends a new section
 * at the end. New lines are UTF-8 and take a "\r" when the file held any CRLF.
 */
#include "settings/LinhasIni.h"

#include <QList>
#include <QStringDecoder>

namespace zev::perfil {

namespace {

// The Velto programs write UTF-8; files carried over from older installations may hold 8-bit text.
QString decodificar(const QByteArray& bytes)
{
    // On invalid UTF-8 the decoder reports an error and the whole line is read as Latin-1 instead,
    // so a lone byte 0xE7 comes back as "ç".
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return texto;
}

// A value in matching quotes is read without them, as the platform's profile functions do.
QString semAspas(const QString& valor)
{
    // "\"abc\"" gives abc and "'x'" gives x; a mismatched pair like "'x\"" or a lone quote stays
    // as it is.
    if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') && valor.back() == valor.front())
        return valor.mid(1, valor.size() - 2);
    return valor;
}

bool mesmoNome(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

LinhasIni::LinhasIni(const QByteArray& conteudo)
{
    // One CRLF anywhere is enough to make every line added later end in "\r\n".
    crlf_ = conteudo.contains("\r\n");
    QList<QByteArray> partes = conteudo.split('\n');
    // Content "a=1\n" splits into "a=1" and ""; dropping the empty part lets conteudo rebuild the
    // same bytes. A file without a final line break gains one on output.
    if (!partes.isEmpty() && partes.back().isEmpty())
        partes.removeLast();  // the text after the final line break
    for (const QByteArray& parte : partes)
        linhas_.push_back(analisar(parte));
}

LinhasIni::Linha LinhasIni::analisar(const QByteArray& bruta)
{
    Linha l;
    l.bruta = bruta;
    // The "\r" is removed only for parsing; bruta keeps it, so the line is written back unchanged.
    const QString texto = decodificar(bruta.endsWith('\r') ? bruta.chopped(1) : bruta).trimmed();
    if (texto.isEmpty() || texto.startsWith(u';') || texto.startsWith(u'#'))
        return l;
    if (texto.startsWith(u'[')) {
        const qsizetype fim = texto.indexOf(u']');
        l.tipo = Tipo::Secao;
        // "[abc" with no closing bracket names the section "abc"; "[ab]x" names it "ab".
        l.nome = texto.mid(1, fim < 0 ? -1 : fim - 1).trimmed();
        return l;
    }
    const qsizetype igual = texto.indexOf(u'=');
    l.tipo = Tipo::Chave;
    // A line with no "=" still counts as a key, with the whole text as its name and an empty
    // value.
    l.nome = texto.left(igual < 0 ? texto.size() : igual).trimmed();
    if (igual >= 0)
        l.valor = semAspas(texto.mid(igual + 1).trimmed());
    return l;
}

std::optional<size_t> LinhasIni::secao(const QString& nome) const
{
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].tipo == Tipo::Secao && mesmoNome(linhas_[i].nome, nome))
            return i;
    return std::nullopt;
}

std::optional<size_t> LinhasIni::chave(size_t inicioSecao, const QString& nome) const
{
    for (size_t i = inicioSecao + 1; i < linhas_.size() && linhas_[i].tipo != Tipo::Secao; ++i)
        if (linhas_[i].tipo == Tipo::Chave && mesmoNome(linhas_[i].nome, nome))
            return i;
    return std::nullopt;
}

size_t LinhasIni::fimSecao(size_t inicioSecao) const
{
    size_t fim = inicioSecao + 1;
    // Starting at the header's next line puts a key added to an empty section right under it. With
    // the header at 3, keys at 4 and 5, a blank at 6 and the next section at 7, the result is 6,
    // so the blank stays after the new key.
    for (size_t i = inicioSecao + 1; i < linhas_.size() && linhas_[i].tipo != Tipo::Secao; ++i)
        if (!linhas_[i].bruta.trimmed().isEmpty())
            fim = i + 1;
    return fim;
}

std::optional<QString> LinhasIni::valor(const QString& secaoProcurada, const QString& chaveProcurada) const
{
    const auto s = secao(secaoProcurada);
    if (!s)
        return std::nullopt;
    const auto c = chave(*s, chaveProcurada);
    if (!c)
        return std::nullopt;
    return linhas_[*c].valor;
}

LinhasIni::Linha LinhasIni::novaLinha(const QString& texto) const
{
    QByteArray bruta = texto.toUtf8();
    if (crlf_)
        bruta += '\r';
    return analisar(bruta);
}

void LinhasIni::definir(const QString& secaoProcurada, const QString& chaveProcurada, const QString& novoValor)
{
    const auto s = secao(secaoProcurada);
    if (!s) {
        // A blank separator goes before a new section unless the file is empty or already ends
        // with a blank line.
        if (!linhas_.empty() && !linhas_.back().bruta.trimmed().isEmpty())
            linhas_.push_back(novaLinha(QString()));
        linhas_.push_back(novaLinha(u'[' + secaoProcurada + u']'));
        linhas_.push_back(novaLinha(chaveProcurada + u'=' + novoValor));
        return;
    }
    if (const auto c = chave(*s, chaveProcurada)) {
        // The key keeps the spelling of its name in the file, since lookups ignore case.
        linhas_[*c] = novaLinha(linhas_[*c].nome + u'=' + novoValor);
        return;
    }
    const size_t fim = fimSecao(*s);
    linhas_.insert(linhas_.begin() + static_cast<std::ptrdiff_t>(fim), novaLinha(chaveProcurada + u'=' + novoValor));
}

QByteArray LinhasIni::conteudo() const
{
    QByteArray saida;
    for (const Linha& l : linhas_)
        saida += l.bruta + '\n';
    return saida;
}

}  // namespace zev::perfil
