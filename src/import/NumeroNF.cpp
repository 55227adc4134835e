/*
 * Draws the next value of a TABELA_NF counter: abrirContadores makes sure the counters' row
 * exists, fBuscaNumeroNF adds one and has fAjustaLinkUnidade lift a LINK into the shop's range,
 * then writes the value back before returning it.
 */
#include "import/NumeroNF.h"

#include "db/Camada_BaseDados.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

constexpr long kFaixaUnidade = 10'000'000;

// The counters' single row; an empty table is given one at zero.
dao::Recordset abrirContadores(Camada_BaseDados& v)
{
    dao::Recordset rs = valor::consultar(v, QStringLiteral("TABELA_NF"));
    if (!rs.Eof()) return rs;
    rs.Close();
    // Zero in every counter, so the first value drawn from a new table is 1.
    for (const char* coluna : {"NUMERO", "ORCAMENTO", "LINK"})
        v.EDITAR_CampoValor(QLatin1String(coluna), 0, TipoValor::Numero);
    valor::inserir(v, QStringLiteral("TABELA_NF"));
    return valor::consultar(v, QStringLiteral("TABELA_NF"));
}

}  // namespace

long fBuscaNumeroNF(Camada_BaseDados& v, long unidade, const QString& campo)
{
    dao::Recordset rs = abrirContadores(v);
    long proximo = static_cast<long>(valor::real(rs.Value(campo))) + 1;
    rs.Close();
    // The field name is matched without regard to case, so "link" is adjusted too.
    if (campo.toUpper() == QLatin1String("LINK")) fAjustaLinkUnidade(v, unidade, proximo);
    v.EDITAR_CampoValor(campo, static_cast<qlonglong>(proximo), TipoValor::Numero);
    v.Erro_Limpar();
    // The error is cleared first so that only this UPDATE's failure counts; with no where clause
    // it writes the single counters' row.
    v.EDITAR_Executar_UPDATE(QStringLiteral("TABELA_NF"), QString(), true, true, 3);
    if (v.ErroNumero != 0 || v.RegistrosAfetados == 0)
        throw dao::ErroJet(3197, QStringLiteral("Ocorreu um erro ao buscar o novo número do campo ") + campo +
                                     QStringLiteral(" na Tabela_NF!"));
    return proximo;
}

void fAjustaLinkUnidade(Camada_BaseDados& v, long unidade, long& link)
{
    const long baixo = (unidade - 1) * kFaixaUnidade;
    const long alto = unidade * kFaixaUnidade - 1;
    long melhor = baixo;
    // MAX over the LINK index: one step of the index, however many invoices there are.
    dao::Recordset rs = valor::consultar(
        v, QStringLiteral("SELECT MAX(LINK) AS LINK FROM TABELA_NOTA1 WHERE LINK < ") + QString::number(alto));
    if (!rs.Eof()) {
        const QVariant maior = rs.Value(QStringLiteral("LINK"));
        // Below alto, the largest LINK is either in this unit's range or, when the unit has none,
        // a lower unit's; a lower unit's LINK is dropped and the range start is kept.
        if (!dao::IsNull(maior) && maior.toLongLong() >= baixo && maior.toLongLong() <= alto)
            melhor = static_cast<long>(maior.toLongLong());
    }
    rs.Close();
    // Unit 2, counter 5, highest LINK in range 10,000,042: link becomes 10,000,043; with no
    // invoice in the range it becomes 10,000,001.
    if (melhor >= link) link = melhor + 1;
}

}  // namespace zev
