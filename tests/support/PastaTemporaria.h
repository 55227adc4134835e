#pragma once
// A fresh folder under the temporary folder for one test, removed with all it holds when the test ends.
// A folder that cannot be made fails the test that asked for it.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zev {

class PastaTemporaria {
public:
    PastaTemporaria();
    QString caminho() const;                        // with a trailing "/"
    QString arquivo(const QString& relativo) const;  // caminho() + relativo
    // Writes a file (making its folders) and answers its full path.
    QString criarArquivo(const QString& relativo, const QByteArray& conteudo = {}) const;
    QString criarPasta(const QString& relativo) const;  // answers the full path, with a trailing "/"
    QByteArray ler(const QString& relativo) const;      // empty when missing
    bool existe(const QString& relativo) const;

private:
    QTemporaryDir dir_;
};

}  // namespace zev
