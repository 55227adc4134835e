/*
 * Clears the pending marks of one batch's rows in the server's Velto database. fAtualizarVelto
 * builds the batch path and calls marcar. marcar opens the batch (retrying once after a
 * damaged-file error) and the Velto database, then walks the batch's tables inside one Jet
 * transaction, sending each markable table to set marking or row marking. The transaction is
 * confirmed only after every table is done. Any error other than a process stop is logged, and the
 * batch is deleted from both the temporary folder and Dados.
 */
#include "batch/AtualizarVelto.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "batch/BaseServidor.h"
#include "batch/ChavesMarcacao.h"
#include "batch/MarcacaoConjunto.h"
#include "batch/MarcacaoPorLinha.h"
#include "db/Camada_BaseDados.h"
#include "db/engine/TransacaoJet.h"
#include "settings/SenhaTroca.h"

#include <QSet>

namespace zev {

namespace {

// A numeric key as a number; anything else that comes in a numeric key column is quoted, never pasted.
QString literalNumero(const Camada_BaseDados& base, const QVariant& v)
{
    // The literal form follows the value's stored type: integers as digits, a double as text, a
    // flag in Jet form, and anything else quoted.
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
            // Seventeen significant digits let the double read back exactly; for example 0.1
            // becomes 0.10000000000000001.
            return QString::number(v.toDouble(), 'g', 17);
        case QMetaType::Bool:
            // Jet stores true as -1.
            return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        default:
            return base.Con_Texto(v.toString()).trimmed();
    }
}

dao::Database abrirLote(const QString& caminho)
{
    try {
        return dao::OpenDatabase(caminho, false, false, fConexaoTroca());
    } catch (const dao::ErroJet& erro) {
        // Only a damaged-file error is retried, and only once; a second failure of the same open
        // propagates to the caller.
        if (!dao::arquivoDanificado(erro.Number))
            throw;
        return dao::OpenDatabase(caminho, false, false, fConexaoTroca());  // once more
    }
}

void marcarTabela(Camada_BaseDados& base, dao::Database& lote, const QString& nome, const QString& caminhoLote)
{
    const QString tabela = nome.toUpper();
    // TABELA_CONFIG always goes row by row, even when the set statement would be usable.
    if (tabela != QLatin1String("TABELA_CONFIG") && marcavelPorConjunto(base, tabela))
        marcarPorConjunto(base, lote, nome, tabela, caminhoLote);
    else
        marcarPorLinha(base, lote, nome, tabela);
}

void marcar(Estado& e, const QString& servidor, const QString& caminhoLote)
{
    // Every file the transaction touches is open before it begins.
    dao::Database lote = abrirLote(caminhoLote);
    Camada_BaseDados base(e);
    abrirVeltoServidor(e, base, servidor, e.bBancoSQLServer);
    // The transaction starts only after both databases are open. An exception from any table skips
    // confirmar.
    dao::TransacaoJet transacao;
    const int total = lote.TableDefsCount();
    for (int i = 0; i < total; ++i) {
        const QString nome = lote.TableDefs(i).Name;
        if (tabelaMarcavel(nome.toUpper()))
            marcarTabela(base, lote, nome, caminhoLote);
    }
    transacao.confirmar();
}

}  // namespace

bool tabelaMarcavel(const QString& tabelaMaiuscula)
{
    static const QSet<QString> semMarca = {
        QStringLiteral("TABELA_CLI2"),    QStringLiteral("TABELA_HABILITA"),   QStringLiteral("TABELA_PRECOS"),
        QStringLiteral("TABELA_NOTA2"),   QStringLiteral("TABELA_ESTOQUE"),    QStringLiteral("TABELA_ESTOQUE_UN"),
        QStringLiteral("TABELA_UNIDADE_NEGOCIO"),
    };
    // The match is contains, not a prefix test. For example, TABELA_PRECOS is excluded by the set,
    // while a name such as TABELA_CLIENTES is marked.
    return tabelaMaiuscula.contains(QLatin1String("TABELA_")) && !semMarca.contains(tabelaMaiuscula);
}

QString condicaoChave(const Camada_BaseDados& base, const QString& tabelaMaiuscula, const dao::Recordset& linha)
{
    QStringList partes;
    for (const ColunaChave& c : colunasChave(tabelaMaiuscula)) {
        const QString coluna = QString::fromLatin1(c.nome);
        const QVariant valor = linha.Value(coluna);
        if (dao::IsNull(valor))
            partes << base.Con_IsNull(coluna, false).trimmed();
        else
            partes << coluna + " = " +
                          (c.texto ? base.Con_Texto(dialeto::textoDoValor(valor)).trimmed() : literalNumero(base, valor));
    }
    // Example: keys COD (numeric, value 5) and TIPO (Null) give " COD = 5 AND " followed by the
    // layer's is-Null text. The leading space lets the result be appended directly, and no key
    // columns give "".
    return partes.isEmpty() ? QString() : " " + partes.join(QStringLiteral(" AND "));
}

bool fAtualizarVelto(Estado& e, const QString& servidor, const QString& nomeLote)
{
    const QString pasta = fIncluiBarraCaminho(servidor);
    const QString caminhoLote = pasta + "Dados/" + nomeLote;
    try {
        marcar(e, pasta, caminhoLote);
        return true;
    } catch (const ProcessoEncerrado&) {
        // A process stop passes through untouched: it is not logged as a failure and does not
        // delete the batch.
        throw;
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        sub_Grava_Log_Operacao(e, "[fAtualizarVelto | " + textoOcorreuErro(erro) + " (Principal.fAtualizarVelto - " +
                                      nomeLote + ")]");
        // Nothing was marked: no copy of this batch may be distributed.
        pExcluirArquivo(e, fIncluiBarraCaminho(e.sPastaTempZEV) + nomeLote, false);
        // Both copies go, so neither the temporary batch nor the one in Dados can be distributed
        // with unmarked rows.
        pExcluirArquivo(e, caminhoLote, false);
        return false;
    }
}

}  // namespace zev
