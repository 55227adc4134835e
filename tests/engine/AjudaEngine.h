#pragma once
// Test helpers for the engine: files written straight through SQLCipher (as another program would),
// and a second process (this test binary run again) that holds a file open the way a peer does.
#include <sys/types.h>

#include <QString>
#include <functional>
#include <QStringList>
#include <QTemporaryDir>

#include "db/engine/Dao.h"

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zev::dao::teste {

// Runs SQL on a file through a connection of its own (PRAGMA key when senha is given).
void sqlDireto(const QString& caminho, const QString& senha, const QString& sql);
// The Jet number of the ErroJet that f throws; 0 when it throws none.
int numeroDoErro(const std::function<void()>& f);
QStringList linhasDireto(const QString& caminho, const QString& senha, const QString& consulta);

// A peer process doing acao on caminho: "exclusivo" and "compartilhado" open and hold the file;
// "escrevendo" opens it and holds a write transaction; "tentarExclusivo" tries an exclusive open and
// reports the error number (0 = opened). The peer answers one line once it holds what it was asked.
class Processo {
public:
    Processo(const QString& acao, const QString& caminho, const QString& senha = QString());
    ~Processo();
    const QString& resposta() const { return resposta_; }
    void liberar();  // lets it close and end
    void matar();    // SIGKILL, as a crash would

private:
    pid_t pid_ = -1;
    int entrada_ = -1;  // its stdin
    QString resposta_;
};

}  // namespace zev::dao::teste
