/*
 * Lists the movement files of a PDV folder and puts them in import order. entradas reads the
 * folder through SistemaArquivos, keeps each stored name with its decoded form, and sorts by name.
 * fTipoMovimento picks the movement names by prefix and ".MDB" ending. sOrdenaArrayArquivos takes
 * the status of each movement entry, records its size and modification stamp as text, classifies
 * it with examinar, and stable-sorts by the stamp carimbo rebuilds from that text.
 * fExisteMovimento answers from the same listing with no status and no log. fMotivoEntrada turns a
 * classification into the reason text.
 */
#include "exchange/ArquivosMovimento.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/Logs.h"
#include "exchange/Rejeitados.h"

namespace zev {

namespace {

// Prefix of sOrdenaArrayArquivos's log lines.
const QString kOrigemOrdena = QStringLiteral("sOrdenaArrayArquivos | ");

struct Prefixo {
    const char* texto;
    eTipoMovimento tipo;
};
// Prefixes are tested in this order. CANCE files go to the sales kind, and fEhCancelamento is what
// tells them apart.
constexpr Prefixo kPrefixos[] = {
    {"VENDA", eVENDA}, {"CANCE", eVENDA}, {"REDUZ", eREDUZ}, {"FLUXO", eFLUXO}, {"USOSENHA", eUSOSENHA},
};

struct Entrada {
    // Kept so the entry can be reached again even when its bytes do not decode and encode back the
    // same way.
    QByteArray bruto;  // the name as the file system stores it
    QString nome;
};

// Every entry of the folder with its stored bytes, in name order; nothing for a folder that cannot be read.
std::vector<Entrada> entradas(SistemaArquivos& fs, const QString& pasta)
{
    std::vector<Entrada> lista;
    // A listing that fails answers an empty optional, which gives an empty list. The sort compares
    // decoded names case-sensitively, so "VENDA2.MDB" comes before "venda1.MDB".
    for (const QByteArray& bruto : fs.listar(QFile::encodeName(pasta).constData()).value_or(std::vector<QByteArray>{}))
        lista.push_back({bruto, QFile::decodeName(bruto)});
    std::sort(lista.begin(), lista.end(), [](const Entrada& a, const Entrada& b) { return a.nome < b.nome; });
    return lista;
}

// The order of collection: calendar date, then time of day, as the record keeps them.
QDateTime carimbo(const tArquivoMovimento& a)
{
    // Rebuilt from the text written at 575 and 577, so precision is one second. Two files changed
    // within the same second compare equal.
    return QDateTime(QDate::fromString(a.data, QStringLiteral("dd/MM/yyyy")),
                     QTime::fromString(a.hora, QStringLiteral("HH:mm:ss")));
}

// The entry itself, not what a link points at: a link is never followed out of the PDV's folder.
EntradaMovimento examinar(SistemaArquivos& fs, const QString& pasta, const Entrada& entrada, const struct stat& info)
{
    // Checked first: a name that does not encode back to its stored bytes cannot be reopened by
    // its decoded name.
    if (QFile::encodeName(entrada.nome) != entrada.bruto) return EntradaMovimento::NomeInvalido;
    if (!S_ISREG(info.st_mode)) return EntradaMovimento::NaoRegular;
    if (info.st_size > kLimiteArquivoRejeitado) return EntradaMovimento::Grande;
    // The 8 extra bytes make room for the token's prefix and suffix. Example: "VENDA001.MDB" (12
    // bytes) counts as 20, the length of "RespVENDA001.tkn.tmp".
    if (entrada.bruto.size() + 8 > kMaiorNomeArquivo) return EntradaMovimento::NomeLongo;  // "Resp" … ".tkn.tmp"
    // The open only tests readability and reads nothing. Only EACCES and EPERM mark the entry
    // Ilegivel; any other open result leaves it Arquivo.
    const int fd = fs.abrir((QFile::encodeName(pasta) + entrada.bruto).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) return EntradaMovimento::Ilegivel;
    if (fd >= 0) fs.fechar(fd);
    return EntradaMovimento::Arquivo;
}

QString nomeVisivel(const Entrada& entrada)
{
    // A name that does not round-trip is shown as its percent-encoded bytes, which are plain
    // ASCII.
    return QFile::encodeName(entrada.nome) == entrada.bruto ? entrada.nome
                                                            : QString::fromLatin1(entrada.bruto.toPercentEncoding());
}

}  // namespace

std::optional<eTipoMovimento> fTipoMovimento(const QString& nome)
{
    // Case-insensitive. Example: "venda01.mdb" gives eVENDA, while "VENDA01.TXT" and "RELAT.MDB"
    // give none.
    const QString maiusculo = nome.toUpper();
    if (!maiusculo.endsWith(QLatin1String(".MDB"))) return std::nullopt;
    for (const Prefixo& p : kPrefixos)
        if (maiusculo.startsWith(QLatin1String(p.texto))) return p.tipo;
    return std::nullopt;
}

bool fEhCancelamento(const QString& nome)
{
    // Only the prefix is tested, not the ".MDB" ending.
    return nome.toUpper().startsWith(QLatin1String("CANCE"));
}

bool fExisteMovimento(SistemaArquivos& fs, const QString& pastaPDV)
{
    // No status is taken, so an entry of any kind with a movement name counts.
    const std::vector<Entrada> lista = entradas(fs, pastaPDV);
    return std::any_of(lista.begin(), lista.end(),
                       [](const Entrada& f) { return fTipoMovimento(f.nome).has_value(); });
}

QString fMotivoEntrada(EntradaMovimento entrada)
{
    switch (entrada) {
        case EntradaMovimento::Arquivo:
            return QString();
        case EntradaMovimento::NomeInvalido:
            return QStringLiteral("o nome não é um texto válido");
        case EntradaMovimento::NaoRegular:
            return QStringLiteral("não é um arquivo comum (atalho, pipe, pasta ou dispositivo)");
        case EntradaMovimento::Ilegivel:
            return QStringLiteral("sem permissão de leitura");
        case EntradaMovimento::Grande:
            return QStringLiteral("maior que %1 bytes").arg(kLimiteArquivoRejeitado);
        case EntradaMovimento::NomeLongo:
            return QStringLiteral("o nome é longo demais para o arquivo de resposta");
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

std::vector<tArquivoMovimento> sOrdenaArrayArquivos(Estado& e, const QString& pastaPDV)
{
    std::vector<tArquivoMovimento> arquivos;
    // Updated before each step so the catch can say where the failure happened.
    QString rastro;  // the last step, quoted by the error line
    try {
        sub_Grava_Log_Operacao(e, kOrigemOrdena + QStringLiteral("Iniciando o processo de ordenação do Array de arquivos"));
        sub_Grava_Log_Operacao(e, kOrigemOrdena + QStringLiteral("Atribuiu o caminho: ") + pastaPDV +
                                      QStringLiteral(" a variável para varrer os arquivos e ordená-los "));
        // Paths are built by concatenation below, so the folder must end in '/'.
        const QString pasta = pastaPDV.endsWith(QLatin1Char('/')) ? pastaPDV : pastaPDV + QLatin1Char('/');
        for (const Entrada& entrada : entradas(*e.arquivos, pasta)) {
            rastro = QStringLiteral("Caminho com nome do arquivo a ser separado: ") + pasta + entrada.nome;
            e.laco.ceder();
            rastro = QStringLiteral("Nome do arquivo separado do caminho: ") + entrada.nome;
            if (!fTipoMovimento(entrada.nome)) continue;
            struct stat info;
            // An entry whose status cannot be read, such as one removed since the listing, is
            // skipped without a log line.
            if (e.arquivos->situacaoEntrada((QFile::encodeName(pasta) + entrada.bruto).constData(), &info) != 0)
                continue;  // gone
            rastro = QStringLiteral("Redimensionou o array de arquivos para: ") + QString::number(arquivos.size());
            tArquivoMovimento a;
            a.nome = entrada.nome.toUpper();
            a.nomeEmDisco = entrada.nome;
            a.nomeVisivel = nomeVisivel(entrada);
            // Entries of every classification are kept in the list. The caller decides from
            // entrada, and fMotivoEntrada explains a refusal.
            a.entrada = examinar(*e.arquivos, pasta, entrada, info);
            rastro = QStringLiteral("Nome do arquivo: ") + a.nome;
            a.tamanho = info.st_size;
            rastro = QStringLiteral("Tamanho do arquivo: ") + QString::number(a.tamanho);
            // The modification time in whole seconds, formatted in local time. The log lines call
            // it creation, but it is the last change.
            const QDateTime mudanca = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
            a.data = mudanca.toString(QStringLiteral("dd/MM/yyyy"));
            rastro = QStringLiteral("Data de criação do arquivo: ") + a.data;
            a.hora = mudanca.toString(QStringLiteral("HH:mm:ss"));
            rastro = QStringLiteral("Hora de criação do arquivo: ") + a.hora;
            arquivos.push_back(a);
        }
        // An empty list skips the sort and its two log lines.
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
    // Empty when the folder holds no movement file or when any step threw.
    return arquivos;
}

}  // namespace zev
