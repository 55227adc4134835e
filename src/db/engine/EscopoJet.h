#pragma once
// The tables a statement names (after FROM, JOIN, UPDATE, INTO, DELETE ... FROM) with their aliases, read
// ahead of the translation, and the declared type of a column reference among them. A bare name found in
// several tables with different types, a derived table's column or an unknown name has no type (-1): the
// translation then writes what it would write without types. Never throws.
#include "db/engine/CursorJet.h"
#include "db/engine/TradutorJet.h"

#include <QHash>

namespace zev::dao::jet {

class EscopoJet {
public:
    EscopoJet(const CursorJet& cursor, const TiposColunas& tipos);
    // tabela: the qualifier as written (a table or an alias), empty for a bare column.
    int tipoDe(const QString& tabela, const QString& coluna) const;
    // The first table (as written) that has the column; empty when none is known to have it.
    QString tabelaDe(const QString& coluna) const;

private:
    TiposColunas tipos_;
    QStringList tabelas_;
    QHash<QString, QString> porApelido_;  // upper-case alias or name -> table as written
};

}  // namespace zev::dao::jet
