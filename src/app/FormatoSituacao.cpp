#include "app/FormatoSituacao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zev {

namespace {

QString iso(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

QString tela(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QStringLiteral("-");
}

QJsonValue isoOuNulo(const QDateTime& d)
{
    return d.isValid() ? QJsonValue(iso(d)) : QJsonValue();
}

QString simNao(bool v)
{
    return v ? QStringLiteral("sim") : QStringLiteral("não");
}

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

QJsonObject jsonPdv(const SituacaoPdv& p, const QDateTime& agora)
{
    QJsonArray arquivos;
    for (const ArquivoDoPdv& a : fArquivosDoPdv(p))
        arquivos.append(QJsonObject{{QStringLiteral("nome"), a.nome},
                                    {QStringLiteral("situacao"), a.situacao},
                                    {QStringLiteral("data"), isoOuNulo(a.data)}});
    const LoteDoPdv* antigo = p.loteMaisAntigoSemResposta();
    return QJsonObject{
        {QStringLiteral("nome"), p.nome},
        {QStringLiteral("numero"), qint64(p.numero)},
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
        {QStringLiteral("rejeitados"), int(p.rejeitados.size())},
        {QStringLiteral("arquivos"), arquivos},
    };
}

QString linhaPdv(const SituacaoPdv& p)
{
    const LoteDoPdv* antigo = p.loteMaisAntigoSemResposta();
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(p.nome.left(12), -12)
        .arg(simNao(p.conectado), -9)
        .arg(p.quantos(SituacaoLote::NaoEnviado), 12)
        .arg(p.quantos(SituacaoLote::AguardandoResposta), 10)
        .arg(p.quantos(SituacaoLote::Respondido), 11)
        .arg(p.quantos(SituacaoLote::ErroLeitura), 5)
        .arg(antigo ? tela(antigo->criado) : QStringLiteral("-"), -20)
        .arg(int(p.movimentos.size()), 10)
        .arg(int(p.rejeitados.size()), 10)
        .arg(simNao(p.cargaPedida));
}

}  // namespace

QString fTextoSituacao(const SituacaoLoja& s)
{
    QString t;
    t += QStringLiteral("ZEV - situação em ") + tela(s.agora) + QStringLiteral(": ") +
         (s.emOrdem() ? QStringLiteral("EM ORDEM") : QStringLiteral("ATENÇÃO")) + u'\n';
    t += QStringLiteral("Último ciclo: ");
    t += s.ciclo ? QStringLiteral("início ") + tela(s.ciclo->inicio) + QStringLiteral(", fim ") + tela(s.ciclo->fim) +
                       (s.ciclo->resultado.isEmpty() ? QString() : QStringLiteral(", ") + s.ciclo->resultado)
                 : QStringLiteral("nenhum");
    t += QStringLiteral(" (intervalo %1 s)\n").arg(s.intervaloMs / 1000);
    t += QStringLiteral("Servidor: ") + s.troca.pastaServidor +
         (s.troca.servidorAcessivel ? QStringLiteral(" - %1 lote(s)").arg(s.troca.lotesNoServidor.size())
                                    : QStringLiteral(" - não pode ser lida")) +
         u'\n';
    t += QStringLiteral("PDV          Conectado Não enviados Aguardando Respondidos  Erro Sem resposta desde   "
                        "Movimentos Rejeitados Carga total\n");
    for (const SituacaoPdv& p : s.troca.pdvs) t += linhaPdv(p) + u'\n';
    t += QStringLiteral("Pendentes no Velto:");
    if (!s.pendentes.erro.isEmpty()) t += QStringLiteral(" ") + s.pendentes.erro;
    int comPendentes = 0;
    for (const PendentesTabela& p : s.pendentes.tabelas) {
        if (p.linhas == 0) continue;
        t += QStringLiteral(" %1 %2").arg(p.tabela).arg(p.linhas);
        ++comPendentes;
    }
    if (comPendentes == 0 && s.pendentes.erro.isEmpty()) t += QStringLiteral(" nenhum");
    t += u'\n';
    for (const QString& a : s.alertas) t += QStringLiteral("Alerta: ") + a + u'\n';
    return t;
}

QByteArray fJsonSituacao(const SituacaoLoja& s)
{
    QJsonObject pendentes;
    for (const PendentesTabela& p : s.pendentes.tabelas) pendentes.insert(p.tabela, p.linhas);
    QJsonArray pdvs;
    for (const SituacaoPdv& p : s.troca.pdvs) pdvs.append(jsonPdv(p, s.agora));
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
