/*
 * Reads and writes keys of INI files in the program's INI folder, passing each call to the profile
 * functions with the folder put before the file name.
 */
#include "settings/ClassIni.h"

#include "settings/LocalIni.h"
#include "settings/PerfilPrivado.h"

namespace zev {

QString ClassINI::GetIniFileName(const QString& FileName) const { return fPastaIni() + FileName; }

qint16 ClassINI::GetString(const QString& AppName, const QString& KeyName, const QString& Padrao,
                           QString& ReturnedString, qint32 MaxSize, const QString& FileName) const
{
    return static_cast<qint16>(
        perfil::lerTexto(GetIniFileName(FileName), AppName, KeyName, Padrao, MaxSize, ReturnedString));
}

qint16 ClassINI::GetInt(const QString& AppName, const QString& KeyName, qint16 Padrao, const QString& FileName) const
{
    return static_cast<qint16>(perfil::lerInteiro(GetIniFileName(FileName), AppName, KeyName, Padrao));
}

qint32 ClassINI::GetLong(const QString& AppName, const QString& KeyName, qint32 Padrao, const QString& FileName) const
{
    constexpr qint32 tamanho = 255;
    QString valor;
    // The key is read as text of up to 255 characters, with the default given as text. Padrao is
    // returned when the trimmed result is not a whole number: " 42 " gives 42, while "4x" gives
    // Padrao.
    GetString(AppName, KeyName, QString::number(Padrao), valor, tamanho, FileName);
    bool ok = false;
    const qint32 n = valor.trimmed().toInt(&ok);
    return ok ? n : Padrao;
}

qint16 ClassINI::WriteString(const QString& AppName, const QString& KeyName, const QString& NewString,
                             const QString& FileName) const
{
    // Answers 1 when the write succeeded and 0 otherwise.
    return perfil::gravarTexto(GetIniFileName(FileName), AppName, KeyName, NewString)
               ? 1
               : 0;
}

}  // namespace zev
