/*
 * Writes a till's non-sale movement files. Each function reads what it needs from Pdv.mdb and then
 * publishes a single-row file through publicarUmaLinha. lancarFluxo and usarSenha close Pdv.mdb
 * before publishing. reduzirZ keeps it open so that, once the file is published, it can advance
 * the CRZ counter. confirmarImportados deletes the movement files that ZEV has answered with a
 * Resp token, together with their tokens.
 */
#include "Dados.h"
#include "Movimentos.h"

#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"

#include <QDateTime>
#include <QFile>

namespace zev::pdv {

namespace {

QDateTime agoraAoSegundo()
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Milliseconds are dropped, keeping only whole seconds of the current time.
    return QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
}

// Midnight of the current day, used as the inclusion date.
QDateTime hoje() { return QDateTime(QDate::currentDate(), QTime()); }

// One movement file holding one table with one row.
QString publicarUmaLinha(const Pdv& pdv, const QString& prefixo, int numMaquina, const QString& tabela,
                         const esquema::Linha& linha)
{
    const QString nome = pdv.novoNomeMovimento(prefixo, numMaquina);
    esquema::publicarBanco(pdv.dados() + nome, pdv.senha(), [&](dao::Database& mov) {
        // Only the one named table of the movement schema is created in the file.
        esquema::criarTabelas(mov, esquema::esquemaMovimento(), {tabela});
        esquema::Insercao(mov, tabela).inserir(linha);
    });
    return nome;
}

struct SomaDoDia {
    double vendas = 0, canceladas = 0, total = 0;
};

SomaDoDia somarVendas(dao::Database& banco)
{
    SomaDoDia s;
    const QDate dia = QDate::currentDate();
    dao::Recordset rs = banco.OpenRecordset(QStringLiteral("Tabela_nota1"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const double valor = rs.Value("VALOR").toDouble();
        s.total += valor;
        // total adds every row of every day, while vendas and canceladas add only today's rows; a
        // true SITUACAO counts the row as cancelled.
        if (rs.Value("DIA").toDateTime().date() != dia)
            continue;
        (rs.Value("SITUACAO").toBool() ? s.canceladas : s.vendas) += valor;
    }
    rs.Close();
    return s;
}

}  // namespace

QString lancarFluxo(const Pdv& pdv, const OpcoesFluxo& o)
{
    dao::Database banco = pdv.abrir();
    const Identidade id = lerIdentidade(banco);
    const int funcionario = primeiroFuncionario(banco, QStringLiteral("OPERADOR"));
    banco.Close();
    return publicarUmaLinha(pdv, QStringLiteral("FLUXO"), id.numMaquina, QStringLiteral("TABELA_FLUXO"),
                            {{"CODIGO", 1}, {"TIPO", o.tipo}, {"DESCRICAO", o.descricao}, {"DIA", agoraAoSegundo()},
                             {"DATA_INCLUSAO", hoje()}, {"NUM_MAQUINA", id.numMaquina}, {"DINHEIRO", o.valor},
                             {"CHEQUE", 0.0}, {"TICKET", 0.0}, {"VALE", 0.0}, {"PRAZO", 0.0},
                             {"FUNCIONARIO", funcionario}, {"RECDESP", 2}, {"FLAG", false},
                             {"UNIDADE_NEGOCIO", id.unidade}});
}

QString reduzirZ(const Pdv& pdv)
{
    dao::Database banco = pdv.abrir();
    Identidade id = lerIdentidade(banco);
    const SomaDoDia soma = somarVendas(banco);
    // COO is the last number used (proximoNumero - 1), and the gross sale is today's sales plus
    // cancellations.
    const QString nome = publicarUmaLinha(
        pdv, QStringLiteral("REDUZ"), id.numMaquina, QStringLiteral("Tabela_ReducaoZ"),
        {{"NUMSERIE", id.serieEcf}, {"NUMECF", id.numMaquina}, {"DATAMOVIMENTO", hoje()}, {"CRZ", int(id.proximoCrz)},
         {"COO", int(id.proximoNumero - 1)}, {"CRO", 1}, {"VENDABRUTA", soma.vendas + soma.canceladas},
         {"GRANDETOTAL", soma.total}, {"CANCELAMENTOS", soma.canceladas}, {"DESCONTOS", 0.0}, {"ISENTO", 0.0},
         {"NAOTRIBUTADO", 0.0}, {"SUBSTITUICAO", soma.vendas}, {"DATA_INCLUSAO", hoje()}});
    // The counter is advanced only after the file is published; if publishing throws, CRZ stays
    // where it was.
    ++id.proximoCrz;
    gravarContadores(banco, id);
    banco.Close();
    return nome;
}

QString usarSenha(const Pdv& pdv, int funcionario, int operacao)
{
    dao::Database banco = pdv.abrir();
    const Identidade id = lerIdentidade(banco);
    // Any funcionario of 0 or below falls back to the first operator.
    const int quem = funcionario > 0 ? funcionario : primeiroFuncionario(banco, QStringLiteral("OPERADOR"));
    const int gerente = primeiroFuncionario(banco, QStringLiteral("GERENTE"));
    banco.Close();
    return publicarUmaLinha(pdv, QStringLiteral("USOSENHA"), id.numMaquina, QStringLiteral("TABELA_USO_SENHA"),
                            {{"FUNCIONARIO", quem}, {"OPERACAO", operacao}, {"PROGRAMA", 1},
                             {"DIA", agoraAoSegundo()}, {"DATA_INCLUSAO", hoje()}, {"UNIDADE_NEGOCIO", id.unidade},
                             {"GERENTE", gerente}});
}

QStringList confirmarImportados(const Pdv& pdv)
{
    QStringList removidos;
    const QStringList prefixos = {"VENDA", "CANCE", "FLUXO", "REDUZ", "USOSENHA"};
    for (const QString& arquivo : arquivosDaPasta(pdv.dados(), prefixos, ".MDB")) {
        // Looks for "Resp" plus the file name without its four-character extension, ignoring case.
        const QString token = nomeGuardado(pdv.dados(), "Resp" + arquivo.left(arquivo.size() - 4) + ".tkn");
        if (token.isEmpty())
            continue;
        // The token is removed only if the movement file was removed, and the file is listed only
        // when both removals succeed.
        if (QFile::remove(pdv.dados() + arquivo) && QFile::remove(pdv.dados() + token))
            removidos << arquivo;
    }
    return removidos;
}

}  // namespace zev::pdv
