#pragma once
// Splits a Jet SQL statement into tokens: 'text' and "text" literals (doubled quotes inside), #date#
// literals, [bracketed] and plain names (accented letters allowed), numbers and operators. Tokens are
// views into the statement, so the statement must outlive them. An unclosed literal or bracket, or a
// character Jet does not know, throws ErroJet 3075 with the statement in the description.
#include <QString>
#include <QStringView>
#include <vector>

namespace zev::dao::jet {

enum class TipoToken { Fim, Nome, NomeColchete, Texto, Data, Numero, Simbolo };

struct Token {
    TipoToken tipo = TipoToken::Fim;
    QStringView texto;  // Nome/Numero/Simbolo: as written; NomeColchete/Data: inside the delimiters;
                        // Texto: inside the quotes, doubled quotes still doubled
    QChar aspas;        // Texto: the quote character used
    int posicao = 0;
};

std::vector<Token> tokenizar(const QString& sql);

// The value of a text literal: the doubled quotes undoubled.
QString valorTexto(const Token& t);
// Does the token hold ASCII characters only?
bool textoAscii(const Token& t);

// A name compared with an upper-case ASCII keyword, without regard to case. ASCII names (nearly all) are
// compared here letter by letter; a name with other letters goes through Qt's full case folding.
bool mesmaPalavra(QStringView nome, const char* palavra);

}  // namespace zev::dao::jet
