// One key derivation of an encrypted file (PBKDF2-HMAC-SHA1, 64,000 rounds, a 16-byte salt, 32 bytes): as
// SQLCipher pays it for a passphrase (OpenSSL's PKCS5_PBKDF2_HMAC_SHA1, `derivacao_openssl`) and as the
// engine derives it (`derivacao_zev`). A new salt every time, as every movement file brings its own.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <QRandomGenerator>

#include "db/engine/DerivacaoChave.h"

namespace {

const QByteArray kSenha = QByteArrayLiteral("quintafo");

QByteArray novoSal()
{
    QByteArray sal(16, '\0');
    for (char& b : sal) b = char(QRandomGenerator::global()->bounded(256));
    return sal;
}

void derivacao_openssl(benchmark::State& state)
{
    unsigned char chave[32];
    for (auto _ : state) {
        const QByteArray sal = novoSal();
        PKCS5_PBKDF2_HMAC_SHA1(kSenha.constData(), int(kSenha.size()),
                               reinterpret_cast<const unsigned char*>(sal.constData()), 16, 64000, 32, chave);
        benchmark::DoNotOptimize(chave);
    }
}

void derivacao_zev(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(zev::dao::derivarPbkdf2Sha1(kSenha, novoSal(), 64000, 32));
}

BENCHMARK(derivacao_openssl)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(derivacao_zev)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
