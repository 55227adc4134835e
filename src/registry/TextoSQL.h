#pragma once
// Text typed by the operator goes into ZEV.mdb's statements only as a quoted literal, so an apostrophe
// in a name or path is stored as typed and can never change the statement.
#include <QString>

namespace zev {

QString fTextoSQL(const QString& texto);  // 'texto' with every ' doubled

}  // namespace zev
