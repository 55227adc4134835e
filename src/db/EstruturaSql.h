#pragma once
// What a pending schema operation means on each database kind (0 Access-style file, 1 server front-end):
// the steps that carry it out (statements, or engine edits and links made by the layer), the error numbers
// that say the change is already in place, and the detail text a failure report lists. Pure text; no failure.
#include <QString>
#include <vector>

#include "db/Camada_BaseDados_Estrutura.h"

namespace zev::estrutura {

enum class Lista { Tabela, Campo, Indice };

// Operation codes of the three lists.
enum Operacao : int { Criar = 0, Deletar = 1, AlterarNome = 2, AlterarValorPadrao = 3, AlterarTamanho = 4 };

struct Passo {
    enum Acao { Sql, RenomearTabela, RenomearCampo, RenomearIndice, DefinirValorPadrao, VincularTabela };
    Acao acao = Sql;
    QString sql;  // for Sql
};

std::vector<Passo> passos(Lista lista, const Camada_BaseDados_Estrutura& op, int tipoBanco);

// Does this error of one step mean the change the operation asks for is already in place?
bool jaEmVigor(Lista lista, int tipoOperacao, int tipoBanco, long erro);

// The operation's label and its values, one per line after a tab, for a failure report.
QString detalhe(Lista lista, const Camada_BaseDados_Estrutura& op);

// The default value as the statements write it: quoted (quotes inside doubled) when it is a text.
QString valorPadrao(const Camada_BaseDados_Estrutura& op);

// A column definition ("NOME TEXT(50)") with its Access type replaced by the server's ("NOME NVARCHAR(50)").
QString Est_TrocarTipoCampo(const QString& vCampo);

}  // namespace zev::estrutura
