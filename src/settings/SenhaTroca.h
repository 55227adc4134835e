#pragma once
// The exchange password: the Velto database, the batches and the movement files open with it. It is kept
// in velto.ini, section "ZEV", key "SenhaTroca" (default "quintafo"), read afresh on every call; this is
// the only place that reads it. A missing file or key gives the default.
#include <QString>

namespace zev {

QString fSenhaTroca();
// The connect text that opens an exchange file: ";pwd=" + the password.
QString fConexaoTroca();

}  // namespace zev
