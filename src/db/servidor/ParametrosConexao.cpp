/*
 * Turns a front-end's ODBC Connect text or a libpq CONNINFO into libpq keyword/value pairs,
 * rebuilds a password-free Connect text from either, and masks passwords for logging. An ODBC text
 * is split by paresOdbc into upper-cased keys and brace-aware values, and chaveLibpq keeps only
 * the five keys it maps. Any other text is read by libpq's own PQconninfoParse in lerConninfo.
 * conexaoOdbcSemSenha reads through lerConexao and writes the pairs back in a fixed order, quoting
 * each value with valorOdbc, while mascararSenha works on the raw text with regular expressions
 * and never parses it.
 */
#include "db/servidor/ParametrosConexao.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include "db/servidor/ErrosServidor.h"

namespace zev::servidor {

namespace {

// One piece of an ODBC text: the key trimmed and upper-cased, the value as written, braces
// removed.
struct ParOdbc {
    QString chave;
    QString valor;
};

// "K=V;K={V;with;semicolons}": a value in braces runs to its closing brace ("}}" stands for one "}").
std::vector<ParOdbc> paresOdbc(const QString& texto) {
    std::vector<ParOdbc> pares;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype igual = texto.indexOf(QLatin1Char('='), i);
        const qsizetype pontoVirgula = texto.indexOf(QLatin1Char(';'), i);
        // Skips any piece with no '=' before its ';'. If no ';' is left, the rest of the text is
        // dropped. Example: in "ODBC;DRIVER={PostgreSQL}" the '=' is at 11 and the ';' at 4, so
        // "ODBC" is skipped and i becomes 5.
        if (igual < 0 || (pontoVirgula >= 0 && pontoVirgula < igual)) {  // a bare word such as "ODBC"
            if (pontoVirgula < 0) break;
            i = pontoVirgula + 1;
            continue;
        }
        // Keys are case-insensitive: "uid" and "UID" both become "UID". A key given twice yields
        // two pairs, in text order.
        ParOdbc par{texto.mid(i, igual - i).trimmed().toUpper(), QString()};
        qsizetype j = igual + 1;
        // A braced value keeps everything up to a single '}', ';' included, and "}}" adds one '}'.
        // Example: "PWD={a}}b;c}" gives "a}b;c".
        if (j < texto.size() && texto[j] == QLatin1Char('{')) {
            for (++j; j < texto.size(); ++j) {
                if (texto[j] != QLatin1Char('}')) {
                    par.valor += texto[j];
                } else if (j + 1 < texto.size() && texto[j + 1] == QLatin1Char('}')) {
                    par.valor += QLatin1Char('}');
                    ++j;
                } else {
                    break;
                }
            }
            // Whatever follows the closing brace up to the next ';' is ignored. With no ';', j
            // becomes -1 and the loop ends at 92.
            j = texto.indexOf(QLatin1Char(';'), j);
        } else {
            const qsizetype fim = texto.indexOf(QLatin1Char(';'), j);
            // mid with -1 takes the rest of the text when the last value has no ';'.
            par.valor = texto.mid(j, fim < 0 ? -1 : fim - j);
            j = fim;
        }
        pares.push_back(par);
        if (j < 0) break;
        i = j + 1;
    }
    return pares;
}

// Any other key, DRIVER included, answers nullptr and is dropped by lerConexao.
const char* chaveLibpq(const QString& chaveOdbc) {
    if (chaveOdbc == QLatin1String("SERVER")) return "host";
    if (chaveOdbc == QLatin1String("PORT")) return "port";
    if (chaveOdbc == QLatin1String("DATABASE")) return "dbname";
    if (chaveOdbc == QLatin1String("UID")) return "user";
    if (chaveOdbc == QLatin1String("PWD")) return "password";
    return nullptr;
}

ParametrosConexao lerConninfo(const QString& texto) {
    char* erro = nullptr;
    // PQconninfoParse answers an array of every option libpq knows, ending at a null keyword.
    // Options the text does not set have a null val and are skipped below.
    PQconninfoOption* opcoes = PQconninfoParse(texto.toUtf8().constData(), &erro);
    if (!opcoes) {
        // libpq's reason may quote a piece of the text, a password included: it is not passed on.
        PQfreemem(erro);
        throw FalhaServidor(kConexaoFalhou, QStringLiteral("ODBC--o texto de conexão com o servidor é ilegível."));
    }
    ParametrosConexao pares;
    for (PQconninfoOption* o = opcoes; o->keyword; ++o) {
        if (o->val) pares.emplace_back(QByteArray(o->keyword), QByteArray(o->val));
    }
    PQconninfoFree(opcoes);
    return pares;
}

// An ODBC value that holds a separator or a brace goes between braces.
QString valorOdbc(const QString& valor) {
    // A value goes bare only if it has no ';', does not start with '{' and has no leading or
    // trailing space. Otherwise it is braced with each '}' doubled. Example: "{x}" becomes
    // "{{x}}}", which paresOdbc reads back as "{x}".
    if (!valor.contains(QLatin1Char(';')) && !valor.startsWith(QLatin1Char('{')) && valor.trimmed() == valor)
        return valor;
    QString dobrado = valor;
    return "{" + dobrado.replace(QLatin1Char('}'), QLatin1String("}}")) + "}";
}

}  // namespace

