#pragma once
// A query's parameters (PARAMETERS nome tipo; ...) and the crosstab's column values as the translated SQL
// carries them: SQLite named parameters whose names hold the Jet name (hex of its UTF-8, so any name is a
// valid SQLite name and none is spliced into the SQL) and its declared type. Ligacoes binds a statement's
// parameters by those names; a parameter with no value given fails with Jet's 3061 and the missing count.
#include "db/engine/Dao.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace zev::dao {

class Instrucao;

namespace jet {

// ":zp<type+1>_<hex>" for a parameter of Jet type tipo (-1: any), named as declared.
QString nomeParametroSql(const QString& nome, int tipo);
// ":zc<i>": the i-th column value of a crosstab.
QString nomeValorCruzadoSql(int i);

}  // namespace jet

struct Ligacoes {
    std::vector<Parameter> parametros;  // the values given by name
    QVariantList cruzada;               // the crosstab's column values
    void ligar(Instrucao& instrucao) const;
};

}  // namespace zev::dao
