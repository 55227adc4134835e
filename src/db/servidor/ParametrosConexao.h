#pragma once
// The parameters of a server connection, read from a front-end's Connect text
// ("ODBC;DRIVER={PostgreSQL};SERVER=…;PORT=…;DATABASE=…;UID=…[;PWD=…]") or from a libpq CONNINFO, as the
// separate keyword/value pairs libpq takes (outside text never becomes part of another text), and the
// masked form of a Connect text or CONNINFO that may be logged or shown. A text libpq cannot read throws
// FalhaServidor 3151.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace zev::servidor {

using ParametrosConexao = std::vector<std::pair<QByteArray, QByteArray>>;  // libpq keyword, value

// Whether a text is a Connect text of the ODBC form (it begins with "ODBC;", any case).
bool ehConexaoOdbc(const QString& texto);

// SERVER→host, PORT→port, DATABASE→dbname, UID→user, PWD→password; the others (DRIVER, …) are not libpq's.
ParametrosConexao lerConexao(const QString& texto);

// The Connect text a front-end records for a server reached with CONNINFO (or Connect text), without
// the password: the password then comes from libpq's password file.
QString conexaoOdbcSemSenha(const QString& texto);

// The text with every password value (PWD= or PASSWORD= of a Connect text, password= of a CONNINFO or a
// URI's user:password@) replaced by "***".
QString mascararSenha(const QString& texto);

}  // namespace zev::servidor
