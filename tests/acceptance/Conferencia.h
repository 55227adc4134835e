#pragma once
// The checks a shop must pass once it has run until quiet: rows compared as text (values the same whichever
// file holds them), every till holding the central master data, and nothing left behind in the exchange
// folders or anywhere as *.tmp. Differences are test failures naming the rows.
#include <QString>
#include <QStringList>

namespace zev::aceitacao {

class LojaEmDias;

// The rows of a query on a database file, each as its values joined by "|", sorted.
QStringList linhas(const QString& arquivo, const QString& comando);
// Adds a failure naming the rows only one side holds (or holds more often).
void mesmasLinhas(const QStringList& esperadas, const QStringList& achadas, const std::string& onde);

// "SELECT <columns> FROM <table>" of a master table a batch carries: every column the tills hold alike, that is
// all but the server's pending mark and the figures only the server keeps up to date.
QString consultaCadastro(const QString& tabela);
// The *.tmp and lock files left anywhere in the shop or the service's temporary folder.
QStringList temporariosDeixados(const LojaEmDias& loja);

// Files in the exchange folders (server and tills), and master tables with rows still pending.
QStringList pendencias(const LojaEmDias& loja);
// Rounds (a cycle, the tills' work) until nothing is pending, at most `rodadas`.
void rodarAteQuieta(LojaEmDias& loja, int rodadas = 6);
// Each till's copy of every master table a batch carries against Velto.mdb.
void conferirCadastros(const LojaEmDias& loja);
// No file in any exchange folder, nothing rejected, no *.tmp or lock file in the shop or the service's
// temporary folder.
void conferirPastas(const LojaEmDias& loja);

}  // namespace zev::aceitacao
