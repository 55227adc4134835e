/*
 * Keeps, for the process, a list of at most arquivosGuardados schemas by canonical path, the one
 * used last at the end. esquemaGuardado hands back the kept entry only when its alias, the
 * engine's generation and the file's version all still match; otherwise a fresh empty entry
 * replaces it. Either way the entry moves to the end of the list.
 */
#include "db/engine/EsquemaGuardado.h"

#include <algorithm>
#include <vector>

#include "db/engine/DatabaseImpl.h"

namespace zev::dao {

namespace {

// The central database stays among the last few files while movement files come and go one by one.
constexpr size_t arquivosGuardados = 8;

struct Guardado {
    QString caminho;
    std::shared_ptr<EsquemaGuardado> esquema;
};

std::vector<Guardado>& guardados()  // most recently used last
{
    static std::vector<Guardado> lista;
    return lista;
}

}  // namespace

std::shared_ptr<EsquemaGuardado> esquemaGuardado(const QString& caminho, const QString& alias, qint64 versaoArquivo)
{
    auto& lista = guardados();
    const auto achado =
        std::find_if(lista.begin(), lista.end(), [&](const Guardado& g) { return g.caminho == caminho; });
    std::shared_ptr<EsquemaGuardado> esquema;
    if (achado != lista.end()) {
        // The alias must match too, since the molds hold table names qualified with it.
        if (achado->esquema->alias == alias && achado->esquema->geracao == geracaoDoEsquema() &&
            achado->esquema->versaoArquivo == versaoArquivo)
            esquema = achado->esquema;
        // The entry is taken out in every case and pushed back at the end, so a hit counts as a
        // recent use.
        lista.erase(achado);
    }
    if (!esquema) {
        esquema = std::make_shared<EsquemaGuardado>();
        esquema->alias = alias;
        esquema->geracao = geracaoDoEsquema();
        esquema->versaoArquivo = versaoArquivo;
    }
    // The front entry is the one used longest ago; it is dropped once the list is full.
    if (lista.size() >= arquivosGuardados) lista.erase(lista.begin());
    lista.push_back({caminho, esquema});
    return esquema;
}

}  // namespace zev::dao
