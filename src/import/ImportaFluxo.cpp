/*
 * Imports a FLUXO file's cash-flow rows through the common table importer. jaProcessado looks an
 * entry up in the central table by type, description without apostrophes, day with time, and
 * machine. gravar writes every row, either as a whole-row copy or through escreverCampos, and
 * gives each row a new CODIGO_FLUXO before inserting it.
 */
#include "import/ImportaFluxo.h"

#include "base/Logs.h"
#include "import/ChaveNatural.h"
#include "import/ImportadorTabela.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

const QString kFluxo = QStringLiteral("TABELA_FLUXO");

// Entries of these types carry columns of their own: the whole row is copied.
bool copiaLinhaInteira(int tipo)
{
    // Any other type writes only the fixed columns of escreverCampos.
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
        // The file's own Codigo is not part of the key, since each written row gets a new
        // CODIGO_FLUXO.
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
            // The description and CODIGO_FLUXO are written after either path, so both paths store
            // the apostrophe-free text and the new code.
            if (copiaLinhaInteira(linhas.Value(QStringLiteral("Tipo")).toInt()))
                valor::copiarLinha(v, linhas, kFluxo, QStringLiteral(",CODIGO,CODIGO_FLUXO,LINK,DESCRICAO,"));
            else
                escreverCampos(v, linhas);
            // The description is kept as the look-up above finds it.
            valor::gravar(v, kFluxo, QStringLiteral("DESCRICAO"),
                          chave::semApostrofos(linhas.Value(QStringLiteral("Descricao"))));
            // A new code is drawn for each row just before its insert.
            v.EDITAR_CampoValor(QStringLiteral("CODIGO_FLUXO"), v.Editar_Buscar_CodigoFluxo(), TipoValor::Numero);
            valor::inserir(v, kFluxo);
        }
    }

    // The columns every entry carries, and this shop's business unit.
    void escreverCampos(Camada_BaseDados& v, const dao::Recordset& r)
    {
        for (const char* coluna : {"TIPO", "DIA", "NUM_MAQUINA", "DINHEIRO", "CHEQUE", "TICKET", "VALE", "FUNCIONARIO",
                                   "RECDESP", "FLAG", "PRAZO"})
            valor::gravar(v, kFluxo, QLatin1String(coluna), r.Value(QLatin1String(coluna)));
        // A till that never set the date leaves the mask itself there.
        const QVariant inclusao = r.Value(QStringLiteral("DATA_INCLUSAO"));
        // A DATA_INCLUSAO read as the text DD/MM/YYYY is written null; a real date keeps only its
        // day.
        valor::gravar(v, kFluxo, QStringLiteral("DATA_INCLUSAO"),
                      inclusao.toString() == QLatin1String("DD/MM/YYYY") ? QVariant() : valor::soDia(inclusao));
        // The unit is the shop's; the whole-row path does not pass here.
        v.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(e_.vUnidadeNegocio),
                            TipoValor::Numero);
    }
};

}  // namespace

RetornoImportacao funImportaFluxoSemLink(Estado& e, const QString& caminhoServidor, const QString& arquivo)
{
    return ImportaFluxo(e).importar(caminhoServidor, arquivo);
}

}  // namespace zev
