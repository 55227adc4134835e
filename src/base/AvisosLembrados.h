#pragma once
// What was already said about the entries of one place (a folder), so that a condition that lasts is
// logged once and not at every cycle: a condition is new when the previous complete look at the place did
// not report it, so it is said again when it changes (its key changes) or comes back after it was gone.
// A look that does not reach its end (terminar not called) leaves the memory of the last complete one.
#include <QHash>
#include <QSet>
#include <QString>

namespace zev {

class AvisosLembrados {
public:
    void comecar(const QString& lugar) { atuais_[lugar].clear(); }
    // True when `chave` was not reported by the last complete look at `lugar`: log it now.
    bool novo(const QString& lugar, const QString& chave)
    {
        atuais_[lugar].insert(chave);
        return !anteriores_.value(lugar).contains(chave);
    }
    void terminar(const QString& lugar) { anteriores_[lugar] = atuais_.take(lugar); }

private:
    QHash<QString, QSet<QString>> anteriores_;
    QHash<QString, QSet<QString>> atuais_;
};

}  // namespace zev
