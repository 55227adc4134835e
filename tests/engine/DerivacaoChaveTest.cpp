// The key derivation must give the very bytes SQLCipher derives from a passphrase, or no file opens: the
// published PBKDF2-HMAC-SHA1 vectors, and OpenSSL's own routine on the shapes our files have (a 16-byte salt,
// 64,000 rounds, 32 bytes) and on passwords longer than a hash block.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <QRandomGenerator>

#include "db/engine/DerivacaoChave.h"

using zev::dao::derivarPbkdf2Sha1;

namespace {

QByteArray pelaOpenSsl(const QByteArray& senha, const QByteArray& sal, int iteracoes, int tamanho)
{
    QByteArray chave(tamanho, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(senha.constData(), int(senha.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                           int(sal.size()), iteracoes, tamanho, reinterpret_cast<unsigned char*>(chave.data()));
    return chave;
}

QByteArray aleatorio(int tamanho)
{
    QByteArray bytes(tamanho, '\0');
    for (char& b : bytes) b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

TEST(DerivacaoChave, DaOsVetoresPublicados)
{
    struct Caso {
        QByteArray senha, sal;
        int iteracoes;
        const char* chave;
    };
    const Caso casos[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Caso& c : casos) {
        const QByteArray esperada = QByteArray::fromHex(c.chave);
        EXPECT_EQ(derivarPbkdf2Sha1(c.senha, c.sal, c.iteracoes, int(esperada.size())).toHex(), esperada.toHex())
            << c.senha.constData() << " " << c.iteracoes;
    }
}

TEST(DerivacaoChave, IgualAOpenSslNasFormasDosArquivos)
{
    // Passwords of 0 to 100 bytes cross the 64-byte block, where the key is hashed first.
    for (const int tamanhoSenha : {0, 1, 8, 63, 64, 65, 100}) {
        const QByteArray senha = aleatorio(tamanhoSenha), sal = aleatorio(16);
        EXPECT_EQ(derivarPbkdf2Sha1(senha, sal, 64000, 32).toHex(), pelaOpenSsl(senha, sal, 64000, 32).toHex())
            << "senha de " << tamanhoSenha << " bytes";
    }
    const QByteArray senha = QByteArray("quintafo"), sal = aleatorio(16);
    EXPECT_EQ(derivarPbkdf2Sha1(senha, sal, 2, 64).toHex(), pelaOpenSsl(senha, sal, 2, 64).toHex());
}

}  // namespace
