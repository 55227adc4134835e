#include "settings/CacheIni.h"

#include <QFile>
#include <QHash>

#include <vector>

#include <cstdio>
#include <sys/stat.h>

namespace zev::perfil {

namespace {

// What identifies one version of a file: another program's save replaces it (new inode) or rewrites it
// (new size or time stamp, to the nanosecond).
struct Versao {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    qint64 tamanho = -1;
    qint64 segundos = 0;
    long nanos = 0;
    bool operator==(const Versao&) const = default;
};

struct Entrada {
    Versao versao;
    std::shared_ptr<const LinhasIni> linhas;  // nullptr: refused
};

QHash<QString, Entrada>& cache()
{
    static QHash<QString, Entrada> entradas;
    return entradas;
}

// The live AvisoRecusa objects, oldest first.
std::vector<const AvisoRecusa*>& avisosVivos()
{
    static std::vector<const AvisoRecusa*> vivos;
    return vivos;
}

long g_leituras = 0;

std::optional<Versao> versaoDe(const QString& arquivo)
{
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Versao{st.st_dev, st.st_ino, static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec),
                  st.st_mtim.tv_nsec};
}

void recusar(const QString& arquivo, qint64 tamanho)
{
    avisarRecusa(QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" tem ") + QString::number(tamanho) +
                 QStringLiteral(" bytes, mais que o limite de ") + QString::number(kTamanhoMaximoIni) +
                 QStringLiteral(" bytes: não foi lido, valem os valores padrão."));
}

struct Leitura {
    std::shared_ptr<const LinhasIni> linhas;  // nullptr: unreadable or refused
    bool guardar = false;                     // unreadable files are tried again at the next look-up
};

// Reads at most one byte past the limit, so a file that grew after its size was taken is refused too.
Leitura lerDoDisco(const QString& arquivo, const Versao& versao)
{
    if (versao.tamanho > kTamanhoMaximoIni) {
        recusar(arquivo, versao.tamanho);
        return {nullptr, true};
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    ++g_leituras;
    const QByteArray conteudo = f.read(kTamanhoMaximoIni + 1);
    if (conteudo.size() > kTamanhoMaximoIni) {
        recusar(arquivo, f.size());
        return {nullptr, true};
    }
    return {std::make_shared<const LinhasIni>(conteudo), true};
}

}  // namespace

std::shared_ptr<const LinhasIni> lerEmCache(const QString& arquivo)
{
    const std::optional<Versao> versao = versaoDe(arquivo);
    if (!versao) {
        cache().remove(arquivo);
        return nullptr;
    }
    const auto achada = cache().constFind(arquivo);
    if (achada != cache().constEnd() && achada->versao == *versao)
        return achada->linhas;
    const Leitura leitura = lerDoDisco(arquivo, *versao);
    if (leitura.guardar)
        cache().insert(arquivo, Entrada{*versao, leitura.linhas});
    else
        cache().remove(arquivo);
    return leitura.linhas;
}

void esquecerCache(const QString& arquivo)
{
    cache().remove(arquivo);
}

AvisoRecusa::AvisoRecusa(std::function<void(const QString&)> aviso) : aviso_(std::move(aviso))
{
    avisosVivos().push_back(this);
}

AvisoRecusa::~AvisoRecusa()
{
    std::erase(avisosVivos(), this);
}

void avisarRecusa(const QString& texto)
{
    if (!avisosVivos().empty() && avisosVivos().back()->aviso_)
        avisosVivos().back()->aviso_(texto);
    else
        std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
}

long leiturasDoDisco()
{
    return g_leituras;
}

}  // namespace zev::perfil
