#pragma once
// Derives on worker threads the keys of the movement files the collection is about to import, a few files
// ahead of the one being imported, so that importing one file and deriving the next ones overlap. Only keys
// are made there: every file is still opened, imported and committed on the cycle's thread, one transaction
// per file, in stamp order. A file that cannot be read is left for its import to report. Destroying it drops
// the derivations not yet started and waits for the running ones.
#include <QString>
#include <QStringList>
#include <memory>

class QThreadPool;

namespace zev {

class ChavesAntecipadas {
public:
    // derivadores: worker threads; 0 derives every key on the cycle's thread, when its file is opened.
    ChavesAntecipadas(QString senha, int derivadores);
    ~ChavesAntecipadas();
    ChavesAntecipadas(const ChavesAntecipadas&) = delete;
    ChavesAntecipadas& operator=(const ChavesAntecipadas&) = delete;

    // The files of one PDV's pass, in the order they will be imported; what was under way goes on.
    void definirFila(QStringList caminhos);
    // The file at this position of the queue is the next to be imported: keep it and the next ones under way.
    void avancar(int posicao);

private:
    QString senha_;
    std::unique_ptr<QThreadPool> derivadores_;
    int adiante_;  // files handed out beyond the current one
    QStringList fila_;
    int entregues_ = 0;  // files of the queue handed to the workers
};

}  // namespace zev
