#pragma once
// Camada_BaseDados: everything the business code does to a Velto database passes through one instance of
// this class: opening the file, queries and commands with the error classification and its messages,
// INSERT/UPDATE building, document counters, the SQL fragments of the database kind, schema lookups and
// queued schema changes.
// An instance owns its open database (closed by the destructor, errors ignored). Members that "take the
// caller's error handling" let the engine's ErroJet through; the others load, classify and show it.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "base/Estado.h"
#include "db/Camada_BaseDados_Estrutura.h"
#include "db/Contadores.h"
#include "db/DialetoSql.h"
#include "db/ValorSql.h"
#include "db/engine/Dao.h"

namespace zev {

// Seconds the program's own queries and commands may take before the server gives up.
inline constexpr int kTempoConsulta = 270;

// How BASE_Definir opens a database; every option is off unless named.
struct OpcoesBase {
    bool rotinaTrataErro = false;          // a failure is raised to the caller (else shown, and the program ends)
    bool copiarSQLParaTemp = false;        // a server front-end is used through its private copy (cache folder)
    bool tenhoDadosBancoOriginal = false;  // the shared front-end's path and connection are already kept
    bool trocarSenha = false;              // the file is first brought to the password given
    bool naoExcluirTemporario = false;     // a private copy that exists is used as it is, not made afresh
    bool forcarSQLServerLocal = false;     // open the private copy of the front-end straight away
};

class Camada_BaseDados {
public:
    explicit Camada_BaseDados(Estado& e);
    ~Camada_BaseDados();
    Camada_BaseDados(const Camada_BaseDados&) = delete;
    Camada_BaseDados& operator=(const Camada_BaseDados&) = delete;

    dao::Database BancoDados;
    QString BancoDados_Local;
    QString BancoDados_Senha;
    long RegistrosAfetados = 0;
    long ErroNumero = 0;
    QString ErroDescricao;
    int TipoBancoDados = 0;  // 0 Access file, 1 server front-end
    QString SQL_Servidor;
    QString SQL_User;
    QString SQL_Base;
    QString SQL_Password;
    QString cConsultaExecutar;
    QString cConsultaPadrao;
    std::vector<Camada_BaseDados_Estrutura> EstruturaTabela;
    std::vector<Camada_BaseDados_Estrutura> EstruturaCampo;
    std::vector<Camada_BaseDados_Estrutura> EstruturaIndice;
    std::vector<Camada_BaseDados_Estrutura> EditarCampoValor;
    QString CodigoFluxoTemp;
    QString CodigoMovTemp;
    QString CodigoMovBancariaTemp;
    QString CodigoChequeTemp;
    QString CodigoCreditoTemp;
    QString CodigoSenhaTemp;
    QString CodigoCupomTemp;
    long MinhaUN = 0;
    QString MinhaMaquina;
    QString VersaoBase;
    QString VersaoCompletaBase;
    bool EmTransacao = false;
    QString vBancoOriginal_Conexao;

    // --- Opening the database ---
    // The rewritten path of a forced local copy is left in BancoDados_Local.
    void BASE_Definir(QString vLocal, const QString& vSenha, const OpcoesBase& opcoes);
    void BASE_Refresh();
    void Outros_Buscar_Dados_CFG();
    QString Outros_BuscarNumeroMaquinas() const { return QStringLiteral("99"); }
    static QString Outros_Arquivos_RetornaBanco(const QString& vLocalBanco);
    bool Outros_Arquivos_ExisteArquivo(const QString& vPath);
    static bool Outros_Arquivos_ExisteDiretorio(const QString& vDiretorio);
    static void pExcluirArquivoLocal(const QString& vArquivo);
    static QString Func_Get_Parametro_Conexao(const QString& conexao, const QString& chave);
    void pAtualizarSenhaBase(const QString& local, const QString& senha);
    void Atualizar_6x7(const QString& vBase);

