/*
 * Upgrades ZEV.mdb at start-up. The file is opened through a retry loop, then each pCriarCampo
 * call adds one column only when it is missing. Every step shares one EstadoAtualizacao: `parar`
 * makes later steps return at once, and `alterado` records whether any ALTER ran. Another program
 * holding the file gets a Retry/Cancel box; other errors get a box with their number, and none
 * reaches the caller.
 */
#include "registry/AtualizacaoZEV.h"

#include "base/Dialogos.h"
#include "base/Logs.h"
#include "registry/BancoZEV.h"
#include "registry/Tentativa.h"

#include <optional>

namespace zev {

namespace {

bool tabelaTemColuna(dao::Database& db, const QString& tabela, const QString& coluna)
{
    // Column names are matched ignoring case, so "cargainicial" already counts as present.
    for (const dao::Field& campo : db.TableDefs(tabela).Fields)
        if (campo.Name.compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Another program holds the file or the table: 3211/3262 for a schema change, 3356 for a file opened
// exclusively elsewhere, 3218/3260/3261 for a lock met while reading or writing.
bool arquivoEmUso(int numero)
{
    for (int emUso : {3211, 3262, 3356, 3218, 3260, 3261})
        if (numero == emUso)
            return true;
    return false;
}

bool perguntarRepetir(Estado& e)
{
    const QString texto = QStringLiteral("O banco de dados do ZEV precisa ser atualizado.\n"
                                         "A atualização no banco de dados não pode ser efetuada, pois o ZEV.MDB "
                                         "está em uso!\n"
                                         "Para que a atualização possa ser efetuada: \n"
                                         "-> Feche todos os programas que estejam utilizando o ZEV.MDB\n"
                                         "-> Pressione o botão Repetir");
    // Only Retry answers true; Cancel, or closing the box, answers false.
    return fMostrarMensagem(e, texto, msg::vbRetryCancel | msg::vbCritical) == msg::vbRetry;
}

void mostrarErroAtualizacao(Estado& e, const ErroNumerado& erro)
{
    fMostrarMensagem(e,
                     QStringLiteral("Ocorreu o erro ") + QString::number(erro.Number) +
                         QStringLiteral(" na criação dos campos na base do ZEV."),
                     msg::vbOKOnly | msg::vbCritical);
}

// ZEV.mdb for the upgrade. One in use by another program gets the Retry/Cancel box; one that cannot be
// opened at all (empty, damaged, foreign, encrypted) the upgrade's error box. Either way without the
// file the upgrade is skipped and the start-up goes on: the registry load reports what it meets.
std::optional<BancoZEV> abrirParaAtualizar(Estado& e)
{
    for (;;) {
        std::optional<BancoZEV> banco;
        const auto erro = fTentar([&] { banco.emplace(sAbreBancoZEV(e)); });
        if (!erro)
            return banco;
        // A file in use, with Retry chosen, goes round to open it again.
        if (arquivoEmUso(erro->Number) && perguntarRepetir(e))
            continue;
        // Cancel on a file in use has already had its box, so only the other errors get the error
        // box.
        if (!arquivoEmUso(erro->Number))
            mostrarErroAtualizacao(e, *erro);
        return std::nullopt;
    }
}

}  // namespace

void pCriarCampo(Estado& e, dao::Database& db, EstadoAtualizacao& estado, const QString& tabela,
                 const QString& definicao, const QString& clausulaExtra)
{
    if (estado.parar)
        return;
    // The column is the first word of the definition: "CargaInicial YESNO" gives "CargaInicial".
    const QString coluna = definicao.section(QLatin1Char(' '), 0, 0);
    // A blank extra clause adds nothing; any other one is appended followed by a space, so the
    // statement for CargaInicial is "ALTER TABLE Tabela_Comp ADD COLUMN CargaInicial YESNO ".
    const QString extra = clausulaExtra.trimmed().isEmpty() ? QString() : clausulaExtra + QLatin1Char(' ');
    const QString sql = QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD COLUMN ") + definicao +
                        QLatin1Char(' ') + extra;
    for (;;) {
        bool jaExiste = false;
        // The lookup runs inside the attempt, so a lock met while reading the table definition
        // also gets the Retry box. Each retry looks again, in case the column was created in the
        // meantime.
        const auto erro = fTentar([&] {
            jaExiste = tabelaTemColuna(db, tabela, coluna);
            if (!jaExiste)
                db.Execute(sql);
        });
        if (!erro) {
            // `alterado` is set only when the ALTER ran, never for a column that was already
            // there.
            if (!jaExiste)
                estado.alterado = true;
            return;
        }
        if (arquivoEmUso(erro->Number)) {
            if (perguntarRepetir(e))
                continue;
            // Cancel stops the later steps without the error box.
            estado.parar = true;
            return;
        }
        // These two error numbers end this step silently and leave `parar` false, so later steps
        // still run.
        if (erro->Number == 3380 || erro->Number == 3265)
            return;
        mostrarErroAtualizacao(e, *erro);
        estado.parar = true;
        return;
    }
}

void pATUALIZAR_Campos(Estado& e, dao::Database& db, EstadoAtualizacao& estado)
{
    pCriarCampo(e, db, estado, QStringLiteral("Tabela_Comp"), QStringLiteral("CargaInicial YESNO"), QString());
}

void sAtualizarBancoZEV(Estado& e)
{
    // Without the file the upgrade is skipped; its boxes were already shown.
    std::optional<BancoZEV> banco = abrirParaAtualizar(e);
    if (!banco)
        return;
    sub_Grava_Log_Operacao(e, QStringLiteral("sAtualizarBancoZEV | sAbreBancoZEV - Abriu a base do ZEV"));
    EstadoAtualizacao estado;
    pATUALIZAR_Campos(e, banco->db(), estado);
    sub_Grava_Log_Operacao(e,
                           QStringLiteral("sAtualizarBancoZEV | pATUALIZAR_Campos - Criando campos nas base do ZEV"));
    // A failing close gets the error box; the handle's destructor still tries to close again when
    // `banco` goes out of scope.
    if (const auto erro = fTentar([&] { sFechaBancoZEV(*banco); }))
        mostrarErroAtualizacao(e, *erro);
    sub_Grava_Log_Operacao(e, QStringLiteral("sAtualizarBancoZEV | sFechaBancoZEV - Fechou a base do ZEV"));
}

}  // namespace zev
