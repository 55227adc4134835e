#pragma once
// One open database as its handles share it: the file's alias on the workspace connection, the
// connect text and password, the read-only flag and the last statement's row count. Operations on a
// closed database throw ErroJet 3420; writes through a read-only open throw 3027. Its statements read
// its stored queries as tables, and the other files they name (T IN 'arquivo') are held open while
// one statement runs (ArquivosDoComando).
#include <QHash>
#include <memory>

#include "db/engine/Dao.h"
#include "db/engine/EspacoTrabalho.h"
#include "db/engine/EsquemaGuardado.h"
#include "db/engine/TradutorJet.h"

namespace zev::dao {

class DatabaseImpl : public std::enable_shared_from_this<DatabaseImpl> {
public:
    DatabaseImpl(const QString& nome, const QString& connect, bool somenteLeitura, std::shared_ptr<Anexo> anexo);
    ~DatabaseImpl();

    const QString& nome() const { return nome_; }
    const QString& connect() const { return connect_; }
    const QString& alias() const;
    const QString& senha() const;
    bool aberto() const { return anexo_ != nullptr; }
    void verificarAberto() const;
    void exigirEscrita() const;
    void fechar();

    // How a table of this database is written on the workspace connection: "s1"."T".
    QString qualificado(const QString& tabela) const;
    jet::Qualificador qualificador() const;
    // Translations are kept by statement shape for the file, across its opens (see EsquemaGuardado).
    jet::Comando traduzir(const QString& sql) const;
    // A local table's columns, kept with the translations; empty when the file has no such table.
    const std::vector<Field>& campos(const QString& tabela) const;

    Recordset abrirRecordset(const QString& fonte, int tipo, const std::vector<Parameter>& parametros = {});
    // Another file opened with this one's password (a path relative to the current folder).
    std::shared_ptr<DatabaseImpl> abrirOutroArquivo(const QString& arquivo) const;
    void liberarArquivosDoComando() const { arquivosDoComando_.clear(); }
    void definirAfetados(long n) { afetados_ = n; }
    long afetados() const { return afetados_; }
    void trocarSenha(const QString& antiga, const QString& nova);

private:
    QString nome_;
    QString connect_;
    bool somenteLeitura_;
    std::shared_ptr<Anexo> anexo_;
    long afetados_ = 0;
    int tipoDaColuna(const QString& tabela, const QString& coluna) const;
    QString consultaComoTabela(const QString& nome) const;
    QHash<QString, int> tiposDaConsulta(const QString& sql) const;

    EsquemaGuardado& esquema() const;
    mutable std::shared_ptr<EsquemaGuardado> esquema_;
    mutable jet::Qualificador qualificarMoldes_;
    mutable jet::TiposColunas tiposMoldes_;
    mutable jet::QualificadorArquivo arquivosMoldes_;
    mutable int consultasAbertas_ = 0;  // stored queries being translated inside one another
    mutable std::vector<std::shared_ptr<DatabaseImpl>> arquivosDoComando_;
};

// Counts the schema changes the engine makes (DDL, select-into): translations and column types kept from
// before a change are read again. A change made by another program is seen when the file is opened again
// (its schema version), not while it stays open; a type kept from before it only changes how a value is
// compared or shown, never which column a statement reads.
unsigned geracaoDoEsquema();
void esquemaMudou();

// The other files a statement named stay open until it has run.
class ArquivosDoComando {
public:
    explicit ArquivosDoComando(const DatabaseImpl& banco) : banco_(banco) {}
    ~ArquivosDoComando() { banco_.liberarArquivosDoComando(); }
    ArquivosDoComando(const ArquivosDoComando&) = delete;
    ArquivosDoComando& operator=(const ArquivosDoComando&) = delete;

private:
    const DatabaseImpl& banco_;
};

// OpenDatabase's work, for the engine's own opens (the target file of a select-into).
std::shared_ptr<DatabaseImpl> abrirBanco(const QString& caminho, bool exclusivo, bool somenteLeitura,
                                         const QString& connect);

// The password in a connect text (";pwd=X"), empty when none.
QString senhaDoConnect(const QString& connect);

}  // namespace zev::dao
