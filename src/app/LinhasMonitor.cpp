/*
 * Builds the Monitor table from the shop status: one row per PDV in the status, each with a state
 * and twelve text columns in the same order as fColunasMonitor. estadoDe works out the state once.
 * The row keeps that state for its colour, and textoEstadoPdv turns it into the row's second
 * column.
 */
#include "app/LinhasMonitor.h"

namespace zev {

namespace {

QString simNao(bool v)
{
    return v ? QStringLiteral("sim") : QStringLiteral("não");
}

// The checks run in priority order and the first one that matches wins. For example, a connected
// PDV with one ErroLeitura batch and a batch older than the limit is ComErro, not Atrasado. A
// pending batch or movement that is newer than the limit gives Aguardando, and nothing pending
// gives EmDia.
EstadoPdv estadoDe(const SituacaoPdv& p, const QDateTime& limite)
{
    if (!p.conectado) return EstadoPdv::Desconectado;
    if (p.quantos(SituacaoLote::ErroLeitura) > 0) return EstadoPdv::ComErro;
    const LoteDoPdv* lote = p.loteMaisAntigoSemResposta();
    const ArquivoGuardado* movimento = p.movimentoMaisAntigo();
    // Either condition is enough to make the PDV late: the oldest unanswered batch was created
    // before the limit, or the oldest movement file was last changed before it. A null pointer
    // means there is nothing of that kind.
    if ((lote && lote->criado < limite) || (movimento && movimento->alterado < limite)) return EstadoPdv::Atrasado;
    if (lote || movimento) return EstadoPdv::Aguardando;
    return EstadoPdv::EmDia;
}

}  // namespace

QStringList fColunasMonitor()
{
    return {QStringLiteral("PDV"),         QStringLiteral("Situação"),   QStringLiteral("Conectado"),
            QStringLiteral("Não enviados"), QStringLiteral("Aguardando"), QStringLiteral("Respondidos"),
            QStringLiteral("Erro"),         QStringLiteral("Sem resposta desde"), QStringLiteral("Movimentos"),
            QStringLiteral("Importados hoje"), QStringLiteral("Rejeitados"), QStringLiteral("Carga total")};
}

std::vector<LinhaMonitor> fLinhasMonitor(const SituacaoLoja& s)
{
    std::vector<LinhaMonitor> linhas;
    for (const SituacaoPdv& p : s.troca.pdvs) {
        // This is the same oldest unanswered batch that estadoDe looks at; here it fills the "Sem
        // resposta desde" column.
        const LoteDoPdv* antigo = p.loteMaisAntigoSemResposta();
        LinhaMonitor l;
        l.estado = estadoDe(p, s.limiteEspera());
        l.colunas = {p.nome,
                     textoEstadoPdv(l.estado),
                     simNao(p.conectado),
                     QString::number(p.quantos(SituacaoLote::NaoEnviado)),
                     QString::number(p.quantos(SituacaoLote::AguardandoResposta)),
                     QString::number(p.quantos(SituacaoLote::Respondido)),
                     QString::number(p.quantos(SituacaoLote::ErroLeitura)),
                     antigo ? antigo->criado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QStringLiteral("-"),
                     QString::number(p.movimentos.size()),
                     QString::number(p.importadosHoje),
                     QString::number(p.rejeitados.size()),
                     simNao(p.cargaPedida)};
        linhas.push_back(l);
    }
    return linhas;
}

QString textoEstadoPdv(EstadoPdv estado)
{
    switch (estado) {
    case EstadoPdv::EmDia:
        return QStringLiteral("em dia");
    case EstadoPdv::Aguardando:
        return QStringLiteral("aguardando");
    case EstadoPdv::Atrasado:
        return QStringLiteral("atrasado");
    case EstadoPdv::ComErro:
        return QStringLiteral("erro de leitura");
    case EstadoPdv::Desconectado:
        return QStringLiteral("desconectado");
    }
    // The switch covers all five states, so this empty text is reached only by a value outside the
    // enumeration.
    return QString();
}

}  // namespace zev
