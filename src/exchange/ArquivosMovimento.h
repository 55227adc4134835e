#pragma once
// The movement files a PDV leaves in its Dados folder (VENDA, CANCE, REDUZ, FLUXO, USOSENHA + ".MDB", any
// letter case) and their order of collection: oldest first by calendar date, then time of day, whatever the
// kind; files stamped in the same second keep their listing order (by name). A folder that cannot be read
// lists nothing; nothing raises.
#include <QString>
#include <optional>
#include <vector>

#include "base/Estado.h"

namespace zev {

// The dispatcher numbers of the movement kinds.
enum eTipoMovimento : int { eVENDA = 6, eREDUZ = 7, eFLUXO = 9, eUSOSENHA = 10 };

struct tArquivoMovimento {
    QString nome;         // upper case
    QString nomeEmDisco;  // as stored, for the file operations
    qint64 tamanho = 0;
    QString data;  // "DD/MM/YYYY" of the last change
    QString hora;  // "HH:MM:SS"
};

// The kind of a movement file name (VENDA and CANCE both go to the sales dispatcher); none for other names.
std::optional<eTipoMovimento> fTipoMovimento(const QString& nome);
bool fEhCancelamento(const QString& nome);

// Whether the folder holds any movement file at all (no log lines).
bool fExisteMovimento(const QString& pastaPDV);

// The movement files of the folder, in the order they must be imported, with their log lines.
std::vector<tArquivoMovimento> sOrdenaArrayArquivos(Estado& e, const QString& pastaPDV);

}  // namespace zev
