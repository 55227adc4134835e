#pragma once
// What the Jet functions added to SQLite share: their results, their failures and the Null test of their
// arguments. For the files that implement them only.
#include "db/engine/Dao.h"
#include "db/engine/ValoresJet.h"

#include <sqlite3.h>

#include <QString>
#include <cmath>

namespace zev::dao::jet {

using Contexto = sqlite3_context;
using Valores = sqlite3_value**;

inline void resultadoTexto(Contexto* ctx, const QString& texto)
{
    const QByteArray utf8 = texto.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Whole numbers go back as integers, so that a number written into a text column reads "12", not "12.0".
inline void resultadoNumero(Contexto* ctx, double v)
{
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}

inline void falhar(Contexto* ctx, const char* funcao)
{
    const QByteArray msg = QByteArray("Tipo de dados incompatível em ") + funcao;
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// Jet's error 11; the engine reads its number from this text.
inline constexpr char divisaoPorZero[] = "Divisão por zero";
inline void falharDivisao(Contexto* ctx) { sqlite3_result_error(ctx, divisaoPorZero, -1); }

inline bool algumNulo(int n, Valores v)
{
    for (int i = 0; i < n; ++i)
        if (ehNulo(v[i]))
            return true;
    return false;
}

// Rounds to the even neighbour on .5, as CInt, CLng, CCur and Round do. casas: decimal places. The value is
// first cleaned of the binary error of its decimal digits (394.7325 is 394.73249999... as a double).
inline double arredondarPar(double v, int casas = 0)
{
    const double escala = std::pow(10.0, casas);
    double escalado = v * escala;
    if (std::fabs(escalado) < 1e9)
        escalado = std::round(escalado * 1e6) / 1e6;
    return std::nearbyint(escalado) / escala;
}

// Jet's true and false as values.
inline void resultadoLogico(Contexto* ctx, bool v) { sqlite3_result_int(ctx, v ? -1 : 0); }

// One scalar function of a registration table: its SQL name, its argument count (-1: any count, checked by the
// translation) and whether SQLite may treat it as deterministic (not so for Now and Date).
struct FuncaoEscalar {
    const char* nome;
    int argumentos;
    void (*f)(Contexto*, int, Valores);
    bool deterministica = true;
};

// Registers a table of functions on a connection; pApp reaches each call as its user data. Throws ErroJet 7.
template <std::size_t N>
void registrarFuncoes(sqlite3* db, const FuncaoEscalar (&tabela)[N], void* pApp = nullptr)
{
    for (const FuncaoEscalar& f : tabela) {
        const int flags = SQLITE_UTF8 | (f.deterministica ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.nome, f.argumentos, flags, pApp, f.f, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            throw ErroJet(7, QStringLiteral("Memória insuficiente ao registrar ") + QLatin1String(f.nome));
    }
}

// Adds the date and time functions of FuncoesDatasJet.cpp (DATEADD, DATEDIFF, DATESERIAL, HOUR, ...).
void registrarFuncoesDatas(sqlite3* db);
// Adds STDEV, STDEVP, VAR and VARP (AgregadosJet.cpp).
void registrarAgregados(sqlite3* db);

}  // namespace zev::dao::jet
