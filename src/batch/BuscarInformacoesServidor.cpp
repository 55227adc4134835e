#include "batch/BuscarInformacoesServidor.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/Esperas.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "base/NomesSemCaixa.h"
#include "batch/AtualizarVelto.h"
#include "batch/CarregaCadastros.h"
#include "batch/ExisteAtualizacao.h"
#include "batch/TabelaSeguranca.h"
#include "exchange/BancoDados.h"
#include "exchange/CopiaEsperando.h"
#include "exchange/NomesTroca.h"
#include "registry/CaminhoServidor.h"
#include "registry/CargaTotal.h"

#include <QFile>

namespace zev {

namespace {

const QString kEtapa = QStringLiteral("sBuscarInformaçõesServidor");

// A batch is named by the second it is built in; a name still held waits this long for the next second.
constexpr double kPassoNomeLivre = 0.25;
constexpr int kPassosNomeLivre = 8;

class BuscaServidor {
public:
    BuscaServidor(Estado& e, const QString& servidor)
        : e_(e), servidor_(servidor), temp_(fIncluiBarraCaminho(e.sPastaTempZEV))
    {
    }

    const QString& nome() const { return nome_; }
    int linha = 1;

    // Steps 3.1 to 3.6; false after a failure already logged.
    bool montarLote(const QStringList& lista)
    {
        linha = 31;
        if (!nomeLivre(eLOTE))
            return false;
        log(kEtapa + " | Montou o nome do arquivo: " + nome_);
        if (!criarEPreencher(true, lista, QStringLiteral("[")))
            return false;
        linha = 35;
        logCopiando();
        if (!funCopiarArquivoEsperando(e_, temp_ + nome_, destino(), false, true)) {
            log("[" + kEtapa + " [funCopiarArquivoEsperando] | Ocorreu erro ao mover o arquivo: " + nome_ +
                " de: " + e_.sPastaTempZEV + nome_ + " Para: " + servidor_ + "Dados/ ]");
            return false;
        }
        linha = 36;
        sGravaLogTela(e_, 1, 0, 0, true, "    Arquivo: " + nome_ + " copiado");
        log(kEtapa + " | Arquivo " + nome_ + " copiado");
        log(kEtapa + " [fAtualizarVelto] | Atualizando o campo data_ZEV nas tabelas da base Velto");
        if (!fAtualizarVelto(e_, servidor_, nome_)) {
            log("[" + kEtapa + " [fAtualizarVelto] | Ocorreu erro ao atualizar o campo data_ZEV para o arquivo: " +
                nome_ + " ]");
            return false;
        }
        log(kEtapa + " [fAtualizarVelto] | Atualizado o campo data_ZEV nas tabelas da base Velto");
        return true;
    }

    // Steps 4.1 to 4.6; false after a failure already logged.
    bool montarCarga()
    {
        linha = 41;
        log(kEtapa + " | Buscando informações para carga total no Servidor em: " + servidor_);
        sGravaLogTela(e_, 1, 0, 0, true, "Buscando informações para carga total no SERVIDOR em: " + servidor_);
        linha = 42;
        if (!nomeLivre(eCARGA))
            return false;
        QStringList lista;
        // Every table with rows goes, even none; but a list that could not be made whole builds nothing, and
        // the request stays for the next cycle.
        if (fExisteAtualizacaoTabelas(e_, false, servidor_, lista) == ListaTabelas::Falhou) {
            log("[" + kEtapa + " | A lista de tabelas não pôde ser montada; a carga total não foi gerada e será "
                "tentada no próximo ciclo]");
            return false;
        }
        if (!criarEPreencher(false, lista, QString()))
            return false;
        linha = 45;
        logCopiando();
        if (!funCopiarArquivoEsperando(e_, temp_ + nome_, destino(), true, true)) {
            log(kEtapa + " [funCopiarArquivoEsperando] | Ocorreu erro ao mover o arquivo: " + nome_ + " de: " +
                e_.sPastaTempZEV + nome_ + " Para: " + servidor_ + "Dados/");
            return false;
        }
        linha = 46;
        sGravaLogTela(e_, 1, 0, 0, true, "    Arquivo: " + nome_ + " copiado");
        log(kEtapa + " [funCopiarArquivoEsperando] | Arquivo: " + nome_ + " copiado");
        return true;
    }

    // Step 5: the batch being built goes; the stage ends. A name that was never free built nothing, and the
    // earlier batch that holds it stays. Every way out of a build comes here, a raised error and a stop of
    // the service included: a half-built batch is a plain database that must not stay behind.
    void falhar()
    {
        if (!criado_)
            return;
        criado_ = false;
        pExcluirArquivo(e_, temp_ + nome_, false);
        log("[" + kEtapa + " | Ocorreu erro em uma rotina chamada  e o arquivo: " + nome_ + " foi excluído em: " +
            e_.sPastaTempZEV + "]");
    }

