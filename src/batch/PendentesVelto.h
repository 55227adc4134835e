#pragma once
// How many master rows of the server's Velto database still wait to go to the PDVs (DATA_ZEV set), per
// candidate table in batch order; a table the database lacks is left out. Only reads: the file is opened
// read-only with the exchange password and closed at once. A failure answers nothing but the error's text.
#include <QString>
#include <vector>

namespace zev {

struct PendentesTabela {
    QString tabela;
    qint64 linhas = 0;
};

struct PendentesVelto {
    std::vector<PendentesTabela> tabelas;
    QString erro;  // empty when every table was counted
};

PendentesVelto fContarPendentes(const QString& caminhoVelto);

}  // namespace zev
