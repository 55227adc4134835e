#pragma once
// A shop on disk for the collection and import tests: made once per test binary by zev-loja (server with
// Velto.mdb and one PDV) and copied into each test's own folder, with the computer collection and the status
// grid as the connection check leaves them (both connected). Movement files come from the PDV emulator
// zev-pdv, or are written here when a test needs rows the emulator does not make. A step that cannot be made
// fails the test.
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <ostream>
#include <utility>
#include <vector>

#include "db/engine/Dao.h"
#include "exchange/ImportadoresMovimento.h"
#include "import/ContasBancarias.h"
#include "registry/GradeStatus.h"
#include "support/EstadoTeste.h"

// Names in failure messages, as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace zev::teste {

using Linha = std::vector<std::pair<QString, QVariant>>;

// The moment of the sales and cancellations the tests write.
inline const QDateTime kDia(QDate(2026, 12, 11), QTime(10, 20, 30));

QByteArray conteudo(const QString& caminho);  // a file's bytes, empty when it cannot be read

struct LojaImportacao {
    LojaImportacao();

    EstadoTeste t;
    GradeStatus grade;
    QString loja;            // with a trailing "/"
    QString servidor;        // the server's folder (Velto.mdb), with a trailing "/"
    QString dadosPDV;        // the PDV's Dados folder
    QStringList importados;  // the files handed to an importer, in order
    ContasBancarias contas;  // the bank settings the cancellations see

    // The importers of this build, each noting the file it was handed first.
    ImportadoresMovimento importadores();
    void coletar();  // stage 10, as the cycle runs it

    // zev-pdv DIR comando args...: answers the file it printed.
    QString pdv(const QStringList& argumentos) const;
    // A movement file written here: one table of the movement schema with the given rows, through ".tmp".
    QString criarMovimento(const QString& nome, const QString& tabela, const std::vector<Linha>& linhas) const;
    void carimbar(const QString& arquivo, const QTime& hora) const;  // its last change: 11/12/2026 at hora
    QString token(const QString& arquivo) const;                     // "Resp" + base + ".tkn"

    QStringList dadosDoPDV() const;
    QStringList dadosDoServidor() const;
    QVariant valor(const QString& sql) const;  // first column of the first row of Velto.mdb, Null when none
    long contar(const QString& tabela) const;
    void executar(const QString& sql) const;  // on Velto.mdb
    QString telaELogs() const;                // the on-screen log and the operation log, one text
};

}  // namespace zev::teste
