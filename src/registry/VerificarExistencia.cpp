/*
 * Checks each registered computer's folder in collection order, moving the grid's current row
 * along in step so that each row stays paired with its computer. A computer counts as connected
 * when its database file exists in its folder. It counts as open when it is connected and the lock
 * file is found there. Both results go to the row's lights, and the connected result also goes to
 * the item.
 */
#include "registry/VerificarExistencia.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "base/NomesSemCaixa.h"

namespace zev {

namespace {

struct ArquivosMaquina {
    QString banco;
    QString trava;  // the lock file beside the database while some program has it open
};

ArquivosMaquina arquivosDe(const Estado& e, const claCOMPUTADORES& c)
{
    // The server is checked through the database file named in the state; every PDV is checked
    // through Pdv.mdb.
    if (c.Servidor)
        return {e.sBancoVelto, QStringLiteral("Velto.ldb")};
    return {QStringLiteral("Pdv.mdb"), QStringLiteral("Pdv.ldb")};
}

// A bare share root or a path ending in an empty component names no machine folder: never tried.
bool caminhoTentavel(const QString& pasta)
{
    return !pasta.endsWith(QLatin1String("//"));
}

void logTela(Estado& e, const QString& texto)
{
    sGravaLogTela(e, 1, 0, 0, true, texto);
}

void verificar(Registro& r, claCOMPUTADORES& c)
{
    const QString pasta = fIncluiBarraCaminho(c.Caminho);
    const ArquivosMaquina arquivos = arquivosDe(r.e, c);
    const bool conectado = caminhoTentavel(pasta) && fExisteArquivo(r.e, pasta + arquivos.banco);
    // Zero makes sLigarLuz write to the current row, the one the loop has reached; sLigarLuz
    // leaves linha at 0 for the second light too.
    int linha = 0;
    sLigarLuz(r.grade, QStringLiteral("ConectadoPIC"), conectado ? 1 : 0, linha);
    c.Conectado = conectado;
    const bool aberto = conectado && !fLocalizarArquivo(pasta + arquivos.trava).isEmpty();  // "PDV.LDB" too
    sLigarLuz(r.grade, QStringLiteral("AbertoPIC"), aberto ? 1 : 0, linha);
    // The computer's name is read back from the grid row, not from the item.
    if (!conectado)
        logTela(r.e, QStringLiteral("Computador ") +
                         r.grade.celula(r.grade.linhaAtual(), QStringLiteral("Computador")).toString() +
                         QStringLiteral(" não está conectado."));
}

}  // namespace

void sVerificarExistencia(Registro& r)
{
    logTela(r.e, QStringLiteral("Verificando conexão com os computadores"));
    r.grade.moverParaPrimeira();
    for (claCOMPUTADORES& c : r.e.colecCOMPUTADORES) {
        verificar(r, c);
        // Advancing after every computer keeps the next computer's lights on the next row.
        r.grade.moverParaProxima();
    }
    logTela(r.e, QStringLiteral("Fim da verificação de conexão."));
}

}  // namespace zev
