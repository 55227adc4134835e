#pragma once
// The Velto tables of a shop on the server against the same shop in a file, compared table by table as
// values: money to the cent, other numbers to 4 places, Yes/No as 0/1, dates to the second (within a
// tolerance for the moments each run stamps), texts exactly; rows in any order. Failures are test failures.
#include <QString>
#include <QStringList>

namespace zev::dao {
class Database;
}

namespace zev::esquema {
struct TabelaEsquema;
}

namespace zev::teste {

// The rows of a table, each as its values in canonical form joined by "|".
QStringList linhasNoArquivo(dao::Database& velto, const esquema::TabelaEsquema& t);
QStringList linhasNoServidor(const QString& conninfo, const esquema::TabelaEsquema& t);
// Every row of a table of a file (a till's Pdv.mdb), its values typed as the file keeps them.
QStringList linhasDaTabela(dao::Database& banco, const QString& tabela);

// Adds a failure for every row that differs; toleranciaSegundos: how far two dates may lie apart.
void compararLinhas(QStringList servidor, QStringList arquivo, const QString& tabela, int toleranciaSegundos);

}  // namespace zev::teste
