#pragma once
// The key of an encrypted file: PBKDF2-HMAC-SHA1 of the password over the file's salt, as SQLCipher derives it
// from a passphrase (the same bytes as OpenSSL's PKCS5_PBKDF2_HMAC_SHA1). The HMAC's inner and outer hash
// states are computed once from the password, so each of the many rounds costs two SHA-1 blocks and nothing
// else; OpenSSL's general routine rebuilds its HMAC contexts every round, about three times the work. Pure
// computation: nothing fails.
#include <QByteArray>

namespace zev::dao {

QByteArray derivarPbkdf2Sha1(const QByteArray& senha, const QByteArray& sal, int iteracoes, int tamanho);

}  // namespace zev::dao
