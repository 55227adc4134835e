/*
 * Scans a statement left to right in a single pass. executar skips blanks, and proximo picks a
 * reader from the next character: a quote for text, a bracket for a name, # for a date, a letter
 * for a name, a digit (or a point before a digit) for a number, and anything else as a symbol.
 * Each reader moves i_ past what it took and returns a token whose text is a view that fatia cuts
 * from the statement. A Fim token at the statement's length always closes the list. valorTexto,
 * mesmaPalavra and textoAscii then work on those tokens.
 */
#include "db/engine/LexicoJet.h"

#include "db/engine/ErrosJet.h"

namespace zev::dao::jet {
namespace {

// ASCII is answered here; Qt's character tables only for the rest (accented letters, other spaces).
bool letraAscii(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }
// Only ASCII digits, unlike QChar::isDigit, so no other script's digits can start a number.
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool espaco(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 ? u == u' ' || (u >= u'\t' && u <= u'\r') : c.isSpace();
}
bool iniciaNome(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 ? letraAscii(u) || u == u'_' : c.isLetter();
}
bool simboloJet(char16_t c)
{
    switch (c) {
    case u'(': case u')': case u'=': case u'<': case u'>': case u',': case u'.': case u'*': case u'+': case u'-':
    case u'/': case u'\\': case u'&': case u';': case u'^': case u'!':
        return true;
    default:
        return false;
    }
}
bool continuaNome(QChar c)
{
    const char16_t u = c.unicode();
    // After the first character, digits continue a name, so "a1" is one name, while "1a" fails in
    // numero.
    return u < 0x80 ? letraAscii(u) || digito(c) || u == u'_' : c.isLetterOrNumber();
}

class Lexico {
public:
    explicit Lexico(const QString& sql) : sql_(sql), n_(int(sql.size())) {}

    std::vector<Token> executar()
    {
        std::vector<Token> tokens;
        tokens.reserve(32);
        for (;;) {
            while (i_ < n_ && espaco(sql_[i_]))
                ++i_;
            if (i_ >= n_)
                break;
            tokens.push_back(proximo());
        }
        tokens.push_back(Token{TipoToken::Fim, QStringView(), QChar(), n_});
        return tokens;
    }

private:
    Token proximo()
    {
        const int inicio = i_;
        const QChar c = sql_[i_];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return texto(c);
        if (c == QLatin1Char('['))
            return delimitado(TipoToken::NomeColchete, QLatin1Char(']'));
        if (c == QLatin1Char('#'))
            return delimitado(TipoToken::Data, QLatin1Char('#'));
        if (iniciaNome(c)) {
            while (i_ < n_ && continuaNome(sql_[i_]))
                ++i_;
            return fatia(TipoToken::Nome, inicio, i_);
        }
        if (digito(c) || (c == QLatin1Char('.') && i_ + 1 < n_ && digito(sql_[i_ + 1])))
            return numero();
        return simbolo();
    }

    Token texto(QChar aspas)
    {
        // The token excludes the quotes and keeps doubled quotes as two characters: 'it''s' gives
        // the view it''s, which valorTexto then undoubles.
        const int inicio = ++i_;
        for (; i_ < n_; ++i_) {
            if (sql_[i_] != aspas)
                continue;
            if (i_ + 1 < n_ && sql_[i_ + 1] == aspas) {
                ++i_;
                continue;
            }
            Token t = fatia(TipoToken::Texto, inicio, i_++);
            t.aspas = aspas;
            return t;
        }
        lancarErroSintaxe(erroExpressao, sql_, QStringLiteral("Texto sem aspas de fechamento."));
    }

    Token delimitado(TipoToken tipo, QChar fim)
    {
        const int inicio = ++i_;
        // Nothing is escaped inside brackets or #...#; the first closing character ends the token.
        const int pos = int(sql_.indexOf(fim, i_));
        if (pos < 0)
            lancarErroSintaxe(erroExpressao, sql_, QStringLiteral("Delimitador sem fechamento."));
        i_ = pos + 1;
        return fatia(tipo, inicio, pos);
    }

    Token numero()
    {
        const int inicio = i_;
        while (i_ < n_ && digito(sql_[i_]))
            ++i_;
        if (i_ < n_ && sql_[i_] == QLatin1Char('.'))
            for (++i_; i_ < n_ && digito(sql_[i_]);)
                ++i_;
        // The E counts only when digits follow it, so in "1E" the E is left behind and the check
        // below rejects it.
        if (i_ + 1 < n_ && (sql_[i_] == QLatin1Char('E') || sql_[i_] == QLatin1Char('e'))) {
            int j = i_ + 1;
            if (sql_[j] == QLatin1Char('+') || sql_[j] == QLatin1Char('-'))
                ++j;
            if (j < n_ && digito(sql_[j])) {
                for (i_ = j; i_ < n_ && digito(sql_[i_]);)
                    ++i_;
            }
        }
        // A letter right after a number, as in 12abc, is a syntax error rather than two tokens.
        if (i_ < n_ && iniciaNome(sql_[i_]))
            lancarErroSintaxe(erroExpressao, sql_);
        return fatia(TipoToken::Numero, inicio, i_);
    }

    Token simbolo()
    {
        const int inicio = i_;
        const QChar c = sql_[i_++];
        const QChar d = i_ < n_ ? sql_[i_] : QChar();
        // <>, <= and >= are taken as one token; every other symbol is a single character.
        if ((c == QLatin1Char('<') && (d == QLatin1Char('>') || d == QLatin1Char('='))) ||
            (c == QLatin1Char('>') && d == QLatin1Char('=')))
            ++i_;
        else if (!simboloJet(c.unicode()))
            lancarErroSintaxe(erroExpressao, sql_, QStringLiteral("Caractere inesperado: ") + c);
        return fatia(TipoToken::Simbolo, inicio, i_);
    }

    Token fatia(TipoToken tipo, int de, int ate) const
    {
        return Token{tipo, QStringView(sql_).mid(de, ate - de), QChar(), de};
    }

    const QString& sql_;
    const int n_;
    int i_ = 0;
};

}  // namespace

std::vector<Token> tokenizar(const QString& sql) { return Lexico(sql).executar(); }

QString valorTexto(const Token& t)
{
    QString v = t.texto.toString();
    // Only the token's own quote is undoubled, so 'say ""hi""' keeps both of its double quotes.
    const QString dobrada(2, t.aspas);
    if (v.contains(dobrada))
        v.replace(dobrada, QString(t.aspas));
    return v;
}

bool mesmaPalavra(QStringView nome, const char* palavra)
{
    qsizetype i = 0;
    for (; i < nome.size(); ++i) {
        const char16_t c = nome[i].unicode();
        // A single non-ASCII character sends the whole comparison to Qt's case-insensitive
        // compare.
        if (c >= 0x80)
            return nome.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
        // The keywords are letters only, so folding bit 0x20 matches exactly the same letter in either case.
        if (palavra[i] == 0 || (c | 0x20) != (char16_t(palavra[i]) | 0x20))
            return false;
    }
    // Every letter of the name matched; it is the same word only if the keyword ends there too, so
    // "SEL" does not match "SELECT".
    return palavra[i] == 0;
}

bool textoAscii(const Token& t)
{
    for (QChar c : t.texto)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

}  // namespace zev::dao::jet
