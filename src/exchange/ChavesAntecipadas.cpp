/*
 * Keeps key derivation a bounded distance ahead of the import. A pool of `derivadores` threads
 * receives the queue's paths in queue order, at most twice the thread count past the current
 * position.
 */
#include "exchange/ChavesAntecipadas.h"

#include <QThreadPool>
#include <algorithm>

#include "db/engine/Dao.h"

namespace zev {

ChavesAntecipadas::ChavesAntecipadas(QString senha, int derivadores)
    : senha_(std::move(senha)), adiante_(2 * std::max(derivadores, 0))
{
    if (derivadores <= 0) return;
    derivadores_ = std::make_unique<QThreadPool>();
    derivadores_->setMaxThreadCount(derivadores);
}

ChavesAntecipadas::~ChavesAntecipadas()
{
    if (!derivadores_) return;
    derivadores_->clear();
    derivadores_->waitForDone();
}

void ChavesAntecipadas::definirFila(QStringList caminhos)
{
    fila_ = std::move(caminhos);
    entregues_ = 0;
}

void ChavesAntecipadas::avancar(int posicao)
{
    if (!derivadores_) return;
    entregues_ = std::max(entregues_, posicao);
    // Positions are handed out up to posicao + adiante_, clipped to the queue. At posicao 3 with
    // adiante_ 8 and 20 files, indexes up to 11 are started; entregues_ never moves back, so no
    // path is started twice.
    const int ate = std::min<qsizetype>(fila_.size(), qsizetype(posicao) + adiante_ + 1);
    for (; entregues_ < ate; ++entregues_) {
        derivadores_->start([caminho = fila_[entregues_], senha = senha_] { dao::PrepararChave(caminho, senha); });
    }
}

}  // namespace zev
