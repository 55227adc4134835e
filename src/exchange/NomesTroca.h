#pragma once
// The names of every file ZEV and the PDVs exchange through the Dados folders: batches (LOTE, CARGA)
// stamped with the clock's date and time, the tokens about a batch (Conf, Resp, Erro), the engine's lock
// file and the ".tmp" name every file carries until it is complete. Pure text work: nothing fails.
#include "base/Estado.h"

#include <QString>

namespace zev {

enum eTipoArquivoTroca : int {
    eCARGA = 0,  // "CARGA" + stamp + ".mdb"
    eLOTE = 1,   // "LOTE" + stamp + ".mdb"
    eRESP = 2,   // "Resp" + base [+ "-" + PDV] + ".tkn"
    eCONF = 3,   // "Conf" + base + "-" + PDV + ".tkn"
    eLDB = 4,    // base + ".ldb"
    eERRO = 5,   // "Erro" + base + ".tkn"
};

// `nome` is a batch or movement file name; its base is the name without its last 4 characters.
// Any other kind gives "". With `temporario`, ".tmp" is appended.
QString fNomeArquivoTroca(Estado& e, const QString& nome, eTipoArquivoTroca tipo, const QString& nomePDV,
                          bool temporario);

}  // namespace zev
