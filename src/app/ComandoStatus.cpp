/*
 * Implements the status command. It builds an Estado whose loop does nothing and whose dialogs
 * answer OK, with log writing switched off. It reads the computers of ZEV.mdb, sums up the shop
 * with fSituacaoLoja and prints the result as text or JSON. If ZEV.mdb cannot be read, the summary
 * carries only the clock's time and an alert with the error.
 */
#include "app/ComandoStatus.h"

#include "app/FormatoSituacao.h"
#include "app/Principal.h"
#include "base/Plataforma.h"
#include "db/engine/LeituraSemBloqueio.h"
#include "registry/BancoZEV.h"
#include "registry/ComputadoresDoRegistro.h"

#include <QDir>

namespace zev {

namespace {

// Nothing here asks a question; a box something might still show is answered with its default.
class SemDialogos final : public Dialogos {
public:
    int mostrar(const QString&, int, const QString&) override { return msg::vbOK; }
};

class SemLaco final : public LacoMensagens {
public:
    void ceder() override {}
};

// The computers of ZEV.mdb, read-only; the error's text when it cannot be read.
QString lerComputadores(Estado& e)
{
    const QString caminho = fCaminhoBancoZEV(e);
    try {
        dao::Database db = dao::OpenDatabase(caminho, false, true);
        for (const claCOMPUTADORES& c : fComputadoresDoRegistro(db)) e.colecCOMPUTADORES.Add(c);
        db.Close();
        return QString();
    } catch (const ErroNumerado& erro) {
        return caminho + QStringLiteral(": Erro ") + QString::number(erro.Number) + QStringLiteral(" - ") +
               erro.Description;
    }
}

}  // namespace

int executarStatus(Relogio& relogio, const QString& pastaTrabalho, bool json, QTextStream& saida)
{
    // Must come before lerComputadores opens ZEV.mdb.
    dao::LerSemBloqueio();
    SemLaco laco;
    SemDialogos dialogos;
    FimProcesso fim;
    Estado e(relogio, laco, dialogos, fim);
    e.sCaminhoAplicativo = pastaTrabalho;
    e.bNaoGravarLog = true;
    const QString erro = lerComputadores(e);
    SituacaoLoja s;
    if (erro.isEmpty()) {
        s = fSituacaoLoja(e);
    } else {
        s.agora = relogio.agora();
        s.alertas << QStringLiteral("Não foi possível ler o cadastro de computadores: ") + erro;
    }
    if (json)
        saida << QString::fromUtf8(fJsonSituacao(s));
    else
        saida << fTextoSituacao(s);
    saida.flush();
    return s.emOrdem() ? 0 : 1;
}

int executarStatus(bool json)
{
    RelogioSistema relogio;
    QTextStream saida(stdout);
    // The working folder is found from the current directory and the program's folder.
    return executarStatus(relogio, fPastaTrabalho(QDir::currentPath(), plataforma::pastaPrograma()), json, saida);
}

}  // namespace zev
