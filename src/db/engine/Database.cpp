// Opening and creating files, the Database handle and the default workspace's transaction.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "db/engine/Catalogo.h"
#include "db/engine/DatabaseImpl.h"
#include "db/engine/Esquema.h"
#include "db/engine/Execucao.h"
#include "db/engine/FormatoArquivo.h"
#include "db/engine/RenomearJet.h"
#include "db/engine/Valores.h"
#include "db/engine/VinculosServidor.h"

namespace zev::dao {

QString senhaDoConnect(const QString& connect)
{
    // Matches a pwd key at the start or after a ';', in any case, and takes everything up to the
    // next ';'. For example, "; PWD=abc;X=1" gives "abc". Spaces after '=' stay in the password,
    // and only the first match counts.
    static const QRegularExpression pwd(QStringLiteral("(?:^|;)\\s*pwd\\s*=([^;]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = pwd.match(connect);
    return m.hasMatch() ? m.captured(1) : QString();
}

DatabaseImpl::DatabaseImpl(const QString& nome, const QString& connect, bool somenteLeitura,
                           std::shared_ptr<Anexo> anexo)
    : nome_(nome), connect_(connect), somenteLeitura_(somenteLeitura), anexo_(std::move(anexo))
{
}

DatabaseImpl::~DatabaseImpl()
{
    try {
        fechar();
    } catch (...) {
        // A handle going away must not throw; the alias is released at the next commit or at exit.
    }
}

const QString& DatabaseImpl::alias() const
{
    verificarAberto();
    return anexo_->alias;
}

const QString& DatabaseImpl::senha() const
{
    verificarAberto();
    return anexo_->senha;
}

void DatabaseImpl::verificarAberto() const
{
    // A closed handle has no anexo_. Every accessor that needs the attachment passes here first
    // and raises 3420.
    if (!anexo_)
        throw ErroJet(3420, QStringLiteral("Objeto inválido ou não mais definido: o banco de dados ") + nome_ +
                                QStringLiteral(" está fechado."));
}

void DatabaseImpl::exigirEscrita() const
{
    verificarAberto();
    if (somenteLeitura_)
        throw ErroJet(3027,
                      QStringLiteral("Não é possível atualizar. Banco de dados ou objeto somente leitura: ") + nome_);
}

void DatabaseImpl::fechar()
{
    if (!anexo_) return;
    // anexo_ is emptied before liberar runs, so a throw from liberar still leaves the handle
    // closed, and a second fechar returns at once.
    auto anexo = std::move(anexo_);
    anexo_.reset();
    EspacoTrabalho::padrao().liberar(anexo);
}

QString DatabaseImpl::qualificado(const QString& tabela) const
{
    // A table of this file as the workspace connection sees it: the quoted attach alias, a dot,
    // and the quoted table name.
    return entreAspas(alias()) + QLatin1Char('.') + entreAspas(tabela);
}

jet::Qualificador DatabaseImpl::qualificador() const
{
    const QString prefixo = entreAspas(alias()) + QLatin1Char('.');
    // The prefix is built once and captured by value, so the qualifier keeps the alias it was made
    // with.
    return [prefixo](const QString& tabela) { return prefixo + entreAspas(tabela); };
}

namespace {
// A process-wide counter raised by esquemaMudou. Every DatabaseImpl compares its cached esquema_
// against it, so a schema change through any handle invalidates the caches of all handles.
unsigned geracaoEsquema = 1;
}

unsigned geracaoDoEsquema() { return geracaoEsquema; }
void esquemaMudou() { ++geracaoEsquema; }

// The molds hold qualified table names, the stored queries and the column types of the schema they were made
// with; they are kept for the file across its opens while that schema stands.
EsquemaGuardado& DatabaseImpl::esquema() const
{
    // The cache is rebuilt when nothing is cached yet, when the file is now attached under another
    // alias, or when any schema change has happened since it was built.
    if (!esquema_ || esquema_->alias != alias() || esquema_->geracao != geracaoDoEsquema()) {
        DatabaseImpl& banco = const_cast<DatabaseImpl&>(*this);
        auto esquema = esquemaGuardado(anexo_->caminho, alias(), versaoDoEsquema(banco));
        // The stored query texts are read once per cached schema object and reused by every
        // translation that follows.
        if (!esquema->consultasLidas) {
            esquema->consultas = sqlDasConsultas(banco);
            esquema->consultasLidas = true;
        }
        esquema_ = std::move(esquema);
        const jet::Qualificador tabela = qualificador();
        // These callbacks capture this and feed the translator. A name that is a stored query
        // expands into a subquery; any other name is qualified as a table of this file.
        qualificarMoldes_ = [this, tabela](const QString& nome) {
            return esquema_->consultas.contains(nome.toUpper()) ? consultaComoTabela(nome) : tabela(nome);
        };
        tiposMoldes_ = [this](const QString& tabela, const QString& coluna) { return tipoDaColuna(tabela, coluna); };
        arquivosMoldes_ = [this](const QString& arquivo, const QString& tabela) {
            // A table in another file opens that file with this handle's password and keeps it in
            // arquivosDoComando_, so it stays attached while the command needs it.
            arquivosDoComando_.push_back(abrirOutroArquivo(arquivo));
            return arquivosDoComando_.back()->qualificado(tabela);
        };
    }
    return *esquema_;
}

jet::Comando DatabaseImpl::traduzir(const QString& sql) const
{
    // Calling esquema() first also rebuilds the callbacks whenever the cache was stale.
    return esquema().moldes.traduzir(sql, qualificarMoldes_, tiposMoldes_, arquivosMoldes_);
}

const std::vector<Field>& DatabaseImpl::campos(const QString& tabela) const
{
    auto& porTabela = esquema().camposPorTabela;
    const QString chave = tabela.toUpper();
    auto achada = porTabela.find(chave);
    if (achada == porTabela.end())
        achada = porTabela.insert(chave, camposDaTabela(const_cast<DatabaseImpl&>(*this), tabela));
    return *achada;
}

// A stored query read as a table: its SELECT, translated in full (its own stored queries included).
QString DatabaseImpl::consultaComoTabela(const QString& nome) const
{
    // Each nested stored query adds one level, and the 17th raises 3103. This also stops a query
    // that reaches itself, such as A reading B and B reading A.
    if (consultasAbertas_ >= 16)
        throw ErroJet(3103, QStringLiteral("Referência circular causada pela consulta '") + nome + QStringLiteral("'."));
    ++consultasAbertas_;
    // The guard decrements on every exit, throws included, so a failed translation does not leave
    // the depth raised.
    const struct Sair {
        int& n;
        ~Sair() { --n; }
    } sair{consultasAbertas_};
    const jet::Comando c =
        jet::traduzir(esquema_->consultas.value(nome.toUpper()), qualificarMoldes_, tiposMoldes_, arquivosMoldes_);
    // Only a plain SELECT can become a subquery. Action queries fail with 3129, and so do
    // crosstabs, whose columns depend on the rows.
    if (c.tipo != jet::Comando::Consulta || c.cruzada)
        throw ErroJet(3129, QStringLiteral("A consulta '") + nome + QStringLiteral("' não pode ser lida como tabela."));
    return QLatin1Char('(') + c.sql + QLatin1Char(')');
}

int DatabaseImpl::tipoDaColuna(const QString& tabela, const QString& coluna) const
{
    const QString chave = tabela.toUpper();
    auto& tipos = esquema_->tiposPorTabela;
    auto achada = tipos.find(chave);
    if (achada == tipos.end()) {
        const auto consulta = esquema_->consultas.constFind(chave);
        // The first lookup decides the source: a stored query's types come from preparing it, a
        // table's from its declarations. The result, even an empty one, is cached for the schema's
        // life.
        achada = tipos.insert(chave, consulta != esquema_->consultas.constEnd()
                                         ? tiposDaConsulta(*consulta)
                                         : tiposDasColunas(const_cast<DatabaseImpl&>(*this), tabela));
    }
    // Returns -1 for an unknown table or column, which the translator reads as a type not known.
    return achada->value(coluna.toUpper(), -1);
}

// The Jet types of a stored query's columns by name: declared where a column is a table's, else the translation's.
QHash<QString, int> DatabaseImpl::tiposDaConsulta(const QString& sql) const
{
    QHash<QString, int> tipos;
    // At the depth limit this returns no types instead of 3103, leaving that error to
    // consultaComoTabela when the query is read.
    if (consultasAbertas_ >= 16)
        return tipos;
    ++consultasAbertas_;
    try {
        const jet::Comando c = jet::traduzir(sql, qualificarMoldes_, tiposMoldes_, arquivosMoldes_);
        if (c.tipo == jet::Comando::Consulta && !c.cruzada) {
            // The statement is prepared but its rows are not stepped through here; only the result
            // columns' declared types and names are read.
            Instrucao consulta(EspacoTrabalho::padrao().conexao(), c.sql);
            for (int i = 0; i < consulta.colunas(); ++i) {
                int tipo = tipoDeDeclaracao(consulta.tipoDeclarado(i)).tipo;
                // A declared type wins. An expression column has no declared type (-1) and takes
                // the translator's type at the same position.
                if (tipo < 0 && size_t(i) < c.tiposColunas.size())
                    tipo = c.tiposColunas[size_t(i)];
                tipos.insert(consulta.nomeColuna(i).toUpper(), tipo);
            }
        }
    } catch (const ErroJet&) {
        // a query that does not translate or prepare has no known types; running it reports why
    }
    --consultasAbertas_;
    return tipos;
}

std::shared_ptr<DatabaseImpl> DatabaseImpl::abrirOutroArquivo(const QString& arquivo) const
{
    // A relative path resolves against the process's current directory, not against this file's
    // folder.
    const QString caminho = QDir::isRelativePath(arquivo) ? QDir::current().absoluteFilePath(arquivo) : arquivo;
    // The other file gets this file's password; a plain file opens whatever password is given.
    return abrirBanco(caminho, false, false, QStringLiteral(";pwd=") + senha());
}

namespace {

[[noreturn]] void semArquivo(const QString& caminho)
{
    throw ErroJet(3024, QStringLiteral("Não foi possível encontrar o arquivo '") + caminho + QStringLiteral("'."));
}

[[noreturn]] void formatoEstranho(const QString& caminho)
{
    throw ErroJet(3343, QStringLiteral("Formato de banco de dados não reconhecido '") + caminho + QStringLiteral("'."));
}

[[noreturn]] void senhaInvalida()
{
    throw ErroJet(3031, QStringLiteral("Senha inválida."));
}

// Checks what the file is and attaches it: a plain file opens whatever password was given (it has
// none), an encrypted one needs its password.
std::shared_ptr<Anexo> anexarArquivo(const QString& caminho, const QString& senha, bool exclusivo)
{
    EspacoTrabalho& espaco = EspacoTrabalho::padrao();
    // canonicalFilePath is empty for a missing file, so reuse is skipped and formatoDe reports the
    // absence as 3024.
    const QString canonico = QFileInfo(caminho).canonicalFilePath();
    if (!canonico.isEmpty()) {
        if (auto existente = espaco.anexoDe(canonico)) {
            // A file already attached is shared. If it has a password, the given one must match; a
            // plain file accepts any. The existing password is kept.
            if (!existente->senha.isEmpty() && existente->senha != senha) senhaInvalida();
            return espaco.anexar(canonico, existente->senha, exclusivo);
        }
    }
    switch (formatoDe(caminho)) {
        case FormatoArquivo::Ausente:
            // semArquivo and formatoEstranho are [[noreturn]], so no case falls into the next.
            semArquivo(caminho);
        case FormatoArquivo::Ilegivel:
            throw ErroJet(3043, QStringLiteral("Erro de disco ou de rede ao abrir '") + caminho + QStringLiteral("'."));
        case FormatoArquivo::Vazio:
        case FormatoArquivo::Estranho:
            formatoEstranho(caminho);
        case FormatoArquivo::Sqlite:
            try {
                // A plain file is attached without a password, whatever the caller gave.
                return espaco.anexar(canonico, QString(), exclusivo);
            } catch (const ErroJet& e) {
                // SQLite's 3343 becomes 3049 here because the header already showed an SQLite
                // file.
                if (e.Number == 3343)  // an SQLite header over pages SQLite cannot read
                    throw ErroJet(3049, QStringLiteral("O banco de dados '") + caminho +
                                            QStringLiteral("' está danificado: ") + e.Description);
                throw;
            }
        case FormatoArquivo::Cifrado:
            if (senha.isEmpty()) senhaInvalida();
            try {
                return espaco.anexar(canonico, senha, exclusivo);
            } catch (const ErroJet& e) {
                // For an encrypted file, an unreadable attach means the key did not open the
                // pages, so it is reported as a wrong password.
                if (e.Number == 3343) senhaInvalida();
                throw;
            }
    }
    // Reached only if formatoDe returns a value outside the cases above.
    formatoEstranho(caminho);
}

}  // namespace

std::shared_ptr<DatabaseImpl> abrirBanco(const QString& caminho, bool exclusivo, bool somenteLeitura,
                                         const QString& connect)
{
    // somenteLeitura reaches only the handle, checked by exigirEscrita; the attach itself gets no
    // read-only flag.
    auto anexo = anexarArquivo(caminho, senhaDoConnect(connect), exclusivo);
    return std::make_shared<DatabaseImpl>(caminho, connect, somenteLeitura, std::move(anexo));
}

Database OpenDatabase(const QString& caminho, bool exclusivo, bool somenteLeitura, const QString& connect)
{
    return Database(abrirBanco(caminho, exclusivo, somenteLeitura, connect));
}

Database CreateDatabase(const QString& caminho, const QString& /*localidade: SQLite keeps text as UTF-8*/)
{
    // Raises 3204 when the path exists and 3044 when its folder does not.
    if (QFileInfo::exists(caminho)) throw ErroJet(3204, QStringLiteral("O banco de dados já existe: ") + caminho);
    if (!QFileInfo(QFileInfo(caminho).path()).isDir())
        throw ErroJet(3044, QStringLiteral("Caminho inválido: ") + caminho);
    try {
        // The file is created through its own connection; db leaves scope before OpenDatabase
        // attaches the file through the workspace.
        const Conexao db = abrirConexao(caminho, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // an SQLite file exists once its first page is written
        Instrucao(db.get(), QStringLiteral("PRAGMA journal_mode=DELETE")).executar();
        // The table is created and dropped at once, so the header page is written, formatoDe sees
        // an SQLite file rather than an empty one, and the schema stays empty.
        Instrucao(db.get(), QStringLiteral("CREATE TABLE zev_novo(x)")).executar();
        Instrucao(db.get(), QStringLiteral("DROP TABLE zev_novo")).executar();
    } catch (const ErroJet& e) {
        // Any failure while creating the file is reported as disk error 3043 carrying SQLite's
        // description.
        throw ErroJet(3043, QStringLiteral("Erro de disco ou de rede ao criar '") + caminho + QStringLiteral("': ") +
                                e.Description);
    }
    return OpenDatabase(caminho);
}

// --- Database handle ---------------------------------------------------------------------------------

static DatabaseImpl& aberto(const std::shared_ptr<DatabaseImpl>& d)
{
    // A default-constructed handle and a closed one both give 3420, with different messages.
    if (!d) throw ErroJet(3420, QStringLiteral("Objeto inválido ou não mais definido."));
    d->verificarAberto();
    return *d;
}

QString Database::Name() const
{
    // Name, Connect, RecordsAffected and IsOpen answer on a default or closed handle without
    // throwing.
    return d_ ? d_->nome() : QString();
}
QString Database::Connect() const
{
    return d_ ? d_->connect() : QString();
}
Recordset Database::OpenRecordset(const QString& fonte, int tipo, int)
{
    return aberto(d_).abrirRecordset(fonte, tipo);
}
void Database::Execute(const QString& sql, int opcoes)
{
    executarJet(aberto(d_), sql, opcoes);
}
long Database::RecordsAffected() const
{
    return d_ ? d_->afetados() : 0;
}
void Database::NewPassword(const QString& antiga, const QString& nova)
{
    aberto(d_).trocarSenha(antiga, nova);
}
int Database::TableDefsCount() const
{
    return int(nomesTabelas(aberto(d_)).size());
}
// A linked table answers for its columns from its server (asked once, see camposDoVinculo). Its name and
// Connect need no server: with no server to reach (3151) it comes without Fields, as Jet's link reads them
// only when asked, and the program's next statement there reports the failure where it expects it. A server
// found unreachable is not tried again for a minute here, so listing a front-end's links waits once.
static TableDef comCamposDoVinculo(TableDef t)
{
    static QHash<QString, QDateTime> inalcancaveis;
    if (t.Connect.isEmpty()) return t;
    const auto falhou = inalcancaveis.constFind(t.Connect);
    // A failure 59 seconds ago skips the server; one 60 seconds or more ago lets it be tried
    // again.
    if (falhou != inalcancaveis.constEnd() && falhou->secsTo(QDateTime::currentDateTimeUtc()) < 60) return t;
    try {
        t.Fields = camposDoVinculo(t.Connect, t.SourceTableName.isEmpty() ? t.Name : t.SourceTableName);
        inalcancaveis.remove(t.Connect);
    } catch (const ErroJet& e) {
        // Only an unreachable server (3151) is remembered; any other error propagates to the
        // caller.
        if (e.Number != 3151) throw;
        inalcancaveis.insert(t.Connect, QDateTime::currentDateTimeUtc());
    }
    return t;
}
TableDef Database::TableDefs(int posicao) const
{
    const QStringList nomes = nomesTabelas(aberto(d_));
    // Each positional lookup reads the whole list of names again.
    if (posicao < 0 || posicao >= nomes.size())
        throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: TableDefs(%1).").arg(posicao));
    return comCamposDoVinculo(definicaoTabela(*d_, nomes[posicao]));
}
TableDef Database::TableDefs(const QString& nome) const
{
    return comCamposDoVinculo(definicaoTabela(aberto(d_), nome));
}
std::vector<Field> Database::Campos(const QString& tabela) const
{
    const std::vector<Field>& locais = aberto(d_).campos(tabela);
    // An empty local list falls back to TableDefs, which is how a linked table's columns are asked
    // of its server.
    return locais.empty() ? TableDefs(tabela).Fields : locais;
}
bool Database::ExisteTabela(const QString& nome) const
{
    return existeTabela(aberto(d_), nome);
}
void Database::CriarTabelaVinculada(const QString& nome, const QString& connect, const QString& tabelaOrigem)
{
    criarVinculo(aberto(d_), nome, connect, tabelaOrigem);
    esquemaMudou();
}
void Database::ExcluirTabelaVinculada(const QString& nome)
{
    DatabaseImpl& banco = aberto(d_);
    const TableDef t = definicaoTabela(banco, nome);
    // Only a catalogue row with a connect text and no physical table of that name counts as a
    // link; anything else reports 3265, so a local table is never dropped here.
    if (t.Connect.isEmpty() || existeTabelaFisica(banco, t.Name))
        throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: vínculo '") + nome + QLatin1Char('\''));
    // Write access is checked only after the link is found: a missing link gives 3265 and a
    // read-only file gives 3027.
    banco.exigirEscrita();
    apagarDoCatalogo(banco, t.Name);
    // Raising the generation drops every handle's cached molds, field lists and column types.
    esquemaMudou();
}
void Database::RenomearTabela(const QString& tabela, const QString& novo)
{
    renomearTabela(aberto(d_), tabela, novo);
}
void Database::RenomearCampo(const QString& tabela, const QString& campo, const QString& novo)
{
    renomearCampo(aberto(d_), tabela, campo, novo);
}
void Database::RenomearIndice(const QString& tabela, const QString& indice, const QString& novo)
{
    renomearIndice(aberto(d_), tabela, indice, novo);
}
void Database::DefinirValorPadrao(const QString& tabela, const QString& campo, const QString& valor)
{
    definirValorPadrao(aberto(d_), tabela, campo, valor);
}
int Database::QueryDefsCount() const
{
    return contarConsultas(aberto(d_));
}
QueryDef Database::QueryDefs(const QString& nome) const
{
    return lerConsulta(aberto(d_), nome);
}
QStringList Database::NomesQueryDefs() const
{
    return nomesConsultas(aberto(d_));
}
void Database::DeleteQueryDef(const QString& nome)
{
    apagarConsulta(aberto(d_), nome);
}
void Database::CreateQueryDef(const QString& nome, const QString& sql)
{
    criarConsulta(aberto(d_), nome, sql);
}
void Database::SalvarQueryDef(const QueryDef& q)
{
    salvarConsulta(aberto(d_), q);
}
Recordset Database::AbrirQueryDef(const QString& nome)
{
    return AbrirQueryDef(lerConsulta(aberto(d_), nome));
}

static void exigirLocal(const QueryDef& q)
{
    if (!q.Connect.isEmpty())
        throw ErroJet(3151, QStringLiteral("Falha na conexão ODBC: consultas de passagem ainda não são suportadas (") +
                                q.Name + QLatin1Char(')'));
}

Recordset Database::AbrirQueryDef(const QueryDef& q, int tipo)
{
    aberto(d_);
    // A pass-through query (non-empty Connect) is refused with 3151 before its SQL is read.
    exigirLocal(q);
    return d_->abrirRecordset(q.SQL, tipo, q.Parameters);
}

void Database::ExecutarQueryDef(const QueryDef& q, int opcoes)
{
    aberto(d_);
    exigirLocal(q);
    executarJet(*d_, q.SQL, opcoes, q.Parameters);
}

void QueryDef::SetParameter(const QString& nome, const QVariant& valor)
{
    for (Parameter& p : Parameters) {
        // A name matching in any case replaces the value, so setting "Data" and then "DATA" leaves
        // one entry.
        if (p.Name.compare(nome, Qt::CaseInsensitive) == 0) {
            p.Value = valor;
            return;
        }
    }
    Parameters.push_back({nome, valor});
}
void Database::RefreshQueryDefs()
{
    aberto(d_);  // the stored queries are read from the file at every access: nothing is cached
}
void Database::DispensarDurabilidade()
{
    DatabaseImpl& d = aberto(d_);
    EspacoTrabalho& espaco = EspacoTrabalho::padrao();
    if (espaco.emTransacao())
        throw ErroJet(3034,
                      QStringLiteral("Não é possível mudar o diário de um banco de dados dentro de uma transação."));
    // With its journal in memory the file takes no part in the super-journal of a commit over several files.
    const QString banco = entreAspas(d.alias());
    // Runs on the workspace connection, qualified by this file's alias, so only this file's
    // journal and sync settings change.
    espaco.executar(QStringLiteral("PRAGMA ") + banco + QStringLiteral(".journal_mode=MEMORY"));
    espaco.executar(QStringLiteral("PRAGMA ") + banco + QStringLiteral(".synchronous=OFF"));
}
void Database::Close()
{
    // Copies share one DatabaseImpl, so Close closes the database for every copy; on a default
    // handle it does nothing.
    if (d_) d_->fechar();
}
bool Database::IsOpen() const
{
    return d_ && d_->aberto();
}

// --- default workspace -----------------------------------------------------------------------------------

void BeginTrans()
{
    EspacoTrabalho::padrao().iniciar();
}
void CommitTrans()
{
    EspacoTrabalho::padrao().confirmar();
}
void Rollback()
{
    EspacoTrabalho::padrao().desfazer();
}
bool EmTransacao()
{
    return EspacoTrabalho::padrao().emTransacao();
}

void SetOption(int opcao, long valor)
{
    // Only zevEsperaOcupado is acted on; every other option is accepted and dropped.
    if (opcao == zevEsperaOcupado) EspacoTrabalho::padrao().definirEsperaOcupado(int(valor));
    // dbMaxBufferSize and dbMaxLocksPerFile tune Jet's page cache and lock table; SQLite needs neither.
}

namespace {
std::vector<ErroOdbc>& errosOdbc()
{
    // A single list for the process. Errors returns a reference to it, so it also reflects later
    // calls to RegistrarErrosOdbc.
    static std::vector<ErroOdbc> erros;
    return erros;
}
}  // namespace

const std::vector<ErroOdbc>& Errors()
{
    return errosOdbc();
}

void RegistrarErrosOdbc(std::vector<ErroOdbc> erros)
{
    // Replaces the whole list rather than appending to it.
    errosOdbc() = std::move(erros);
}

}  // namespace zev::dao
