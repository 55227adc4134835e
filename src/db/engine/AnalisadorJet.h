#pragma once
// The recursive-descent reader behind jet::traduzir: statements (this file's class, TradutorJet.cpp),
// expressions and function calls (ExpressaoJet.cpp, ChamadasJet.cpp) and DDL (DdlJet.cpp). It writes
// SQLite text while it reads, qualifying every table through the Qualificador; whatever it does not
// know throws the statement's syntax error instead of guessing.
//
// Read as a mold (comMarcas), it writes every literal as a mark (marcaLiteral + the token's index) instead
// of its SQL, so the result is the statement's shape with holes; where the translation would look at a
// literal's value, it throws FormaVariavel instead.
#include "db/engine/CursorJet.h"
#include "db/engine/TradutorJet.h"

namespace zev::dao::jet {

inline constexpr char16_t marcaLiteral = u'\uE000';
struct FormaVariavel {};

// Appends the SQL of a literal token as the translator writes it; false for a date literal that is no date.
bool escreverLiteral(const Token& t, QString& sql);

// What an expression is, as far as the translation needs to know (literal folding, & and +, and
// comparisons: a text computed by a function has no column affinity, so SQLite would never find it
// equal to a number, where Jet compares the two as numbers).
enum class Natureza { Texto, Numero, Nulo, TextoCalculado, Outra };

struct Expressao {
    QString sql;
    Natureza natureza = Natureza::Outra;
};

class AnalisadorJet {
public:
    AnalisadorJet(const QString& jet, const Qualificador& qualificar, bool comMarcas = false)
        : c_(jet), qualificar_(qualificar), comMarcas_(comMarcas)
    {
    }
    Comando traduzir();

private:
    // statements
    QString selecao(Comando* destino);
    QString nucleoSelecao(Comando* destino, QString* limite);
    QString listaSelecao();
    Comando insercao();
    Comando atualizacao();
    Comando exclusao();
    QString fontes();
    struct Fonte {
        QString sql;
        bool juncao = false;
    };
    Fonte fonte();
    Fonte fontePrimaria();
    QString apelidoOpcional();
    QString tabelaQualificada(const Token& nome, bool comApelido);
    QString listaExpressoes();
    QString listaOrdenacao();
    void exigirFim();

    // DDL
    Comando ddl();
    Comando criarTabela();
    Comando alterarTabela();
    Comando criarIndice();
    ColunaDDL definicaoColuna();
    std::vector<QString> listaNomes();

    // expressions
    Expressao expressao();
    Expressao disjuncao();
    Expressao conjuncao();
    Expressao negacao();
    Expressao comparacao();
    Expressao semelhante(const Expressao& valor, bool negado);
    Expressao pertence(const Expressao& valor, bool negado);
    Expressao concatenacao();
    Expressao soma();
    Expressao produto();
    Expressao unaria();
    Expressao primaria();
    Expressao referencia();
    Expressao chamada(const Token& nome);
    std::vector<Expressao> argumentos();

    // literals
    QString literal(const Token& t);
    void dependeDoValor() const;
    bool ehDataMarcada(const QString& sql) const;

    // names
    const Token& exigirNome();
    static QString nomeSql(const Token& t);
    static QString nomeEscrito(const Token& t);

    CursorJet c_;
    const Qualificador& qualificar_;
    const bool comMarcas_;
};

bool ehNome(const Token& t);
bool palavraReservada(const Token& t);

}  // namespace zev::dao::jet
