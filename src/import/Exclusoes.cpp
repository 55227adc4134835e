/*
 * Numbers and writes the rows of TABELA_EXCLUSOES: fGravaExclusao takes the next code in the
 * shop's unit range from fProximoCodigoUnidade and inserts the row in a single statement.
 */
#include "import/Exclusoes.h"

#include "base/Estado.h"
#include "db/Camada_BaseDados.h"
#include "import/ValoresMovimento.h"

namespace zev {

long fProximoCodigoUnidade(Camada_BaseDados& base, long unidade, const QString& tabela, const QString& campo)
{
    const QString unidadeTexto = QString::number(unidade);
    // Only codes below n999999 are looked at; unit 12 reads the maximum under 12999999.
    dao::Recordset rs = valor::consultar(base, QStringLiteral("SELECT MAX(") + tabela + QStringLiteral(".") + campo +
                                                   QStringLiteral(") AS ") + campo + QStringLiteral(" FROM ") +
                                                   tabela + QStringLiteral(" where ") + campo + QStringLiteral(" < ") +
                                                   unidadeTexto + QStringLiteral("999999"));
    const QVariant maximo = rs.Eof() ? QVariant() : rs.Value(campo);
    rs.Close();
    const long primeiro = (unidadeTexto + QStringLiteral("000001")).toLong();
    if (maximo.isNull()) return primeiro;
    const long m = static_cast<long>(valor::real(maximo));
    // A maximum of another unit's range (or of none) starts this unit's numbering.
    const bool daUnidade = QStringLiteral("%1").arg(m, 8, 10, QLatin1Char('0')).left(2).toLong() == unidade;
    return daUnidade ? m + 1 : primeiro;
}

bool fGravaExclusao(Estado& e, Camada_BaseDados& base, const QString& tabela, const QString& onde, int tipo)
{
    // A shop with no unit set numbers its rows in unit 1.
    const long unidade = e.vUnidadeNegocio > 0 ? e.vUnidadeNegocio : 1;
    // Only the date, without the time, goes into the three date columns.
    const QString hoje = base.Con_DataHora(e.relogio.agora().date(), false, true, true, false);
    base.COMANDO_Executar(
        QStringLiteral("INSERT INTO TABELA_EXCLUSOES (CODIGO, TABELA, TIPO, ONDE, OBSERVACAO, DATA_INCLUSAO, DATA_ZEV, "
                       "DATA_WEB ) VALUES (") +
            QString::number(fProximoCodigoUnidade(base, unidade, QStringLiteral("TABELA_EXCLUSOES"),
                                                  QStringLiteral("Codigo"))) +
            QStringLiteral(",") + base.Con_Texto(tabela) + QStringLiteral(",") + QString::number(tipo) +
            QStringLiteral(",") + base.Con_Texto(onde) + QStringLiteral(",'ZEV',") + hoje + QStringLiteral(",") + hoje +
            QStringLiteral(",") + hoje + QStringLiteral(")"),
        true, false, true, 270);
    // Returns true whenever the insert does not raise.
    return true;
}

}  // namespace zev
