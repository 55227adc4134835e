#include "import/ImportaFluxo.h"

#include "base/Logs.h"
#include "import/ChaveNatural.h"
#include "import/ImportadorTabela.h"

namespace zev {

namespace {

// Entries of these types carry columns of their own: the whole row is copied.
bool copiaLinhaInteira(int tipo)
{
    return tipo == 21 || tipo == 56 || tipo == 57;
}

class ImportaFluxo final : public ImportadorTabela {
public:
    explicit ImportaFluxo(Estado& e)
        : ImportadorTabela(e, QStringLiteral("funImportaFluxoSemLink"),
                           {QStringLiteral("TABELA_FLUXO"), QStringLiteral("tabela_Fluxo"),
                            QStringLiteral("Iniciou o processo de importação de Fluxo"),
                            QStringLiteral("Fim do processo de importação de Fluxo")})
    {
    }

private:
    bool jaProcessado(const dao::Recordset& p) override
    {
        Camada_BaseDados& v = velto();
        const QString sql =
            QStringLiteral("SELECT CODIGO_FLUXO FROM TABELA_FLUXO WHERE ") +
            chave::numero(QStringLiteral("TIPO"), p.Value(QStringLiteral("Tipo"))) + QStringLiteral(" AND ") +
            chave::texto(v, QStringLiteral("DESCRICAO"), chave::semApostrofos(p.Value(QStringLiteral("Descricao")))) +
            QStringLiteral(" AND ") + chave::dataHora(v, QStringLiteral("DIA"), p.Value(QStringLiteral("DIA")), true) +
            QStringLiteral(" And ") +
            chave::numero(QStringLiteral("Num_Maquina"), p.Value(QStringLiteral("Num_Maquina")));
        const bool existe = existeNoVelto(sql);
        log(QStringLiteral("Buscou o registro do Fluxo com o codigo= ") + p.Value(QStringLiteral("Codigo")).toString() +
            QStringLiteral(" Dia= '") + p.Value(QStringLiteral("DIA")).toString() + QStringLiteral("' Num_Maquina= ") +
            p.Value(QStringLiteral("Num_Maquina")).toString());
        if (!existe) log(QStringLiteral("O registro não existe no Fluxo"));
        return registrarBusca(existe);
    }

    void gravar(dao::Recordset& linhas) override
    {
        registrarTransacaoAberta();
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

    void aoFalhar(const ErroNumerado& erro, bool ocupada) override
    {
        if (!ocupada) log(textoOcorreuErro(erro) + QStringLiteral("mod_Local.funImportaFluxoSemLink"));
    }
};

}  // namespace

RetornoImportacao funImportaFluxoSemLink(Estado& e, const QString& caminhoServidor, const QString& arquivo)
{
    return ImportaFluxo(e).importar(caminhoServidor, arquivo);
}

}  // namespace zev
