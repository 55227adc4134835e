#pragma once
// What the cycle is doing now, for the window: a short status text (a wait for a file, a failed copy) and
// the collection's count of movement files, kept as a model so the stages tell it headless and the window
// only shows it. Nobody listening (the headless service) costs nothing; nothing here fails.
#include <QObject>
#include <QString>

namespace zev {

class SituacaoCiclo : public QObject {
    Q_OBJECT
public:
    const QString& texto() const { return texto_; }
    void mostrar(const QString& t);
    void limpar() { mostrar(QString()); }

    void preverArquivos(int quantidade) { Q_EMIT arquivosPrevistos(quantidade); }  // a PDV's files to collect
    void contarArquivo() { Q_EMIT arquivoColetado(); }                             // one of them is taken

Q_SIGNALS:
    void textoMudou();
    void arquivosPrevistos(int quantidade);
    void arquivoColetado();

private:
    QString texto_;
};

}  // namespace zev
