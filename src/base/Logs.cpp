#include "base/Logs.h"

#include "base/ArquivoTexto.h"
#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/Plataforma.h"

namespace zev {

namespace {

// The steps of the operation log, named in its failure box so a report tells where it stopped.
enum PassoLogOperacao { kPassoArquivo = 3, kPassoGravar = 4 };

// LOGs/ under the working folder, created when missing; the working folder becomes the program's
// folder when nobody set it yet. A folder that cannot be created shows up as a file that cannot be
// opened.
QString pastaDosLogs(Estado& e)
{
    if (e.sCaminhoAplicativo.trimmed().isEmpty())
        e.sCaminhoAplicativo = plataforma::pastaPrograma();
    const QString pasta = fIncluiBarraCaminho(e.sCaminhoAplicativo) + QStringLiteral("LOGs/");
    criarPastaUmNivel(pasta);
    return pasta;
}

QString arquivoDoDia(Estado& e, const QString& prefixo)
{
    return pastaDosLogs(e) + prefixo + e.relogio.agora().toString(QStringLiteral("ddMMyyyy")) +
           QStringLiteral(".txt");
}

bool foraDoHorario(const Estado& e)
{
    const int hora = e.relogio.agora().time().hour();
    return hora < 6 || hora > 21;
}

void caixaCritica(Estado& e, const QString& texto, int outrasOpcoes = 0)
{
    e.dialogos.mostrar(texto, msg::vbCritical | msg::vbOKOnly | outrasOpcoes, e.sTituloPrograma);
}

}  // namespace

void sub_Grava_Log_Operacao(Estado& e, const QString& texto, bool comHora)
{
    if (e.bNaoGravarLog || foraDoHorario(e))
        return;
    int passo = kPassoArquivo;
    try {
        const QString arquivo = arquivoDoDia(e, QStringLiteral("Log_Operacao"));
        const QString linha =
            comHora ? e.relogio.agora().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + texto : texto;
        passo = kPassoGravar;
        acrescentarLinha(arquivo, linha);
    } catch (const FalhaAbertura&) {
        // A file held by another program costs this line only.
    } catch (...) {
        caixaCritica(e, textoOcorreuErro(erroCapturado()) + QStringLiteral(" - Linha: ") + QString::number(passo) +
                            QStringLiteral("\n(mod_Local.sub_Grava_Log_Operacao)"));
    }
}

void sub_Grava_Log(Estado& e, const QString& tipo, const QString& texto, bool comHora)
{
    Q_UNUSED(tipo);  // always "Err"; the error log has a single kind
    try {
        const QString arquivo = arquivoDoDia(e, QStringLiteral("Log_Err"));
        const QString linha = comHora ? e.relogio.agora().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) +
                                            QLatin1Char(' ') + texto
                                      : texto;
        acrescentarLinha(arquivo, linha);
    } catch (...) {
        caixaCritica(e, textoOcorreuErro(erroCapturado()) + QStringLiteral("! (mod_Local.sub_Grava_Log)"));
    }
}

void sRegistrarFalha(Estado& e, const QString& etapa, const QString& texto, const QString& recuo)
{
    sGravaLogTela(e, 1, 0, 0, true, recuo + texto);
    sub_Grava_Log_Operacao(e, QStringLiteral("[") + etapa + QStringLiteral(" | ") + texto + QStringLiteral("]"));
    sub_Grava_Log(e, QStringLiteral("Err"), etapa + QStringLiteral(" | ") + texto);
}

void Sub_MsgErr_GravaLog(Estado& e, const QString& mensagem, const QString& origem)
{
    try {
        caixaCritica(e, mensagem + QStringLiteral("!\n(") + origem + QStringLiteral(")"), msg::kJaNoLogDeErros);
        sub_Grava_Log(e, QStringLiteral("Err"),
                      mensagem + QStringLiteral("! (") + e.sNomeExecutavel + QLatin1Char(':') + origem +
                          QStringLiteral(")"),
                      true);
    } catch (...) {
        caixaCritica(e, textoOcorreuErro(erroCapturado()) + QStringLiteral("! (mod_Local.Sub_MsgErr_GravaLog)"));
    }
}

int fMostrarMensagem(Estado& e, const QString& texto, int flags)
{
    return e.dialogos.mostrar(texto, flags, e.sTituloPrograma);
}

}  // namespace zev
