/*
 * Imports a table of password uses from a movement file through ImportadorTabela. The base class
 * opens the file and the central database, asks jaProcessado about the first row, then runs gravar
 * inside one transaction. The key built here is matched against the central TABELA_USO_SENHA, and
 * each row written draws its own counter code.
 */
#include "import/ImportaUsoSenha.h"

#include "base/Logs.h"
#include "import/ChaveNatural.h"
#include "import/ImportadorTabela.h"
#include "import/ValoresMovimento.h"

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
        // The four numeric columns and the day-and-time column make the natural key; GERENTE and
        // DATA_INCLUSAO are written but never looked up.
        for (const char* coluna : {"FUNCIONARIO", "OPERACAO", "PROGRAMA", "UNIDADE_NEGOCIO"})
            condicoes << chave::numero(QLatin1String(coluna), p.Value(QLatin1String(coluna)));
        condicoes << chave::dataHora(v, QStringLiteral("DIA"), p.Value(QStringLiteral("DIA")), true);
        const bool existe = existeNoVelto(QStringLiteral("SELECT CODIGO_CONTADOR FROM TABELA_USO_SENHA WHERE ") +
                                          condicoes.join(QStringLiteral(" AND ")));
        return registrarBusca(existe);
    }

    void gravar(dao::Recordset& linhas) override
    {
        // Only logged here: importar has already begun the transaction before it calls gravar.
        registrarTransacaoAberta();
        Camada_BaseDados& v = velto();
        const QString tabela = QStringLiteral("TABELA_USO_SENHA");
        for (; !linhas.Eof(); linhas.MoveNext()) {
            // A fresh counter is drawn for every row, so two equal rows in one file still become
            // two central rows.
            v.EDITAR_CampoValor(QStringLiteral("CODIGO_CONTADOR"), v.Editar_Buscar_CodigoSenha(), TipoValor::Numero);
            for (const char* coluna : {"FUNCIONARIO", "OPERACAO", "PROGRAMA", "DIA", "UNIDADE_NEGOCIO", "GERENTE"})
                valor::gravar(v, tabela, QLatin1String(coluna), linhas.Value(QLatin1String(coluna)));
            valor::gravar(v, tabela, QStringLiteral("DATA_INCLUSAO"),
                          valor::soDia(linhas.Value(QStringLiteral("DATA_INCLUSAO"))));
            valor::inserir(v, tabela);
        }
    }
};

}  // namespace

RetornoImportacao funImportaUsoSenha(Estado& e, const QString& caminhoServidor, const QString& arquivo)
{
    return ImportaUsoSenha(e).importar(caminhoServidor, arquivo);
}

}  // namespace zev
