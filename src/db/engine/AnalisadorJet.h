#pragma once
// The recursive-descent reader behind jet::traduzir: statements (this file's class, TradutorJet.cpp; UPDATE and
// DELETE in AcaoJuncaoJet.cpp, crosstabs in CruzadaJet.cpp), expressions and function calls (ExpressaoJet.cpp,
// ChamadasJet.cpp) and DDL (DdlJet.cpp). It writes
// SQLite text while it reads, qualifying every table through the Qualificador; whatever it does not
// know throws the statement's syntax error instead of guessing.
//
// Read as a mold (comMarcas), it writes every literal as a mark (marcaLiteral + the token's index) instead
// of its SQL, so the result is the statement's shape with holes; CVDATE of a text literal is a hole of its own
// (marcaDataDoTexto + the index), filled with the date the text names. Where the translation would look at a
// literal's value otherwise, it throws FormaVariavel instead.
#include "db/engine/CursorJet.h"
#include "db/engine/DialetoJet.h"
#include "db/engine/EscopoJet.h"
#include "db/engine/TradutorJet.h"

#include <QHash>

namespace zev::dao::jet {

inline constexpr char16_t marcaLiteral = u'\uE000';
inline constexpr char16_t marcaDataDoTexto = u'\uE003';
struct FormaVariavel {};

// Appends the SQL of a literal token as the translator writes it; false for a date literal that is no date.
bool escreverLiteral(const Token& t, QString& sql, const DialetoJet& dialeto = dialetoSqlite());
// Appends the date a text literal names as CVDATE reads it (day first); false when it names none.
bool escreverDataDoTexto(const Token& t, QString& sql, const DialetoJet& dialeto = dialetoSqlite());

// What an expression is, as far as the translation needs to know (literal folding, & and +, and
// comparisons: a text computed by a function has no column affinity, so SQLite would never find it
// equal to a number, where Jet compares the two as numbers).
enum class Natureza { Texto, Numero, Nulo, TextoCalculado, Outra };

struct Expressao {
    Expressao() = default;
    Expressao(QString s, Natureza n = Natureza::Outra, int t = -1) : sql(std::move(s)), natureza(n), tipo(t) {}
    QString sql;
    Natureza natureza = Natureza::Outra;
    int tipo = -1;          // the Jet type (TipoCampo) when the translation knows it
    bool logica = false;    // a comparison or a logical operation: SQLite's 1 must read as Jet's -1 where used as a value
    bool naoAscii = false;  // a text literal with letters beyond ASCII (its comparison needs the Portuguese collation)
    QString coluna;         // a bare column reference: its name as SQLite reads it (sql may wrap it)
    QString nomeColuna;     // a qualified one (T.C): C as SQLite reads it
};

// The collation text comparisons use where ASCII folding is not enough (registered on every connection).
inline constexpr const char* colacaoJet = "JETPT";
// Does a op b compare texts in a way the columns' NOCASE would answer differently from Jet?
bool precisaColacao(const Expressao& a, const char* operador, const Expressao& b);
bool expressaoTextual(const Expressao& e);
QString comColacao(const QString& sql);

class AnalisadorJet {
public:
    AnalisadorJet(const QString& jet, const Qualificador& qualificar, bool comMarcas = false,
                  const TiposColunas& tipos = {}, const QualificadorArquivo& arquivos = {},
                  const DialetoJet& dialeto = dialetoSqlite())
        : c_(jet), qualificar_(qualificar), arquivos_(arquivos), comMarcas_(comMarcas), escopo_(c_, tipos),
          dialeto_(dialeto)
    {
    }
    Comando traduzir();

private:
    // statements
    Comando instrucao();
    void parametros();
    QString selecao(Comando* destino);
    QString nucleoSelecao(Comando* destino, QString* limite, bool* percentual);
    QString umaPorRegistro() const;
    QString tabelaInteira();
    QString listaSelecao(std::vector<int>* tipos);
    Comando insercao();
    Comando atualizacao();
    Comando exclusao();
    Comando cruzada();

    // UPDATE and DELETE over an inner join (AcaoJuncaoJet.cpp): the tables, the ON conditions, the target
    struct Membro {
        QString escrito;      // the table as written
        QString apelido;      // its alias as written (the name when it has none)
        QString qualificado;  // how SQLite names the table
        QString fonte;        // how it is read in a FROM list (with its alias)
    };
    struct Juncao {
        std::vector<Membro> membros;
        QStringList condicoes;
        int alvo = -1;
    };
    void membrosJuncao(Juncao& j, const QString& alvo);
    void membroJuncao(Juncao& j, const QString& alvo);
    void membroDerivado(Juncao& j, const QString& alvo);
    QString restoDaJuncao(const Juncao& j, const QString& onde) const;
    QString alvoDoSet() const;

