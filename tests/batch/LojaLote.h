#pragma once
// A small shop for the batch tests: a server folder with Velto.mdb (every master table of the Velto schema,
// a few rows each, all in step unless a test marks them pending), an empty Dados folder, the local temporary
// folder, and the computer collection and status grid with the server connected. A test changes rows with
// executar() and reads any file with contar()/valores().
#include "db/engine/Dao.h"
#include "registry/GradeStatus.h"
#include "registry/Registro.h"
#include "support/EstadoTeste.h"

#include <QStringList>

namespace zev::teste {

class LojaLote {
public:
    explicit LojaLote(const QStringList& semTabelas = {});

    EstadoTeste et;
    Estado& e = et.e;
    GradeStatus grade;
    Registro r{et.e, grade, nullptr};
    QString servidor;  // with "/"
    QString dados;     // servidor + "Dados/"
    QString temp;      // the temporary folder, with "/"

    QString velto() const { return servidor + QStringLiteral("Velto.mdb"); }
    void executar(const QString& sql, const QString& arquivo = QString());
    // The rows of a query (each row's values joined by "|", Null as "NULL"), in the query's order.
    QStringList valores(const QString& sql, const QString& arquivo = QString());
    long contar(const QString& sql, const QString& arquivo = QString());
    // Marks rows pending: "UPDATE tabela SET DATA_ZEV = now [WHERE onde]".
    void pendente(const QString& tabela, const QString& onde = QString());
    // The LOTE `nome` of what is pending now, built as the stage builds it and placed in the server's Dados
    // folder, not yet marked; false when a step failed.
    bool loteNoServidor(const QString& nome);
    // A PDV asking for a full load, connected.
    void pedirCargaTotal();
    // The batch files in a folder whose names begin with the prefix ("LOTE", "CARGA"), sorted.
    static QStringList lotes(const QString& pasta, const QString& prefixo);
    // The tables of a batch (opened with the exchange password), sorted, without the engine's own.
    static QStringList tabelas(const QString& arquivo);
};

// The SEGURANCA rows of a batch as "TABELA|linhas|indices", sorted, and the same computed from the tables.
QStringList segurancaDeclarada(const QString& arquivo);
QStringList segurancaContada(const QString& arquivo);

}  // namespace zev::teste
