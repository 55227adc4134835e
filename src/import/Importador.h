#pragma once
// The one shape of every movement importer: open the movement file and the central database, read the
// file's table, answer "already there" (JaImportado) when the first row's natural key is found, otherwise write every
// row in one engine transaction and commit. On any error the transaction is rolled back, both files are
// released and the answer is Recusado (Indisponivel for a busy database or a disk or network error, which
// leave the file for the next cycle), so nothing of a failed file is ever committed. Each importer supplies
// only its table, its key, its rows and its log lines.
#include <QString>

#include "base/Erro.h"
#include "base/Estado.h"
#include "exchange/ImportadoresMovimento.h"
#include "import/BasesImportacao.h"

namespace zev {

class Importador {
public:
    Importador(Estado& e, QString nome) : e_(e), nome_(std::move(nome)) {}
    virtual ~Importador() = default;

    RetornoImportacao importar(const QString& caminhoServidor, const QString& arquivo);

protected:
    enum class Desfecho { Vazio, JaProcessado, Gravado };

    virtual void aoIniciar() {}
    virtual void aoFalharAbertura() = 0;
    virtual dao::Recordset abrirTabela(dao::Database& movimento) = 0;
    // Looks the first row's natural key up in the central database (and logs what it found).
    virtual bool jaProcessado(const dao::Recordset& primeira) = 0;
    // Before the transaction, for a file not yet processed: false refuses the file with nothing written
    // (the importer has said why).
    virtual bool podeGravar(const dao::Recordset& /*primeira*/) { return true; }
    // Inside the transaction: every row of the file, from the first.
    virtual void gravar(dao::Recordset& linhas) = 0;
    // After the file and the central database were released.
    virtual void aoConcluir(Desfecho d) = 0;
    virtual void aoFalhar(const ErroNumerado& erro, bool ocupada) = 0;

    // The pair of the running call; outside it (before it opened, once released) velto() raises ErroJet 3420.
    Camada_BaseDados& velto();
    dao::Database& movimento() { return bases_.dbArquivoMovimento; }
    // Whether a look-up by natural key finds a row in the central database; its errors go on.
    bool existeNoVelto(const QString& sql);

    // The importer's lines: operation log (its name first) and the indented on-screen line.
    void log(const QString& texto);
    void tela(const QString& texto);
    // The lines of the importers that open one header table: what could not be opened, the table opened with
    // its "Processando o arquivo" lines, and the closing of the table and both files.
    void logFalhaAbertura();
    dao::Recordset abrirProcessando(dao::Database& movimento, const QString& tabela);
    void logFechamento(const QString& tabela);

    Estado& e_;
    QString nome_;      // the importer's name, as its log lines begin
    QString servidor_;  // with its trailing "/"
    QString arquivo_;
    QString rastro_;  // the last step done, quoted by the error lines
    int passo_ = 0;

private:
    BasesImportacao bases_;  // the importer's own, open only while importar runs
};

}  // namespace zev
