#include "settings/SenhaTroca.h"

#include "settings/LocalIni.h"
#include "settings/PerfilPrivado.h"

namespace zev {

QString fSenhaTroca()
{
    constexpr int tamanhoMaximo = 256;
    QString senha;
    perfil::lerTexto(fPastaIni() + sArquivoVeltoIni, QStringLiteral("ZEV"), QStringLiteral("SenhaTroca"),
                     QStringLiteral("quintafo"), tamanhoMaximo, senha);
    return senha;
}

QString fConexaoTroca() { return QStringLiteral(";pwd=") + fSenhaTroca(); }

}  // namespace zev
