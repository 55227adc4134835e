/*
 * Builds the program around the window's dialogs and runs the whole start-up and service inside
 * executarAteOFim.
 */
#include "ui/ExecutarJanela.h"

#include "app/Programa.h"
#include "base/ErroUltimoRecurso.h"
#include "ui/DialogosGui.h"
#include "ui/JanelaPrincipal.h"
#include "ui/TraducaoQt.h"

#include <QApplication>

namespace zev {

int executarJanela()
{
    fInstalarTraducaoQt(qApp);
    DialogosGui dialogos;
    Programa programa(dialogos);
    // The dialogs and the program are declared outside the lambda, so they outlive the window made
    // inside it.
    return executarAteOFim(programa.e, [&] {
        programa.verificarInstanciaUnica();

        JanelaPrincipal janela(programa.e, programa.ciclo, programa.principal, programa.registro,
                               *programa.conf);
        QObject::connect(&programa.instancia, &InstanciaUnica::pedidoRestaurar, &janela,
                         &JanelaPrincipal::restaurar);
        // Both callbacks hold the window by reference and are set before iniciar, so the start-up
        // can already reach the window's load steps and the Shift state.
        programa.principal.aoCarregarJanela = [&janela] { janela.Form_Load(); };
        programa.principal.shiftPressionado = [] {
            return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        };
        // iniciar runs before show, so the window first appears already loaded; servir's result
        // becomes executarJanela's return value.
        programa.iniciar();
        janela.show();
        return programa.servir();
    });
}

}  // namespace zev
