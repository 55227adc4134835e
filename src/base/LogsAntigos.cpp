#include "base/Arquivos.h"
#include "base/Logs.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace zev {

namespace {

constexpr int kDiasGuardados = 10;  // today's file and those of the last 10 days stay

struct TipoDeLog {
    QString prefixo;
    int posicaoData;  // 0-based index of the ddmmyyyy part in the file name
};

bool soDigitos(const QString& texto)
{
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The date in a log file's name, or an invalid date when the name is not one of this kind's files.
QDate dataDoLog(const QString& nome, const TipoDeLog& tipo)
{
    if (!nome.startsWith(tipo.prefixo) || !nome.endsWith(QStringLiteral(".txt")))
        return {};
    const QString digitos = nome.mid(tipo.posicaoData, 8);
    if (digitos.size() != 8 || !soDigitos(digitos))
        return {};
    return QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
}

void excluirAntigosDoTipo(Estado& e, const QString& pastaLogs, const TipoDeLog& tipo)
{
    const QDate hoje = e.relogio.agora().date();
    const QString arquivoDeHoje = tipo.prefixo + hoje.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
    const QStringList entradas =
        QDir(pastaLogs).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& nome : entradas) {
        if (nome == arquivoDeHoje)
            continue;
        const QDate data = dataDoLog(nome, tipo);
        // The entry judged by its stored name is deleted, not whatever spelling a case-blind look-up finds.
        if (data.isValid() && data.daysTo(hoje) > kDiasGuardados)
            QFile::remove(pastaLogs + nome);
    }
}

}  // namespace

void sExcluirLogsAntigos(Estado& e, const QString& pasta)
{
    const QString pastaLogs = fIncluiBarraCaminho(pasta) + QStringLiteral("LOGs/");
    // The error logs first, then the operation logs, then the records of the files imported.
    const TipoDeLog tipos[] = {{QStringLiteral("Log_Err"), 7},
                               {QStringLiteral("Log_Operacao"), 12},
                               {QStringLiteral("Log_Importados"), 14}};
    for (const TipoDeLog& tipo : tipos)
        excluirAntigosDoTipo(e, pastaLogs, tipo);
}

}  // namespace zev
