// Jet DDL, read into the Comando for the engine to carry out with its catalogue: CREATE TABLE, ALTER TABLE
// ADD/DROP/ALTER [COLUMN], CREATE [UNIQUE] INDEX ... [WITH PRIMARY|DISALLOW NULL|IGNORE NULL], DROP INDEX
// ... ON, DROP TABLE. Names come back as written (brackets removed), never qualified.
#include "db/engine/AnalisadorJet.h"

namespace zev::dao::jet {

// Dispatches on the first word. DROP is handled here, ALTER goes to alterarTabela, and anything
// else must be CREATE followed by a choice of table or index. Example: "DROP INDEX i ON t" gives
// ExcluirIndice with indice "i" and tabela "t", while "DROP TABLE t" leaves indice empty.
Comando AnalisadorJet::ddl()
{
    Comando cmd;
    if (c_.aceitar("DROP")) {
        if (c_.aceitar("TABLE")) {
            cmd.tipo = Comando::ExcluirTabela;
        } else {
            // After DROP, any word other than TABLE must be INDEX. The index name comes before ON,
            // so it is read here, and the shared line below reads the table name for both forms.
            c_.exigir("INDEX");
            cmd.tipo = Comando::ExcluirIndice;
            cmd.indice = nomeEscrito(exigirNome());
            c_.exigir("ON");
        }
        cmd.tabela = nomeEscrito(exigirNome());
        exigirFim();
        return cmd;
    }
    // alterarTabela requires TABLE itself and checks the end of the statement, so its result is
    // returned as it is.
    if (c_.aceitar("ALTER"))
        return alterarTabela();
    c_.exigir("CREATE");
    // TABLE is left in place here, since criarTabela requires it again. Any other word, UNIQUE
    // included, goes to criarIndice.
    if (c_.palavra("TABLE"))
        return criarTabela();
    return criarIndice();
}

// Reads a parenthesised, comma-separated list in which each item is either CONSTRAINT name PRIMARY
// KEY (columns) or a column definition, optionally followed by PRIMARY KEY. The primary key goes
// into the command's index fields beside the columns.
Comando AnalisadorJet::criarTabela()
{
    c_.exigir("TABLE");
    Comando cmd;
    cmd.tipo = Comando::CriarTabela;
    cmd.tabela = nomeEscrito(exigirNome());
    c_.exigirSimbolo("(");
    do {
        // The constraint's index takes the name as written and its columns in list order, all
        // ascending. The continue jumps to the while condition, so another item still needs a
        // comma.
        if (c_.aceitar("CONSTRAINT")) {
            cmd.indice = nomeEscrito(exigirNome());
            c_.exigir("PRIMARY");
            c_.exigir("KEY");
            cmd.primario = cmd.unico = true;
            for (const QString& coluna : listaNomes())
                cmd.colunasIndice.push_back({coluna, false});
            continue;
        }
        cmd.colunas.push_back(definicaoColuna());
        // An inline key is named PrimaryKey and holds only this column; a second inline key
        // reaches the repeated-key error. Example: columns a and b with a marked PRIMARY KEY give
        // colunas {a, b} and colunasIndice {a}.
        if (c_.aceitar("PRIMARY")) {
            c_.exigir("KEY");
            if (cmd.primario)
                c_.erro(QStringLiteral("Chave primária repetida."));
            cmd.indice = QStringLiteral("PrimaryKey");
            cmd.primario = cmd.unico = true;
            cmd.colunasIndice.push_back({cmd.colunas.back().nome, false});
        }
    } while (c_.aceitarSimbolo(","));
    c_.exigirSimbolo(")");
    exigirFim();
    // A list made only of constraints has no columns and is refused.
    if (cmd.colunas.empty())
        c_.erro();
    return cmd;
}

// The word after the table name picks the kind. ADD and ALTER read a full column definition, DROP
// reads only a name, and COLUMN is optional in each. Any other word fails at exigir("DROP").
Comando AnalisadorJet::alterarTabela()
{
    c_.exigir("TABLE");
    Comando cmd;
    cmd.tabela = nomeEscrito(exigirNome());
    if (c_.aceitar("ADD")) {
        cmd.tipo = Comando::AdicionarColuna;
        c_.aceitar("COLUMN");
        cmd.colunas.push_back(definicaoColuna());
    } else if (c_.aceitar("ALTER")) {
        cmd.tipo = Comando::AlterarColuna;
        c_.aceitar("COLUMN");
        cmd.colunas.push_back(definicaoColuna());
    } else {
        c_.exigir("DROP");
        cmd.tipo = Comando::ExcluirColuna;
        c_.aceitar("COLUMN");
        // The dropped column carries only its name; its other fields stay as default-constructed.
        ColunaDDL coluna;
        coluna.nome = nomeEscrito(exigirNome());
        cmd.colunas.push_back(coluna);
    }
    exigirFim();
    return cmd;
}

// nome TIPO[(n)] [NOT NULL]
ColunaDDL AnalisadorJet::definicaoColuna()
{
    ColunaDDL coluna;
    coluna.nome = nomeEscrito(exigirNome());
    // The type must be a plain name token. A bracketed name or a symbol gives -1, which leads to
    // the unknown-type error quoting the token's text.
    const Token& tipo = c_.consumir();
    coluna.tipo = tipo.tipo == TipoToken::Nome ? tipoDeNomeJet(tipo.texto.toString()) : -1;
    if (coluna.tipo < 0)
        c_.erro(QStringLiteral("Tipo de campo desconhecido: ") + tipo.texto.toString());
    // Checked on the token itself, so either spelling sets contador on top of the type number from
    // tipoDeNomeJet.
    coluna.contador = CursorJet::ehPalavra(tipo, "COUNTER") || CursorJet::ehPalavra(tipo, "AUTOINCREMENT");
    // A size is allowed only on a text column and must be a number token that toInt reads as 1 to
    // 255. For example, 50 passes, while 0, 256 or 1.5 reach the size error.
    if (c_.aceitarSimbolo("(")) {
        if (c_.atual().tipo != TipoToken::Numero || coluna.tipo != dbText)
            c_.erro(QStringLiteral("Tamanho de campo inválido."));
        bool ok = false;
        coluna.tamanho = c_.consumir().texto.toInt(&ok);
        if (!ok || coluna.tamanho < 1 || coluna.tamanho > 255)
            c_.erro(QStringLiteral("Tamanho de campo inválido."));
        c_.exigirSimbolo(")");
    }
    if (c_.aceitar("NOT")) {
        c_.exigir("NULL");
        coluna.naoNulo = true;
    }
    return coluna;
}

// CREATE [UNIQUE] INDEX i ON t (c [ASC|DESC], ...) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL]
Comando AnalisadorJet::criarIndice()
{
    Comando cmd;
    cmd.tipo = Comando::CriarIndice;
    // UNIQUE is optional; WITH PRIMARY below also forces unico.
    cmd.unico = c_.aceitar("UNIQUE");
    c_.exigir("INDEX");
    cmd.indice = nomeEscrito(exigirNome());
    c_.exigir("ON");
    cmd.tabela = nomeEscrito(exigirNome());
    c_.exigirSimbolo("(");
    do {
        ColunaIndice coluna;
        coluna.nome = nomeEscrito(exigirNome());
        // DESC is tried first; an ASC is just consumed, since descendente already holds false.
        coluna.descendente = c_.aceitar("DESC");
        if (!coluna.descendente)
            c_.aceitar("ASC");
        cmd.colunasIndice.push_back(coluna);
    } while (c_.aceitarSimbolo(","));
    c_.exigirSimbolo(")");
    // At most one WITH option is read. PRIMARY implies unique, DISALLOW NULL sets naoNulo and
    // IGNORE NULL sets ignoraNulos; any other word fails at exigir("IGNORE").
    if (c_.aceitar("WITH")) {
        if (c_.aceitar("PRIMARY")) {
            cmd.primario = cmd.unico = true;
        } else if (c_.aceitar("DISALLOW")) {
            c_.exigir("NULL");
            cmd.naoNulo = true;
        } else {
            c_.exigir("IGNORE");
            c_.exigir("NULL");
            cmd.ignoraNulos = true;
        }
    }
    exigirFim();
    return cmd;
}

// Requires at least one name between parentheses and returns the names in order, with duplicates
// kept.
std::vector<QString> AnalisadorJet::listaNomes()
{
    std::vector<QString> nomes;
    c_.exigirSimbolo("(");
    do
        nomes.push_back(nomeEscrito(exigirNome()));
    while (c_.aceitarSimbolo(","));
    c_.exigirSimbolo(")");
    return nomes;
}

}  // namespace zev::dao::jet
