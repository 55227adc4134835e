#pragma once
// The movement files a PDV leaves in its Dados folder (VENDA, CANCE, REDUZ, FLUXO, USOSENHA + ".MDB", any
// letter case) and their order of collection: oldest first by calendar date, then time of day, whatever the
// kind; files stamped in the same second keep their listing order (by name). Each entry is also told apart
// by what can be done with it: only a regular file (never a link, which could lead out of the PDV's
// folder, nor a pipe or a device) that this process may read, whose name the file system stores as written
// and whose confirmation token can be named, and no larger than a kept copy may be, is taken. A folder
// that cannot be read lists nothing; nothing raises.
#include <QString>
#include <optional>
#include <vector>

#include "base/Estado.h"

namespace zev {

// The dispatcher numbers of the movement kinds.
enum eTipoMovimento : int { eVENDA = 6, eREDUZ = 7, eFLUXO = 9, eUSOSENHA = 10 };

// What stands under a movement file's name.
enum class EntradaMovimento {
    Arquivo,       // a regular file to collect
    NomeInvalido,  // the name is not valid in the file system's encoding: it cannot be named back
    NaoRegular,    // a link (dangling or not), a pipe, a folder, a device
    Ilegivel,      // this process may not read it
    Grande,        // larger than any movement file (and than a kept copy may be)
    NomeLongo,     // a regular file whose confirmation token ("Resp" + base + ".tkn.tmp") cannot be named
};

struct tArquivoMovimento {
    QString nome;         // upper case
    QString nomeEmDisco;  // as stored, for the file operations
    qint64 tamanho = 0;
    QString data;  // "DD/MM/YYYY" of the last change
    QString hora;  // "HH:MM:SS"
    EntradaMovimento entrada = EntradaMovimento::Arquivo;
    QString nomeVisivel;  // nomeEmDisco, or for a name that is not valid text its bytes, %-escaped
};

// The kind of a movement file name (VENDA and CANCE both go to the sales dispatcher); none for other names.
std::optional<eTipoMovimento> fTipoMovimento(const QString& nome);
bool fEhCancelamento(const QString& nome);

// Whether the folder holds any movement file at all (no log lines).
bool fExisteMovimento(SistemaArquivos& fs, const QString& pastaPDV);

// The movement files of the folder, in the order they must be imported, with their log lines.
std::vector<tArquivoMovimento> sOrdenaArrayArquivos(Estado& e, const QString& pastaPDV);

// The text that says why an entry is not collected (empty for a file to collect).
QString fMotivoEntrada(EntradaMovimento entrada);

}  // namespace zev
