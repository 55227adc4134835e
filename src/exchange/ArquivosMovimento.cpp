#include "exchange/ArquivosMovimento.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/Erro.h"
#include "base/Logs.h"

namespace zev {

namespace {

const QString kOrigemOrdena = QStringLiteral("sOrdenaArrayArquivos | ");

struct Prefixo {
    const char* texto;
    eTipoMovimento tipo;
};
constexpr Prefixo kPrefixos[] = {
    {"VENDA", eVENDA}, {"CANCE", eVENDA}, {"REDUZ", eREDUZ}, {"FLUXO", eFLUXO}, {"USOSENHA", eUSOSENHA},
};

QFileInfoList entradas(const QString& pasta)
{
    return QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The order of collection: calendar date, then time of day, as the record keeps them.
QDateTime carimbo(const tArquivoMovimento& a)
{
    return QDateTime(QDate::fromString(a.data, QStringLiteral("dd/MM/yyyy")),
                     QTime::fromString(a.hora, QStringLiteral("HH:mm:ss")));
}

}  // namespace

std::optional<eTipoMovimento> fTipoMovimento(const QString& nome)
{
    const QString maiusculo = nome.toUpper();
    if (!maiusculo.endsWith(QLatin1String(".MDB"))) return std::nullopt;
    for (const Prefixo& p : kPrefixos)
        if (maiusculo.startsWith(QLatin1String(p.texto))) return p.tipo;
    return std::nullopt;
}

bool fEhCancelamento(const QString& nome)
{
    return nome.toUpper().startsWith(QLatin1String("CANCE"));
}

bool fExisteMovimento(const QString& pastaPDV)
{
    const QFileInfoList lista = entradas(pastaPDV);
    return std::any_of(lista.begin(), lista.end(),
                       [](const QFileInfo& f) { return fTipoMovimento(f.fileName()).has_value(); });
}

std::vector<tArquivoMovimento> sOrdenaArrayArquivos(Estado& e, const QString& pastaPDV)
{
    std::vector<tArquivoMovimento> arquivos;
    QString rastro;  // the last step, quoted by the error line
    try {
        sub_Grava_Log_Operacao(e, kOrigemOrdena + QStringLiteral("Iniciando o processo de ordenação do Array de arquivos"));
        sub_Grava_Log_Operacao(e, kOrigemOrdena + QStringLiteral("Atribuiu o caminho: ") + pastaPDV +
                                      QStringLiteral(" a variável para varrer os arquivos e ordená-los "));
        for (const QFileInfo& info : entradas(pastaPDV)) {
            e.laco.ceder();
            rastro = QStringLiteral("Caminho com nome do arquivo a ser separado: ") + info.filePath();
            if (!fTipoMovimento(info.fileName())) continue;
            tArquivoMovimento a;
            a.nome = info.fileName().toUpper();
            a.nomeEmDisco = info.fileName();
            a.tamanho = info.size();
            const QDateTime mudanca = info.lastModified();
            a.data = mudanca.toString(QStringLiteral("dd/MM/yyyy"));
            a.hora = mudanca.toString(QStringLiteral("HH:mm:ss"));
            rastro = QStringLiteral("Hora de criação do arquivo: ") + a.hora;
            arquivos.push_back(a);
        }
        if (!arquivos.empty()) {
            const QString quantos = QString::number(arquivos.size());
            sub_Grava_Log_Operacao(
                e, kOrigemOrdena + QStringLiteral("Existem ") + quantos + QStringLiteral(" arquivos a serem ordenados"));
            rastro = QStringLiteral("Número de repetições do laço de ordenação dos arquivos de: 0 a ") +
                     QString::number(arquivos.size() - 1);
            // A stable sort: files stamped in the same second keep the listing order, and it always ends.
            std::stable_sort(
                arquivos.begin(), arquivos.end(),
                [](const tArquivoMovimento& a, const tArquivoMovimento& b) { return carimbo(a) < carimbo(b); });
            sub_Grava_Log_Operacao(
                e, kOrigemOrdena + QStringLiteral("Foram ordenados ") + quantos + QStringLiteral(" arquivos"));
        }
        sub_Grava_Log_Operacao(e, kOrigemOrdena + QStringLiteral("Fim do processo de ordenação do Array de arquivos"));
    } catch (...) {
        arquivos.clear();  // a half-read folder could put a later file first; the next cycle lists it again
        sub_Grava_Log_Operacao(e, QStringLiteral("[sOrdenaArrayArquivos | ") + textoOcorreuErro(erroCapturado()) +
                                      QStringLiteral(" mod_Local.sOrdenaArrayArquivos - ") + rastro +
                                      QStringLiteral("]"));
    }
    return arquivos;
}

}  // namespace zev
