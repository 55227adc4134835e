// Cost of translating the statements the engine sends most: a short single-row INSERT (the engine's
// 20,000-row benchmark runs one per row), the same once its shape is known, and a typical keyed SELECT.
#include "db/engine/MoldesJet.h"
#include "db/engine/TradutorJet.h"

#include <benchmark/benchmark.h>

namespace {

QString qualificar(const QString& t) { return QLatin1String("\"main\".\"") + t + QLatin1Char('"'); }

const QString kInsert =
    QStringLiteral("INSERT INTO SEGURANCA (SEG_TABELA, SEG_QTD, SEG_QTD_IND) VALUES ('TABELA_PRO',1234,3)");

void traduzirInsert(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zev::dao::jet::traduzir(kInsert, &qualificar));
}
BENCHMARK(traduzirInsert);

// The same INSERT once its shape has a mold: tokenize, look up, fill.
void traduzirInsertPorForma(benchmark::State& state)
{
    zev::dao::jet::MoldesJet moldes;
    for (auto _ : state)
        benchmark::DoNotOptimize(moldes.traduzir(kInsert, &qualificar));
}
BENCHMARK(traduzirInsertPorForma);

void traduzirSelect(benchmark::State& state)
{
    const QString jet = QStringLiteral("SELECT * FROM TABELA_ESTOQUE WHERE UNIDADE_NEGOCIO = 1 AND CODIGO = '0001' "
                                       "AND TAMANHO = 'M' AND COR = 'AZUL' AND DATA_ZEV > CDBL(CVDATE('05/03/2024'))");
    for (auto _ : state)
        benchmark::DoNotOptimize(zev::dao::jet::traduzir(jet, &qualificar));
}
BENCHMARK(traduzirSelect);

}  // namespace

BENCHMARK_MAIN();