    // On a stop of the service nothing may wait: the half-built file is removed at once.
    void abandonar()
    {
        if (criado_)
            QFile::remove(temp_ + nome_);
        criado_ = false;
    }

private:
    void log(const QString& texto) { sub_Grava_Log_Operacao(e_, texto); }
    QString destino() const { return servidor_ + "Dados/" + nome_; }

    // A batch built in the same second as an earlier one would be built into that one's temporary copy and
    // copied over the batch the PDVs may be reading: wait for a name nobody holds, or give the stage up.
    bool nomeLivre(eTipoArquivoTroca tipo)
    {
        criado_ = false;
        for (int passo = 0;; ++passo) {
            nome_ = fNomeArquivoTroca(e_, QString(), tipo, QString(), false);
            if (fLocalizarArquivo(temp_ + nome_, *e_.arquivos).isEmpty() && fLocalizarArquivo(destino(), *e_.arquivos).isEmpty())
                return true;
            if (passo == kPassosNomeLivre)
                break;
            sAguardar(e_, kPassoNomeLivre);
        }
        log("[" + kEtapa + " | O nome " + nome_ + " ainda é de outro arquivo em: " + e_.sPastaTempZEV + " ou " +
            servidor_ + "Dados/; nada foi montado]");
        return false;
    }

    void logCopiando()
    {
        const QString texto = "Copiando o arquivo de: " + e_.sPastaTempZEV + " para o Servidor em: " + servidor_;
        sGravaLogTela(e_, 1, 0, 0, true, "   " + texto);
        log(kEtapa + " [funCopiarArquivoEsperando] | " + texto);
    }

    // Creates the batch in the temporary folder, copies the tables and writes the integrity table. The
    // incremental run's failure lines are bracketed and name the folder, as the full load's are not.
    bool criarEPreencher(bool incremental, const QStringList& lista, const QString& abre)
    {
        criado_ = true;
        pCriarBancoDados(e_, temp_ + nome_);
        log(kEtapa + " [pCriarBancoDados] | Criou o arquivo: " + nome_ + " em: " + e_.sPastaTempZEV);
        const QString onde = incremental ? " em: " + e_.sPastaTempZEV + "]" : QString();
        linha = incremental ? 33 : 43;
        if (!fCarregaCadastros(e_, incremental, servidor_, nome_, lista, temp_)) {
            log(abre + kEtapa + " [fCarregaCadastros] | Ocorreu erro ao carregar as informações cadastrais " +
                (incremental ? "para o arquivo: " : "do arquivo: ") + nome_ + onde);
            return false;
        }
        if (incremental)
            log(kEtapa + " [fCarregaCadastros] | Arquivo: " + nome_ + " carregado com as atualizações.");
        linha = incremental ? 34 : 44;
        if (!fInserirTabelaSeguranca(e_, temp_, nome_)) {
            log(abre + kEtapa + " [fInserirTabelaSeguranca] | Ocorreu erro ao inserir a tabela de segurança no arquivo: " +
                nome_ + onde);
            return false;
        }
        log(kEtapa + " [fInserirTabelaSeguranca] | Inseriu a tabela de segurança no arquivo: " + nome_);
        return true;
    }

    Estado& e_;
    QString servidor_;
    QString temp_;
    QString nome_;
    bool criado_ = false;
};

}  // namespace

void sBuscarInformaçõesServidor(Registro& r)
{
    Estado& e = r.e;
    const QString servidor = fIncluiBarraCaminho(fCaminhoServidor(e));
    BuscaServidor busca(e, servidor);
    try {
        if (e.sPastaTempZEV.isEmpty()) {
            // The temporary folder was refused (not ours): nothing is built anywhere else.
            sub_Grava_Log_Operacao(e, kEtapa + " | Sem pasta de envio; nenhum lote foi montado");
        } else if (r.grade.servidorConectado()) {
            busca.linha = 2;
            sGravaLogTela(e, 1, 0, 0, true, "Iniciando processo  de busca de informações do Servidor em: " + servidor);
            sub_Grava_Log_Operacao(e, kEtapa + " | Iniciando o processo de busca de informações do Servidor em: " +
                                          servidor);
            busca.linha = 3;
            QStringList lista;
            if (fExisteAtualizacaoTabelas(e, true, servidor, lista) == ListaTabelas::ComTabelas &&
                !busca.montarLote(lista)) {
                busca.falhar();
                return;
            }
            busca.linha = 4;
            if (fExisteAlgumaCargaTotal(e) && !busca.montarCarga()) {
                busca.falhar();
                return;
            }
        }
        busca.linha = 6;
        sGravaLogTela(e, 1, 0, 0, true, QStringLiteral("Fim da busca de informações no Servidor"));
        sub_Grava_Log_Operacao(e, kEtapa + " | Fim da busca de informações no Servidor");
    } catch (const ProcessoEncerrado&) {
        busca.abandonar();
        throw;
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erro), "Principal." + kEtapa);
        sub_Grava_Log_Operacao(e, "[Ocorreu o erro " + QString::number(erro.Number) + " na linha " +
                                      QString::number(busca.linha) + " Principal." + kEtapa + "]");
        busca.falhar();
    }
}

}  // namespace zev
