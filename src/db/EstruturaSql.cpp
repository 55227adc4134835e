/*
 * Turns one pending schema operation into the ordered steps that carry it out on a file database
 * (kind 0) or a server front-end (kind 1). It also decides which error numbers mean the change is
 * already in place, and writes the text a failure report shows. passos hands the operation to one
 * builder per list. Each builder returns SQL steps, or action steps with no text that the
 * executing layer performs itself. Column definitions meant for the server go through
 * Est_TrocarTipoCampo, which swaps the Access type word for the server's. Everything here is
 * string work with no shared state.
 */
#include "db/EstruturaSql.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace zev::estrutura {

namespace {

// Separates the label and value lines that detalhe writes.
const QString kCrLf = QStringLiteral("\r\n");

Passo sql(const QString& texto)
{
    return {Passo::Sql, texto};
}

// An action step carries an empty statement; the executing layer does the work itself from the
// operation's fields.
Passo acao(Passo::Acao a)
{
    return {a, QString()};
}

// Name of the server default constraint, e.g. table "CLI" and field "QTD" give "[VP_CLI_QTD]". The
// drop and the re-add in passosCampo both build it here, so they always agree.
QString restricaoPadrao(const Camada_BaseDados_Estrutura& op)
{
    return "[VP_" + op.Tabela + "_" + op.Campo + "]";
}

// Each comma-separated definition is trimmed and converted, e.g. "ID COUNTER, NOME TEXT(50)"
// becomes "ID INT IDENTITY(1,1) NOT NULL, NOME NVARCHAR(50)".
QString definicoesServidor(const QString& definicoes)
{
    QStringList convertidas;
    for (const QString& d : definicoes.split(QLatin1Char(','))) convertidas << Est_TrocarTipoCampo(d.trimmed());
    return convertidas.join(QStringLiteral(", "));
}

// On the server a created table is followed by a VincularTabela action, so the front-end gets its
// link. A file table is renamed by an action, not by SQL. An unknown operation code yields no
// steps, which executarOperacao treats as done.
std::vector<Passo> passosTabela(const Camada_BaseDados_Estrutura& op, bool servidor)
{
    switch (op.TipoOperacao) {
        case Criar:
            if (!servidor) return {sql("CREATE TABLE " + op.Tabela + "(" + op.CamposSeparadosPorVirgula + ")")};
            return {sql("CREATE TABLE " + op.Tabela + "(" + definicoesServidor(op.CamposSeparadosPorVirgula) + ")"),
                    acao(Passo::VincularTabela)};
        case Deletar:
            return {sql("DROP TABLE " + op.Tabela)};
        case AlterarNome:
            if (!servidor) return {acao(Passo::RenomearTabela)};
            return {sql("EXEC SP_RENAME '" + op.Tabela + "', '" + op.TabelaDestino + "'")};
        default:
            return {};
    }
}

// op.Campo holds the whole definition on creation. "NOME TEXT(50)" on table T gives "ALTER TABLE T
// ADD NOME NVARCHAR(50)" on the server, and "ALTER TABLE T ADD COLUMN NOME TEXT(50)" on a file.
std::vector<Passo> passosCampo(const Camada_BaseDados_Estrutura& op, bool servidor)
{
    const QString alterar = "ALTER TABLE " + op.Tabela;
    switch (op.TipoOperacao) {
        case Criar:
            return {sql(alterar + (servidor ? " ADD " + Est_TrocarTipoCampo(op.Campo) : " ADD COLUMN " + op.Campo))};
        case Deletar:
            if (!servidor) return {sql(alterar + " DROP COLUMN " + op.Campo)};
            // The default constraint is dropped before the column, because the server refuses to
            // drop a column still bound to one.
            return {sql(alterar + " DROP CONSTRAINT " + restricaoPadrao(op)),
                    sql(alterar + " DROP COLUMN " + op.Campo)};
        case AlterarNome:
            if (!servidor) return {acao(Passo::RenomearCampo)};
            return {sql("EXEC SP_RENAME '" + op.Tabela + ".[" + op.Campo + "]', '" + op.CampoDestino + "', 'COLUMN'")};
        // Both kinds set the default and then fill the rows that are already null. A file uses
        // ISNULL(), the server IS NULL. For field QTD with default 0 the server's last step is
        // "UPDATE T SET QTD = 0 WHERE QTD IS NULL".
        case AlterarValorPadrao: {
            const QString v = valorPadrao(op);
            if (!servidor)
                return {acao(Passo::DefinirValorPadrao), sql("UPDATE " + op.Tabela + " SET " + op.Campo + " = " + v +
                                                             " WHERE ISNULL(" + op.Campo + ")")};
            return {sql(alterar + " DROP CONSTRAINT " + restricaoPadrao(op)),
                    sql(alterar + " ADD CONSTRAINT " + restricaoPadrao(op) + " DEFAULT " + v + " FOR " + op.Campo),
                    sql("UPDATE " + op.Tabela + " SET " + op.Campo + " = " + v + " WHERE " + op.Campo + " IS NULL")};
        }
        // CampoDestino holds the size with its parentheses. Field NOME with "(80)" gives "ALTER
        // TABLE T ALTER COLUMN NOME NVARCHAR(80)" on the server. The column is always rewritten as
        // a text type.
        case AlterarTamanho: {
            const QString definicao = op.Campo + " TEXT" + op.CampoDestino;
            return {sql(alterar + " ALTER COLUMN " + (servidor ? Est_TrocarTipoCampo(definicao) : definicao))};
        }
        default:
            return {};
    }
}

std::vector<Passo> passosIndice(const Camada_BaseDados_Estrutura& op, bool servidor)
{
    switch (op.TipoOperacao) {
        case Criar: {
            const QString alvo = " INDEX " + op.Indice + " ON " + op.Tabela + " (" + op.CamposSeparadosPorVirgula + ")";
            if (!servidor)
                return {
                    sql("CREATE " + QString(op.Unico ? "UNIQUE" : "") + alvo + (op.Primario ? " WITH PRIMARY" : ""))};
            // The server words carry their own blanks, e.g. "CREATE  UNIQUE  CLUSTERED  INDEX IX
            // ON T (A) ON [PRIMARY]". ExecutorEstrutura passes this same text to
            // excluirIndicePrimario when a primary index is in the way.
            return {sql("CREATE " + QString(op.Unico ? " UNIQUE " : "") + (op.Primario ? " CLUSTERED " : "") + alvo +
                        (op.Primario ? " ON [PRIMARY]" : ""))};
        }
        case Deletar:
            return {sql("DROP INDEX " + op.Indice + " ON " + op.Tabela)};
        case AlterarNome:
            if (!servidor) return {acao(Passo::RenomearIndice)};
            return {sql("EXEC SP_RENAME '" + op.Tabela + ".[" + op.Indice + "]', '" + op.IndiceDestino + "', 'INDEX'")};
        default:
            return {};
    }
}

bool umDe(long erro, std::initializer_list<long> numeros)
{
    return std::find(numeros.begin(), numeros.end(), erro) != numeros.end();
}

QString simNao(bool v)
{
    return v ? QStringLiteral("Sim") : QStringLiteral("Não");
}

}  // namespace

