#include "import/ImportaFluxo.h"

#include "base/Logs.h"
#include "import/ChaveNatural.h"
#include "import/Importador.h"

namespace zev {

namespace {

// Entries of these types carry columns of their own: the whole row is copied.
bool copiaLinhaInteira(int tipo) { return tipo == 21 || tipo == 56 || tipo == 57; }

class ImportaFluxo final : public Importador {
public:
    explicit ImportaFluxo(Estado& e) : Importador(e, QStringLiteral("funImportaFluxoSemLink")) {}

private:
    void log(const QString& texto) { sub_Grava_Log_Operacao(e_, nome_ + QStringLiteral(" | ") + texto); }

    void aoIniciar() override
    {
        log(QStringLiteral("Iniciou o processo de importação de Fluxo"));
        const QString onde = arquivo_ + QStringLiteral(" no Servidor em: ") + servidor_;
        sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral("    Processando o arquivo ") + onde);
        sub_Grava_Log_Operacao(e_, QStringLiteral("Processando o arquivo: ") + onde);
    }

    void aoFalharAbertura() override
    {
        sub_Grava_Log_Operacao(e_, nome_ + QStringLiteral(" [funAbreBases] Não conseguiu abrir o banco do Velto e do "
                                                          "arquivo: ") +
                                       arquivo_);
    }

    dao::Recordset abrirTabela(dao::Database& movimento) override
    {
        dao::Recordset rs = movimento.OpenRecordset(QStringLiteral("SELECT * FROM TABELA_FLUXO"), dao::dbOpenSnapshot);
        sub_Grava_Log_Operacao(e_, nome_ + QStringLiteral(" Abriu a tabela_Fluxo do arquivo:") + arquivo_);
        return rs;
    }

    bool jaProcessado(const dao::Recordset& p) override
    {
        Camada_BaseDados& v = velto();
        const QString sql =
            QStringLiteral("SELECT CODIGO_FLUXO FROM TABELA_FLUXO WHERE ") +
            chave::numero(QStringLiteral("TIPO"), p.Value(QStringLiteral("Tipo"))) + QStringLiteral(" AND ") +
            chave::texto(v, QStringLiteral("DESCRICAO"), chave::semApostrofos(p.Value(QStringLiteral("Descricao")))) +
            QStringLiteral(" AND ") + chave::dataHora(v, QStringLiteral("DIA"), p.Value(QStringLiteral("DIA")), true) +
            QStringLiteral(" And ") + chave::numero(QStringLiteral("Num_Maquina"), p.Value(QStringLiteral("Num_Maquina")));
        std::optional<dao::Recordset> achado = v.CONSULTA_Carregar(sql, false, true, 270);
        log(QStringLiteral("Buscou o registro do Fluxo com o codigo= ") + p.Value(QStringLiteral("Codigo")).toString() +
            QStringLiteral(" Dia= '") + p.Value(QStringLiteral("DIA")).toString() + QStringLiteral("' Num_Maquina= ") +
            p.Value(QStringLiteral("Num_Maquina")).toString());
        const bool existe = achado && !achado->Eof();
        if (achado)
            achado->Close();
        if (existe) {
            log(QStringLiteral("O registro do arquivo ") + arquivo_ + QStringLiteral(" já foi processado"));
            return true;
        }
        log(QStringLiteral("O registro não existe no Fluxo"));
        log(QStringLiteral("UN do banco do Velto: ") + QString::number(e_.vUnidadeNegocio));
        return false;
    }

