/*
 * Sweeps the lock files of a Dados folder. Each lock file whose lock no live process holds is
 * removed and reported. Each one still held beside a batch or full load of that folder raises a
 * count of sweeps in a row, which is kept across calls; the count is reported once, on the sweep
 * where it reaches kCiclosEmUso.
 */
#include "exchange/BloqueiosAbandonados.h"

#include <QHash>

#include "base/Logs.h"
#include "db/engine/ArquivoBloqueio.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/NomesLote.h"

namespace zev {

namespace {

// One message goes to three places: the operation log and the error log get it after the stage
// name, and the screen gets it indented by four spaces.
void relatar(Estado& e, const QString& etapa, const QString& texto)
{
    logOperacao(e, etapa + QStringLiteral(" | ") + texto);
    logTela(e, QStringLiteral("    ") + texto);
    sub_Grava_Log(e, QStringLiteral("Err"), etapa + QStringLiteral(" | ") + texto);
}

// Sweeps in a row each batch (by path) was found held; a batch no longer held is forgotten.
QHash<QString, int>& lotesEmUso()
{
    // A function-local static, so the counts outlive each sweep for the life of the process; every
    // sweep replaces the table whole.
    static QHash<QString, int> emUso;
    return emUso;
}

}  // namespace

bool fRemoverBloqueioAbandonado(Estado& e, const QString& caminho, const QString& etapa)
{
    if (!dao::ArquivoBloqueio::removerSeAbandonado(caminho)) return false;
    relatar(e, etapa,
            QStringLiteral("Excluiu o arquivo de bloqueio abandonado (nenhum programa o mantinha): ") + caminho);
    return true;
}

void sLimparBloqueiosAbandonados(Estado& e, const QString& pasta, const QStringList& entradas, const QString& etapa)
{
    QHash<QString, int> aindaEmUso;
    for (const QString& nome : entradas) {
        if (!nome.endsWith(QLatin1String(".LDB"), Qt::CaseInsensitive)) continue;
        const QString caminho = fArquivoNaPasta(pasta, nome, *e.arquivos);
        if (fRemoverBloqueioAbandonado(e, caminho, etapa)) continue;
        // The lock name without its four-character extension, plus ".mdb", names the batch it
        // guards: "LOTE1.LDB" gives "LOTE1.mdb". A lock beside anything else, or beside a batch
        // already gone, is not counted.
        const QString lote = nome.chopped(4) + QStringLiteral(".mdb");
        if (!fEhLoteOuCarga(lote) || !fExisteNaPasta(e, pasta, lote)) continue;
        const QString caminhoLote = fArquivoNaPasta(pasta, lote, *e.arquivos);
        // A batch missing from the previous sweep's table counts 0, so its first held sweep gives
        // 1. The report fires only on equality, so a batch held 5 sweeps is reported on the 5th
        // and not again on the 6th.
        const int ciclos = lotesEmUso().value(caminhoLote) + 1;
        aindaEmUso.insert(caminhoLote, ciclos);
        if (ciclos == kCiclosEmUso)
            relatar(e, etapa,
                    QStringLiteral("O arquivo ") + caminhoLote + QStringLiteral(" está em uso há ") +
                        QString::number(ciclos) + QStringLiteral(" ciclos e não é enviado aos PDVs enquanto o arquivo ") +
                        nome + QStringLiteral(" estiver aberto"));
    }
    // The table is replaced, not merged, so a batch freed and later held again counts from 1.
    lotesEmUso() = aindaEmUso;
}

}  // namespace zev
