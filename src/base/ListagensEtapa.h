#pragma once
// The names of the folders one stage of a cycle looks in, each folder read once per stage. Without it, a
// look-up of a name that is not there reads the whole folder to find another spelling of it, and a server's
// Dados folder holds a few files per waiting batch and PDV.
//
// Freshness: the exact spelling is still asked of the file system at every look-up, so a file this stage
// wrote, or a PDV wrote under the expected name, is always found; the listing only answers which other
// spellings of a name the folder held, and each one it names is checked to be there still before it is
// answered. So a stale listing never makes a file that went look present (nothing is copied, imported or
// deleted on its word); its only cost is a file a PDV wrote in another letter case after the listing, which
// is found at the next stage. This program's own deletions and renames keep the listing true.
//
// Outside a stage every look-up reads the folder as before. A folder that cannot be read is asked again at
// the next look-up. Used on the cycle's thread only.
#include <QHash>
#include <QString>
#include <QStringList>

namespace zev {

class SistemaArquivos;

class ListagensEtapa {
public:
    // As fLocalizarArquivo: the stored spelling of caminho's name, the exact one first; "" when none.
    QString localizar(const QString& caminho, SistemaArquivos& fs);
    // As fGrafiasArquivo: every stored spelling, in the same order.
    QStringList grafias(const QString& caminho, SistemaArquivos& fs);

    // This program made (or renamed something to) / deleted the entry at caminho.
    void criada(const QString& caminho);
    void removida(const QString& caminho);

private:
    friend class EtapaListada;
    using Listagem = QHash<QString, QStringList>;  // folded name -> its spellings, in name order

    // The listing of the folder, read now if this stage has not read it; nullptr outside a stage or when the
    // folder cannot be read.
    const Listagem* listagem(const QString& pasta, SistemaArquivos& fs);

    int etapas_ = 0;  // stages open (a stage may run inside another)
    QHash<QString, Listagem> pastas_;
};

// A stage's span: look-ups within it are answered from listings, forgotten when the outermost span ends.
class EtapaListada {
public:
    explicit EtapaListada(ListagensEtapa& listagens);
    ~EtapaListada();
    EtapaListada(const EtapaListada&) = delete;
    EtapaListada& operator=(const EtapaListada&) = delete;

private:
    ListagensEtapa& listagens_;
};

}  // namespace zev
