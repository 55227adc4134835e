#include "db/engine/DerivacaoChave.h"

// SHA1_Transform (one block on a kept state) is the piece that makes the rounds cheap; OpenSSL keeps it,
// marked deprecated in favour of its whole-message interfaces.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace zev::dao {

namespace {

constexpr int kBloco = SHA_CBLOCK;          // 64
constexpr int kResumo = SHA_DIGEST_LENGTH;  // 20

using Resumo = std::array<unsigned char, kResumo>;

// The state after hashing the key padded to a block and masked: the start of every inner or outer hash.
SHA_CTX estadoMascarado(const QByteArray& chave, unsigned char mascara)
{
    unsigned char bloco[kBloco];
    for (int i = 0; i < kBloco; ++i)
        bloco[i] = static_cast<unsigned char>((i < chave.size() ? chave[i] : 0) ^ mascara);
    SHA_CTX estado;
    SHA1_Init(&estado);
    SHA1_Update(&estado, bloco, kBloco);
    OPENSSL_cleanse(bloco, sizeof bloco);
    return estado;
}

// The digest held in a state, big-endian.
void escreverResumo(const SHA_CTX& estado, unsigned char* destino)
{
    const unsigned int h[5] = {estado.h0, estado.h1, estado.h2, estado.h3, estado.h4};
    for (int i = 0; i < 5; ++i) {
        destino[4 * i] = static_cast<unsigned char>(h[i] >> 24);
        destino[4 * i + 1] = static_cast<unsigned char>(h[i] >> 16);
        destino[4 * i + 2] = static_cast<unsigned char>(h[i] >> 8);
        destino[4 * i + 3] = static_cast<unsigned char>(h[i]);
    }
}

}  // namespace

QByteArray derivarPbkdf2Sha1(const QByteArray& senha, const QByteArray& sal, int iteracoes, int tamanho)
{
    QByteArray chave = senha;
    if (chave.size() > kBloco) {
        unsigned char resumo[kResumo];
        SHA1(reinterpret_cast<const unsigned char*>(senha.constData()), size_t(senha.size()), resumo);
        chave = QByteArray(reinterpret_cast<const char*>(resumo), kResumo);
    }
    SHA_CTX interno = estadoMascarado(chave, 0x36);
    SHA_CTX externo = estadoMascarado(chave, 0x5c);
    OPENSSL_cleanse(chave.data(), size_t(chave.size()));

    // One round's message after the key block is a digest: 20 bytes, the padding, and the length in bits of
    // key block plus digest. Only the digest changes from round to round.
    unsigned char mensagem[kBloco] = {};
    mensagem[kResumo] = 0x80;
    mensagem[kBloco - 2] = static_cast<unsigned char>(((kBloco + kResumo) * 8) >> 8);
    mensagem[kBloco - 1] = static_cast<unsigned char>((kBloco + kResumo) * 8);

    QByteArray saida;
    for (quint32 indice = 1; saida.size() < tamanho; ++indice) {
        const unsigned char contador[4] = {static_cast<unsigned char>(indice >> 24),
                                           static_cast<unsigned char>(indice >> 16),
                                           static_cast<unsigned char>(indice >> 8), static_cast<unsigned char>(indice)};
        Resumo u, t;
        SHA_CTX estado = interno;
        SHA1_Update(&estado, sal.constData(), size_t(sal.size()));
        SHA1_Update(&estado, contador, sizeof contador);
        SHA1_Final(u.data(), &estado);
        estado = externo;
        SHA1_Update(&estado, u.data(), kResumo);
        SHA1_Final(u.data(), &estado);
        t = u;
        for (int rodada = 1; rodada < iteracoes; ++rodada) {
            std::memcpy(mensagem, u.data(), kResumo);
            estado = interno;
            SHA1_Transform(&estado, mensagem);
            escreverResumo(estado, mensagem);
            estado = externo;
            SHA1_Transform(&estado, mensagem);
            escreverResumo(estado, u.data());
            for (int i = 0; i < kResumo; ++i) t[size_t(i)] ^= u[size_t(i)];
        }
        saida.append(reinterpret_cast<const char*>(t.data()), std::min<qsizetype>(kResumo, tamanho - saida.size()));
        OPENSSL_cleanse(u.data(), kResumo);
        OPENSSL_cleanse(t.data(), kResumo);
        OPENSSL_cleanse(&estado, sizeof estado);
    }
    OPENSSL_cleanse(mensagem, sizeof mensagem);
    OPENSSL_cleanse(&interno, sizeof interno);
    OPENSSL_cleanse(&externo, sizeof externo);
    return saida;
}

}  // namespace zev::dao
