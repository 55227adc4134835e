#pragma once
// The exchange password: the Velto database, the batches and the movement files open with it. It is kept
// in velto.ini, section "ZEV", key "SenhaTroca" (default "quintafo"), read afresh on every call; this is
// the only place that reads it. A missing file or key gives the default. The passwords of older Velto
// databases, tried when a file refuses the current one, are a setting of the same section too.
#include <QString>
#include <QStringList>

namespace zev {

QString fSenhaTroca();
// The connect text that opens an exchange file: ";pwd=" + the password.
QString fConexaoTroca();
// The connect texts of older Velto databases, in the order they are tried: velto.ini, section "ZEV",
// key "SenhasAnteriores", passwords separated by ";" (default "brisavel;colinupe").
QStringList fConexoesAnteriores();

}  // namespace zev
