#include "db/engine/EspacoTrabalho.h"

#include <unistd.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>

#include "db/engine/FormatoArquivo.h"
#include "db/engine/FuncoesJet.h"
#include "db/engine/LeituraSemBloqueio.h"
#include "db/engine/TransacaoServidor.h"

namespace zev::dao {

namespace {
constexpr int esperaOcupadoPadrao = 3000;
constexpr int limiteCache = 200;
constexpr qsizetype limiteAliases = 64;

QString pastaEspacos()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/ZEV");
}

// What ATTACH opens: the path, or in a process that only reads, the path as a read-only URI (a canonical
// path never starts with "file:", so a plain path is never taken for one).
QString alvoDoAnexo(const QString& caminho)
{
    if (!lendoSemBloqueio()) return caminho;
    return QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
}

// Workspace files of processes that died without their exit handlers.
void removerEspacosOrfaos(const QDir& pasta)
{
    const auto nomes = pasta.entryList({QStringLiteral("workspace-*.db")}, QDir::Files);
    for (const QString& nome : nomes) {
        const pid_t pid = nome.mid(10, nome.size() - 13).toInt();
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) QFile::remove(pasta.filePath(nome));
    }
}
}  // namespace

EspacoTrabalho& EspacoTrabalho::padrao()
{
    static EspacoTrabalho espaco;
    return espaco;
}

