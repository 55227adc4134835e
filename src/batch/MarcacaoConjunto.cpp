/*
 * Builds one UPDATE that clears DATA_ZEV for the pending Velto rows whose key is returned by a
 * subquery. The subquery joins the batch table (L, reached by IN with its path) to the same Velto
 * table (A) on every key column and requires every shared column to match. mesmoValor gives the
 * per-column test by field type, and valorChave turns a key into one expression usable with IN.
 * temLinhas skips an empty batch table before any statement is built.
 */
#include "batch/MarcacaoConjunto.h"

#include "batch/BaseServidor.h"
#include "batch/ChavesMarcacao.h"
#include "db/Camada_BaseDados.h"

#include <QSet>

namespace zev {

namespace {

const QString kMarca = QStringLiteral("DATA_ZEV");

// Brackets keep a column name with spaces or a reserved word usable.
QString coluna(const QString& apelido, const QString& nome) { return apelido + ".[" + nome + "]"; }

// One compared column of the Velto row (A) and the batch row (L) holding the same value.
QString mesmoValor(const dao::Field& campo)
{
    const QString a = coluna(QStringLiteral("A"), campo.Name);
    const QString l = coluna(QStringLiteral("L"), campo.Name);
    switch (campo.Type) {
        case dao::dbText:
        case dao::dbMemo:  // STRCOMP's mode 0 tells letter case apart, as the row comparison does
            return "(STRCOMP(" + a + ", " + l + ", 0) = 0 OR ((" + a + " IS NULL OR " + a + " = '') AND (" + l +
                   " IS NULL OR " + l + " = '')))";
        case dao::dbBinary:
        case dao::dbLongBinary:
        case dao::dbGUID:
            // Binary and GUID columns match only on equal values or when both are Null; no other
            // value stands in for Null.
            return "(" + a + " = " + l + " OR (" + a + " IS NULL AND " + l + " IS NULL))";
        default:
            // Numbers and dates treat Null as 0: A = 0 with L Null gives NZ 0 on both sides, so
            // the column counts as equal.
            return "(" + a + " = " + l + " OR (NZ(" + a + ", 0) = 0 AND NZ(" + l + ", 0) = 0))";
    }
}

// The key as one value: the column itself (its index finds the rows), or several joined by a separator.
QString valorChave(const std::vector<ColunaChave>& chave, const QString& apelido)
{
    QStringList partes;
    for (const ColunaChave& c : chave) {
        const QString nome = QString::fromLatin1(c.nome);
        partes << (apelido.isEmpty() ? "[" + nome + "]" : coluna(apelido, nome));
    }
    // A key of several columns becomes one text, such as A.[FUNCIONARIO] & CHR(31) & A.[CATEGORIA]
    // & CHR(31) & A.[TIPO]. The separator keeps keys 1,23 and 12,3 apart. With an empty alias the
    // bare names serve the outer UPDATE.
    return partes.join(QStringLiteral(" & CHR(31) & "));
}

// Upper-cased so a column matches the Velto table's whatever letter case the batch gave it.
QSet<QString> nomesMaiusculos(const std::vector<dao::Field>& campos)
{
    QSet<QString> nomes;
    for (const dao::Field& f : campos)
        nomes.insert(f.Name.toUpper());
    return nomes;
}

bool temLinhas(dao::Database& lote, const QString& nomeNoLote)
{
    dao::Recordset rs = lote.OpenRecordset("SELECT TOP 1 1 FROM [" + nomeNoLote + "]", dao::dbOpenSnapshot);
    const bool tem = !rs.Eof();
    rs.Close();
    return tem;
}

}  // namespace

bool marcavelPorConjunto(const Camada_BaseDados& base, const QString& tabela)
{
    // A table listed with a Connect string is a link; only a table with none, in an instance whose
    // TipoBancoDados is 0, is marked this way.
    return base.TipoBancoDados == 0 && base.BancoDados.TableDefs(tabela).Connect.isEmpty();
}

void marcarPorConjunto(Camada_BaseDados& base, dao::Database& lote, const QString& nomeNoLote, const QString& tabela,
                       const QString& caminhoLote)
{
    // An empty batch table sends nothing, so no statement is run.
    if (!temLinhas(lote, nomeNoLote))
        return;
    const std::vector<ColunaChave>& chave = colunasChave(tabela);
    const QSet<QString> doLote = nomesMaiusculos(lote.Campos(nomeNoLote));
    QStringList condicoes;
    for (const ColunaChave& c : chave) {
        const QString nome = QString::fromLatin1(c.nome);
        condicoes << coluna(QStringLiteral("A"), nome) + " = " + coluna(QStringLiteral("L"), nome);
    }
    QStringList iguais;
    // Columns come from the Velto table: a column only the batch has is ignored, and one the batch
    // lacks is not compared.
    for (const dao::Field& campo : base.BancoDados.Campos(tabela)) {
        const QString nome = campo.Name.toUpper();
        if (nome != kMarca && doLote.contains(nome))
            iguais << mesmoValor(campo);
    }
    // The pending test inside the subquery keeps rows already marked as sent out of the key list.
    const QString pendenteA = base.Con_IsNull(coluna(QStringLiteral("A"), kMarca), true);
    const QString linhasIguais = "SELECT " + valorChave(chave, QStringLiteral("A")) + " FROM [" + tabela + "] IN " +
                                 literalCaminho(caminhoLote) + " AS L INNER JOIN [" + tabela + "] AS A ON " +
                                 condicoes.join(QStringLiteral(" AND ")) + " WHERE " + pendenteA +
                                 (iguais.isEmpty() ? QString() : " AND " + iguais.join(QStringLiteral(" AND ")));
    // The outer pending test repeats the subquery's on the table itself, so only rows still
    // pending are updated.
    base.COMANDO_Executar("UPDATE [" + tabela + "] SET " + kMarca + " = NULL WHERE " + base.Con_IsNull(kMarca, true) +
                              " AND " + valorChave(chave, QString()) + " IN (" + linhasIguais + ")",
                          true, true, false, kTempoConsulta);
}

}  // namespace zev
