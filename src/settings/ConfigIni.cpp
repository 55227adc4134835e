#include "settings/ConfigIni.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "settings/LocalIni.h"
#include "settings/PerfilPrivado.h"

namespace zev {

configINI::configINI(Estado& e)
    : avisoRecusa_([&e](const QString& texto) { sub_Grava_Log(e, QStringLiteral("Err"), texto); }),
      pasta_(fPastaIni())
{
    // The Velto programs share this folder; on a new account it may not exist yet, and without it no
    // setting could ever be saved. A folder that cannot be made only means the defaults are used.
    try {
        pCriarPastaSeNaoExistir(pasta_);
    } catch (const ErroNumerado&) {
    }
    carregarPropriedades(e);
}

configINI::~configINI() = default;

QString configINI::Busca_Valor_do_INI(const QString& Chave, const QString& Legenda, const QString& Padrao,
                                      qint32 Tamanho, const QString& ArquivoINI)
{
    QString valor;
    tamanhoLido_ = perfil::lerTexto(pasta_ + ArquivoINI, Chave, Legenda, Padrao, Tamanho, valor);
    return valor;
}

qint16 configINI::GetString(const QString& AppName, const QString& KeyName, const QString& Padrao,
                            QString& ReturnedString, qint32 MaxSize, const QString& FileName) const
{
    return static_cast<qint16>(perfil::lerTexto(pasta_ + FileName, AppName, KeyName, Padrao, MaxSize, ReturnedString));
}

qint16 configINI::GetInt(const QString& AppName, const QString& KeyName, qint16 Padrao, const QString& FileName) const
{
    return static_cast<qint16>(perfil::lerInteiro(pasta_ + FileName, AppName, KeyName, Padrao));
}

qint16 configINI::WriteString(const QString& AppName, const QString& KeyName, const QString& NewString,
                              const QString& FileName) const
{
    return perfil::gravarTexto(pasta_ + FileName, AppName, KeyName, NewString) ? 1 : 0;
}

}  // namespace zev
