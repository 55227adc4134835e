// ESTRUTURA_Executar on an instance: the pending schema operations run in the dialect of its database
// kind, statements through COMANDO_Executar, renames and defaults through the engine's definitions; a
// busy database asks Retry/Cancel; any other failure is reported through Erro_Tratar and stops the run.
#include "db/Camada_BaseDados.h"
#include "db/ExecutorEstrutura.h"

namespace zev {

namespace {

using estrutura::Passo;

// The instance as the run's target.
class AlvoCamada final : public estrutura::AlvoEstrutura {
public:
    AlvoCamada(Camada_BaseDados& db, Estado& e) : db_(db), e_(e) {}

    int tipoBanco() const override { return db_.TipoBancoDados; }

    void executar(const Passo& passo, const Camada_BaseDados_Estrutura& op) override
    {
        switch (passo.acao) {
            case Passo::Sql:
                db_.COMANDO_Executar(passo.sql, true, false, false, 270);
                return;
            case Passo::RenomearTabela:
                db_.BancoDados.RenomearTabela(op.Tabela, op.TabelaDestino);
                return;
            case Passo::RenomearCampo:
                db_.BancoDados.RenomearCampo(op.Tabela, op.Campo, op.CampoDestino);
                return;
            case Passo::RenomearIndice:
                db_.BancoDados.RenomearIndice(op.Tabela, op.Indice, op.IndiceDestino);
                return;
            case Passo::DefinirValorPadrao:
                db_.BancoDados.DefinirValorPadrao(op.Tabela, op.Campo, estrutura::valorPadrao(op));
                return;
            case Passo::VincularTabela:
                db_.Est_Tabela_Vincular(op.Tabela);
                return;
        }
    }

    ErroNumerado erroAtual() override
    {
        // Behind a front-end's "ODBC call failed" the server's own error is the first of the engine's list
        // (the list outlives its failure, so it speaks only for a 3146).
        const ErroNumerado erro = erroCapturado();
        if (db_.TipoBancoDados == 1 && erro.Number == 3146 && !dao::Errors().empty())
            return ErroNumerado(dao::Errors().front().Number, dao::Errors().front().Description);
        return erro;
    }

    bool excluirIndicePrimario(const QString& sql) override { return db_.Func_Excluir_Indice_Primario(sql); }

    bool tentarNovamente() override
    {
        e_.fim.verificarParada();  // a stop asked meanwhile ends the retries, headless ones included
        return e_.dialogos.mostrar(
                   "As modificações na base de dados não puderam ser efetuadas pois a base de dados "
                   "está ocupada!\r\n\r\nGostaria de tentar fazer a operação novamente?",
                   msg::vbRetryCancel | msg::vbCritical, e_.sTituloPrograma) == msg::vbRetry;
    }

private:
    Camada_BaseDados& db_;
    Estado& e_;
};

}  // namespace

void Camada_BaseDados::ESTRUTURA_Executar(bool vMostrarErro)
{
    Erro_Limpar();
    AlvoCamada alvo(*this, e_);
    const std::optional<estrutura::Falha> falha =
        estrutura::executarListas(alvo, EstruturaTabela, EstruturaCampo, EstruturaIndice);
    if (falha) {
        ErroNumero = falha->numero;
        ErroDescricao = falha->descricao;
        Erro_Tratar(vMostrarErro, QStringLiteral("Camada_BaseDados.ESTRUTURA_Executar"), falha->detalhe, true, false,
                    true, QString());
        return;
    }
    Est_Tabela_AtualizarVinculos();
}

QString Camada_BaseDados::Est_TrocarTipoCampo(const QString& vCampo)
{
    return estrutura::Est_TrocarTipoCampo(vCampo);
}

bool Camada_BaseDados::Func_Excluir_Indice_Primario(const QString& statement)
{
    const qsizetype on = statement.indexOf(QLatin1String(" ON "), 0, Qt::CaseInsensitive);
    if (on < 0 || !temBase()) return false;
    const QString resto = statement.mid(on + 4);
    const QString tabela = resto.left(resto.indexOf(QLatin1Char(' ')));  // up to the next blank (or the end)
    try {
        for (const dao::IndexDef& i : BancoDados.TableDefs(tabela).Indexes) {
            if (!i.Primary) continue;
            BancoDados.Execute("DROP INDEX " + i.Name + " ON " + tabela, dao::dbFailOnError);
            return true;
        }
    } catch (const dao::ErroJet&) {
        // the primary index stays: the creation that met it fails as it was
    }
    return false;
}

}  // namespace zev
