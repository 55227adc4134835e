// Read-only recordsets over rows that come from elsewhere (a server's answer to a pass-through query).
#include "db/engine/RecordsetImpl.h"
#include "db/engine/Valores.h"

namespace zev::dao {

// Has no database or base table, so comRowid is false; the type is snapshot and the rows are taken
// as given.
RecordsetImpl::RecordsetImpl(QString n, std::vector<Coluna> c, std::vector<Linha> l)
    : nome(std::move(n)), tipo(dbOpenSnapshot), comRowid(false), colunas(std::move(c)), linhas(std::move(l))
{
}

Recordset RecordsetSomenteLeitura(const QString& nome, const std::vector<Field>& colunas,
                                  const std::vector<QVariantList>& linhas)
{
    std::vector<Coluna> c;
    // Each column gets an empty origem, which marks it not updatable, and a size from
    // tamanhoDoTipo.
    for (const Field& f : colunas) c.push_back({f.Name, f.Type, tamanhoDoTipo(f.Type, f.Size), QString()});
    std::vector<Linha> l;
    l.reserve(linhas.size());
    for (const QVariantList& valores : linhas) {
        Linha linha;
        // Values beyond the column count are dropped, and a shorter row keeps only the values it
        // has.
        for (qsizetype i = 0; i < valores.size() && i < qsizetype(c.size()); ++i)
            linha.valores << armazenadoDeValor(valores[i], c[size_t(i)].tipo);
        l.push_back(std::move(linha));
    }
    return Recordset(std::make_shared<RecordsetImpl>(nome, std::move(c), std::move(l)));
}

}  // namespace zev::dao
