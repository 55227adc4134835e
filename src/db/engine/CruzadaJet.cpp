// TRANSFORM agregado [AS nome] SELECT ... GROUP BY ... PIVOT expressão [IN (valor, ...)]: a crosstab. Its rows
// are the SELECT's groups, its columns the SELECT's own followed by one per value of the PIVOT expression (the
// IN list, or every value the rows hold, in order), each holding the aggregate over the group's rows with that
// value. The translation leaves the value columns to the engine (TradutorJet.h, Comando::cruzada).
#include "db/engine/AnalisadorJet.h"

namespace zev::dao::jet {

Comando AnalisadorJet::cruzada()
{
    c_.exigir("TRANSFORM");
    dependeDoValor();  // the IN list's values name the columns
    dialeto_.semSuporte(QStringLiteral("TRANSFORM"));
    Comando cmd;
    cmd.cruzada = true;
    celulaCruzada_ = true;
    const Expressao celula = expressao();
    celulaCruzada_ = false;
    if (!celula.sql.contains(QChar(marcaFiltroCruzada)))
        c_.erro(QStringLiteral("TRANSFORM sem função de agregação."));
    if (c_.aceitar("AS"))
        exigirNome();
    cmd.celulaCruzada = valor(celula);
    cmd.tipoCelulaCruzada = celula.tipo;
    if (!c_.palavra("SELECT"))
        c_.erro(QStringLiteral("SELECT esperado após TRANSFORM."));
    colunasCruzadas_ = true;
    cmd.sql = selecao(&cmd);
    if (cmd.tipo != Comando::Consulta || gruposCruzada_.isEmpty())
        c_.erro(QStringLiteral("O SELECT de um TRANSFORM precisa de GROUP BY."));
    if (!ordenada_)
        cmd.sql += QLatin1String(" ORDER BY ") + gruposCruzada_;
    c_.exigir("PIVOT");
    const Expressao pivo = concatenacao();  // not a comparison: the IN that may follow is the column list
    cmd.pivoCruzada = valor(pivo);
    if (c_.aceitar("IN")) {
        c_.exigirSimbolo("(");
        do {
            const Token& t = c_.consumir();
            if (t.tipo != TipoToken::Texto && t.tipo != TipoToken::Numero && t.tipo != TipoToken::Data)
                c_.erro(QStringLiteral("Valor esperado na lista do PIVOT."));
            cmd.valoresCruzada << (t.tipo == TipoToken::Texto ? valorTexto(t) : t.texto.toString());
            cmd.literaisCruzada << literal(t);
        } while (c_.aceitarSimbolo(","));
        c_.exigirSimbolo(")");
    } else {
        cmd.consultaValoresCruzada = QLatin1String("SELECT DISTINCT ") + cmd.pivoCruzada + origemCruzada_ +
                                     QLatin1String(" ORDER BY ") + ordenavel(pivo);
    }
    exigirFim();
    return cmd;
}

}  // namespace zev::dao::jet
