// Opening an instance's database: the steps of BASE_Definir (numbered as the error message shows them),
// the installation data of TABELA_CONFIG, and the handler that ends the program when the start-up cannot open.
#include "db/Camada_BaseDados.h"

#include <QFile>

#include "base/Arquivos.h"
#include "base/Plataforma.h"

namespace zev {

namespace {

// Used both as the table name in schema lookups and as the whole query text handed to
// CONSULTA_Carregar.
const QString kConfig = QStringLiteral("TABELA_CONFIG");

// Two numbers share the repair message. Any unlisted number gets the generic text with the number
// in it, e.g. 1234 gives "Ocorreu o erro 1234. Entre em contato…".
QString mensagemFalhaAbertura(long numero) {
    switch (numero) {
        case 3049:
        case 3343:
            return QStringLiteral("A Base de dados precisa ser reparada.");
        case 3024:
            return QStringLiteral(
                "O programa não encontrou a base de dados. Para instalá-la use o CD original do Velto.");
        case 3043:
            return QStringLiteral(
                "Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para solucionar "
                "este problema.");
        case 3031:
            return QStringLiteral("A base de dados do Velto não se encontra na versão 9!");
        default:
            return "Ocorreu o erro " + QString::number(numero) +
                   ". Entre em contato com seu fornecedor, informe o número do erro para solucionar este problema.";
    }
}

}  // namespace

Camada_BaseDados::Camada_BaseDados(Estado& e) : e_(e) {
    // Engine options are set at construction, before this instance opens any file.
    dao::SetOption(dao::dbMaxLocksPerFile, 120000);
    dao::SetOption(dao::dbMaxBufferSize, 60000);
}

Camada_BaseDados::~Camada_BaseDados() {
    try {
        fecharBase();
    } catch (...) {
        // Releasing an instance never fails.
    }
}

void Camada_BaseDados::fecharBase() {
    if (BancoDados.IsOpen()) BancoDados.Close();
    // The handle is replaced even when it was not open, so IsOpen is false afterwards.
    BancoDados = dao::Database();
}

void Camada_BaseDados::BASE_Definir(QString vLocal, const QString& vSenha, const OpcoesBase& opcoes) {
    // linha records the last step reached. abrirBase updates it by reference, and
    // tratarFalhaAbertura prints it after "Erro na linha:"; for example, a failure while reading
    // TABELA_CONFIG data reports 860.
    int linha = 10;
    Erro_Limpar();
    try {
        abrirBase(vLocal, vSenha, opcoes.tenhoDadosBancoOriginal, opcoes.trocarSenha, opcoes.forcarSQLServerLocal,
                  linha);
        // TipoBancoDados has just been set by lerConfiguracaoConexao. A forced local open is
        // excluded because it already opened the private copy.
        if (TipoBancoDados == 1 && opcoes.copiarSQLParaTemp && !opcoes.forcarSQLServerLocal) {
            linha = 470;
            servidor_UsarCopiaTemporaria(vLocal, vSenha, opcoes.rotinaTrataErro, opcoes.naoExcluirTemporario);
        }
        linha = 860;
        Outros_Buscar_Dados_CFG();
        linha = 870;
        MinhaMaquina = Outros_BuscarNumeroMaquinas();
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        // With rotinaTrataErro the error goes to the caller and the program keeps running;
        // otherwise the program ends after the message.
        if (opcoes.rotinaTrataErro) throw;
        tratarFalhaAbertura(linha, vLocal);
    }
}

void Camada_BaseDados::abrirBase(QString& vLocal, const QString& vSenha, bool vTenhoDadosBancoOriginal,
                                 bool vTrocarSenha, bool vForcarUtilizacaoSQLServerLocal, int& linha) {
    linha = 60;
    // Closing first releases any previous file when an already-open instance is reopened.
    fecharBase();
    if (vTrocarSenha) {
        linha = 100;
        // Done before opening, because the open below uses vSenha.
        pAtualizarSenhaBase(vLocal, vSenha);
    }
    if (vForcarUtilizacaoSQLServerLocal) {
        // The caller already knows the shared front-end: work straight on the private copy (and so never
        // copy it again below).
        linha = 130;
        vTenhoDadosBancoOriginal = true;
        // Keeps the file name and swaps the folder for the cache folder; e.g. /srv/dados/BASE.MDB
        // run as ZEV becomes <cache>ZEV/BASE.MDB. vLocal is a reference, so the caller sees the
        // new path.
        vLocal = pastaTemporariaFrontEnd() + Outros_Arquivos_RetornaBanco(vLocal);
    }
    linha = 290;
    BancoDados_Local = vLocal;
    BancoDados_Senha = vSenha;
    linha = 310;
    BancoDados = dao::OpenDatabase(BancoDados_Local, false, false, BancoDados_Senha);
    linha = 320;
    lerConfiguracaoConexao(vLocal, vTenhoDadosBancoOriginal);
}

void Camada_BaseDados::lerConfiguracaoConexao(const QString& vLocal, bool vTenhoDadosBancoOriginal) {
    // No TABELA_CONFIG means an Access file; the kept original path and connection stay untouched.
    if (!Existe_Tabela(kConfig)) {
        TipoBancoDados = 0;
        return;
    }
    const QString conexao = BancoDados.TableDefs(kConfig).Connect;
    // A blank Connect string means a local table (0); any link text means a server front-end (1).
    TipoBancoDados = conexao.trimmed().isEmpty() ? 0 : 1;
    // The shared front-end's data is kept only when the caller does not already hold it, so
    // reopening the private copy does not overwrite it.
    if (!vTenhoDadosBancoOriginal) {
        vBancoOriginal_Local = vLocal;
        vBancoOriginal_Conexao = conexao;
    }
    if (TipoBancoDados == 1) {
        // Read from the kept original connection, not from the copy just opened.
        SQL_Servidor = Func_Get_Parametro_Conexao(vBancoOriginal_Conexao, QStringLiteral("SERVER="));
        SQL_User = Func_Get_Parametro_Conexao(vBancoOriginal_Conexao, QStringLiteral("UID="));
        SQL_Base = Func_Get_Parametro_Conexao(vBancoOriginal_Conexao, QStringLiteral("DATABASE="));
        SQL_Password = Func_Get_Parametro_Conexao(vBancoOriginal_Conexao, QStringLiteral("PWD="));
    }
}

void Camada_BaseDados::tratarFalhaAbertura(int linha, const QString& vLocal) {
    Erro_Carregar();
    const QString texto = mensagemFalhaAbertura(ErroNumero) + " Erro na linha: " + QString::number(linha);
    // This number gets only a critical dialog; every other number goes through Erro_Tratar with
    // the path. Both end the program with code 1.
    if (ErroNumero == 3031) {
        e_.dialogos.mostrar(texto, msg::vbCritical, e_.sTituloPrograma);
    } else {
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.BASE_Definir"),
                    texto + "\r\n(Base de dados = " + vLocal + ")", false, false, false, QString());
    }
    e_.fim.encerrar(1);
}

