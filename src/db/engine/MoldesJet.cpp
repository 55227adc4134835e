#include "db/engine/MoldesJet.h"

#include "db/engine/AnalisadorJet.h"

namespace zev::dao::jet {
namespace {

// Statements built with inline values come in few shapes; a program that builds many starts again.
constexpr qsizetype limiteMoldes = 512;

bool literal(const Token& t)
{
    return t.tipo == TipoToken::Texto || t.tipo == TipoToken::Numero || t.tipo == TipoToken::Data;
}

// Only DML keeps its shape's translation; DDL and select-into read their literals as values.
bool tipoReutilizavel(Comando::Tipo tipo)
{
    return tipo == Comando::Consulta || tipo == Comando::Insercao || tipo == Comando::Atualizacao ||
           tipo == Comando::Exclusao;
}

}  // namespace

QString formaDe(const std::vector<Token>& tokens)
{
    if (tokens.size() > 0xFFFF)
        return QString();
    // Each token is its kind, then the quote of a text literal and whether it is plain ASCII (which decides
    // how it is compared), or the length and text of anything that is not a literal (the length keeps "AB"
    // apart from "A" "B" whatever the names hold).
    qsizetype tamanho = 0;
    for (const Token& t : tokens) {
        // Only a bracketed name can carry a mark into the translation (literals are left out of the mold).
        const bool marcado = t.tipo == TipoToken::NomeColchete && (t.texto.contains(QChar(marcaLiteral)) ||
                                                                   t.texto.contains(QChar(marcaDataDoTexto)));
        if (t.texto.size() > 0xFFFF || marcado)
            return QString();
        tamanho += t.tipo == TipoToken::Texto ? 3 : literal(t) ? 1 : 2 + t.texto.size();
    }
    QString forma(tamanho, Qt::Uninitialized);
    QChar* p = forma.data();
    for (const Token& t : tokens) {
        *p++ = QChar(char16_t(u'A' + int(t.tipo)));
        if (t.tipo == TipoToken::Texto) {
            *p++ = t.aspas;
            *p++ = textoAscii(t) ? QLatin1Char('a') : QLatin1Char('u');
        } else if (!literal(t)) {
            *p++ = QChar(char16_t(t.texto.size()));
            p = std::copy(t.texto.begin(), t.texto.end(), p);
        }
    }
    return forma;
}

Comando MoldesJet::traduzir(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos,
                            const QualificadorArquivo& arquivos)
{
    const std::vector<Token> tokens = tokenizar(jet);
    const QString forma = formaDe(tokens);
    if (forma.isEmpty())
        return jet::traduzir(jet, qualificar, tipos, arquivos);
    const auto achado = moldes_.constFind(forma);
    if (achado != moldes_.constEnd()) {
        if (achado->reutilizavel) {
            if (auto sql = achado->preencher(tokens)) {
                Comando c = achado->comando;
                c.sql = *std::move(sql);
                return c;
            }
        }
        return jet::traduzir(jet, qualificar, tipos, arquivos);
    }
    Comando c = jet::traduzir(jet, qualificar, tipos, arquivos);
    if (moldes_.size() >= limiteMoldes)
        moldes_.clear();
    moldes_.insert(forma, moldar(jet, qualificar, tipos, arquivos, tokens, c));
    return c;
}

// Reads the statement again with marks for its literals and cuts the text at the marks. The mold is kept
// only when filling it with this very statement gives back the translation just made.
MoldesJet::Molde MoldesJet::moldar(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos,
                                   const QualificadorArquivo& arquivos, const std::vector<Token>& tokens,
                                   const Comando& traduzido)
{
    Molde m;
    if (!tipoReutilizavel(traduzido.tipo))
        return m;
    QString marcado;
    try {
        m.comando = AnalisadorJet(jet, qualificar, true, tipos, arquivos).traduzir();
        marcado = std::exchange(m.comando.sql, QString());
    } catch (const FormaVariavel&) {
        return m;
    } catch (const ErroJet&) {
        return m;  // a reading that needs the values after all: this shape is always translated in full
    }
    qsizetype de = 0;
    for (qsizetype i = 0; i + 1 < marcado.size(); ++i) {
        const bool data = marcado[i] == QChar(marcaDataDoTexto);
        if (!data && marcado[i] != QChar(marcaLiteral))
            continue;
        m.partes.push_back(marcado.mid(de, i - de));
        m.buracos.push_back({marcado[i + 1].unicode(), data});
        de = ++i + 1;
    }
    m.partes.push_back(marcado.mid(de));
    m.reutilizavel = m.preencher(tokens) == traduzido.sql;
    return m;
}

std::optional<QString> MoldesJet::Molde::preencher(const std::vector<Token>& tokens) const
{
    qsizetype tamanho = 0;
    for (const QString& parte : partes)
        tamanho += parte.size();
    for (const Buraco& b : buracos)
        tamanho += tokens[size_t(b.token)].texto.size() + 2;
    QString sql;
    sql.reserve(tamanho);
    sql += partes.front();
    for (size_t i = 0; i < buracos.size(); ++i) {
        const Token& t = tokens[size_t(buracos[i].token)];
        if (!(buracos[i].dataDoTexto ? escreverDataDoTexto(t, sql) : escreverLiteral(t, sql)))
            return std::nullopt;  // an impossible date: the full translation reports it
        sql += partes[i + 1];
    }
    return sql;
}

}  // namespace zev::dao::jet