std::vector<Passo> passos(Lista lista, const Camada_BaseDados_Estrutura& op, int tipoBanco)
{
    // Any kind other than 1 gets the file form.
    const bool servidor = tipoBanco == 1;
    switch (lista) {
        case Lista::Tabela:
            return passosTabela(op, servidor);
        case Lista::Campo:
            return passosCampo(op, servidor);
        case Lista::Indice:
            return passosIndice(op, servidor);
    }
    // Reached only for a Lista value outside its three enumerators; it yields no steps.
    return {};
}

// Text defaults are quoted with inner quotes doubled, so it's becomes 'it''s'. Other defaults are
// returned as typed, so 0 stays 0.
QString valorPadrao(const Camada_BaseDados_Estrutura& op)
{
    if (!op.CampoTexto) return op.ValorPadrao;
    QString v = op.ValorPadrao;
    return "'" + v.replace(QLatin1Char('\''), QLatin1String("''")) + "'";
}

bool jaEmVigor(Lista lista, int tipoOperacao, int tipoBanco, long erro)
{
    const bool servidor = tipoBanco == 1;
    const bool renomear = tipoOperacao == AlterarNome;
    // A server rename accepts the same two numbers whatever the list is.
    if (servidor && renomear) return umDe(erro, {15335, 15248});
    switch (lista) {
        case Lista::Tabela:
            if (tipoOperacao == Criar) return umDe(erro, {servidor ? 2714L : 3010L});
            if (tipoOperacao == Deletar) return servidor ? erro == 3701 : umDe(erro, {3376, 3265});
            // Reached for a table rename only on a file, because server renames returned above.
            // Any other table code accepts nothing.
            return renomear && umDe(erro, {3010, 3265});
        case Lista::Campo:
            if (tipoOperacao == Criar) return servidor ? erro == 2705 : umDe(erro, {3380, 3265});
            if (tipoOperacao == Deletar)
                return servidor ? umDe(erro, {4924, 4902, 3728}) : umDe(erro, {3381, 3265, 3371});
            if (renomear) return umDe(erro, {3191, 3265});
            // On the server, the default-value and size operations (and any other column code)
            // accept only 3728; on a file they accept nothing.
            return servidor && erro == 3728;  // default value and size
        case Lista::Indice:
            if (tipoOperacao == Criar) return servidor ? umDe(erro, {1913, 1902}) : umDe(erro, {3375, 3283});
            if (tipoOperacao == Deletar) return servidor ? erro == 3701 : umDe(erro, {3372, 3265, 3371});
            return renomear && umDe(erro, {3284, 3265});
    }
    return false;
}

