/*
 * Process-wide watch state shared by every connection. The progress handler reads a deadline and a
 * stop request, which PassoVigiado, ParadaVigiada and definirLimiteInstrucao set. The outermost
 * PassoVigiado starts the clock and clears the reason. The handler records why it interrupted, and
 * relatarInterrupcao turns that reason into an exception once the step has failed. ParadaVigiada
 * and GatilhoVigiado each restore the value they replaced, so they must end in the reverse order
 * of their creation.
 */
#include "db/engine/VigiaInstrucoes.h"

#include <sqlite3.h>

#include <utility>

#include "base/FimProcesso.h"
#include "db/engine/Dao.h"

namespace zev::dao {

namespace {

using RelogioMonotono = std::chrono::steady_clock;

// SQLite's virtual-machine instructions between two looks: a few microseconds of work.
constexpr int kInstrucoesEntreOlhadas = 10000;

enum class Motivo { Nenhum, Parada, Prazo };

const FimProcesso* g_parada = nullptr;
GatilhoInstrucoes* g_gatilho = nullptr;
std::chrono::milliseconds g_limite = limitePadraoInstrucao;
int g_passos = 0;  // steps under way, nested ones included
RelogioMonotono::time_point g_prazo;
Motivo g_motivo = Motivo::Nenhum;

int aoProgresso(void*)
{
    if (g_passos == 0)
        return 0;
    if (g_parada && g_parada->paradaPedida())
        g_motivo = Motivo::Parada;
    else if (RelogioMonotono::now() > g_prazo)
        g_motivo = Motivo::Prazo;
    // Once set, the reason stays until the next outermost step begins, so the handler keeps
    // interrupting nested steps too.
    return g_motivo == Motivo::Nenhum ? 0 : 1;
}

}  // namespace

void vigiarConexao(sqlite3* db)
{
    sqlite3_progress_handler(db, kInstrucoesEntreOlhadas, aoProgresso, nullptr);
}

ParadaVigiada::ParadaVigiada(const FimProcesso& fim) : anterior_(std::exchange(g_parada, &fim)) {}

ParadaVigiada::~ParadaVigiada()
{
    g_parada = anterior_;
}

GatilhoVigiado::GatilhoVigiado(GatilhoInstrucoes& gatilho) : anterior_(std::exchange(g_gatilho, &gatilho)) {}

GatilhoVigiado::~GatilhoVigiado()
{
    g_gatilho = anterior_;
}

int falhaAoIniciar(const QString& sql)
{
    return g_gatilho ? g_gatilho->aoIniciar(sql) : SQLITE_OK;
}

std::chrono::milliseconds definirLimiteInstrucao(std::chrono::milliseconds limite)
{
    return std::exchange(g_limite, limite);
}

PassoVigiado::PassoVigiado()
{
    // Only the outermost step sets the deadline, so a limit changed by definirLimiteInstrucao
    // takes effect from the next outermost step.
    if (g_passos++ == 0) {
        g_prazo = RelogioMonotono::now() + g_limite;
        g_motivo = Motivo::Nenhum;
    }
}

PassoVigiado::~PassoVigiado()
{
    --g_passos;
}

void PassoVigiado::relatarInterrupcao(const QString& sql) const
{
    switch (g_motivo) {
        case Motivo::Nenhum:
            return;
        case Motivo::Parada:
            // A stop with no FimProcesso in force reports status 0.
            throw ProcessoEncerrado(g_parada ? g_parada->statusParada() : 0);
        case Motivo::Prazo:
            throw ErroJet(erroInstrucaoCancelada,
                          QStringLiteral("Operação cancelada: a instrução passou do tempo limite de %1 segundo(s) e "
                                         "foi interrompida (")
                                  .arg(double(g_limite.count()) / 1000.0) +
                              sql + QLatin1Char(')'));
    }
}

}  // namespace zev::dao
