#pragma once
// ZEV with its main window: Qt's standard dialogs in Portuguese, the single-instance check, the start-up (the
// window's load steps run inside it), then the window is shown and the service runs until a confirmed close.
namespace zev {

int executarJanela();

}  // namespace zev