    // --- Queries, commands, errors ---
    std::optional<dao::Recordset> CONSULTA_Carregar(const QString& vSQL, bool vEdit,
                                                    bool vRotinaQueChamaTemTratamentoErro, int vTimeOut);
    void COMANDO_Executar(const QString& vSQL, bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                          bool vDefinirIdioma, int vTimeOut);
    void CONSULTA_CriarConsultaPassagem(bool vExecutar);
    void CONSULTA_Refresh(dao::Recordset& vRecordset, bool vNoAccess, bool vNoSQLServer);
    void CONSULTA_Limpar();
    bool CONSULTA_Seek(std::optional<dao::Recordset>& vRecordset, const QString& vTabela, const QString& vIndex,
                       const QString& vCampos, const QString& vValores, const QString& vFormato,
                       bool vRotinaQueChamaTemTratamentoErro);
    void Erro_Limpar();
    void Erro_Carregar();  // inside a catch block: loads the error being handled
    int Erro_Tratar(bool vMostrarErro, const QString& vRotinaErro, const QString& vDetalhe, bool vAtualizacao,
                    bool vLinkDuplicado, bool vMsgMovimentacao, const QString& sSql);
    QString Func_Get_Error_DAO();

    // --- Record editing ---
    void EDITAR_CampoValor(const QString& vCampo, const QVariant& vValor, TipoValor vTipo);
    void EDITAR_Executar_INSERT(const QString& vTabela, bool vRotinaQueChamaTemTratamentoErro, bool vCopiandoRegistro,
                                bool bInsert_Key_Unidade_Negocio);
    void EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere, bool vRotinaQueChamaTemTratamentoErro,
                                bool vRodarComoAccess, int vTimeOut);
    QString Func_Get_SQL_EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                                bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                                int vTimeOut) const;
    void EDITAR_Limpar() { EditarCampoValor.clear(); }
    bool EDITAR_CopiarRegistros(const dao::Recordset& RSTabelaOrigem, const QString& vRestricoes,
                                const QString& vNaoNulos, const QString& vTabelaRecebidaDireto);
    QString Func_Get_SQL_Consulta(const QString& nome);

    // --- Document counters: a provisional code before the insert, the final code after it ---
    QString Editar_Buscar_Codigo(contadores::Documento d);
    void Editar_Trocar_Codigo(contadores::Documento d);
    QString Editar_Buscar_CodigoFluxo() { return Editar_Buscar_Codigo(contadores::Fluxo); }
    QString Editar_Buscar_CodigoMov() { return Editar_Buscar_Codigo(contadores::Mov); }
    QString Editar_Buscar_CodigoMovBancaria() { return Editar_Buscar_Codigo(contadores::MovBancaria); }
    QString Editar_Buscar_CodigoCheque() { return Editar_Buscar_Codigo(contadores::Cheque); }
    QString Editar_Buscar_CodigoCredito() { return Editar_Buscar_Codigo(contadores::Credito); }
    QString Editar_Buscar_CodigoSenha() { return Editar_Buscar_Codigo(contadores::Senha); }
    QString Editar_Buscar_CodigoCupom() { return Editar_Buscar_Codigo(contadores::Cupom); }
    void Editar_Trocar_CodigoFluxo() { Editar_Trocar_Codigo(contadores::Fluxo); }
    void Editar_Trocar_CodigoMov() { Editar_Trocar_Codigo(contadores::Mov); }
    void Editar_Trocar_CodigoMovBancaria() { Editar_Trocar_Codigo(contadores::MovBancaria); }
    void Editar_Trocar_CodigoCheque() { Editar_Trocar_Codigo(contadores::Cheque); }
    void Editar_Trocar_CodigoCredito() { Editar_Trocar_Codigo(contadores::Credito); }
    void Editar_Trocar_CodigoSenha() { Editar_Trocar_Codigo(contadores::Senha); }
    void Editar_Trocar_CodigoCupom() { Editar_Trocar_Codigo(contadores::Cupom); }

    // --- SQL fragments of this instance's kind ---
    QString Con_Texto(const QString& e) const { return dialeto::Con_Texto(TipoBancoDados, e); }
    QString Con_Valor(const QVariant& v, bool vDivisao) const {
        return dialeto::Con_Valor(TipoBancoDados, v, vDivisao);
    }
    QString Con_DataHora(const QVariant& e, bool vComHora, bool vComFormatacao, bool vComApostrofe,
                         bool vSoHora) const {
        return dialeto::Con_DataHora(TipoBancoDados, e, vComHora, vComFormatacao, vComApostrofe, vSoHora);
    }
    QString Con_Data(const QString& e, const QString& vAlias) const {
        return dialeto::Con_Data(TipoBancoDados, e, vAlias);
    }
    QString Con_Boolean(bool vTrue) const { return dialeto::Con_Boolean(TipoBancoDados, vTrue); }
    QString Con_IsNull(const QString& e, bool vNot) const { return dialeto::Con_IsNull(TipoBancoDados, e, vNot); }
    QString Con_IIf(const QString& e, const QString& t, const QString& f, bool vNaoFinalizar) const {
        return dialeto::Con_IIf(TipoBancoDados, e, t, f, vNaoFinalizar);
    }
    QString Con_Idioma() const { return dialeto::Con_Idioma(TipoBancoDados); }
    QString Con_Now() const { return dialeto::Con_Now(TipoBancoDados); }
    QString Con_IsDate(const QString& e) const { return dialeto::Con_IsDate(TipoBancoDados, e); }
    QString Con_IsNumeric(const QString& e, bool n) const { return dialeto::Con_IsNumeric(TipoBancoDados, e, n); }
    QString Con_Money(const QString& e) const { return dialeto::Con_Money(TipoBancoDados, e); }
    QString Con_Str(const QString& e) const { return dialeto::Con_Str(TipoBancoDados, e); }
    QString Con_Inteiro(const QString& e) const { return dialeto::Con_Inteiro(TipoBancoDados, e); }
    QString Con_Val(const QString& e) const { return dialeto::Con_Val(TipoBancoDados, e); }
    QString Con_ASC(const QString& e) const { return dialeto::Con_ASC(TipoBancoDados, e); }
    QString Con_Ucase(const QString& e) const { return dialeto::Con_Ucase(TipoBancoDados, e); }
    QString Con_Trim(const QString& e) const { return dialeto::Con_Trim(TipoBancoDados, e); }
    QString Con_Not(const QString& vCampo) const { return dialeto::Con_Not(TipoBancoDados, vCampo); }
    QString Con_Mid(const QString& e, const QString& vStart, const QString& vLength) const {
        return dialeto::Con_Mid(TipoBancoDados, e, vStart, vLength);
    }
    QString Con_InStr(const QString& e, const QString& vProcurarPor, int vStart) const {
        return dialeto::Con_InStr(TipoBancoDados, e, vProcurarPor, vStart);
    }
    QString Con_CaracterEspecial(const QString& e) const { return dialeto::Con_CaracterEspecial(TipoBancoDados, e); }
    QString Con_FormatZero(const QString& e, int z) const { return dialeto::Con_FormatZero(TipoBancoDados, e, z); }
    QString Con_FormatCasasDecimais(const QString& e, int c) const {
        return dialeto::Con_FormatCasasDecimais(TipoBancoDados, e, c);
    }
    QString Con_FormatTextoEmValor(const QString& e, bool vMonetario, int vDivisor) const {
        return dialeto::Con_FormatTextoEmValor(TipoBancoDados, e, vMonetario, vDivisor);
    }
    QString Con_DateDiff(int tipo, const QString& d1, const QString& d2) const {
        return dialeto::Con_DateDiff(TipoBancoDados, tipo, d1, d2);
    }
    QString Con_DateAdd(int tipo, const QString& d1, const QString& d2) const {
        return dialeto::Con_DateAdd(TipoBancoDados, tipo, d1, d2);
    }
    QString Con_Format(const QString& e, int codigo) const { return dialeto::Con_Format(TipoBancoDados, e, codigo); }

    // --- Schema lookups: false, 0 or -1 when there is no open database or the lookup fails ---
    bool Existe_Tabela(const QString& vTabela) const;
    bool Existe_Campo(const QString& vTabela, const QString& vCampo) const;
    bool Existe_Indice(const QString& vTabela, const QString& vIndice) const;
    bool Existe_Indice_PrimarioExclusivo(const QString& vTabela, const QString& vIndice) const;
    bool Existe_Consulta(const QString& vConsulta) const;
    int Tipo_Campo_Tabela(const QString& vTabela, const QString& vCampo) const;
    int Tamanho_Campo(const QString& vTabela, const QString& vCampo) const;
    int CONSULTA_TamanhoCampo(const QString& vTabela, const QString& vCampo);
    bool Func_Tabela_tem_este_Indice(const QString& vTabela, const QString& vIndice, QString& texto, bool primario,
                                     bool unico, bool ignorarNulos);
    // An index about to be created that exists with other attributes is deleted at once (the pending index
    // operations are dropped) and texto says which; false then, or when the check failed.
    bool Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(QString& texto);

    // --- Schema changes: queued, then run together by ESTRUTURA_Executar ---
    void Est_Tabela_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula, bool vIgnorarErro);
    void Est_Tabela_Deletar(const QString& vTabela, bool vIgnorarErro);
    void Est_Tabela_AlterarNome(const QString& vTabela, const QString& vTabelaDestino, bool vIgnorarErro);
    void Est_Campo_Criar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro);
    void Est_Campo_Deletar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro);
    void Est_Campo_AlterarNome(const QString& vTabela, const QString& vCampoOrigem, const QString& vCampoDestino,
                               bool vIgnorarErro);
    void Est_Campo_AlterarValorPadrao(const QString& vTabela, const QString& vCampo, const QString& vValorPadrao,
                                      bool vCampoTexto, bool vIgnorarErro);
    void Est_Campo_AlterarTamanho(const QString& vTabela, const QString& vCampo, int vTamanho, bool vIgnorarErro);
    void Est_Indice_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula, const QString& vIndice,
                          bool vUnico, bool vPrimario, bool vIgnorarErro);
    void Est_Indice_Deletar(const QString& vTabela, const QString& vIndice, bool vIgnorarErro);
    void Est_Indice_AlterarNome(const QString& vTabela, const QString& vIndiceOrigem, const QString& vIndiceDestino,
                                bool vIgnorarErro);
    bool Est_Campo_Criado(int vTipoOperacao, const QString& vTabela, const QString& vCampo) const;
    bool Est_Indice_Criado(int vTipoOperacao, const QString& vTabela, const QString& vIndice) const;
    // Runs the pending operations; a failure is reported through Erro_Tratar and leaves ErroNumero set.
    void ESTRUTURA_Executar(bool vMostrarErro);
    static QString Est_TrocarTipoCampo(const QString& vCampo);
    // Front-end only: links a server table of that name (an existing link is kept).
    void Est_Tabela_Vincular(const QString& vTabela);
    // Front-end only: links that lost their server table go, server tables without a link get one.
    void Est_Tabela_AtualizarVinculos();
    bool Func_Excluir_Indice_Primario(const QString& statement);
    bool Func_Vinculo_Diferente(const QString& arquivo, const QString& conexao);

