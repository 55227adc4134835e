#include "import/ImportaUsoSenha.h"

#include "base/Logs.h"
#include "import/ChaveNatural.h"
#include "import/ImportadorTabela.h"

namespace zev {

namespace {

class ImportaUsoSenha final : public ImportadorTabela {
public:
    explicit ImportaUsoSenha(Estado& e)
        : ImportadorTabela(e, QStringLiteral("funImportaUsoSenha"),
                           {QStringLiteral("TABELA_USO_SENHA"), QStringLiteral("tabela_uso_senha"),
                            QStringLiteral("Iniciou o processo de importação de uso da senha do ") + e.sLegendaGerente,
                            QStringLiteral("Fim do processo de importação de Uso da Senha")})
    {
    }

private:
    bool jaProcessado(const dao::Recordset& p) override
    {
        Camada_BaseDados& v = velto();
        QStringList condicoes;
        for (const char* coluna : {"FUNCIONARIO", "OPERACAO", "PROGRAMA", "UNIDADE_NEGOCIO"})
            condicoes << chave::numero(QLatin1String(coluna), p.Value(QLatin1String(coluna)));
        condicoes << chave::dataHora(v, QStringLiteral("DIA"), p.Value(QStringLiteral("DIA")), true);
        const bool existe = existeNoVelto(QStringLiteral("SELECT CODIGO_CONTADOR FROM TABELA_USO_SENHA WHERE ") +
                                          condicoes.join(QStringLiteral(" AND ")));
        return registrarBusca(existe);
    }

    void gravar(dao::Recordset& linhas) override
    {
        registrarTransacaoAberta();
        Camada_BaseDados& v = velto();
        for (; !linhas.Eof(); linhas.MoveNext()) {
            v.EDITAR_CampoValor(QStringLiteral("CODIGO_CONTADOR"), v.Editar_Buscar_CodigoSenha(), 1);
            v.EDITAR_CampoValor(QStringLiteral("FUNCIONARIO"), linhas.Value(QStringLiteral("Funcionario")), 1);
            v.EDITAR_CampoValor(QStringLiteral("OPERACAO"), linhas.Value(QStringLiteral("Operacao")), 1);
            v.EDITAR_CampoValor(QStringLiteral("PROGRAMA"), linhas.Value(QStringLiteral("Programa")), 1);
            v.EDITAR_CampoValor(QStringLiteral("DIA"), linhas.Value(QStringLiteral("DIA")), 4);
            v.EDITAR_CampoValor(QStringLiteral("DATA_INCLUSAO"), linhas.Value(QStringLiteral("DATA_INCLUSAO")), 3);
            v.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), linhas.Value(QStringLiteral("UNIDADE_NEGOCIO")), 1);
            v.EDITAR_CampoValor(QStringLiteral("GERENTE"), linhas.Value(QStringLiteral("Gerente")), 1);
            v.EDITAR_Executar_INSERT(QStringLiteral("TABELA_USO_SENHA"), true, false, false);
            confirmarGravacao();
        }
    }

    void aoFalhar(const ErroNumerado& erro, bool /*ocupada*/) override
    {
        log(textoOcorreuErro(erro) + QStringLiteral("mod_Local.funImportaUsoSenha"));
    }
};

}  // namespace

RetornoImportacao funImportaUsoSenha(Estado& e, const QString& caminhoServidor, const QString& arquivo)
{
    return ImportaUsoSenha(e).importar(caminhoServidor, arquivo);
}

}  // namespace zev
