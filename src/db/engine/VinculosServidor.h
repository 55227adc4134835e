#pragma once
// Jet statements over linked tables run on the links' server, whole: when every table a statement names is a
// link of the file to one server, it is translated for PostgreSQL (DialetoPostgres) and sent there, so its
// WHERE, joins and aggregates run on the server; a SELECT comes back as a read-only recordset, a select-into
// writes its rows into the local target table, INSERT/UPDATE/DELETE report the rows affected. A statement
// that mixes links with local tables (or links of two servers), or that uses what the server's dialect cannot
// say, fails with ErroJet 3251 naming it. The server's failures are 3146 with the server's error first in
// Errors() (3151 when no connection can be made).
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "db/engine/Dao.h"
#include "db/engine/TradutorJet.h"

namespace zev::servidor {
class ConexaoServidor;
}

namespace zev::dao {

class DatabaseImpl;
struct Vinculo;

struct ComandoServidor {
    QString conexao;       // the links' Connect text
    jet::Comando comando;  // in the server's SQL
};

// The statement (or a bare link name, read whole) for the server; nullopt when it names no link or is DDL,
// which the file itself carries out.
std::optional<ComandoServidor> comandoNoServidor(DatabaseImpl& banco, const QString& sqlOuVinculo);

Recordset abrirNoServidor(const ComandoServidor& c, const QString& nome);
// INSERT, UPDATE, DELETE or select-into: the rows affected.
long executarNoServidor(DatabaseImpl& banco, const ComandoServidor& c);

// A link's columns with their Jet types, from its server.
std::vector<Field> camposDoVinculo(const QString& connect, const QString& tabelaOrigem);

}  // namespace zev::dao
