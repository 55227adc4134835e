#pragma once
// The seven document counters of the Velto database, as one table: which table, which column holds the
// document code, which column the engine numbers, which date column the final code sets, and which member
// keeps the last code. Buscar/Trocar in Camada_BaseDados run the same steps for every row of this table.
#include <QString>
#include <optional>

namespace zev {

class Camada_BaseDados;

namespace contadores {

enum Documento { Fluxo, Mov, MovBancaria, Cheque, Credito, Senha, Cupom };

struct Contador {
    const char* tabela;
    const char* colunaCodigo;
    const char* colunaSequencia;
    const char* colunaData;
    QString Camada_BaseDados::*ultimoCodigo;
};

const Contador& contador(Documento d);
// The counter committed after an insert into that table (name in any case); none for other tables.
std::optional<Documento> documentoDaTabela(const QString& tabela);

// "-" + R (3 digits) + minute and second ("mmss") read as a negative number, then the machine number.
QString codigoProvisorio(int aleatorio, int minuto, int segundo, const QString& maquina);
// The business unit as 2 digits followed by the engine's sequence as 8 digits, read as a number.
QString codigoFinal(long unidade, long long sequencia);

}  // namespace contadores
}  // namespace zev
