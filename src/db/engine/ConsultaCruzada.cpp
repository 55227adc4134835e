/*
 * Completes a crosstab's SQL just before it runs. With an IN list, column names and SQL literals
 * come ready from the command. Otherwise the distinct-values query runs with the caller's
 * bindings, and each value becomes a bound parameter appended to ligacoes.cruzada. Each value then
 * yields one CASE column spliced in at the column marker of c.sql.
 */
#include "db/engine/ConsultaCruzada.h"

#include "db/engine/EspacoTrabalho.h"
#include "db/engine/ValoresJet.h"

namespace zev::dao {

namespace {

QString nomeDoValor(const QVariant& v)
{
    if (IsNull(v)) return QStringLiteral("<>");
    if (v.typeId() == QMetaType::Double) return jet::textoDeNumero(v.toDouble());
    return v.toString();
}

}  // namespace

void completarCruzada(jet::Comando& c, Ligacoes& ligacoes)
{
    QStringList nomes = c.valoresCruzada;
    QStringList valores = c.literaisCruzada;
    if (valores.isEmpty()) {
        Instrucao consulta(EspacoTrabalho::padrao().conexao(), c.consultaValoresCruzada);
        ligacoes.ligar(consulta);
        while (consulta.passo()) {
            const QVariant v = consulta.coluna(0);
            // The placeholder's index is read before the value is appended, so placeholder n
            // always binds ligacoes.cruzada[n].
            valores << jet::nomeValorCruzadoSql(int(ligacoes.cruzada.size()));
            nomes << nomeDoValor(v);
            ligacoes.cruzada << v;
        }
    }
    QString colunas;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        // A group without rows of this value has no cell (Null), also for a count.
        const QString filtro = QLatin1Char('(') + c.pivoCruzada + QLatin1String(") IS ") + valores[i];
        colunas += QLatin1String(", CASE WHEN MAX(") + filtro + QLatin1String(") THEN ") +
                   QString(c.celulaCruzada).replace(QChar(jet::marcaFiltroCruzada), filtro) + QLatin1String(" END AS ") +
                   entreAspas(nomes[i]);
        // Column types are extended only when the command already lists them, keeping one type per
        // column position.
        if (!c.tiposColunas.empty()) c.tiposColunas.push_back(c.tipoCelulaCruzada);
    }
    c.sql.replace(QChar(jet::marcaColunasCruzadas), colunas);
}

}  // namespace zev::dao
