#pragma once
// The message boxes of the window: each box is a modal QMessageBox with the buttons, icon and default
// button that its flags ask for; the answer is the classic value of the button pressed. Closing a box
// without a button gives its escape answer (No, Cancel or OK).
#include "base/Dialogos.h"

namespace zev {

class DialogosGui final : public Dialogos {
public:
    int mostrar(const QString& texto, int flags, const QString& titulo) override;
};

}  // namespace zev
