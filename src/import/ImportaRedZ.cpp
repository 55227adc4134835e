/*
 * Imports a reduction-Z file's Tabela_ReducaoZ row into the central Velto table through the
 * Importador hooks. It also keeps the central table's Id_ReducaoData index keyed by serial number,
 * printer number and movement date. The importer opens the file's table, asks jaProcessado about
 * the first row and calls gravar, then calls aoConcluir with the outcome, or aoFalhar on an error.
 * rastro_ holds the last step reached, which aoFalhar adds to the error line.
 */
#include "import/ImportaRedZ.h"

#include "base/Arquivos.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "db/ConsultaPassagem.h"
#include "import/ChaveNatural.h"
#include "import/Importador.h"
#include "import/ValoresMovimento.h"
#include "registry/CaminhoServidor.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

const QString kTabela = QStringLiteral("Tabela_ReducaoZ");

class ImportaRedZ final : public Importador {
public:
    explicit ImportaRedZ(Estado& e) : Importador(e, QStringLiteral("funImportaRedZ")) {}

private:

    void aoFalharAbertura() override { logFalhaAbertura(); }

    dao::Recordset abrirTabela(dao::Database& movimento) override
    {
        dao::Recordset rs = abrirProcessando(movimento, kTabela);
        // rastro_ is overwritten at each step, so an error log names the last step reached.
        rastro_ = QStringLiteral(" Abriu a tabela Tabela_ReducaoZ do arquivo: ") + arquivo_;
        return rs;
    }

    bool jaProcessado(const dao::Recordset& primeira) override
    {
        // The key is the same three columns that the rebuilt index covers.
        const QString sql =
            QStringLiteral("SELECT NUMSERIE FROM TABELA_REDUCAOZ WHERE ") +
            chave::texto(velto(), QStringLiteral("NUMSERIE"), primeira.Value(QStringLiteral("NumSerie"))) +
            QStringLiteral(" AND ") +
            chave::dataHora(velto(), QStringLiteral("DATAMOVIMENTO"), primeira.Value(QStringLiteral("DataMovimento")),
                            false) +
            QStringLiteral(" And ") + chave::numero(QStringLiteral("NumECF"), primeira.Value(QStringLiteral("NumECF")));
        const bool existe = existeNoVelto(sql);
        rastro_ = QStringLiteral(" Abriu a tabela Tabela_ReducaoZ do Velto");
        if (!existe) log(QStringLiteral("não existe o registro na base Velto"));
        return existe;
    }

    // Only the first row of a reduction file is taken.
    void gravar(dao::Recordset& linhas) override
    {
        // Only the current row is copied and inserted; the recordset is not advanced.
        valor::copiarLinha(velto(), linhas, kTabela, QStringLiteral(",IDREDUCAO,"));
        valor::inserir(velto(), kTabela);
        rastro_ = QStringLiteral(" Gravou o registro na Tabela_ReducaoZ");
    }

    void aoConcluir(Desfecho d) override
    {
        switch (d) {
            case Desfecho::Vazio:
                log(QStringLiteral("Não existe nota no arquivo de importação ") + arquivo_);
                logFechamento(kTabela);
                tela(QStringLiteral("Não existe nota no arquivo de importação ") + arquivo_);
                break;
            case Desfecho::JaProcessado: {
                const QString processado =
                    QStringLiteral("O registro do arquivo ") + arquivo_ + QStringLiteral(" já foi processado");
                log(processado);
                logFechamento(kTabela);
                tela(processado + QStringLiteral("."));
                log(processado);
                break;
            }
            case Desfecho::Gravado:
                log(QStringLiteral("Fechou a transação com a base Velto"));
                logFechamento(kTabela);
                break;
        }
    }

    void aoFalhar(const ErroNumerado& erro, bool ocupada) override
    {
        // passo_ is reported as the line of the failure, and rastro_ as the last operation.
        const QString naLinha = QStringLiteral(" na linha ") + QString::number(passo_);
        log(QStringLiteral("Ocorreu o erro: ") + QString::number(erro.Number) + QStringLiteral(" - ") +
            erro.Description + naLinha + QStringLiteral(" Última operação: ") + rastro_);
        // A busy database goes to fBaseOcupada with the error number; any other error goes to the
        // general error log.
        if (ocupada)
            fBaseOcupada(e_, erro.Number);
        else
            Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erro) + naLinha, QStringLiteral("Principal.funImportaRedZ"));
        log(QStringLiteral("Fechou as Tabelas e bancos"));
    }
};

bool indiceCobreMaquina(const dao::TableDef& tabela)
{
    // Only the index named Id_ReducaoData, in any letter case, is checked; the answer is whether
    // its field list names NUMECF.
    for (const dao::IndexDef& indice : tabela.Indexes)
        if (indice.Name.compare(QLatin1String("Id_ReducaoData"), Qt::CaseInsensitive) == 0)
            return indice.Fields.join(QLatin1Char(';')).toUpper().contains(QLatin1String("NUMECF"));
    // When there is no such index, this raises the not-found error, which sAjustaIndiceRedZ logs
    // without creating the index.
    throw dao::ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: Id_ReducaoData"));
}

}  // namespace

// Takes the file before the server path, the reverse of importar's argument order.
RetornoImportacao funImportaRedZ(Estado& e, const QString& arquivo, const QString& caminhoServidor)
{
    return ImportaRedZ(e).importar(caminhoServidor, arquivo);
}

void sAjustaIndiceRedZ(Estado& e)
{
    try {
        const QString servidor = fIncluiBarraCaminho(fCaminhoServidor(e));
        Camada_BaseDados base(e);
        base.BASE_Definir(
            servidor + QStringLiteral("Velto.mdb"), fConexaoTroca(),
            {.rotinaTrataErro = true, .copiarSQLParaTemp = true, .forcarSQLServerLocal = e.bBancoSQLServer});
        // An older index without the printer number would let two printers' reductions of one day collide.
        if (!indiceCobreMaquina(passagem::comIndicesDoServidor(base.BancoDados.TableDefs(kTabela)))) {
            // The old index is dropped first, since the new one takes the same name.
            base.COMANDO_Executar(QStringLiteral("DROP INDEX ID_ReducaoData ON Tabela_ReducaoZ"), true, false, true,
                                  270);
            base.COMANDO_Executar(
                QStringLiteral("CREATE INDEX ID_ReducaoData ON Tabela_ReducaoZ (NumSerie,NumECF,DataMovimento)"), true,
                false, true, 270);
        }
    } catch (const ProcessoEncerrado&) {
        // ProcessoEncerrado is raised again so a shutdown is not swallowed.
        throw;
    } catch (...) {
        // Any other error is logged and swallowed, and the index stays as it was.
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erroCapturado()), QStringLiteral("Principal.sAjustaIndiceRedZ"));
    }
}

}  // namespace zev
