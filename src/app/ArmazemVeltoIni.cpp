/*
 * Implements the settings store on the owner's configINI and the autostart helpers. Every
 * velto.ini access goes through ini(), which throws ErroNumerado 91 while the owner's pointer is
 * still empty. Each refused write becomes ErroNumerado 75 naming where it failed: the settings
 * file for a key, the autostart folder for the entry.
 */
#include "app/ArmazemVeltoIni.h"

#include "base/Erro.h"
#include "base/Plataforma.h"
#include "settings/InicioAutomatico.h"


namespace zev {

namespace {

const QString kSecao = QStringLiteral("ZEV");
const QString kArquivo = QStringLiteral("velto.ini");

[[noreturn]] void falhaGravacao(const QString& onde)
{
    throw ErroNumerado(75, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + onde);
}

}  // namespace

configINI& ArmazemVeltoIni::ini()
{
    // ini_ refers to the owner's unique_ptr itself, so a configINI made after this store was built
    // is picked up on the next call.
    if (!ini_) throw ErroNumerado(91, QStringLiteral("As configurações do velto.ini ainda não foram carregadas"));
    return *ini_;
}

QString ArmazemVeltoIni::ler(const QString& chave, const QString& padrao, int tamanho)
{
    return ini().Busca_Valor_do_INI(kSecao, chave, padrao, tamanho, kArquivo);
}

// configINI made the settings folder when it was created, so a fresh machine can save its settings.
void ArmazemVeltoIni::gravar(const QString& chave, const QString& valor)
{
    // A WriteString result of 0 is a failed write; the message joins the settings folder and the
    // file name.
    if (ini().WriteString(kSecao, chave, valor, kArquivo) == 0)
        falhaGravacao(ini().Pasta() + kArquivo);
}

QString ArmazemVeltoIni::lerEntradaInicio()
{
    return fLerInicioAutomatico();
}

void ArmazemVeltoIni::gravarEntradaInicio()
{
    if (!fGravarInicioAutomatico(plataforma::caminhoPrograma(), e_.sCaminhoAplicativo))
        falhaGravacao(plataforma::pastaAutostart());
}

void ArmazemVeltoIni::excluirEntradaInicio()
{
    if (!fExcluirInicioAutomatico())
        falhaGravacao(plataforma::pastaAutostart());
}

}  // namespace zev
