/*
 * Answers case-blind name look-ups from one listing per folder while at least one EtapaListada is
 * alive, and falls back to the NomesSemCaixa functions outside a stage. listagem reads a folder
 * once and groups its names by case-folded form, each group sorted. grafias asks the file system
 * about the exact path and each listed spelling before answering. criada and removida keep an
 * already-read listing in step with this program's own changes.
 */
#include "base/ListagensEtapa.h"

#include "base/NomesSemCaixa.h"

#include <QDir>

#include <algorithm>

namespace zev {

namespace {

struct Partes {
    QString pasta;  // with its trailing "/" ("" for a bare name)
    QString nome;
};

Partes separar(const QString& caminho)
{
    // With no "/", lastIndexOf gives -1, so the folder is "" and the name is the whole path;
    // "a/b.txt" gives "a/" and "b.txt".
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return {caminho.left(barra + 1), caminho.mid(barra + 1)};
}

// One folder written two ways ("a//Dados/", "a/Dados") is one listing.
QString chavePasta(const QString& pasta)
{
    // An empty folder part means the current folder, so "" and "." share one key.
    return QDir::cleanPath(pasta.isEmpty() ? QStringLiteral(".") : pasta);
}

bool nomeDeArquivo(const QString& nome)
{
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..");
}

QString dobrado(const QString& nome)
{
    return nome.toCaseFolded();
}

}  // namespace

const ListagensEtapa::Listagem* ListagensEtapa::listagem(const QString& pasta, SistemaArquivos& fs)
{
    if (etapas_ == 0)
        return nullptr;
    const QString chave = chavePasta(pasta);
    auto lida = pastas_.constFind(chave);
    if (lida == pastas_.constEnd()) {
        // A folder that cannot be read is not stored, so the next look-up tries it again.
        const auto nomes = fNomesNaPasta(pasta, fs);
        if (!nomes)
            return nullptr;
        Listagem listagem;
        for (const QString& nome : *nomes)
            if (nomeDeArquivo(nome))
                listagem[dobrado(nome)].append(nome);
        for (QStringList& grafias : listagem)
            std::sort(grafias.begin(), grafias.end());
        lida = pastas_.insert(chave, listagem);
    }
    return &lida.value();
}

QStringList ListagensEtapa::grafias(const QString& caminho, SistemaArquivos& fs)
{
    const auto [pasta, nome] = separar(caminho);
    const Listagem* listada = nomeDeArquivo(nome) ? listagem(pasta, fs) : nullptr;
    if (!listada)
        return fGrafiasArquivo(caminho, fs);
    QStringList caminhos;
    if (fEntradaExiste(caminho, fs))
        caminhos.append(caminho);
    // The exact name was already checked above and is skipped here; every other spelling is
    // checked again before it is answered.
    for (const QString& outra : listada->value(dobrado(nome)))
        if (outra != nome && fEntradaExiste(pasta + outra, fs))
            caminhos.append(pasta + outra);
    return caminhos;
}

QString ListagensEtapa::localizar(const QString& caminho, SistemaArquivos& fs)
{
    if (etapas_ == 0 || !nomeDeArquivo(separar(caminho).nome))
        return fLocalizarArquivo(caminho, fs);
    // value(0) gives "" when no spelling exists.
    return grafias(caminho, fs).value(0);
}

void ListagensEtapa::criada(const QString& caminho)
{
    const auto [pasta, nome] = separar(caminho);
    const auto lida = pastas_.find(chavePasta(pasta));
    // Only folders this stage already listed are updated; any other folder is read fresh later.
    if (lida == pastas_.end() || !nomeDeArquivo(nome))
        return;
    QStringList& grafias = (*lida)[dobrado(nome)];
    const auto lugar = std::lower_bound(grafias.begin(), grafias.end(), nome);
    // lower_bound keeps the list in name order, and an existing spelling is not added twice.
    if (lugar == grafias.end() || *lugar != nome)
        grafias.insert(lugar, nome);
}

void ListagensEtapa::removida(const QString& caminho)
{
    const auto [pasta, nome] = separar(caminho);
    const auto lida = pastas_.find(chavePasta(pasta));
    if (lida == pastas_.end())
        return;
    const auto grafias = lida->find(dobrado(nome));
    if (grafias == lida->end())
        return;
    grafias->removeOne(nome);
    // An emptied group is dropped so the listing keeps no key without spellings.
    if (grafias->isEmpty())
        lida->erase(grafias);
}

EtapaListada::EtapaListada(ListagensEtapa& listagens) : listagens_(listagens)
{
    ++listagens_.etapas_;
}

EtapaListada::~EtapaListada()
{
    // Only the outermost span clears the listings; nested spans share them.
    if (--listagens_.etapas_ == 0)
        listagens_.pastas_.clear();
}

}  // namespace zev
