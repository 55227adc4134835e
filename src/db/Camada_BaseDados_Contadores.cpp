// Document codes: a row goes in with a provisional negative code, then the code becomes the business unit
// followed by the sequence number the engine gave the row. Same steps for the seven counted tables.
#include <QRandomGenerator>

#include "base/Esperas.h"
#include "db/Camada_BaseDados.h"

namespace zev {

namespace {

constexpr int kTentativas = 10;

}  // namespace

QString Camada_BaseDados::Editar_Buscar_Codigo(contadores::Documento d) {
    const QTime agora = e_.relogio.agora().time();
    const int aleatorio = static_cast<int>(QRandomGenerator::global()->bounded(1, 988));
    this->*contadores::contador(d).ultimoCodigo =
        contadores::codigoProvisorio(aleatorio, agora.minute(), agora.second(), MinhaMaquina);
    return this->*contadores::contador(d).ultimoCodigo;
}

void Camada_BaseDados::Editar_Trocar_Codigo(contadores::Documento d) {
    const contadores::Contador& c = contadores::contador(d);
    QString& ultimo = this->*c.ultimoCodigo;
    // The code goes into SQL: only a number may stand there.
    bool numerico = false;
    const QString provisorio = QString::number(ultimo.trimmed().toLongLong(&numerico));
    if (!numerico)
        throw dao::ErroJet(3075, "Código provisório inválido em " + QLatin1String(c.tabela) + ": '" + ultimo + "'");
    const QString condicao = QLatin1String(c.colunaCodigo) + " = " + provisorio;
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        std::optional<dao::Recordset> rs = CONSULTA_Carregar(
            "SELECT " + QLatin1String(c.colunaSequencia) + " FROM " + QLatin1String(c.tabela) + " WHERE " + condicao,
            false, false, 270);
        if (!rs) throw dao::ErroJet(static_cast<int>(ErroNumero), ErroDescricao);
        const long long sequencia = rs->Eof() ? 0 : rs->Value(QLatin1String(c.colunaSequencia)).toLongLong();
        rs->Close();
        if (sequencia > 0) {
            const QString final = contadores::codigoFinal(MinhaUN, sequencia);
            EDITAR_CampoValor(QLatin1String(c.colunaCodigo), final, TipoValor::Numero);
            EDITAR_CampoValor(QLatin1String(c.colunaData), e_.relogio.agora().date().startOfDay(), TipoValor::Data);
            EDITAR_Executar_UPDATE(QLatin1String(c.tabela), condicao, false, false, 3);
            ultimo = final;
            return;
        }
        pAguardarSegundos(e_, 0.5);
    }
}

}  // namespace zev
