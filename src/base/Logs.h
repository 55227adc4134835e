#pragma once
// The operation log, the error log and the on-screen log that every procedure writes, the generic
// error report, the deletion of old log files and the copy/print of the on-screen log. None of these
// raises an error to its caller: a failed log line never stops a cycle.
#include "base/Estado.h"

#include <QString>

namespace zev {

// One line in LOGs/Log_OperacaoDDMMYYYY.txt; only from 06:00:00 to 21:59:59 and not while bNaoGravarLog.
void sub_Grava_Log_Operacao(Estado& e, const QString& texto, bool comHora = true);
// One line in LOGs/Log_ErrDDMMYYYY.txt (tipo is always "Err" and is not written).
void sub_Grava_Log(Estado& e, const QString& tipo, const QString& texto, bool comHora = true);
// A fault a stage works around and the operator must see at any hour: `recuo` + texto on screen,
// "[etapa | texto]" in the operation log and "etapa | texto" in the error log.
void sRegistrarFalha(Estado& e, const QString& etapa, const QString& texto, const QString& recuo = QString());
// Critical box "mensagem!\n(origem)" and an error-log line "mensagem! (ZEV:origem)".
void Sub_MsgErr_GravaLog(Estado& e, const QString& mensagem, const QString& origem);
// Appends to the on-screen log, trimming it first when it holds more than 19999 characters.
void sGravaLogTela(Estado& e, int linhasAntes, int linhasDepois, int tabs, bool comHora, const QString& texto);
// Deletes log files dated more than 10 days ago under pasta + "LOGs/".
void sExcluirLogsAntigos(Estado& e, const QString& pasta);
// A message box with the program's title; returns the button pressed.
int fMostrarMensagem(Estado& e, const QString& texto, int flags);

// Where "&Copiar" and "&Imprimir" send the on-screen log: the window wires the clipboard and printer.
class SaidaLogTela {
public:
    virtual ~SaidaLogTela() = default;
    virtual void copiar(const QString& texto) = 0;
    virtual void imprimir(const QString& texto) = 0;  // errors ignored by the implementation
};
void sCopiarLogTela(Estado& e, SaidaLogTela& saida);    // nothing when the log is blank
void sImprimirLogTela(Estado& e, SaidaLogTela& saida);  // nothing when the log is blank

}  // namespace zev
