/*
 * Loads and saves the service settings through the store. These are the cycle interval, stored in
 * milliseconds but edited in minutes, and the SIM/NAO flags for starting with the system and for
 * not writing logs. Saving writes the three keys, applies the interval and updates the
 * start-at-log-on entry; cmdGravar then reloads, so the page shows the stored values as whole
 * minutes. The edit handlers only record the new value and set bRegistroAlterado. The log flag is
 * the exception: it takes effect at once.
 */
#include "app/ConfiguracaoServico.h"

#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"

#include <cmath>
#include <limits>

namespace zev {

namespace {

const QString kIntervalo = QStringLiteral("Intervalo");
const QString kInicializaWin = QStringLiteral("InicializaWin");
const QString kNaoGravarLog = QStringLiteral("NaoGravarLog");
const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NAO");
constexpr double kMsPorMinuto = 60000;

// A number converted to a 32-bit integer the classic way: a half goes to the even neighbour.
int paraInteiro32(double valor)
{
    // In the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // A result outside the 32-bit range throws error 6.
    const double arredondado = std::nearbyint(valor);
    if (arredondado < std::numeric_limits<qint32>::min() || arredondado > std::numeric_limits<qint32>::max())
        throw ErroNumerado(6, QStringLiteral("Estouro"));
    return static_cast<int>(arredondado);
}

double paraNumero(const QString& texto)
{
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw ErroNumerado(13, QStringLiteral("Tipos incompatíveis"));
    return valor;
}

}  // namespace

void ConfiguracaoServico::sCarregaConf()
{
    try {
        carregarIntervalo();
        // Anything but exactly "SIM", the default "0" included, reads as unchecked.
        pagina.inicializarComSistema = armazem_.ler(kInicializaWin, QStringLiteral("0"), 4) == kSim;
        pagina.naoGravarLog = armazem_.ler(kNaoGravarLog, QStringLiteral("0"), 4) == kSim;
        e_.bNaoGravarLog = pagina.naoGravarLog;
        // Cleared only after a full load; an error keeps the flag and whatever fields were loaded
        // before it.
        bRegistroAlterado = false;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erro), QStringLiteral("Principal.sCarregaConf"));
        sub_Grava_Log_Operacao(e_, QStringLiteral("[sCarregaConf - Ocorreu o erro: ") + QString::number(erro.Number) +
                                       "]");
    }
}

// Stored values below 2 ms (0 minutes saved, or nothing) mean one minute; others are whole minutes.
void ConfiguracaoServico::carregarIntervalo()
{
    const int n = lerIntervaloGravado();
    if (n < 2) {
        e_.vIntervaloCiclo = kMsPorMinuto;
        pagina.minutos = QStringLiteral("1");
        return;
    }
    // Example: 90000 ms is 1.5 minutes, which rounds to 2; 150000 ms is 2.5 minutes, which also
    // rounds to 2.
    const int minutos = paraInteiro32(n / kMsPorMinuto);
    pagina.minutos = QString::number(minutos);
    e_.vIntervaloCiclo = minutos * kMsPorMinuto;
}

int ConfiguracaoServico::lerIntervaloGravado()
{
    const QString valor = armazem_.ler(kIntervalo, QStringLiteral("1"), 99);
    // An empty value counts as 1, which becomes one minute. Text that is not a number throws 13
    // and aborts the rest of the load.
    return valor.isEmpty() ? 1 : paraInteiro32(paraNumero(valor));
}

void ConfiguracaoServico::sGravaConfig()
{
    try {
        // The minutes are converted first, so a bad minute field throws before any key is written.
        const int ms = minutosDaPagina();
        armazem_.gravar(kIntervalo, QString::number(ms));
        armazem_.gravar(kInicializaWin, pagina.inicializarComSistema ? kSim : kNao);
        armazem_.gravar(kNaoGravarLog, pagina.naoGravarLog ? kSim : kNao);
        // Set only after all three writes succeed; a failed write keeps the old interval and
        // leaves the entry untouched.
        e_.vIntervaloCiclo = ms;
        aplicarEntradaInicio(pagina.inicializarComSistema);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erroCapturado()), QStringLiteral("Principal.sGravaConfig"));
    }
}

int ConfiguracaoServico::minutosDaPagina() const
{
    // Example: "1.5" minutes saves 90000 ms, which loads back as 2 minutes.
    return paraInteiro32(paraNumero(pagina.minutos) * kMsPorMinuto);
}

// An existing entry is left as it is, whatever it points to. A failure leaves it unchanged and shows no box
// (the settings themselves were saved); it is written to the error log.
void ConfiguracaoServico::aplicarEntradaInicio(bool marcado)
{
    try {
        // The entry counts as present when its target is not empty.
        const bool existe = !armazem_.lerEntradaInicio().isEmpty();
        if (marcado && !existe)
            armazem_.gravarEntradaInicio();
        else if (!marcado && existe)
            armazem_.excluirEntradaInicio();
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        sub_Grava_Log(e_, QStringLiteral("Err"),
                      QStringLiteral("Principal.sGravaConfig | A entrada de início automático não foi ") +
                          (marcado ? QStringLiteral("gravada: ") : QStringLiteral("excluída: ")) +
                          textoOcorreuErro(erroCapturado()));
    }
}

void ConfiguracaoServico::cmdGravar()
{
    sGravaConfig();
    // The reload puts the stored, rounded values back on the page and clears bRegistroAlterado.
    sCarregaConf();
}

void ConfiguracaoServico::aoMudarMinutos(const QString& texto)
{
    pagina.minutos = texto;
    bRegistroAlterado = true;
}

void ConfiguracaoServico::aoClicarInicializar(bool marcado)
{
    pagina.inicializarComSistema = marcado;
    bRegistroAlterado = true;
}

void ConfiguracaoServico::aoClicarNaoGravarLog(bool marcado)
{
    pagina.naoGravarLog = marcado;
    e_.bNaoGravarLog = marcado;
    bRegistroAlterado = true;
}

bool ConfiguracaoServico::teclaAceitaMinutos(int codigo)
{
    // Accepts digits and codes 8 and 46 (backspace and '.' in ASCII); the dot matches the decimal
    // point paraNumero accepts.
    return (codigo >= '0' && codigo <= '9') || codigo == 8 || codigo == 46;
}

}  // namespace zev
