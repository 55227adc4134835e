#pragma once
// Message boxes. Every box the program shows goes through this interface: the window shows it,
// the headless service writes it to the error log and standard error and takes the default button,
// tests script the answers and read what was asked.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace zev {

// Buttons, icons and default-button flags, and the answers, with the classic message-box values.
namespace msg {
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    // Not shown: the caller writes the box's text to the error log itself, so an echo must not.
    kJaNoLogDeErros = 1 << 16,
};
enum Resposta : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The buttons of a box from left to right, as answers (an unknown button set shows OK alone).
std::vector<int> botoes(int flags);
// The answer a box gives when nobody is there to press a button: its default button
// (the first one when the default-button flag names a button the set does not have).
int respostaPadrao(int flags);
}  // namespace msg

class Dialogos {
public:
    virtual ~Dialogos() = default;
    // Shows a modal box and returns the button pressed (msg::Resposta).
    virtual int mostrar(const QString& texto, int flags, const QString& titulo) = 0;
};

// Scripted answers for tests: each box takes the next answer (or its default when none is queued)
// and is recorded with its flags.
class DialogosRoteirizados final : public Dialogos {
public:
    struct Caixa {
        QString texto;
        int flags;
        QString titulo;
    };
    std::deque<int> respostas;
    std::vector<Caixa> mostradas;
    // Runs while a box is open, before it is answered: a test lets the event loop turn here as a modal box does.
    std::function<void()> enquantoAberta;
    int mostrar(const QString& texto, int flags, const QString& titulo) override;
};

}  // namespace zev
