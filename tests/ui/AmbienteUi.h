/*
 * Shared setup for the widget tests. garantirQApplication makes one offscreen QApplication per
 * process. JanelaTeste builds, over EstadoTeste's state e, a configuration service over a store
 * that keeps nothing, a cycle with a test timer and no stages, the main program, a grid and a
 * registry, and then the main window over all of them.
 */
#pragma once
// The widget tests' application object (offscreen platform) and a main window over a test state, a
// cycle with no stages and a small grid model.
#include "app/CicloComunicacao.h"
#include "app/Principal.h"
#include "registry/GradeStatus.h"
#include "registry/Registro.h"
#include "support/EstadoTeste.h"
#include "ui/JanelaPrincipal.h"

#include <QApplication>

namespace zev::teste {

inline void garantirQApplication()
{
    // argc and argv are static because QApplication keeps references to them for as long as it
    // lives.
    static int argc = 1;
    static char nome[] = "test_ui";
    static char* argv[] = {nome, nullptr};
    // The application is made only once and never deleted. The platform variable is set before it
    // exists, so the offscreen platform is the one chosen.
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// Every read returns the default it is given, and every write is dropped.
struct ArmazemVazio final : ArmazemConfiguracao {
    QString ler(const QString&, const QString& padrao, int) override { return padrao; }
    void gravar(const QString&, const QString&) override {}
    QString lerEntradaInicio() override { return {}; }
    void gravarEntradaInicio() override {}
    void excluirEntradaInicio() override {}
};

struct JanelaTeste : EstadoTeste {
    TemporizadorTeste timer;
    ArmazemVazio armazem;
    // Members are built in declaration order, so conf, ciclo, principal and registro can take e,
    // armazem, timer and grade from above them.
    ConfiguracaoServico conf{e, armazem};
    CicloComunicacao ciclo{e, timer, EtapasCiclo{}};
    Principal principal{e, ciclo, conf, EtapasInicio{}};
    GradeStatus grade;
    Registro registro{e, grade, nullptr};
    std::unique_ptr<JanelaPrincipal> janela;

    JanelaTeste()
    {
        // The window is made last, after every member and after the QApplication that widgets
        // need.
        garantirQApplication();
        janela = std::make_unique<JanelaPrincipal>(e, ciclo, principal, registro, conf);
    }
    // Finds a descendant of the window by object name; it returns nullptr when no child of type T
    // has that name.
    template <class T>
    T* filho(const char* nome) const
    {
        return janela->findChild<T*>(QString::fromLatin1(nome));
    }
};

}  // namespace zev::teste
