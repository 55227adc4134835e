#include "exchange/ImportadosHoje.h"

#include "base/ArquivoTexto.h"
#include "base/Arquivos.h"
#include "base/Logs.h"

#include <QFile>

namespace zev {

namespace {

const QString kSeparador = QStringLiteral(" | ");

QString pastaDosLogs(const Estado& e)
{
    return fIncluiBarraCaminho(e.sCaminhoAplicativo) + QStringLiteral("LOGs/");
}

QString registroDoDia(Estado& e)
{
    return pastaDosLogs(e) + QStringLiteral("Log_Importados") + e.relogio.agora().toString(QStringLiteral("ddMMyyyy")) +
           QStringLiteral(".txt");
}

}  // namespace

void sRegistrarImportado(Estado& e, const QString& nomePDV, const QString& arquivo)
{
    const QString registro = registroDoDia(e);
    try {
        criarPastaUmNivel(pastaDosLogs(e));  // a folder that cannot be made shows as a file that cannot be opened
        acrescentarLinha(registro, e.relogio.agora().toString(QStringLiteral("hh:mm:ss")) + kSeparador + arquivo +
                                       kSeparador + nomePDV);
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        sub_Grava_Log(e, QStringLiteral("Err"),
                      QStringLiteral("sRegistrarImportado | ") + arquivo + QStringLiteral(" de ") + nomePDV +
                          QStringLiteral(" não foi anotado em ") + registro + QStringLiteral(": ") +
                          textoOcorreuErro(erro));
    }
}

QHash<QString, int> fImportadosHoje(Estado& e)
{
    QHash<QString, int> contagem;
    QFile f(registroDoDia(e));
    if (!f.open(QIODevice::ReadOnly)) return contagem;
    QList<QByteArray> linhas = f.readAll().split('\n');
    linhas.removeLast();  // empty, or a line still being written
    for (const QByteArray& bruta : linhas) {
        // The PDV's name is last: whatever it holds, it is all that follows the second separator.
        const QString linha = QString::fromUtf8(bruta).remove(QLatin1Char('\r'));
        const qsizetype arquivo = linha.indexOf(kSeparador);
        const qsizetype pdv = arquivo < 0 ? -1 : linha.indexOf(kSeparador, arquivo + kSeparador.size());
        if (pdv >= 0) ++contagem[linha.mid(pdv + kSeparador.size()).toUpper()];
    }
    return contagem;
}

}  // namespace zev
