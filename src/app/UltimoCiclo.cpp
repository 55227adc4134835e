/*
 * Keeps ZEV_Ciclo.json: fLerUltimoCiclo reads it for outside viewers, and UltimoCiclo, owned by
 * the cycle driver, rewrites it when a cycle starts and when it ends. iniciar must come before
 * terminar, because it notes the error log's size and terminar compares the current size against
 * it to choose the result.
 */
#include "app/UltimoCiclo.h"

#include "base/Arquivos.h"
#include "base/Logs.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace zev {

namespace {

const QString kFormato = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// An invalid time is stored as an empty string, which reads back as an invalid QDateTime.
QString texto(const QDateTime& d)
{
    return d.isValid() ? d.toString(kFormato) : QString();
}

}  // namespace

QString fArquivoUltimoCiclo(const QString& pastaTrabalho)
{
    return fIncluiBarraCaminho(pastaTrabalho) + QStringLiteral("ZEV_Ciclo.json");
}

std::optional<RegistroCiclo> fLerUltimoCiclo(const QString& pastaTrabalho)
{
    QFile f(fArquivoUltimoCiclo(pastaTrabalho));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // At most 64 KiB are read; text that is not a JSON object yields an empty object and so no
    // record.
    const QJsonObject o = QJsonDocument::fromJson(f.read(64 * 1024)).object();
    if (o.isEmpty()) return std::nullopt;
    RegistroCiclo r;
    r.inicio = QDateTime::fromString(o.value(QStringLiteral("inicio")).toString(), kFormato);
    r.fim = QDateTime::fromString(o.value(QStringLiteral("fim")).toString(), kFormato);
    r.resultado = o.value(QStringLiteral("resultado")).toString();
    // A missing interval reads as 0, and the monitor then uses its one-minute default.
    r.intervaloMs = o.value(QStringLiteral("intervaloMs")).toInteger();
    return r;
}

void UltimoCiclo::iniciar()
{
    // What an earlier run recorded stays until this cycle ends: a restart keeps the last end in view.
    if (!registro_.fim.isValid()) registro_ = fLerUltimoCiclo(e_.sCaminhoAplicativo).value_or(RegistroCiclo{});
    registro_.inicio = e_.relogio.agora();
    registro_.intervaloMs = qint64(e_.vIntervaloCiclo);
    logErroNoInicio_ = tamanhoLogErro();
    gravar();
}

void UltimoCiclo::terminar(bool completo)
{
    registro_.fim = e_.relogio.agora();
    // An interruption wins over errors; otherwise any change in the log's size counts. A log of
    // 1200 bytes at the start and 1350 at the end gives concluído com erros.
    registro_.resultado = !completo                              ? RegistroCiclo::kInterrompido
                          : tamanhoLogErro() != logErroNoInicio_ ? RegistroCiclo::kConcluidoComErros
                                                                 : RegistroCiclo::kConcluido;
    gravar();
}

// Today's error log as the logs name it; a cycle across midnight counts the new day's file from zero.
qint64 UltimoCiclo::tamanhoLogErro() const
{
    // A log file that does not exist has size 0.
    return QFileInfo(fIncluiBarraCaminho(e_.sCaminhoAplicativo) + QStringLiteral("LOGs/Log_Err") +
                     e_.relogio.agora().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt"))
        .size();
}

void UltimoCiclo::gravar()
{
    const QJsonObject o{{QStringLiteral("inicio"), texto(registro_.inicio)},
                        {QStringLiteral("fim"), texto(registro_.fim)},
                        {QStringLiteral("resultado"), registro_.resultado},
                        {QStringLiteral("intervaloMs"), registro_.intervaloMs}};
    QSaveFile f(fArquivoUltimoCiclo(e_.sCaminhoAplicativo));
    // A failure is only logged and never stops the cycle; QSaveFile leaves the previous record in
    // place.
    if (f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(o).toJson()) >= 0 && f.commit()) return;
    sub_Grava_Log(e_, QStringLiteral("Err"),
                  QStringLiteral("Não foi possível gravar o registro do ciclo em ") + f.fileName() +
                      QStringLiteral(": ") + f.errorString() + QStringLiteral(" (ZEV:UltimoCiclo.gravar)"));
}

}  // namespace zev
