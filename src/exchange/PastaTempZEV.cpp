#include "exchange/PastaTempZEV.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "base/Plataforma.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace zev {

namespace {

// Empty when `pasta` is (now) a folder of the service's user that no one else can enter; else the reason.
QString fTornarPrivada(SistemaArquivos& fs, const QString& pasta)
{
    // Without its trailing "/", which would make lstat follow a link standing under the name.
    const QByteArray caminho = QFile::encodeName(pasta.endsWith(QLatin1Char('/')) ? pasta.chopped(1) : pasta);
    fs.criarPasta(caminho.constData(), 0700);  // an existing entry is judged below
    struct stat s {};
    if (fs.situacaoEntrada(caminho.constData(), &s) != 0) return QStringLiteral("não pôde ser criada");
    if (!S_ISDIR(s.st_mode)) return QStringLiteral("não é uma pasta");
    if (s.st_uid != ::geteuid()) return QStringLiteral("pertence a outro usuário");
    if ((s.st_mode & 077) != 0 && fs.mudarModo(caminho.constData(), 0700) != 0)
        return QStringLiteral("está aberta a outros usuários e não pôde ser fechada");
    return QString();
}

}  // namespace

void pCriarPastaTempZEV(Estado& e)
{
    try {
        e.sPastaTempZEV.clear();
        const QString base = plataforma::pastaTemporaria();
        funCriaDiretorio(e, base);
        const QString pasta = base + QStringLiteral("ZEV-") + QString::number(::geteuid()) + QLatin1Char('/');
        if (const QString motivo = fTornarPrivada(*e.arquivos, pasta); !motivo.isEmpty()) {
            const QString texto = QStringLiteral("pCriarPastaTempZEV | A pasta de envio ") + pasta + QStringLiteral(" ") +
                                  motivo + QStringLiteral("; nenhum lote será montado");
            sub_Grava_Log_Operacao(e, texto);
            sub_Grava_Log(e, QStringLiteral("Err"), texto);
            sGravaLogTela(e, 1, 0, 0, true, texto);
            return;
        }
        e.sPastaTempZEV = pasta;
        sub_Grava_Log_Operacao(e, QStringLiteral("pCriarPastaTempZEV | Setou o local da pasta de envio: ") +
                                      e.sPastaTempZEV);
    } catch (...) {
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erroCapturado()), QStringLiteral("mod_Local.pCriarPastaTempZEV"));
    }
}

}  // namespace zev
