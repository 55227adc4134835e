#pragma once
// The on-screen log: the text of the main window's read-only log box, kept as a model so the stages
// write it headless and the window only shows it. Trimmed once it passes 19999 characters so that
// appending stays cheap during long cycles.
#include <QObject>
#include <QString>

namespace zev {

class LogTela : public QObject {
    Q_OBJECT
public:
    const QString& texto() const { return texto_; }
    void definirTexto(const QString& t);
    void acrescentar(const QString& pedaco);  // appends; the view moves its caret to the end
    void limpar() { definirTexto(QString()); }

Q_SIGNALS:
    void textoMudou();
    void acrescentado(const QString& pedaco);  // the piece just appended (the headless service echoes it)

private:
    QString texto_;
};

}  // namespace zev
