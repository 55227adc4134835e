#include "exchange/BancoDados.h"

#include "base/Arquivos.h"
#include "db/engine/Dao.h"

namespace zev {

namespace {

constexpr int kErroBancoExiste = 3204;
// A file that exists but cannot be opened (held by another program) answers 3204 at every try; the
// caller's own open then reports it instead of this loop waiting forever.
constexpr int kTentativasPasta = 3;

}  // namespace

void pCriarBancoDados(Estado& e, const QString& caminho)
{
    for (int tentativa = 0; tentativa < kTentativasPasta && !fExisteArquivo(e, caminho); ++tentativa) {
        try {
            dao::CreateDatabase(caminho, QString::fromLatin1(dao::dbLangGeneral)).Close();
        } catch (const dao::ErroJet& erro) {
            if (erro.Number != kErroBancoExiste) throw;
        }
    }
}

}  // namespace zev
