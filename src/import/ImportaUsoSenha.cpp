#include "import/ImportaUsoSenha.h"

#include "base/Logs.h"
#include "import/ChaveNatural.h"
#include "import/Importador.h"

namespace zev {

namespace {

class ImportaUsoSenha final : public Importador {
public:
    explicit ImportaUsoSenha(Estado& e) : Importador(e, QStringLiteral("funImportaUsoSenha")) {}

private:
    void log(const QString& texto) { sub_Grava_Log_Operacao(e_, nome_ + QStringLiteral(" | ") + texto); }

    void aoIniciar() override
    {
        log(QStringLiteral("Iniciou o processo de importação de uso da senha do ") + e_.sLegendaGerente);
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
        dao::Recordset rs =
            movimento.OpenRecordset(QStringLiteral("SELECT * FROM TABELA_USO_SENHA"), dao::dbOpenSnapshot);
        sub_Grava_Log_Operacao(e_, nome_ + QStringLiteral(" Abriu a tabela_uso_senha do arquivo:") + arquivo_);
        return rs;
    }

    bool jaProcessado(const dao::Recordset& p) override
    {
        Camada_BaseDados& v = velto();
        QStringList condicoes;
        for (const char* coluna : {"FUNCIONARIO", "OPERACAO", "PROGRAMA", "UNIDADE_NEGOCIO"})
            condicoes << chave::numero(QLatin1String(coluna), p.Value(QLatin1String(coluna)));
        condicoes << chave::dataHora(v, QStringLiteral("DIA"), p.Value(QStringLiteral("DIA")), true);
        std::optional<dao::Recordset> achado = v.CONSULTA_Carregar(
            QStringLiteral("SELECT CODIGO_CONTADOR FROM TABELA_USO_SENHA WHERE ") +
                condicoes.join(QStringLiteral(" AND ")),
            false, true, 270);
        const bool existe = achado && !achado->Eof();
        if (achado)
            achado->Close();
        if (existe) {
            log(QStringLiteral("O registro do arquivo ") + arquivo_ + QStringLiteral(" já foi processado"));
            return true;
        }
        log(QStringLiteral("UN do banco do Velto: ") + QString::number(e_.vUnidadeNegocio));
        return false;
    }

    void gravar(dao::Recordset& linhas) override
    {
        log(QStringLiteral("Abriu a transação com o banco"));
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

    void aoConcluir(Desfecho d) override
    {
        if (d == Desfecho::Vazio)
            sub_Grava_Log_Operacao(e_, QStringLiteral("A tabela_uso_senha do arquivo:") + arquivo_ +
                                           QStringLiteral(" não possui registros."));
        if (d == Desfecho::Gravado) {
            log(QStringLiteral("Fechou a transação com o banco"));
            sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral(" Arquivo ") + arquivo_ + QStringLiteral(" processado."));
            log(QStringLiteral("Arquivo: ") + arquivo_ + QStringLiteral(" processado"));
        }
        log(QStringLiteral("Fim do processo de importação de Uso da Senha"));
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
