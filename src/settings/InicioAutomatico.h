#pragma once
// The start-at-log-on entry of ZEV: the desktop autostart file "ZEV.desktop" in the user's autostart
// folder, whose Exec starts the program and whose Path is the working folder. Reading a missing or
// unreadable entry gives ""; writing and deleting answer false when the file could not be changed.
#include <QString>

namespace zev {

// The program the entry starts, or "" when there is no entry.
QString fLerInicioAutomatico();
// Creates or replaces the entry (and the autostart folder when missing).
bool fGravarInicioAutomatico(const QString& programa, const QString& pastaTrabalho);
// Removes the entry; true also when there was none.
bool fExcluirInicioAutomatico();

}  // namespace zev