EspacoTrabalho::EspacoTrabalho()
{
    QDir pasta(pastaEspacos());
    pasta.mkpath(QStringLiteral("."));
    removerEspacosOrfaos(pasta);
    arquivoPrincipal_ = pasta.filePath(QStringLiteral("workspace-%1.db").arg(getpid()));
    QFile::remove(arquivoPrincipal_);
    db_ = abrirConexao(arquivoPrincipal_,
                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI);
    sqlite3_busy_timeout(db_.get(), esperaOcupadoPadrao);
    // The engine makes no triggers and Jet knows none: one a file brings is never run.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    // Translated statements call the Jet functions SQLite lacks (MID, VAL, FORMAT, ...).
    jet::registrarFuncoesJet(db_.get());
    // The super-journal needs a real main file with a real journal.
    executar(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

EspacoTrabalho::~EspacoTrabalho()
{
    cache_.clear();
    anexos_.clear();
    pendentes_.clear();
    db_.reset();
    QFile::remove(arquivoPrincipal_);
}

std::shared_ptr<Instrucao> EspacoTrabalho::preparar(const QString& sql)
{
    auto achada = cache_.constFind(sql);
    if (achada != cache_.constEnd()) {
        (*achada)->reiniciar();
        return *achada;
    }
    if (cache_.size() >= limiteCache) cache_.clear();  // holders keep theirs alive; the cache just starts again
    auto nova = std::make_shared<Instrucao>(db_.get(), sql);
    cache_.insert(sql, nova);
    return nova;
}

void EspacoTrabalho::executar(const QString& sql, const QVariantList& valores)
{
    Instrucao instrucao(db_.get(), sql);
    instrucao.executar(valores);
}

void EspacoTrabalho::definirEsperaOcupado(int ms)
{
    sqlite3_busy_timeout(db_.get(), ms);
}

std::shared_ptr<Anexo> EspacoTrabalho::anexoDe(const QString& caminhoCanonico) const
{
    const auto achado = anexos_.find(caminhoCanonico);
    return achado == anexos_.end() ? nullptr : achado->second;
}

std::shared_ptr<Anexo> EspacoTrabalho::anexar(const QString& caminhoCanonico, const QString& senha, bool exclusivo)
{
    if (auto existente = anexoDe(caminhoCanonico)) {
        if (exclusivo) existente->bloqueio->tornarExclusivo();
        ++existente->usos;
        return existente;
    }
    // Closed earlier in this transaction and still attached: it comes back as it is.
    for (auto p = pendentes_.begin(); p != pendentes_.end(); ++p) {
        if ((*p)->caminho == caminhoCanonico) {
            auto anexo = *p;
            if (!anexo->senha.isEmpty() && anexo->senha != senha)
                throw ErroJet(3031, QStringLiteral("Senha inválida."));
            pendentes_.erase(p);
            if (exclusivo)
                anexo->bloqueio->tornarExclusivo();
            anexo->usos = 1;
            anexos_[caminhoCanonico] = anexo;
            return anexo;
        }
    }
    if (emTransacao_)
        throw ErroJet(3048, QStringLiteral("Não é possível abrir outro banco de dados dentro de uma transação: ") +
                                caminhoCanonico);
    if (int(anexos_.size() + pendentes_.size()) >= sqlite3_limit(db_.get(), SQLITE_LIMIT_ATTACHED, -1))
        throw ErroJet(3048, QStringLiteral("Não é possível abrir mais bancos de dados (limite de %1 arquivos abertos "
                                           "ao mesmo tempo): ")
                                    .arg(sqlite3_limit(db_.get(), SQLITE_LIMIT_ATTACHED, -1)) +
                                caminhoCanonico);
    auto anexo = std::make_shared<Anexo>();
    anexo->caminho = caminhoCanonico;
    anexo->senha = senha;
    anexo->bloqueio = std::make_unique<ArquivoBloqueio>(caminhoCanonico, exclusivo);
    anexo->alias = aliasPara(caminhoCanonico);
    anexarNaConexao(*anexo);
    anexo->usos = 1;
    anexos_[caminhoCanonico] = anexo;
    return anexo;
}

// The alias the file had, or a new one. Only the last files closed keep theirs: past limiteAliases the
// closed files' aliases are forgotten (never reused: the numbers only grow).
QString EspacoTrabalho::aliasPara(const QString& caminhoCanonico)
{
    if (!aliases_.contains(caminhoCanonico) && aliases_.size() >= limiteAliases) {
        for (auto a = aliases_.begin(); a != aliases_.end();) {
            const bool emUso = anexos_.count(a.key()) > 0 ||
                               std::any_of(pendentes_.begin(), pendentes_.end(),
                                           [&](const std::shared_ptr<Anexo>& p) { return p->caminho == a.key(); });
            a = emUso ? std::next(a) : aliases_.erase(a);
        }
    }
    QString& alias = aliases_[caminhoCanonico];
    if (alias.isEmpty()) alias = QStringLiteral("s%1").arg(proximoAlias_++);
    return alias;
}

void EspacoTrabalho::anexarNaConexao(Anexo& anexo)
{
    const QByteArray chave = anexo.senha.isEmpty() ? QByteArray() : chaveDoArquivo(anexo.caminho, anexo.senha);
    Instrucao anexacao(db_.get(),
                       QStringLiteral("ATTACH DATABASE ?1 AS ") + entreAspas(anexo.alias) + QStringLiteral(" KEY ?2"));
    try {
        anexacao.executar({alvoDoAnexo(anexo.caminho), QString::fromUtf8(chave)});
        recusarCodigoDoArquivo(anexo);
    } catch (const ErroJet&) {
        sqlite3_exec(db_.get(), ("DETACH DATABASE " + entreAspas(anexo.alias).toUtf8()).constData(), nullptr, nullptr,
                     nullptr);
        throw;
    }
}

// Reading the schema also proves the key: SQLCipher fails here, not at ATTACH, on some paths. Triggers and views
// are code of the file's writer that a statement on its tables would run: such a file is not read at all.
void EspacoTrabalho::recusarCodigoDoArquivo(const Anexo& anexo)
{
    Instrucao codigo(db_.get(), QStringLiteral("SELECT type, name FROM ") + entreAspas(anexo.alias) +
                                    QStringLiteral(".sqlite_master WHERE type IN ('trigger', 'view') ORDER BY name"));
    constexpr qsizetype nomesMostrados = 5;
    QStringList achados;
    while (achados.size() <= nomesMostrados && codigo.passo())
        achados << (codigo.coluna(0).toString() == QLatin1String("view") ? QStringLiteral("modo de exibição ")
                                                                          : QStringLiteral("gatilho ")) +
                       codigo.coluna(1).toString();
    if (achados.size() > nomesMostrados)
        achados.last() = QStringLiteral("...");
    if (!achados.isEmpty())
        throw ErroJet(3049, QStringLiteral("Não é possível abrir o banco de dados '") + anexo.caminho +
                                QStringLiteral("': ele traz código próprio, que não é executado (") +
                                achados.join(QLatin1String(", ")) + QStringLiteral(")."));
}

void EspacoTrabalho::desanexar(const Anexo& anexo)
{
    esquecerInstrucoes();
    try {
        executar(QStringLiteral("DETACH DATABASE ") + entreAspas(anexo.alias));
    } catch (const ErroJet&) {
        aliases_.remove(anexo.caminho);  // still attached: the file, opened again, needs another alias
        throw;
    }
}

void EspacoTrabalho::liberar(const std::shared_ptr<Anexo>& anexo)
{
    if (!anexo || --anexo->usos > 0) return;
    anexos_.erase(anexo->caminho);
    if (emTransacao_) {
        pendentes_.push_back(anexo);
        return;
    }
    desanexar(*anexo);
}

void EspacoTrabalho::reanexar(Anexo& anexo, const QString& senhaNova, const std::function<void()>& trocarArquivo)
{
    desanexar(anexo);
    try {
        trocarArquivo();
        anexo.senha = senhaNova;
    } catch (...) {
        anexarNaConexao(anexo);  // the old file, as it was
        throw;
    }
    anexarNaConexao(anexo);
}

void EspacoTrabalho::esquecerInstrucoes()
{
    cache_.clear();
}

void EspacoTrabalho::desanexarPendentes()
{
    auto pendentes = std::move(pendentes_);
    pendentes_.clear();
    for (const auto& anexo : pendentes) {
        try {
            desanexar(*anexo);
        } catch (const ErroJet&) {
            // The alias stays attached until the process ends; the lock file still goes with the object.
        }
    }
}

void EspacoTrabalho::iniciar()
{
    if (emTransacao_) throw ErroJet(3034, QStringLiteral("Transações aninhadas não são suportadas."));
    executar(QStringLiteral("BEGIN"));
    emTransacao_ = true;
    iniciarNosServidores();
}

void EspacoTrabalho::confirmar()
{
    if (!emTransacao_) throw ErroJet(3034, QStringLiteral("Você tentou confirmar uma transação sem antes iniciá-la."));
    size_t servidores = 0;
    try {
        servidores = confirmarNosServidores();
    } catch (const ErroJet&) {
        desfazer();  // nothing of the transaction stays: the servers have rolled back
        throw;
    }
    try {
        executar(QStringLiteral("COMMIT"));
    } catch (const ErroJet& e) {
        if (!sqlite3_get_autocommit(db_.get())) executar(QStringLiteral("ROLLBACK"));
        emTransacao_ = false;
        desanexarPendentes();
        if (servidores == 0) throw;
        throw ErroJet(e.Number, e.Description + QStringLiteral(" Os servidores já haviam confirmado a sua parte da "
                                                              "transação; a dos arquivos locais foi desfeita."));
    }
    emTransacao_ = false;
    desanexarPendentes();
}

void EspacoTrabalho::desfazer()
{
    if (!emTransacao_) throw ErroJet(3034, QStringLiteral("Você tentou desfazer uma transação sem antes iniciá-la."));
    emTransacao_ = false;
    desfazerNosServidores();
    if (!sqlite3_get_autocommit(db_.get())) executar(QStringLiteral("ROLLBACK"));
    desanexarPendentes();
}

}  // namespace zev::dao
