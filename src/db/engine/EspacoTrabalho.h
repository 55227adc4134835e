#pragma once
// The default workspace: ONE SQLite connection for the whole process. Its main database is a small
// private file (so commits across attached files are atomic through SQLite's super-journal); every open
// file is ATTACHed under an alias s1, s2, ... shared by all opens of the same file (use count), and the
// last close detaches it, after the transaction when one is running. A file attached again gets the alias
// it had (the last files closed keep theirs), so what was kept about it by alias still names it. Failures
// throw ErroJet.
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "db/engine/ArquivoBloqueio.h"
#include "db/engine/Sqlite.h"

namespace zev::dao {

struct Anexo {
    QString alias;    // schema name on the workspace connection
    QString caminho;  // canonical path
    QString senha;
    std::unique_ptr<ArquivoBloqueio> bloqueio;
    int usos = 0;
};

class EspacoTrabalho {
public:
    static EspacoTrabalho& padrao();
    ~EspacoTrabalho();

    sqlite3* conexao() const { return db_.get(); }

    // Attaches the file (or shares its alias) and counts one use; the caller checked format and password.
    std::shared_ptr<Anexo> anexar(const QString& caminhoCanonico, const QString& senha, bool exclusivo);
    void liberar(const std::shared_ptr<Anexo>& anexo);
    std::shared_ptr<Anexo> anexoDe(const QString& caminhoCanonico) const;
    // Detaches the alias, runs trocarArquivo (which replaces the file) and attaches it again with senhaNova.
    void reanexar(Anexo& anexo, const QString& senhaNova, const std::function<void()>& trocarArquivo);

    std::shared_ptr<Instrucao> preparar(const QString& sql);  // cached per SQL text, reset
    void executar(const QString& sql, const QVariantList& valores = {});

    void iniciar();
    void confirmar();
    void desfazer();
    bool emTransacao() const { return emTransacao_; }
    void definirEsperaOcupado(int ms);

private:
    EspacoTrabalho();
    QString aliasPara(const QString& caminhoCanonico);
    void anexarNaConexao(Anexo& anexo);
    void recusarCodigoDoArquivo(const Anexo& anexo);
    void desanexar(const Anexo& anexo);
    void desanexarPendentes();
    void esquecerInstrucoes();

    QString arquivoPrincipal_;
    Conexao db_;
    bool emTransacao_ = false;
    int proximoAlias_ = 1;
    std::map<QString, std::shared_ptr<Anexo>> anexos_;  // by canonical path
    QHash<QString, QString> aliases_;                   // canonical path -> the alias it is attached under
    std::vector<std::shared_ptr<Anexo>> pendentes_;     // closed inside a transaction
    QHash<QString, std::shared_ptr<Instrucao>> cache_;
};

// The process's workspace, as the engine's own files reach it.
inline EspacoTrabalho& espaco() { return EspacoTrabalho::padrao(); }

}  // namespace zev::dao
