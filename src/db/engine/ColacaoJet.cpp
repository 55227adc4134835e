#include "db/engine/ColacaoJet.h"

#include "db/engine/AnalisadorJet.h"
#include "db/engine/Dao.h"

#include <QString>
#include <array>
#include <sqlite3.h>

namespace zev::dao::jet {
namespace {

char minuscula(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// A letter's two keys: its base letter folded (accents off, the first comparison) and itself folded.
struct Chave {
    char32_t base;
    char32_t dobrado;
};

char32_t semAcento(char32_t c)
{
    const QString decomposta = QChar::decomposition(c);
    if (!decomposta.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical)
        return decomposta.toUcs4().value(0, c);
    return c;
}

// The Latin letters of Portuguese and its neighbours (U+0080..U+024F) are looked up; beyond, only case folds.
constexpr char32_t inicioTabela = 0x80;
constexpr char32_t fimTabela = 0x250;

const std::array<Chave, fimTabela - inicioTabela>& tabelaLatina()
{
    static const auto tabela = [] {
        std::array<Chave, fimTabela - inicioTabela> t{};
        for (char32_t c = inicioTabela; c < fimTabela; ++c)
            t[c - inicioTabela] = {QChar::toCaseFolded(semAcento(c)), QChar::toCaseFolded(c)};
        return t;
    }();
    return tabela;
}

Chave chaveDe(char32_t c)
{
    if (c < 0x80) {
        const char32_t l = c >= 'A' && c <= 'Z' ? c + 32 : c;
        return {l, l};
    }
    if (c < fimTabela)
        return tabelaLatina()[c - inicioTabela];
    const char32_t f = QChar::toCaseFolded(c);
    return {f, f};
}

// The next code point of UTF-8 text; a byte that starts no valid sequence stands for itself.
char32_t proximo(const unsigned char*& p, const unsigned char* fim)
{
    const unsigned char b = *p++;
    int seguintes = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (seguintes == 0 || fim - p < seguintes)
        return b;
    char32_t c = b & (0x3F >> seguintes);
    for (int i = 0; i < seguintes; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return b;
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += seguintes;
    return c;
}

template <char32_t Chave::*Campo>
int compararPor(QByteArrayView a, QByteArrayView b)
{
    auto pa = reinterpret_cast<const unsigned char*>(a.data());
    auto pb = reinterpret_cast<const unsigned char*>(b.data());
    const auto fa = pa + a.size();
    const auto fb = pb + b.size();
    while (pa < fa && pb < fb) {
        const char32_t x = chaveDe(proximo(pa, fa)).*Campo;
        const char32_t y = chaveDe(proximo(pb, fb)).*Campo;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return pa < fa ? 1 : pb < fb ? -1 : 0;
}

}  // namespace

// The common ASCII part is compared in one pass, as SQLite's NOCASE does (both keys of an ASCII letter are the
// letter folded); from the first byte beyond ASCII on, the texts are compared by their keys.
int compararTextoJet(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char x = a[i];
        const char y = b[i];
        if ((x | y) & 0x80)
            break;
        const char mx = minuscula(x);
        const char my = minuscula(y);
        if (mx != my)
            return static_cast<unsigned char>(mx) < static_cast<unsigned char>(my) ? -1 : 1;
    }
    if (i == n)
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    if (const int primeiro = compararPor<&Chave::base>(a.sliced(i), b.sliced(i)))
        return primeiro;
    return compararPor<&Chave::dobrado>(a.sliced(i), b.sliced(i));
}

bool mesmasLetrasJet(QByteArrayView a, QByteArrayView b)
{
    return compararPor<&Chave::base>(a, b) == 0;
}

void registrarColacaoJet(sqlite3* db)
{
    const auto comparar = [](void*, int na, const void* a, int nb, const void* b) {
        return compararTextoJet(QByteArrayView(static_cast<const char*>(a), na),
                                QByteArrayView(static_cast<const char*>(b), nb));
    };
    if (sqlite3_create_collation_v2(db, colacaoJet, SQLITE_UTF8, nullptr, comparar, nullptr) != SQLITE_OK)
        throw ErroJet(7, QStringLiteral("Memória insuficiente ao registrar a comparação de textos."));
}

}  // namespace zev::dao::jet
