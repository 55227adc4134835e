#include "db/engine/ColacaoJet.h"

#include "db/engine/AnalisadorJet.h"
#include "db/engine/Dao.h"

#include <QString>
#include <sqlite3.h>

namespace zev::dao::jet {
namespace {

bool ascii(QByteArrayView t)
{
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char minuscula(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// The common case, as SQLite's NOCASE compares: ASCII letters folded, byte by byte.
int compararAscii(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char x = minuscula(a[i]);
        const char y = minuscula(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

char32_t semAcento(char32_t c)
{
    const QString decomposta = QChar::decomposition(c);
    if (!decomposta.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical)
        return decomposta.toUcs4().value(0, c);
    return c;
}

int compararSequencias(const std::u32string& a, const std::u32string& b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

int compararTextoJet(QByteArrayView a, QByteArrayView b)
{
    if (ascii(a) && ascii(b))
        return compararAscii(a, b);
    const QList<uint> x = QString::fromUtf8(a).toUcs4();
    const QList<uint> y = QString::fromUtf8(b).toUcs4();
    std::u32string baseX, baseY, dobradoX, dobradoY;
    for (uint c : x) {
        dobradoX += QChar::toCaseFolded(char32_t(c));
        baseX += QChar::toCaseFolded(semAcento(char32_t(c)));
    }
    for (uint c : y) {
        dobradoY += QChar::toCaseFolded(char32_t(c));
        baseY += QChar::toCaseFolded(semAcento(char32_t(c)));
    }
    if (const int primeiro = compararSequencias(baseX, baseY))
        return primeiro;
    return compararSequencias(dobradoX, dobradoY);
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
