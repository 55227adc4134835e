/*
 * Reads the exchange password and the older passwords from section "ZEV" of velto.ini through the
 * private-profile reader, and turns each one into a ";pwd=" connect text.
 */
#include "settings/SenhaTroca.h"

#include "settings/LocalIni.h"
#include "settings/PerfilPrivado.h"

namespace zev {

namespace {

QString lerChaveZEV(const QString& chave, const QString& padrao)
{
    // lerTexto keeps at most tamanho - 1 characters, so a value longer than 255 characters is cut
    // to 255.
    constexpr int tamanhoMaximo = 256;
    QString valor;
    perfil::lerTexto(fPastaIni() + sArquivoVeltoIni, QStringLiteral("ZEV"), chave, padrao, tamanhoMaximo, valor);
    return valor;
}

}  // namespace

QString fSenhaTroca() { return lerChaveZEV(QStringLiteral("SenhaTroca"), QStringLiteral("quintafo")); }

QString fConexaoTroca() { return QStringLiteral(";pwd=") + fSenhaTroca(); }

QStringList fConexoesAnteriores()
{
    QStringList conexoes;
    const QString senhas = lerChaveZEV(QStringLiteral("SenhasAnteriores"), QStringLiteral("brisavel;colinupe"));
    // SkipEmptyParts drops the empty pieces that doubled or trailing separators leave, so "a;;b;"
    // gives two connect texts; each piece is trimmed of blanks.
    for (const QString& senha : senhas.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        conexoes << QStringLiteral(";pwd=") + senha.trimmed();
    return conexoes;
}

}  // namespace zev
