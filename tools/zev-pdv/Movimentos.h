#pragma once
// The movement files a till leaves in Dados for ZEV to collect: a sale (VENDA), the cancellation of one of
// its sales (CANCE), cash-flow entries (FLUXO), a Z-reduction (REDUZ) and a supervisor-password use
// (USOSENHA). Each is published complete under its final name and recorded in Pdv.mdb; each answers the
// file name. Engine errors, and ErroJet 3021 for a sale to cancel or products that do not exist, go on.
#include "Pdv.h"

#include <QStringList>

namespace zev::pdv {

enum class Pagamento { Dinheiro, Cheque, Prazo, Misto };  // Misto: cash, cheque and on account in thirds

struct OpcoesVenda {
    int itens = 3;
    int cliente = 0;  // 0: no customer (a sale partly or wholly on credit takes the first one)
    Pagamento pagamento = Pagamento::Dinheiro;
    quint32 semente = 1;
    QStringList produtos;  // the products to choose from (every product of Pdv.mdb when empty)
    bool troca = false;    // goods brought back: negative quantities and values, no payment
};
QString vender(const Pdv& pdv, const OpcoesVenda& opcoes);

QString cancelar(const Pdv& pdv, long numero);  // 0: the last sale not yet cancelled

struct OpcoesFluxo {
    int tipo = 6;
    double valor = 50.0;
    QString descricao = QStringLiteral("SANGRIA");
};
QString lancarFluxo(const Pdv& pdv, const OpcoesFluxo& opcoes);

QString reduzirZ(const Pdv& pdv);

QString usarSenha(const Pdv& pdv, int funcionario, int operacao);  // funcionario 0: the first operator

// Removes every movement file beside which ZEV left its "Resp" token, and the token; answers the files.
QStringList confirmarImportados(const Pdv& pdv);

}  // namespace zev::pdv
