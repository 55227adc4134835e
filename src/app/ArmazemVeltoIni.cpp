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

QString ArmazemVeltoIni::ler(const QString& chave, const QString& padrao, int tamanho)
{
    return ini_.Busca_Valor_do_INI(kSecao, chave, padrao, tamanho, kArquivo);
}

// configINI made the settings folder when it was created, so a fresh machine can save its settings.
void ArmazemVeltoIni::gravar(const QString& chave, const QString& valor)
{
    if (ini_.WriteString(kSecao, chave, valor, kArquivo) == 0)
        falhaGravacao(ini_.Pasta() + kArquivo);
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
