#pragma once
// What translating a file's statements needs from its schema, kept for the process across the file's opens:
// the translations by statement shape, the stored queries read as tables, the declared types of the columns
// and the tables' columns as Fields. Kept by file (canonical path) for one schema only: a schema change the
// engine makes anywhere, or the file's own schema version moving (another program's DDL), makes them read
// again, so a translation made before a change is never used after it. Only the files used last are kept.
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "db/engine/MoldesJet.h"

namespace zev::dao {

struct EsquemaGuardado {
    QString alias;             // the molds hold table names qualified with it
    unsigned geracao = 0;      // geracaoDoEsquema() when read
    qint64 versaoArquivo = 0;  // the file's own schema version when read
    jet::MoldesJet moldes;
    QHash<QString, QString> consultas;                   // stored queries: upper-case name -> Jet SQL
    QHash<QString, QHash<QString, int>> tiposPorTabela;  // upper-case names -> declared Jet type
    QHash<QString, std::vector<Field>> camposPorTabela;  // upper-case table name -> its columns
    bool consultasLidas = false;
};

// The kept schema of the file at caminho attached as alias, when it was kept for that schema version and the
// engine's current one; otherwise a new, empty one (consultasLidas false) that replaces it.
std::shared_ptr<EsquemaGuardado> esquemaGuardado(const QString& caminho, const QString& alias, qint64 versaoArquivo);

}  // namespace zev::dao
