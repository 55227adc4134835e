/*
 * Seven document counters are kept in one array, ordered as the `Documento` enum. A counter is
 * found by enum value or by table name. Two helpers build a document's code: the negative
 * provisional one, and the final one made of business unit and engine sequence.
 */
#include "db/Contadores.h"

#include <array>

#include "db/Camada_BaseDados.h"

namespace zev::contadores {

namespace {

// Row order must match the `Documento` enum, since `contador` indexes by the enum value and
// `documentoDaTabela` returns the row position as the enum; table names are written upper-case for
// its comparison.
const std::array<Contador, 7> kContadores = {{
    {"TABELA_FLUXO", "CODIGO_FLUXO", "CODIGO", "DATA_INCLUSAO", &Camada_BaseDados::CodigoFluxoTemp},
    {"TABELA_MOV", "CODIGO_CONTADOR", "CONTADOR", "DATA_INCLUSAO", &Camada_BaseDados::CodigoMovTemp},
    {"TABELA_MOV_BANCARIA", "CODIGO_MOV_BANCARIA", "CODIGO", "DATA_INCLUSAO", &Camada_BaseDados::CodigoMovBancariaTemp},
    {"TABELA_CHEQUE", "CODIGO", "CONTADOR", "DATA_INCLUSAO", &Camada_BaseDados::CodigoChequeTemp},
    {"TABELA_CREDITOS", "CODIGO_CONTADOR", "CODIGO", "DATA_ATUALIZADO", &Camada_BaseDados::CodigoCreditoTemp},
    {"TABELA_USO_SENHA", "CODIGO_CONTADOR", "CONTADOR", "DATA_INCLUSAO", &Camada_BaseDados::CodigoSenhaTemp},
    {"TABELA_USO_CUPONS", "CODIGO_CONTADOR", "CONTADOR", "DATA_ATUALIZADO", &Camada_BaseDados::CodigoCupomTemp},
}};

}  // namespace

const Contador& contador(Documento d) {
    // `at` throws `std::out_of_range` for a value outside 0..6 rather than reading past the array.
    return kContadores.at(static_cast<size_t>(d));
}

std::optional<Documento> documentoDaTabela(const QString& tabela) {
    const QString nome = tabela.toUpper();
    // Linear scan with the upper-cased name, so "tabela_mov" finds Mov; the first equal row wins.
    for (size_t i = 0; i < kContadores.size(); ++i)
        if (nome == QLatin1String(kContadores[i].tabela)) return static_cast<Documento>(i);
    return std::nullopt;
}

QString codigoProvisorio(int aleatorio, int minuto, int segundo, const QString& maquina) {
    // Leading zeros of the random part vanish once the digits are read as a number: 5 at 30:12 -> -5301299.
    const QString digitos = QStringLiteral("%1%2%3")
                                .arg(aleatorio, 3, 10, QLatin1Char('0'))
                                .arg(minuto, 2, 10, QLatin1Char('0'))
                                .arg(segundo, 2, 10, QLatin1Char('0'));
    // The minus sign goes on the number and the machine text follows unchanged, e.g. 123, 4, 7 and
    // "02" give "-1230407" + "02" = "-123040702".
    return QString::number(-digitos.toLongLong()) + maquina;
}

// Widths are minimums, so longer values are not cut; unit 3, sequence 1234 give "0300001234", read
// as 300001234, losing the unit's leading zero; unit 12, sequence 5 give 1200000005.
QString codigoFinal(long unidade, long long sequencia) {
    const QString digitos =
        QStringLiteral("%1%2").arg(unidade, 2, 10, QLatin1Char('0')).arg(sequencia, 8, 10, QLatin1Char('0'));
    return QString::number(digitos.toLongLong());
}

}  // namespace zev::contadores