// Any operation code not matched earlier falls into the last branch of its list. For example,
// table code 3 is reported as a rename. Output looks like "Deletando Tabela\r\n\tTabela: CLI".
QString detalhe(Lista lista, const Camada_BaseDados_Estrutura& op)
{
    const QString tabela = "Tabela: " + op.Tabela;
    const QString campos = "Campos: " + op.CamposSeparadosPorVirgula;
    const QString campo = "Campo: " + op.Campo;
    const QString indice = "Índice: " + op.Indice;
    QString rotulo;
    QStringList linhas;
    if (lista == Lista::Tabela && op.TipoOperacao == Criar) {
        rotulo = "Criando Tabela";
        linhas = {tabela, campos};
    } else if (lista == Lista::Tabela && op.TipoOperacao == Deletar) {
        rotulo = "Deletando Tabela";
        linhas = {tabela};
    } else if (lista == Lista::Tabela) {
        rotulo = "Alterando Nome de Tabela";
        linhas = {tabela, "Nova Tabela: " + op.TabelaDestino};
    } else if (lista == Lista::Campo && op.TipoOperacao == Criar) {
        rotulo = "Criando Campo";
        linhas = {tabela, campo};
    } else if (lista == Lista::Campo && op.TipoOperacao == Deletar) {
        rotulo = "Deletando Campo";
        linhas = {tabela, campo};
    } else if (lista == Lista::Campo && op.TipoOperacao == AlterarNome) {
        rotulo = "Alterando Nome de Campo";
        linhas = {tabela, campo, "Novo Campo: " + op.CampoDestino};
    } else if (lista == Lista::Campo && op.TipoOperacao == AlterarValorPadrao) {
        rotulo = "Alterando Valor Padrão de Campo";
        linhas = {tabela, campo, "Valor Padrão: " + op.ValorPadrao, "Campo Texto: " + simNao(op.CampoTexto)};
    } else if (lista == Lista::Campo) {
        rotulo = "Alterando Tamanho do Campo";
        // The size keeps only its digits, so "(80)" is shown as "80".
        linhas = {tabela, campo, "Tamanho: " + QString(op.CampoDestino).remove('(').remove(')')};
    } else if (op.TipoOperacao == Criar) {
        rotulo = "Criando Índice";
        linhas = {tabela, campos, indice, "Índice Único: " + simNao(op.Unico),
                  "Índice Primário: " + simNao(op.Primario)};
    } else if (op.TipoOperacao == Deletar) {
        rotulo = "Deletando Índice";
        linhas = {tabela, indice};
    } else {
        rotulo = "Alterando Nome de Índice";
        linhas = {tabela, indice, "Novo Índice: " + op.IndiceDestino};
    }
    return rotulo + kCrLf + "\t" + linhas.join(kCrLf + "\t");
}

// The first blank splits name from type. Only the type word changes; the name and any text after
// the type keep their case. Input with no blank comes back unchanged. The type is upper-cased only
// so it can be matched.
QString Est_TrocarTipoCampo(const QString& vCampo)
{
    const qsizetype branco = vCampo.indexOf(QLatin1Char(' '));
    if (branco < 0) return vCampo;
    const QString tipo = vCampo.mid(branco + 1).toUpper();
    QString novo;
    qsizetype fimTipo = 0;  // where the type ends: what follows it (NOT NULL, ...) is kept
    if (tipo.startsWith(QLatin1String("TEXT"))) {
        const qsizetype abre = tipo.indexOf(QLatin1String("TEXT("));
        const qsizetype fecha = tipo.indexOf(QLatin1Char(')'), abre);
        // "TEXT(50)" gives NVARCHAR(50) and the type ends after ")". Plain "TEXT" has no size and
        // ends after its four letters.
        if (abre == 0 && fecha > 0) {
            novo = "NVARCHAR(" + tipo.mid(5, fecha - 5) + ")";
            fimTipo = fecha + 1;
        } else {
            novo = QStringLiteral("NVARCHAR(255)");  // a text column without a size holds 255 characters
            fimTipo = 4;
        }
    } else {
        // The type is the first word after the name. A word missing from the table, such as YESNO,
        // becomes BIT.
        fimTipo = tipo.indexOf(QLatin1Char(' '));
        if (fimTipo < 0) fimTipo = tipo.size();
        const QString palavra = tipo.left(fimTipo);
        const struct {
            const char* access;
            const char* servidor;
        } tipos[] = {{"MEMO", "NVARCHAR(MAX)"}, {"BYTE", "TINYINT"},
                     {"INTEGER", "SMALLINT"},   {"LONG", "INT"},
                     {"SINGLE", "REAL"},        {"DOUBLE", "FLOAT"},
                     {"DATE", "DATETIME"},      {"DATETIME", "DATETIME"},
                     {"CURRENCY", "MONEY"},     {"COUNTER", "INT IDENTITY(1,1) NOT NULL"}};
        novo = QStringLiteral("BIT");
        for (const auto& t : tipos) {
            if (palavra == QLatin1String(t.access)) novo = QLatin1String(t.servidor);
        }
    }
    // Trace for "ID LONG NOT NULL": branco=2, fimTipo=4, giving "ID " + "INT" + vCampo.mid(7) =
    // "ID INT NOT NULL".
    return vCampo.left(branco + 1) + novo + vCampo.mid(branco + 1 + fimTipo);
}

}  // namespace zev::estrutura