    void gravar(dao::Recordset& linhas) override
    {
        log(QStringLiteral("Abriu a transação com o banco"));
        Camada_BaseDados& v = velto();
        for (; !linhas.Eof(); linhas.MoveNext()) {
            const QVariant descricao = chave::semApostrofos(linhas.Value(QStringLiteral("Descricao")));
            if (copiaLinhaInteira(linhas.Value(QStringLiteral("Tipo")).toInt())) {
                // The description is kept as the look-up above finds it.
                if (!v.EDITAR_CopiarRegistros(linhas, QStringLiteral(",CODIGO,CODIGO_FLUXO,LINK,DESCRICAO,"), QString(),
                                              QString()))
                    throw dao::ErroJet(3078, QStringLiteral("Não copiou o registro de TABELA_FLUXO"));
                v.EDITAR_CampoValor(QStringLiteral("DESCRICAO"), descricao, 0);
            } else {
                escreverCampos(v, linhas, descricao);
            }
            v.EDITAR_CampoValor(QStringLiteral("CODIGO_FLUXO"), v.Editar_Buscar_CodigoFluxo(), 1);
            v.EDITAR_Executar_INSERT(QStringLiteral("TABELA_FLUXO"), true, false, false);
            confirmarGravacao();
        }
    }

    void escreverCampos(Camada_BaseDados& v, const dao::Recordset& r, const QVariant& descricao)
    {
        const QVariant inclusao = r.Value(QStringLiteral("DATA_INCLUSAO"));
        v.EDITAR_CampoValor(QStringLiteral("TIPO"), r.Value(QStringLiteral("Tipo")), 1);
        v.EDITAR_CampoValor(QStringLiteral("DIA"), r.Value(QStringLiteral("DIA")), 4);
        // A till that never set the date leaves the mask itself there.
        v.EDITAR_CampoValor(QStringLiteral("DATA_INCLUSAO"),
                            inclusao.toString() == QLatin1String("DD/MM/YYYY") ? QVariant() : inclusao, 3);
        v.EDITAR_CampoValor(QStringLiteral("NUM_MAQUINA"), r.Value(QStringLiteral("Num_Maquina")), 1);
        v.EDITAR_CampoValor(QStringLiteral("DINHEIRO"), r.Value(QStringLiteral("Dinheiro")), 2);
        v.EDITAR_CampoValor(QStringLiteral("CHEQUE"), r.Value(QStringLiteral("Cheque")), 2);
        v.EDITAR_CampoValor(QStringLiteral("TICKET"), r.Value(QStringLiteral("ticket")), 2);
        v.EDITAR_CampoValor(QStringLiteral("VALE"), r.Value(QStringLiteral("vale")), 2);
        v.EDITAR_CampoValor(QStringLiteral("FUNCIONARIO"), r.Value(QStringLiteral("Funcionario")), 1);
        v.EDITAR_CampoValor(QStringLiteral("RECDESP"), r.Value(QStringLiteral("Recdesp")), 1);
        v.EDITAR_CampoValor(QStringLiteral("DESCRICAO"), descricao, 0);
        v.EDITAR_CampoValor(QStringLiteral("FLAG"), r.Value(QStringLiteral("flag")), 5);
        v.EDITAR_CampoValor(QStringLiteral("PRAZO"), r.Value(QStringLiteral("Prazo")), 2);
        v.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(e_.vUnidadeNegocio), 1);
    }

    void aoConcluir(Desfecho d) override
    {
        if (d == Desfecho::Vazio)
            sub_Grava_Log_Operacao(e_, QStringLiteral("A tabela_Fluxo do arquivo:") + arquivo_ +
                                           QStringLiteral(" não possui registros."));
        if (d == Desfecho::Gravado) {
            log(QStringLiteral("Fechou a transação com o banco"));
            sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral(" Arquivo ") + arquivo_ + QStringLiteral(" processado."));
            log(QStringLiteral("Arquivo: ") + arquivo_ + QStringLiteral(" processado"));
        }
        log(QStringLiteral("Fim do processo de importação de Fluxo"));
    }

    void aoFalhar(const ErroNumerado& erro, bool ocupada) override
    {
        if (!ocupada)
            log(textoOcorreuErro(erro) + QStringLiteral("mod_Local.funImportaFluxoSemLink"));
    }
};

}  // namespace

RetornoImportacao funImportaFluxoSemLink(Estado& e, const QString& caminhoServidor, const QString& arquivo)
{
    return ImportaFluxo(e).importar(caminhoServidor, arquivo);
}

}  // namespace zev