    QString fontes();
    struct Fonte {
        QString sql;
        bool juncao = false;
    };
    Fonte fonte();
    Fonte fontePrimaria();
    QString tabelaDerivada(const Token** apelido = nullptr);
    const Token* lerApelido();
    void registrarFonte(const Token& nome, bool tabela);
    QString tabelaQualificada(const Token& nome, bool comApelido);
    QString arquivoExterno();
    QString listaExpressoes(bool agrupando = false);
    QString listaOrdenacao();
    QString valores(const QString& tabela, const QStringList& colunas);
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
    Expressao quantificada(const Expressao& valor, const char* operador);
    Expressao concatenacao();
    Expressao soma();
    bool numerosDeclarados(const Expressao& a, const Expressao& b) const;
    Expressao produto();
    Expressao unaria();
    Expressao potencia();
    Expressao primaria();
    Expressao referencia();
    Expressao chamada(const Token& nome);
    std::vector<Expressao> argumentos();

    // values and comparisons (ValorJet.cpp)
    QString valor(const Expressao& e) const;
    QString condicao(const Expressao& e) const;  // a value where a condition is read
    QString gravado(const Expressao& e, int tipoColuna) const;
    std::pair<QString, QString> lados(const Expressao& a, const char* operador, const Expressao& b) const;
    QString comparar(const Expressao& a, const char* operador, const Expressao& b) const;
    QString ordenavel(const Expressao& e) const;
    QString chamar(const char* funcao, const QStringList& argumentos) const { return dialeto_.funcao(QLatin1String(funcao), argumentos); }

    // literals
    QString literal(const Token& t);
    void dependeDoValor() const;
    bool ehDataMarcada(const QString& sql) const;

    // names
    const Token& exigirNome();
    QString nomeSql(const Token& t) const;
    static QString nomeEscrito(const Token& t);

    CursorJet c_;
    const Qualificador& qualificar_;
    const QualificadorArquivo& arquivos_;
    const bool comMarcas_;
    EscopoJet escopo_;
    const DialetoJet& dialeto_;
    int profundidade_ = 0;
    std::vector<int> destinoSelecao_;  // INSERT ... SELECT: the types of the columns the select list fills
    QHash<QString, QString> renomear_;  // upper-case alias -> the name SQLite knows the table by (UPDATE targets)
    struct Parametro {
        QString nome;  // as declared
        int tipo;
    };
    QHash<QString, Parametro> parametros_;  // declared parameters by upper-case name
    // The select being read: its sources (alias or name, upper case; empty for a derived table) and the
    // sources its select list reads (DISTINCTROW).
    struct FonteLida {
        QString chave;  // upper case
        QString sql;    // how SQLite names it
        bool tabela;    // a plain table (has a rowid)
    };
    struct Nivel {
        std::vector<FonteLida> fontes;
        QStringList lidas;   // qualifiers the select list reads (upper case)
        QStringList soltas;  // columns it reads without a qualifier
        bool todas = false;  // a *
        bool agregado = false;
        bool lendoLista = false;
        // SQLite reads a parenthesized join as a subquery and names its T.C columns "T.C": they are named C.
        bool juncaoAninhada = false;
        std::vector<std::pair<qsizetype, QString>> qualificadas;  // where in the select list, and the name
    };
    std::vector<Nivel> niveis_;
    bool celulaCruzada_ = false;     // aggregates read for a crosstab's cell take its filter
    bool colunasCruzadas_ = false;   // the next select list ends with the crosstab's columns
    QString origemCruzada_;          // the FROM ... WHERE of the crosstab's select
    QString gruposCruzada_;          // its GROUP BY list: the rows' order unless it has an ORDER BY
    bool ordenada_ = false;          // the last select read had an ORDER BY
    bool valorUnico_ = false;        // the next select list's first column is named zev_v (ANY/ALL)
    friend class Aninhamento;
    friend struct FormasJet;  // the functions written as SQLite expressions (ChamadasJet.cpp)
};

// One level of nesting (parentheses, NOT, a sign, a subquery) while it is read. Deeper than Jet would take,
// the statement fails with 3360 instead of exhausting the stack.
inline constexpr int profundidadeMaxima = 128;
class Aninhamento {
public:
    explicit Aninhamento(AnalisadorJet& a);
    ~Aninhamento() { --a_.profundidade_; }
    Aninhamento(const Aninhamento&) = delete;
    Aninhamento& operator=(const Aninhamento&) = delete;

private:
    AnalisadorJet& a_;
};

bool ehNome(const Token& t);
bool palavraReservada(const Token& t);

}  // namespace zev::dao::jet
