#pragma once
// A read position over the tokens of one statement, with the keyword and symbol tests the translator
// reads like grammar ("aceitar WHERE", "exigir ON"). A failed exigir throws the statement's syntax error
// (numeroErro: 3075 by default, 3134 inside INSERT INTO).
#include "db/engine/ErrosJet.h"
#include "db/engine/LexicoJet.h"

namespace zev::dao::jet {

class CursorJet {
public:
    explicit CursorJet(const QString& sql) : sql_(sql), tokens_(tokenizar(sql)) {}

    const Token& atual() const { return tokens_[i_]; }
    const Token& adiante(int k) const { return tokens_[std::min<size_t>(i_ + k, tokens_.size() - 1)]; }
    const Token& consumir() { return tokens_[i_ < tokens_.size() - 1 ? i_++ : i_]; }
    bool fim() const { return atual().tipo == TipoToken::Fim; }
    // The token's place in the statement (its index among the tokens).
    size_t indice(const Token& t) const { return size_t(&t - tokens_.data()); }
    const Token& token(size_t indice) const { return tokens_[indice]; }
    const std::vector<Token>& tokens() const { return tokens_; }

    static bool ehPalavra(const Token& t, const char* p)
    {
        return t.tipo == TipoToken::Nome && mesmaPalavra(t.texto, p);
    }
    static bool ehSimbolo(const Token& t, const char* s)
    {
        return t.tipo == TipoToken::Simbolo && t.texto == QLatin1String(s);
    }
    bool palavra(const char* p) const { return ehPalavra(atual(), p); }
    bool simbolo(const char* s) const { return ehSimbolo(atual(), s); }
    bool aceitar(const char* p) { return palavra(p) ? (consumir(), true) : false; }
    bool aceitarSimbolo(const char* s) { return simbolo(s) ? (consumir(), true) : false; }
    void exigir(const char* p)
    {
        if (!aceitar(p))
            erro(QStringLiteral("Esperado: ") + QLatin1String(p));
    }
    void exigirSimbolo(const char* s)
    {
        if (!aceitarSimbolo(s))
            erro(QStringLiteral("Esperado: ") + QLatin1String(s));
    }

    [[noreturn]] void erro(const QString& detalhe = QString()) const { lancarErroSintaxe(numeroErro, sql_, detalhe); }
    const QString& sql() const { return sql_; }

    int numeroErro = erroExpressao;

private:
    const QString& sql_;
    std::vector<Token> tokens_;
    size_t i_ = 0;
};

}  // namespace zev::dao::jet
