/*
 * Builds a demo shop on disk: the store folder is made absolute and given a trailing slash, then
 * servidor/Dados is created, then Velto.mdb is filled with demo master data, then ZEV.mdb
 * registers the server and each PDV, and last each PDV gets its own folder with Pdv.mdb and Dados.
 * Every database goes through esquema::construirBanco with a callback that creates one schema's
 * tables and inserts its rows. pastaPdv produces both the Caminho stored in the registry and the
 * folder actually created, so the two agree. A folder that cannot be made throws ErroNumerado 75.
 */
#include "Loja.h"

#include "CadastroDemo.h"
#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace zev::loja {

namespace {

QString comBarra(const QString& pasta)
{
    // Every path below is joined straight onto this result, so it must end in a slash: "C:/loja"
    // becomes "C:/loja/", while "C:/loja/" is kept as is.
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

void criarPasta(const QString& pasta)
{
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so
    // only a real failure throws.
    if (!QDir().mkpath(pasta))
        throw ErroNumerado(75, QStringLiteral("Não foi possível criar a pasta ") + pasta);
}

QString pastaPdv(const QString& loja, int numero)
{
    // With loja "/x/" and numero 2 this gives "/x/pdv2/", used both as the registry Caminho and as
    // the folder that is created.
    return loja + QStringLiteral("pdv") + QString::number(numero) + QLatin1Char('/');
}

QString nomePdv(int numero)
{
    // The same name is written to ZEV.mdb and to that PDV's own TABELA_PDV, so the two records
    // match.
    return QStringLiteral("CAIXA") + QString::number(numero);
}

void criarVelto(const QString& arquivo, const OpcoesLoja& o, const QDateTime& agora)
{
    esquema::construirBanco(arquivo, o.senha, [&](dao::Database& velto) {
        esquema::criarTabelas(velto, esquema::esquemaVelto());
        // TamanhoCadastro is filled by position: produtos, clientes, semente, agora.
        preencherCadastros(velto, {o.produtos, o.clientes, o.semente, agora});
    });
}

// The server first, then each PDV; a new PDV asks for its first full load.
void criarRegistro(const QString& arquivo, const QString& loja, int pdvs)
{
    esquema::construirBanco(arquivo, QString(), [&](dao::Database& zev) {
        esquema::criarTabelas(zev, esquema::esquemaZEV());
        esquema::Insercao comp(zev, "Tabela_Comp");
        // The server takes ID 1 and Numero 0, and PDV n takes ID n+1, so no ID is used twice; only
        // the PDVs ask for an initial load.
        comp.inserir({{"ID", 1}, {"Numero", 0}, {"Nome", "SERVIDOR"}, {"Caminho", loja + "servidor/"},
                      {"Servidor", true}, {"CargaInicial", false}});
        for (int n = 1; n <= pdvs; ++n) {
            // With pdvs = 2 this adds IDs 2 and 3, numbered 1 and 2, with paths pdv1/ and pdv2/.
            comp.inserir({{"ID", n + 1}, {"Numero", n}, {"Nome", nomePdv(n)}, {"Caminho", pastaPdv(loja, n)},
                          {"Servidor", false}, {"CargaInicial", true}});
        }
    });
}

void criarPdv(const QString& pasta, int numero, const QString& senha)
{
    criarPasta(pasta + QStringLiteral("Dados"));
    esquema::construirBanco(pasta + QStringLiteral("Pdv.mdb"), senha, [&](dao::Database& pdv) {
        esquema::criarTabelas(pdv, esquema::esquemaPdv());
        // The ECF serial pads numero to six digits, so PDV 7 ends in "000007"; every counter
        // starts at 1.
        esquema::Insercao(pdv, "TABELA_PDV")
            .inserir({{"NUM_MAQUINA", numero}, {"NOME", nomePdv(numero)}, {"UNIDADE_NEGOCIO", 1},
                      {"PROXIMO_NUMERO", 1}, {"PROXIMO_LINK", 1},
                      {"NUM_SERIE_ECF", "BE0909SC" + QString::number(numero).rightJustified(6, QLatin1Char('0'))},
                      {"PROXIMO_CRZ", 1}});
    });
}

}  // namespace

void criarLoja(const OpcoesLoja& opcoes)
{
    // A relative DIR is resolved against the current directory before any path is built from it.
    const QString loja = comBarra(QFileInfo(opcoes.pasta).absoluteFilePath());
    const QString servidor = loja + QStringLiteral("servidor/");
    criarPasta(servidor + QStringLiteral("Dados"));
    // The clock is read once here and passed down, so all demo rows share one reference time.
    criarVelto(servidor + QStringLiteral("Velto.mdb"), opcoes, QDateTime::currentDateTime());
    // With zero PDVs the registry holds only the server row and the loop below creates nothing.
    criarRegistro(servidor + QStringLiteral("ZEV.mdb"), loja, opcoes.pdvs);
    for (int n = 1; n <= opcoes.pdvs; ++n)
        criarPdv(pastaPdv(loja, n), n, opcoes.senha);
}

void criarRegistroVazio(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    // The parent folder of the file is created first; the registry gets the ZEV tables and no
    // rows.
    criarPasta(info.absolutePath());
    esquema::construirBanco(info.absoluteFilePath(), QString(),
                            [](dao::Database& zev) { esquema::criarTabelas(zev, esquema::esquemaZEV()); });
}

}  // namespace zev::loja