private:
    Estado& e_;
    QString vBancoOriginal_Local;
    QString vConexaoTemporario;
    QString vBancoTemporario_Local;

    bool temBase() const { return BancoDados.IsOpen(); }
    void fecharBase();
    void abrirBase(QString& vLocal, const QString& vSenha, bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                   bool vForcarUtilizacaoSQLServerLocal, int& linha);
    void lerConfiguracaoConexao(const QString& vLocal, bool vTenhoDadosBancoOriginal);
    void tratarFalhaAbertura(int linha, const QString& vLocal);
    void carregarErro(long numero, const QString& descricao);
    void executarNoMotor(const QString& vSQL);
    QString sqlInsert(const QString& vTabela, bool bInsert_Key_Unidade_Negocio) const;
    std::optional<dao::TableDef> definicaoTabela(const QString& vTabela) const;
    std::optional<std::vector<dao::Field>> camposTabela(const QString& vTabela) const;  // kept by the engine
    QString pastaTemporariaFrontEnd() const;

    // The server front-end's own paths: the private copy of the front-end, and the pass-through read and
    // command (the T-SQL goes to the server through the adapter; failures raise 3146 with the server's error
    // in dao::Errors(), or 3151 when the server cannot be reached).
    void servidor_UsarCopiaTemporaria(QString& vLocal, const QString& vSenha, bool vRotinaQueChamaTemTratamentoErro,
                                      bool vSQLServerNaoExcluirTemporario);
    dao::Recordset servidor_Consultar(const QString& vSQL, int vTimeOut);
    void servidor_Executar(const QString& vSQL, bool vDefinirIdioma, int vTimeOut);
};

}  // namespace zev
