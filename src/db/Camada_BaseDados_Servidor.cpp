// The server front-end's own paths: the private copy of the shared front-end, the pass-through queries that
// carry reads and commands to the server, and their clean-up. This build has no server connection yet, so
// each of them fails with ErroJet 3251 and the caller's error handling reports it like any engine failure.
#include "db/Camada_BaseDados.h"

namespace zev {

namespace {

[[noreturn]] void servidorIndisponivel(const QString& oQue) {
    throw dao::ErroJet(3251, "Base de dados SQL Server não disponível nesta versão (" + oQue + ").");
}

}  // namespace

void Camada_BaseDados::servidor_UsarCopiaTemporaria(QString& /*vLocal*/, const QString& /*vSenha*/,
                                                    bool /*vRotinaQueChamaTemTratamentoErro*/,
                                                    bool /*vSQLServerNaoExcluirTemporario*/) {
    servidorIndisponivel(QStringLiteral("cópia local do front-end"));
}

dao::Recordset Camada_BaseDados::servidor_Consultar(const QString& /*vSQL*/, int /*vTimeOut*/) {
    servidorIndisponivel(QStringLiteral("consulta de passagem"));
}

void Camada_BaseDados::servidor_Executar(const QString& /*vSQL*/, bool /*vDefinirIdioma*/, int /*vTimeOut*/) {
    servidorIndisponivel(QStringLiteral("comando de passagem"));
}

void Camada_BaseDados::CONSULTA_CriarConsultaPassagem(bool /*vExecutar*/) {
    try {
        servidorIndisponivel(QStringLiteral("criação da consulta de passagem"));
    } catch (const dao::ErroJet&) {
        Erro_Carregar();
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.CONSULTA_CriarConsultaPassagem"), QString(), false, false,
                    true, QString());
    }
}

void Camada_BaseDados::CONSULTA_Limpar() {
    // Only the server paths create stored queries with a connect text, and this build has none of them, so
    // there is nothing to delete; its errors are ignored by design.
}

}  // namespace zev
