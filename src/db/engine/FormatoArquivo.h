#pragma once
// What kind of file sits at a path, read from its first bytes without opening it as a database:
// missing, plain SQLite, SQLCipher-encrypted (random header, whole pages), or something else.
// Also the per-salt store of derived SQLCipher keys, so a repeated open skips the costly derivation; it is
// shared by every thread, and a key is never derived twice at once.
#include <QByteArray>
#include <QString>

namespace zev::dao {

enum class FormatoArquivo { Ausente, Vazio, Sqlite, Cifrado, Estranho, Ilegivel };

FormatoArquivo formatoDe(const QString& caminho);

// The text to give SQLCipher as the key of an existing encrypted file: "x'<64 hex digits>'", derived from
// the password and the file's salt (PBKDF2-HMAC-SHA1, 64,000 rounds, SQLCipher 3 defaults) once per
// salt and password. A file without salt yet (new) gets the password itself.
QByteArray chaveDoArquivo(const QString& caminho, const QString& senha);

}  // namespace zev::dao
