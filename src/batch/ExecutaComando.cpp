/*
 * Both entry points wrap one statement in comTentativas, which retries only while
 * dao::arquivoDanificado recognises the error number. The layer version also writes the outcome
 * into the instance; the direct version keeps the error only in the screen log.
 */
#include "batch/ExecutaComando.h"

#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "db/Camada_BaseDados.h"

#include <functional>

namespace zev {

namespace {

// Three runs in all: a damaged-file error on the first two and success on the third answers true,
// while that error three times logs the third and answers false.
constexpr int kTentativas = 3;
constexpr int kTempoComando = 270;

// Runs `rodar` until it passes, a try fails with another error, or the tries are spent; the last error
// is left in `falha`.
bool comTentativas(Estado& e, const QString& tabela, const std::function<void()>& rodar, ErroNumerado& falha)
{
    // The tries follow each other at once, with no pause between them.
    for (int tentativa = 1;; ++tentativa) {
        try {
            rodar();
            return true;
        } catch (const ProcessoEncerrado&) {
            throw;
        } catch (...) {
            falha = erroCapturado();
            if (dao::arquivoDanificado(falha.Number) && tentativa < kTentativas)
                continue;
            sGravaLogTela(e, 1, 0, 0, true,
                          "### PENDÊNCIA DO SISTEMA. Erro " + QString::number(falha.Number) + " - " +
                              falha.Description + " (mod_Local.fExecutaComando - Ao executar comando na tabela: " +
                              tabela + "). ###");
            return false;
        }
    }
}

}  // namespace

bool fExecutaComando(Estado& e, Camada_BaseDados& base, const QString& sql, const QString& tabela)
{
    ErroNumerado falha(0, QString());
    const bool ok = comTentativas(
        e, tabela, [&] { base.COMANDO_Executar(sql, true, true, true, kTempoComando); }, falha);
    // Written on success too, so an error left by an earlier statement does not linger for the
    // caller's log line.
    base.ErroNumero = ok ? 0 : falha.Number;
    base.ErroDescricao = ok ? QString() : falha.Description;
    return ok;
}

bool fExecutaComandoBanco(Estado& e, dao::Database& banco, const QString& sql, const QString& tabela)
{
    ErroNumerado falha(0, QString());
    return comTentativas(e, tabela, [&] { banco.Execute(sql, dao::dbFailOnError); }, falha);
}

}  // namespace zev
