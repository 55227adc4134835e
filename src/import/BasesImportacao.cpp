#include "import/BasesImportacao.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/Logs.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

constexpr std::array<long, 13> kErrosOcupada = {3008, 3046, 3072, 3158, 3186, 3187, 3188,
                                                3189, 3197, 3218, 3260, 3261, 3263};

const QString kMensagemOcupada = QStringLiteral(
    "     *** A Base de dados está ocupada. O arquivo será excluído do Servidor e importado novamente no próximo "
    "ciclo. ***");

struct Mantido {
    QString caminho;
    std::shared_ptr<Camada_BaseDados> camada;
};
// The state's kept instance: present while a VeltoMantido of that state lives.
using MantidoDoEstado = std::optional<Mantido>;

void registrarFalha(Estado& e, const QString& caminho)
{
    const QString texto = QStringLiteral("mod_Local.funAbreBases| Erro ao abrir o arquivo: ") + caminho;
    sGravaLogTela(e, 1, 0, 0, true, texto);
    sub_Grava_Log_Operacao(e, texto);
}

}  // namespace

VeltoMantido::VeltoMantido(Estado& e) : e_(e), dono_(!e.caches.de<MantidoDoEstado>())
{
    if (dono_) e.caches.de<MantidoDoEstado>().emplace();
}

VeltoMantido::~VeltoMantido()
{
    if (dono_) e_.caches.de<MantidoDoEstado>().reset();
}

void VeltoMantido::descartar(Estado& e)
{
    MantidoDoEstado& mantido = e.caches.de<MantidoDoEstado>();
    if (mantido) *mantido = Mantido();
}

void BasesImportacao::fechar()
{
    try {
        if (dbArquivoMovimento.IsOpen()) dbArquivoMovimento.Close();
    } catch (...) {
        // A close that fails leaves nothing to undo.
    }
    dbArquivoMovimento = dao::Database();
    oCamadaImportacao.reset();
}

AberturaBases funAbreBases(Estado& e, BasesImportacao& bases, const QString& caminhoServidor, const QString& arquivo)
{
    const QString servidor = fIncluiBarraCaminho(caminhoServidor);
    const QString movimento = servidor + QStringLiteral("Dados/") + arquivo;
    try {
        bases.dbArquivoMovimento = dao::OpenDatabase(movimento, false, false, fConexaoTroca());
        // The file in the server's Dados folder is a working copy of one kept elsewhere (at the PDV, or in
        // Rejeitados), never used again after a crash: the import's deletions in it need no flush and no part
        // in the commit's super-journal.
        bases.dbArquivoMovimento.DispensarDurabilidade();
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        // Why a movement file is refused (damaged, foreign, carrying code of its own) goes to the error log.
        const ErroNumerado erro = erroCapturado();
        registrarFalha(e, movimento);
        sub_Grava_Log(e, QStringLiteral("Err"), QStringLiteral("mod_Local.funAbreBases| ") + textoOcorreuErro(erro) +
                                                    QStringLiteral(": ") + movimento);
        bases.fechar();
        return erro.Number == kErroDiscoOuRede ? AberturaBases::ArquivoIndisponivel : AberturaBases::ArquivoIlegivel;
    }
    const QString velto = servidor + QStringLiteral("Velto.mdb");
    MantidoDoEstado& mantido = e.caches.de<MantidoDoEstado>();
    if (mantido && mantido->camada && mantido->caminho == velto) {
        mantido->camada->Erro_Limpar();
        bases.oCamadaImportacao = mantido->camada;
        return AberturaBases::Abertas;
    }
    try {
        auto camada = std::make_shared<Camada_BaseDados>(e);
        camada->BASE_Definir(
            velto, fConexaoTroca(),
            {.rotinaTrataErro = true, .copiarSQLParaTemp = true, .forcarSQLServerLocal = e.bBancoSQLServer});
        if (mantido) *mantido = {velto, camada};
        bases.oCamadaImportacao = std::move(camada);
        return AberturaBases::Abertas;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        registrarFalha(e, velto);
        bases.fechar();
        return AberturaBases::VeltoIndisponivel;
    }
}

bool fBaseOcupada(Estado& e, long numero)
{
    if (std::find(kErrosOcupada.begin(), kErrosOcupada.end(), numero) == kErrosOcupada.end()) return false;
    sGravaLogTela(e, 1, 0, 0, true, kMensagemOcupada);
    return true;
}

}  // namespace zev
