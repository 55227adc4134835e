#pragma once
// The files of one Dados folder as the exchange stages see them: the folder of a computer, a listing taken
// before a stage deletes anything in it, and the existence test and deletion of a file named in any letter
// case (a PDV may store "RESPLOTE….TKN" for "RespLOTE….tkn"). Only the listing raises (ErroListagem, when the
// folder cannot be read); the rest answers true or false like the file operations it wraps.
#include <QString>
#include <QStringList>

#include "base/Erro.h"
#include "base/Estado.h"

namespace zev {

// A folder that could not be listed: the stages report it apart from their other errors.
class ErroListagem : public ErroNumerado {
public:
    using ErroNumerado::ErroNumerado;
};

// fIncluiBarraCaminho(caminho) + "Dados/".
QString fPastaDados(const QString& caminho);

// The names of every entry of the folder (files and folders), in name order. Throws ErroListagem.
QStringList fListarPasta(const QString& pasta, SistemaArquivos& fs = SistemaArquivos::real());

// The path of `nome` in `pasta` as it is stored, letter case ignored; pasta + nome when there is none. Within
// a stage the other spellings come from the stage's listing of the folder (see base/ListagensEtapa.h).
QString fArquivoNaPasta(Estado& e, const QString& pasta, const QString& nome);
// fExisteArquivo of `nome` in `pasta`, whatever the case of the stored name.
bool fExisteNaPasta(Estado& e, const QString& pasta, const QString& nome);
// pExcluirArquivo (no waiting first) of `nome` in `pasta`, whatever the case of the stored name.
bool pExcluirDaPasta(Estado& e, const QString& pasta, const QString& nome);

}  // namespace zev
