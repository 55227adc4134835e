#pragma once
// A demo shop on disk: DIR/servidor/ with Velto.mdb (password-protected, master data all pending) and
// ZEV.mdb (the server and every PDV registered), and DIR/pdvN/ with Pdv.mdb and Dados/ for each PDV.
// The same options and seed always give the same data. Errors (ErroJet, ErroNumerado) go to the caller.
#include <QString>

namespace zev::loja {

struct OpcoesLoja {
    QString pasta;
    int produtos = 200;
    int clientes = 50;
    int pdvs = 2;
    quint32 semente = 1;
    QString senha;  // the exchange password
};

void criarLoja(const OpcoesLoja& opcoes);

// An empty registry file: ZEV never creates one, so an operator makes it with this.
void criarRegistroVazio(const QString& arquivo);

}  // namespace zev::loja
