#pragma once
// The main window over a demo shop made by zev-loja, with the window's own program state over the test
// clock and scripted dialogs: the real registry, settings and cycle stages, and the real start-up.
#include "AmbienteUi.h"
#include "app/ArmazemVeltoIni.h"
#include "app/BaseVelto.h"
#include "app/Ligacoes.h"
#include "base/Plataforma.h"
#include "registry/GradeStatus.h"
#include "settings/PastaConfigTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zev::teste {

// A program of this build, by its path below the build folder ("zev", "tools/zev-pdv/zev-pdv").
inline QString programaDaCompilacao(const QString& relativo)
{
    return QDir::cleanPath(QFileInfo(plataforma::caminhoPrograma()).absolutePath() + "/../" + relativo);
}

inline QString programaLoja()
{
    return programaDaCompilacao("tools/zev-loja/zev-loja");
}

struct JanelaNaLoja : EstadoTeste {
    PastaConfigTeste config;
    QString antes = QDir::currentPath();
    TemporizadorTeste timer;
    std::unique_ptr<configINI> ini;
    std::unique_ptr<ArmazemVeltoIni> armazem;
    std::unique_ptr<ConfiguracaoServico> conf;
    BaseVelto base{e};
    GradeStatus grade;
    Registro registro{e, grade, nullptr};
    std::unique_ptr<CicloComunicacao> ciclo;
    std::unique_ptr<Principal> principal;
    std::unique_ptr<JanelaPrincipal> janela;

    ~JanelaNaLoja()
    {
        janela.reset();
        QDir::setCurrent(antes);
    }

    bool criarLoja(int pdvs = 3, int produtos = 50)
    {
        if (!QFileInfo::exists(programaLoja()))
            return false;
        QProcess loja;
        loja.start(programaLoja(), {pasta.arquivo("demo"), "--pdvs", QString::number(pdvs), "--products",
                                    QString::number(produtos), "--customers", "10", "--seed", "1"});
        return loja.waitForFinished(120000) && loja.exitCode() == 0;
    }

    void iniciar()
    {
        garantirQApplication();
        QDir::setCurrent(pasta.arquivo("demo/servidor"));
        ini = std::make_unique<configINI>(e);
        armazem = std::make_unique<ArmazemVeltoIni>(e, ini);
        conf = std::make_unique<ConfiguracaoServico>(e, *armazem);
        ciclo = std::make_unique<CicloComunicacao>(e, timer, etapasDoCiclo(registro, base, ini));
        principal = std::make_unique<Principal>(e, *ciclo, *conf, etapasDoInicio(registro, base));
        janela = std::make_unique<JanelaPrincipal>(e, *ciclo, *principal, registro, *conf);
        principal->aoCarregarJanela = [this] { janela->Form_Load(); };
        principal->iniciar();
    }

    template <class T>
    T* filho(const char* nome) const
    {
        return janela->findChild<T*>(QString::fromLatin1(nome));
    }
};

}  // namespace zev::teste