bool ehConexaoOdbc(const QString& texto) {
    // The semicolon is required, and leading spaces and letter case are ignored.
    return texto.trimmed().startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive);
}

ParametrosConexao lerConexao(const QString& texto) {
    if (!ehConexaoOdbc(texto)) return lerConninfo(texto);
    ParametrosConexao pares;
    for (const ParOdbc& par : paresOdbc(texto)) {
        if (const char* chave = chaveLibpq(par.chave)) pares.emplace_back(QByteArray(chave), par.valor.toUtf8());
    }
    return pares;
}

QString conexaoOdbcSemSenha(const QString& texto) {
    // PWD is never written, because "password" is not in the order list.
    QString odbc = QStringLiteral("ODBC;DRIVER={PostgreSQL}");
    const std::pair<const char*, const char*> ordem[] = {
        {"host", "SERVER"}, {"port", "PORT"}, {"dbname", "DATABASE"}, {"user", "UID"}};
    const ParametrosConexao pares = lerConexao(texto);
    // The outer loop fixes the output order whatever the input order. A key present twice is
    // written twice.
    for (const auto& [libpq, odbcChave] : ordem) {
        for (const auto& [chave, valor] : pares) {
            if (chave == libpq) odbc += ";" + QString::fromLatin1(odbcChave) + "=" + valorOdbc(QString::fromUtf8(valor));
        }
    }
    return odbc;
}

QString mascararSenha(const QString& texto) {
    if (ehConexaoOdbc(texto)) {
        // Masks what follows ";PWD=" or ";PASSWORD=": a braced value with "}}" escapes (its
        // closing brace optional) or the run up to the next ';'. Group 1 stays, the value becomes
        // "***".
        static const QRegularExpression pwd(QStringLiteral("(;\\s*(?:PWD|PASSWORD)\\s*=)(\\{(?:[^}]|\\}\\})*\\}?|[^;]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
        QString mascarado = texto;
        return mascarado.replace(pwd, QStringLiteral("\\1***"));
    }
    // CONNINFO: password=value, password = 'quoted value', or a URI's user:password@.
    static const QRegularExpression chave(
        QStringLiteral("(\\bpassword\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|\\S*)"), QRegularExpression::CaseInsensitiveOption);
    // Anchored at the start. Only the part between the user's ':' and the '@' is replaced.
    static const QRegularExpression uri(QStringLiteral("^(postgres(?:ql)?://[^:/@]*:)[^@]*@"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString mascarado = texto;
    mascarado.replace(chave, QStringLiteral("\\1***"));
    return mascarado.replace(uri, QStringLiteral("\\1***@"));
}

}  // namespace zev::servidor
