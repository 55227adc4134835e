#pragma once
// `ClassINI`: generic access to any INI file in the Velto settings folder, worked out again at each call.
// Same reading and writing rules as configINI and, like it, reports no errors: missing file, section or key
// gives the default. The folder test, file test and waiting deletion are the base file operations.
#include <QString>

namespace zev {

class ClassINI {
public:
    QString GetIniFileName(const QString& FileName) const;
    qint16 GetString(const QString& AppName, const QString& KeyName, const QString& Padrao,
                     QString& ReturnedString, qint32 MaxSize, const QString& FileName) const;
    qint16 GetInt(const QString& AppName, const QString& KeyName, qint16 Padrao, const QString& FileName) const;
    // As GetString, with a numeric default that also stands for an empty or unreadable value.
    qint32 GetLong(const QString& AppName, const QString& KeyName, qint32 Padrao, const QString& FileName) const;
    qint16 WriteString(const QString& AppName, const QString& KeyName, const QString& NewString,
                       const QString& FileName) const;
};

}  // namespace zev