void Camada_BaseDados::BASE_Refresh() {
    // Reopens the stored path and password through the private copy, with every other option off,
    // so a failure here ends the program.
    BASE_Definir(BancoDados_Local, BancoDados_Senha, {.copiarSQLParaTemp = true});
}

void Camada_BaseDados::Outros_Buscar_Dados_CFG() {
    // Defaults are set before any check, so a missing column or an empty table leaves MinhaUN at 1
    // and both versions empty.
    MinhaUN = 1;
    VersaoBase.clear();
    VersaoCompletaBase.clear();
    if (!Existe_Campo(kConfig, QStringLiteral("MINHA_UN")) || !Existe_Campo(kConfig, QStringLiteral("VERSAO"))) return;
    // Errors here pass to the caller, i.e. BASE_Definir's catch.
    std::optional<dao::Recordset> rs = CONSULTA_Carregar(kConfig, false, true, 10);
    if (!rs) return;
    if (!rs->Eof()) {
        const QVariant un = rs->Value(QStringLiteral("MINHA_UN"));
        const QVariant versao = rs->Value(QStringLiteral("Versao"));
        MinhaUN = dao::IsNull(un) ? 1 : un.toInt();
        if (!dao::IsNull(versao)) {
            VersaoCompletaBase = dialeto::textoDoValor(versao);
            VersaoBase = VersaoCompletaBase.left(2);
            // The short version is the text before the first dot when that is one digit: "9.1"
            // gives "9." and then "9"; "10.3" gives "10".
            if (VersaoBase.endsWith(QLatin1Char('.'))) VersaoBase = VersaoBase.left(1);
        }
    }
    rs->Close();
}

QString Camada_BaseDados::pastaTemporariaFrontEnd() const {
    const QString perfil = plataforma::pastaCache();
    const QString executavel = e_.sNomeExecutavel.toUpper();
    // The title test comes first and wins over the executable name.
    if (e_.sTituloPrograma.toUpper().contains(QStringLiteral("BUSCA PREÇO"))) return perfil + "Gertec/";
    if (executavel == QLatin1String("ZEV")) return perfil + "ZEV/";
    if (executavel == QLatin1String("VELTO")) return perfil;
    return perfil + e_.sNomeExecutavel + "/";
}

QString Camada_BaseDados::Outros_Arquivos_RetornaBanco(const QString& vLocalBanco) {
    // With no '/', lastIndexOf gives -1, so the whole text is returned.
    return vLocalBanco.mid(vLocalBanco.lastIndexOf(QLatin1Char('/')) + 1);
}

bool Camada_BaseDados::Outros_Arquivos_ExisteArquivo(const QString& vPath) {
    return fExisteArquivo(e_, vPath);
}

bool Camada_BaseDados::Outros_Arquivos_ExisteDiretorio(const QString& vDiretorio) {
    return fExisteDiretorio(vDiretorio);
}

void Camada_BaseDados::pExcluirArquivoLocal(const QString& vArquivo) {
    QFile::remove(vArquivo);
}

QString Camada_BaseDados::Func_Get_Parametro_Conexao(const QString& conexao, const QString& chave) {
    // Case-sensitive first match. The value runs up to the next ';' or to the end:
    // "X;SERVER=srv1;UID=u" with "SERVER=" gives "srv1". A missing key gives an empty string.
    const qsizetype inicio = conexao.indexOf(chave, 0, Qt::CaseSensitive);
    if (inicio < 0) return QString();
    const qsizetype valor = inicio + chave.size();
    const qsizetype fim = conexao.indexOf(QLatin1Char(';'), valor);
    return fim < 0 ? conexao.mid(valor) : conexao.mid(valor, fim - valor);
}

}  // namespace zev
