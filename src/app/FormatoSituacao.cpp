/*
 * Builds the two renderings of a SituacaoLoja that the status command prints: a text report and a
 * JSON document. The text report has a heading line with the overall verdict, the cycle line, the
 * server line, a column-aligned PDV table, the pending line and one line per alert. Both
 * renderings take the per-PDV state from fLinhasMonitor, so they agree with the Monitor page's
 * rows. Times pass through iso for JSON and tela for the screen; an invalid time becomes null in
 * JSON and "-" in the text.
 */
#include "app/FormatoSituacao.h"

#include "app/LinhasMonitor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace zev {

namespace {

// An invalid time gives an empty string here; fields that must be null in JSON go through
// isoOuNulo instead.
QString iso(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

QString tela(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QStringLiteral("-");
}

// JSON null rather than an empty string, so a monitoring system can tell a missing time from a
// real one.
QJsonValue isoOuNulo(const QDateTime& d)
{
    return d.isValid() ? QJsonValue(iso(d)) : QJsonValue();
}

// intervaloMs is always written; the cycle fields appear only once a cycle has been recorded, so
// before the first cycle the object is just {"intervaloMs": n}.
QJsonObject jsonCiclo(const SituacaoLoja& s)
{
    QJsonObject o{{QStringLiteral("intervaloMs"), s.intervaloMs}};
    if (s.ciclo) {
        o.insert(QStringLiteral("inicio"), isoOuNulo(s.ciclo->inicio));
        o.insert(QStringLiteral("fim"), isoOuNulo(s.ciclo->fim));
        o.insert(QStringLiteral("resultado"), s.ciclo->resultado);
        o.insert(QStringLiteral("emCiclo"), s.ciclo->emCiclo());
    }
    return o;
}

// The state is passed in from the PDV's monitor row rather than worked out again, so the JSON
// "situacao" matches the table.
QJsonObject jsonPdv(const SituacaoPdv& p, const QDateTime& agora, EstadoPdv estado)
{
    QJsonArray arquivos;
    for (const ArquivoDoPdv& a : fArquivosDoPdv(p))
        arquivos.append(QJsonObject{{QStringLiteral("nome"), a.nome},
                                    {QStringLiteral("situacao"), a.situacao},
                                    {QStringLiteral("data"), isoOuNulo(a.data)}});
    // With no batch awaiting a response, both the name and the age are null. The age is
    // secsTo(agora): a batch created at 10:00:00, with agora at 10:02:30, gives 150.
    const LoteDoPdv* antigo = p.loteMaisAntigoSemResposta();
    return QJsonObject{
        {QStringLiteral("nome"), p.nome},
        {QStringLiteral("numero"), qint64(p.numero)},
        {QStringLiteral("situacao"), textoEstadoPdv(estado)},
        {QStringLiteral("pasta"), p.pasta},
        {QStringLiteral("conectado"), p.conectado},
        {QStringLiteral("cargaTotalPedida"), p.cargaPedida},
        {QStringLiteral("lotesNaoEnviados"), p.quantos(SituacaoLote::NaoEnviado)},
        {QStringLiteral("lotesAguardandoResposta"), p.quantos(SituacaoLote::AguardandoResposta)},
        {QStringLiteral("lotesRespondidos"), p.quantos(SituacaoLote::Respondido)},
        {QStringLiteral("lotesComErro"), p.quantos(SituacaoLote::ErroLeitura)},
        {QStringLiteral("loteMaisAntigoSemResposta"), antigo ? QJsonValue(antigo->nome) : QJsonValue()},
        {QStringLiteral("idadeLoteMaisAntigoSegundos"),
         antigo ? QJsonValue(antigo->criado.secsTo(agora)) : QJsonValue()},
        {QStringLiteral("movimentosAguardando"), int(p.movimentos.size())},
        {QStringLiteral("importadosHoje"), p.importadosHoje},
        {QStringLiteral("rejeitados"), int(p.rejeitados.size())},
        {QStringLiteral("arquivos"), arquivos},
    };
}

// The PDVs' table with every column as wide as its widest cell.
QString tabelaPdvs(const SituacaoLoja& s)
{
    // The header row goes first, so the column widths also fit the titles.
    std::vector<QStringList> linhas{fColunasMonitor()};
    for (const LinhaMonitor& l : fLinhasMonitor(s)) linhas.push_back(l.colunas);
    std::vector<qsizetype> larguras(size_t(linhas[0].size()), 0);
    for (const QStringList& l : linhas)
        for (qsizetype i = 0; i < l.size(); ++i) larguras[size_t(i)] = std::max(larguras[size_t(i)], l[i].size());
    QString t;
    for (const QStringList& l : linhas) {
        QStringList celulas;
        // Each cell is padded to its column's width and cells are joined by two spaces; trimmed()
        // drops the last column's padding. With widths 4 and 3, the row "A","BC" becomes "A" plus
        // five spaces plus "BC".
        for (qsizetype i = 0; i < l.size(); ++i) celulas << l[i].leftJustified(larguras[size_t(i)]);
        t += celulas.join(QStringLiteral("  ")).trimmed() + u'\n';
    }
    return t;
}

}  // namespace

QString fLinhaCiclo(const SituacaoLoja& s)
{
    // With a cycle: "início X, fim Y", plus ", resultado" only when there is a result text. An
    // invalid start or end shows "-". Without a cycle: "nenhum".
    const QString ciclo = s.ciclo ? QStringLiteral("início ") + tela(s.ciclo->inicio) + QStringLiteral(", fim ") +
                                        tela(s.ciclo->fim) +
                                        (s.ciclo->resultado.isEmpty() ? QString() : QStringLiteral(", ") + s.ciclo->resultado)
                                  : QStringLiteral("nenhum");
    // The interval is shown in whole seconds, with the remainder dropped: 90500 ms gives
    // "(intervalo 90 s)".
    return QStringLiteral("Último ciclo: ") + ciclo + QStringLiteral(" (intervalo %1 s)").arg(s.intervaloMs / 1000);
}

QString fLinhaPendentes(const SituacaoLoja& s)
{
    QString t = QStringLiteral("Pendentes no Velto:");
    if (!s.pendentes.erro.isEmpty()) t += QStringLiteral(" ") + s.pendentes.erro;
    bool algum = false;
    for (const PendentesTabela& p : s.pendentes.tabelas) {
        // Tables with no pending rows are left out of the text. With tables A at 0 and B at 3, the
        // line reads "Pendentes no Velto: B 3".
        if (p.linhas == 0) continue;
        t += QStringLiteral(" %1 %2").arg(p.tabela).arg(p.linhas);
        algum = true;
    }
    // "nenhum" appears only when no table has rows and there is no error. An error with no rows
    // leaves just the error text.
    if (!algum && s.pendentes.erro.isEmpty()) t += QStringLiteral(" nenhum");
    return t;
}

QString fTextoSituacao(const SituacaoLoja& s)
{
    QString t;
    t += QStringLiteral("ZEV - situação em ") + tela(s.agora) + QStringLiteral(": ") +
         (s.emOrdem() ? QStringLiteral("EM ORDEM") : QStringLiteral("ATENÇÃO")) + u'\n';
    t += fLinhaCiclo(s) + u'\n';
    // The batch count is shown only when the server folder can be read.
    t += QStringLiteral("Servidor: ") + s.troca.pastaServidor +
         (s.troca.servidorAcessivel ? QStringLiteral(" - %1 lote(s)").arg(s.troca.lotesNoServidor.size())
                                    : QStringLiteral(" - não pode ser lida")) +
         u'\n';
    t += tabelaPdvs(s);
    t += fLinhaPendentes(s) + u'\n';
    for (const QString& a : s.alertas) t += QStringLiteral("Alerta: ") + a + u'\n';
    return t;
}

QByteArray fJsonSituacao(const SituacaoLoja& s)
{
    QJsonObject pendentes;
    // Unlike the text line, the JSON object lists every table, including those with zero rows.
    for (const PendentesTabela& p : s.pendentes.tabelas) pendentes.insert(p.tabela, p.linhas);
    QJsonArray pdvs;
    const std::vector<LinhaMonitor> linhas = fLinhasMonitor(s);
    // The monitor rows are indexed in step with s.troca.pdvs, which relies on fLinhasMonitor
    // giving one row per PDV in the same order.
    for (size_t i = 0; i < s.troca.pdvs.size(); ++i) pdvs.append(jsonPdv(s.troca.pdvs[i], s.agora, linhas[i].estado));
    const QJsonObject o{
        {QStringLiteral("agora"), iso(s.agora)},
        {QStringLiteral("emOrdem"), s.emOrdem()},
        {QStringLiteral("alertas"), QJsonArray::fromStringList(s.alertas)},
        {QStringLiteral("ultimoCiclo"), jsonCiclo(s)},
        {QStringLiteral("servidor"),
         QJsonObject{{QStringLiteral("pasta"), s.troca.pastaServidor},
                     {QStringLiteral("acessivel"), s.troca.servidorAcessivel},
                     {QStringLiteral("lotes"), QJsonArray::fromStringList(s.troca.lotesNoServidor)}}},
        {QStringLiteral("pendentesVelto"), pendentes},
        {QStringLiteral("erroPendentesVelto"), s.pendentes.erro.isEmpty() ? QJsonValue() : QJsonValue(s.pendentes.erro)},
        {QStringLiteral("pdvs"), pdvs},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

}  // namespace zev
