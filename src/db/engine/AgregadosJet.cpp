// Jet's statistical aggregates: STDEV and VAR of a sample (Null under two values), STDEVP and VARP of a whole
// population (Null with no value). Nulls are skipped, a text that reads as a number counts as that number;
// any other value fails the statement. The running mean and sum of squares (Welford) keep the result exact
// for large values close together, where the sum of squares minus the square of the sum would cancel out.
#include "db/engine/Dao.h"
#include "db/engine/FuncoesComuns.h"

namespace zev::dao::jet {
namespace {

struct Dispersao {
    qint64 n;
    double media;
    double quadrados;  // sum of the squared distances to the mean
};

void passoDispersao(Contexto* ctx, int, Valores v)
{
    if (ehNulo(v[0]))
        return;
    const auto x = numeroDe(v[0]);
    if (!x)
        return falhar(ctx, "STDEV/VAR");
    auto* d = static_cast<Dispersao*>(sqlite3_aggregate_context(ctx, sizeof(Dispersao)));
    if (!d)
        return sqlite3_result_error_nomem(ctx);
    ++d->n;
    const double antes = *x - d->media;
    d->media += antes / double(d->n);
    d->quadrados += antes * (*x - d->media);
}

template <bool Amostra, bool Raiz>
void fimDispersao(Contexto* ctx)
{
    const auto* d = static_cast<Dispersao*>(sqlite3_aggregate_context(ctx, 0));
    const qint64 n = d ? d->n : 0;
    if (n == 0 || (Amostra && n < 2))
        return sqlite3_result_null(ctx);
    const double variancia = d->quadrados / double(Amostra ? n - 1 : n);
    sqlite3_result_double(ctx, Raiz ? std::sqrt(variancia) : variancia);
}

}  // namespace

void registrarAgregados(sqlite3* db)
{
    const std::pair<const char*, void (*)(Contexto*)> agregados[] = {
        {"jet_stdev", fimDispersao<true, true>},
        {"jet_stdevp", fimDispersao<false, true>},
        {"jet_var", fimDispersao<true, false>},
        {"jet_varp", fimDispersao<false, false>},
    };
    for (const auto& [nome, fim] : agregados) {
        if (sqlite3_create_function_v2(db, nome, 1, SQLITE_UTF8, nullptr, nullptr, passoDispersao, fim, nullptr) !=
            SQLITE_OK)
            throw ErroJet(7, QStringLiteral("Memória insuficiente ao registrar ") + QLatin1String(nome));
    }
}

}  // namespace zev::dao::jet
