#pragma once
// The payments of an imported sale, each under the invoice's new LINK: cash-flow entries (deleted from the
// movement file once copied), cheques, and receivables settled against a credit the customer holds, with
// the customer's balance kept after each one. A receivable number the central database already has is
// replaced by a free one from fGeraDuplicata. Errors go to the importer, which undoes the whole file;
// fHabilitado alone answers False after reporting its own.
#include <QString>
#include <QVariant>

namespace zev {

class Camada_BaseDados;
struct ContextoVenda;
struct Estado;

void sGravaFLUXO(ContextoVenda& c, const QVariant& pdvLink);
void sGravaCHEQUE(ContextoVenda& c, const QVariant& pdvLink);
void sGravaCADERNO(ContextoVenda& c, const QVariant& pdvLink);

bool fExisteDuplicata(Camada_BaseDados& base, const QString& duplicata);

// A receivable number TABELA_CADERNO does not hold: first series letter, PDV letter, six digits of the
// invoice number (or `base`), second series letter (left out with `semSufixo`). The letters are the
// caller's run, kept between calls and moved on for the next number.
QString fGeraDuplicata(Estado& e, Camada_BaseDados& v, const QVariant& numero, QString& serie1, QString& serie2,
                       bool semSufixo, const QString& base, const QVariant& numMaquina);

// An employee's permission or a shop option in TABELA_HABILITA, on the import's own database; employee -1
// may do anything. A failure is shown and answers False.
bool fHabilitado(Estado& e, Camada_BaseDados& v, int codigo, int funcionario, bool gravar, bool valor);

}  // namespace zev
