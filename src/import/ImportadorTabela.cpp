/*
 * Supplies the shared hooks of ImportadorTabela: opening the named table as a snapshot, the start,
 * end and failure log lines, and the helpers the subclasses call from jaProcessado and gravar. The
 * names and texts in textos_ are the only per-importer parts.
 */
#include "import/ImportadorTabela.h"

#include "base/Logs.h"

namespace zev {

bool ImportadorTabela::registrarBusca(bool existe)
{
    // A miss logs the central database's business unit instead of a "not found" line.
    if (existe)
        log(QStringLiteral("O registro do arquivo ") + arquivo_ + QStringLiteral(" já foi processado"));
    else
        log(QStringLiteral("UN do banco do Velto: ") + QString::number(e_.vUnidadeNegocio));
    return existe;
}

void ImportadorTabela::registrarTransacaoAberta()
{
    log(QStringLiteral("Abriu a transação com o banco"));
}

void ImportadorTabela::aoFalhar(const ErroNumerado& erro, bool ocupada)
{
    // A busy database writes nothing here at all.
    if (ocupada) return;
    const QString onde = QStringLiteral("mod_Local.") + nome_;
    log(textoOcorreuErro(erro) + onde);
    Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erro), onde);
}

void ImportadorTabela::aoIniciar()
{
    // Runs before the pair is opened, so the start lines appear even for a file that cannot be
    // opened.
    log(textos_.inicio);
    const QString onde = arquivo_ + QStringLiteral(" no Servidor em: ") + servidor_;
    sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral("    Processando o arquivo ") + onde);
    sub_Grava_Log_Operacao(e_, QStringLiteral("Processando o arquivo: ") + onde);
}

void ImportadorTabela::aoFalharAbertura()
{
    sub_Grava_Log_Operacao(e_, nome_ +
                                   QStringLiteral(" [funAbreBases] Não conseguiu abrir o banco do Velto e do "
                                                  "arquivo: ") +
                                   arquivo_);
}

dao::Recordset ImportadorTabela::abrirTabela(dao::Database& movimento)
{
    // A snapshot of every row of the named table, read through SELECT.
    dao::Recordset rs = movimento.OpenRecordset(QStringLiteral("SELECT * FROM ") + textos_.tabela, dao::dbOpenSnapshot);
    sub_Grava_Log_Operacao(
        e_, nome_ + QStringLiteral(" Abriu a ") + textos_.noLog + QStringLiteral(" do arquivo:") + arquivo_);
    return rs;
}

void ImportadorTabela::aoConcluir(Desfecho d)
{
    if (d == Desfecho::Vazio)
        sub_Grava_Log_Operacao(e_, QStringLiteral("A ") + textos_.noLog + QStringLiteral(" do arquivo:") + arquivo_ +
                                       QStringLiteral(" não possui registros."));
    if (d == Desfecho::Gravado) {
        log(QStringLiteral("Fechou a transação com o banco"));
        sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral(" Arquivo ") + arquivo_ + QStringLiteral(" processado."));
        log(QStringLiteral("Arquivo: ") + arquivo_ + QStringLiteral(" processado"));
    }
    // The fim line closes every outcome, Vazio and JaProcessado included.
    log(textos_.fim);
}

}  // namespace zev
