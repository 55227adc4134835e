#include "exchange/EnvioPDVs.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "exchange/ArquivoLeitura.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/BloqueiosAbandonados.h"
#include "exchange/CopiaEsperando.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/LotesEstranhos.h"
#include "exchange/NomesLote.h"
#include "exchange/NomesTroca.h"
#include "registry/CaminhoServidor.h"
#include "registry/CargaTotal.h"

namespace zev {

namespace {

// A PDV whose Dados folder went away in the middle of its pass (an unmounted share).
struct PdvInacessivel {};

// A light of the PDV's row, on for as long as the object lives, also when the pass ends by an error.
class LuzAcesa {
public:
    LuzAcesa(GradeStatus& grade, const char* coluna, int linha)
        : grade_(grade), coluna_(QString::fromLatin1(coluna)), linha_(linha)
    {
        int l = linha_;
        sLigarLuz(grade_, coluna_, 1, l);
    }
    ~LuzAcesa()
    {
        int l = linha_;
        sLigarLuz(grade_, coluna_, 0, l);
    }
    LuzAcesa(const LuzAcesa&) = delete;
    LuzAcesa& operator=(const LuzAcesa&) = delete;

private:
    GradeStatus& grade_;
    QString coluna_;
    int linha_;
};

class Passagem {
public:
    Passagem(Registro& r, const QString& caminhoServidor) : r_(r), e_(r.e), servidor_(fPastaDados(caminhoServidor)) {}

    void executar(bool incremental)
    {
        try {
            if (!r_.grade.servidorConectado()) return;
            incremental_ = incremental;
            const QStringList entradas = fListarPasta(servidor_, *e_.arquivos);
            if (incremental) sLimparBloqueiosAbandonados(e_, servidor_, entradas, QStringLiteral("pEnviarArquivoPDV"));
            incremental ? passagemLotes(entradas) : passagemCargas(entradas);
        } catch (const ProcessoEncerrado&) {
            throw;
        } catch (...) {
            relatarErro(erroCapturado());
        }
    }

private:
    struct Destino {
        claCOMPUTADORES& pdv;
        int linha;      // the PDV's row in the status grid
        QString pasta;  // its Dados folder
    };

    // ---- LOTE ----

    void passagemLotes(const QStringList& entradas)
    {
        ultima(QStringLiteral("Quantidade de computadores gravados na coleção: ") +
               QString::number(e_.colecCOMPUTADORES.Count()));
        for (const QString& lote : entradas) {
            if (!lote.contains(QLatin1String("LOTE"), Qt::CaseInsensitive) ||
                !lote.contains(QLatin1String(".MDB"), Qt::CaseInsensitive) || !legivelNoServidor(lote) ||
                !podeSair(lote))
                continue;
            paraCadaPdv(lote, [this](Destino& d, const QString& f) {
                if (!fEhLote(f)) return;
                LuzAcesa tx(r_.grade, "TxPIC", 0);
                if (!fExisteNaPasta(e_, servidor_, fNomeArquivoTroca(e_, f, eLDB, QString(), false))) enviarLote(d, f);
            });
        }
    }

    void enviarLote(Destino& d, const QString& f)
    {
        e_.laco.ceder();
        ultima(QStringLiteral("Verifica se existe o arquivo ") + d.pasta + f +
               QStringLiteral(" a ser enviado na máquina de destino ") + d.pdv.Nome + QStringLiteral(" em: ") +
               d.pasta);
        const QString conf = fNomeArquivoTroca(e_, f, eCONF, d.pdv.Nome, false);
        const bool naPdv = fExisteNaPasta(e_, d.pasta, f);
        const QString erro = fNomeArquivoTroca(e_, f, eERRO, QString(), false);
        const bool erroNaPdv = fExisteNaPasta(e_, d.pasta, erro);
        const bool respostaNaPdv = fExisteNaPasta(e_, d.pasta, fNomeArquivoTroca(e_, f, eRESP, QString(), false));
        const bool confirmado = fExisteNaPasta(e_, servidor_, conf);
        const bool respondido = fExisteNaPasta(e_, servidor_, fNomeArquivoTroca(e_, f, eRESP, d.pdv.Nome, false));

        if (!naPdv && !erroNaPdv && !respostaNaPdv && !confirmado) {
            primeiroEnvio(d, f, conf);
            return;
        }
        if (!confirmado && !respondido && (naPdv || respostaNaPdv)) confirmarEnvio(d, f);
        if (naPdv || respondido || !confirmado) {
            // The PDV still has the batch to read, or has answered; an error of reading takes it back.
            if (erroNaPdv) {
                pExcluirDaPasta(e_, d.pasta, f);
                pExcluirDaPasta(e_, d.pasta, erro);
                copiar(d, f);
            }
        } else {
            // Confirmed, but gone from the PDV without an answer.
            copiar(d, f);
        }
    }

    void primeiroEnvio(Destino& d, const QString& f, const QString& conf)
    {
        logOperacao(e_, QStringLiteral("pEnviarArquivoPDV [fExisteArquivo]| Os arquivos ") + f + QStringLiteral(" e ") +
                            conf + QStringLiteral(" não existem na máquina: ") + d.pdv.Nome + QStringLiteral(" em: ") +
                            d.pasta);
        LuzAcesa rx(r_.grade, "RxPIC", d.linha);
        const QString nome = nomeNaGrade(d);
        logTela(e_, QStringLiteral(" Enviando o arquivo ") + f + QStringLiteral(" para o PDV: ") + nome +
                        QStringLiteral(" em: ") + d.pasta);
        const QString origem = QStringLiteral("sBuscarInformaçõesServidor [funCopiarArquivoEsperando] | ");
        logOperacao(e_, origem + QStringLiteral("Copiando o arquivo ") + f + QStringLiteral(" de: ") + servidor_ +
                            QStringLiteral(" para o PDV: ") + nome + QStringLiteral(" em: ") + d.pasta);
        // A PDV that cannot take the copy (a read-only share, a full disk) ends its own pass, not the others'.
        if (!copiar(d, f)) throw PdvInacessivel{};

        logTela(e_, QStringLiteral("  Arquivo ") + f + QStringLiteral(" enviado."));
        logOperacao(e_, origem + QStringLiteral("Arquivo ") + f + QStringLiteral(" copiado"));
        if (!confirmarEnvio(d, f)) {
            // Without its confirmation the copy at the PDV would never be answered nor retired: it goes, and
            // the next cycle sends the batch again as a first sending, confirmation included.
            pExcluirDaPasta(e_, d.pasta, f);
            throw ErroNumerado(0, QString());
        }
    }

    // Writes the server's token that the PDV got the batch. Also for a batch found at the PDV without it (the
    // run stopped between the copy and the token): without it the PDV's answer would never be read nor the
    // batch retired.
    bool confirmarEnvio(const Destino& d, const QString& f)
    {
        const QString gravacao = QStringLiteral("sBuscarInformaçõesServidor [funGravaArquivoLeitura] | ");
        logOperacao(e_, gravacao + QStringLiteral("Gravando  de confirmação de envio do lote: ") + f +
                            QStringLiteral(" no Servidor em:") + servidor_);
        if (!funGravaArquivoLeitura(e_, servidor_, f, false, d.pdv.Nome)) return false;
        logOperacao(e_, gravacao + QStringLiteral("Arquivo de confirmação gravado"));
        return true;
    }

    // ---- CARGA ----

    void passagemCargas(const QStringList& entradas)
    {
        ultima(QStringLiteral("Quantidade de máquinas cadastradas na collection: ") +
               QString::number(e_.colecCOMPUTADORES.Count()));
        for (const QString& carga : entradas) {
            if (!carga.contains(QLatin1String("CARGA"), Qt::CaseInsensitive) ||
                !carga.contains(QLatin1String(".MDB"), Qt::CaseInsensitive) || !fEhCarga(carga) ||
                !legivelNoServidor(carga) || !podeSair(carga))
                continue;
            e_.laco.ceder();
            paraCadaPdv(carga, [this](Destino& d, const QString& f) {
                ultima(QStringLiteral("Verifica se existe o arquivo: ") + f +
                       QStringLiteral(" a ser enviado na máquina de destino: ") + d.pasta);
                if (!fExisteNaPasta(e_, d.pasta, f)) enviarCarga(d, f);
            });
        }
    }

    void enviarCarga(Destino& d, const QString& f)
    {
        const QString origem = QStringLiteral("pEnviarArquivoPDV [funCopiarArquivoEsperando]| ");
        logOperacao(e_, QStringLiteral("pEnviarArquivoPDV [fExisteArquivo]| O arquivo ") + f +
                            QStringLiteral(" não existem na máquina: ") + d.pdv.Nome + QStringLiteral(" em: ") +
                            d.pasta);
        LuzAcesa tx(r_.grade, "TxPIC", 0);
        const QString nome = nomeNaGrade(d);
        logTela(e_, QStringLiteral(" Enviando o arquivo ") + f + QStringLiteral(" para o PDV: ") + nome +
                        QStringLiteral(" em: ") + d.pasta);
        logOperacao(e_, origem + QStringLiteral("Copiando o arquivo ") + f + QStringLiteral(" para o PDV: ") + nome +
                            QStringLiteral(" em: ") + d.pasta);
        // The request is cleared only for a full load that stands at the PDV: a copy that answered true
        // without placing it (its source gone, its final rename refused) must not end the request.
        if (!copiar(d, f) || !fExisteNaPasta(e_, d.pasta, f)) {
            logOperacao(e_, QStringLiteral("pEnviarArquivoPDV | Erro no envio da carga para o PDV:") + d.pdv.Nome);
            return;
        }
        logTela(e_, QStringLiteral("  Arquivo ") + f + QStringLiteral(" enviado."));
        logOperacao(e_, origem + QStringLiteral("Arquivo ") + f + QStringLiteral(" copiado"));
        const QString gravacao = QStringLiteral("pEnviarArquivoPDV [funGravaArquivoLeitura]| ");
        logOperacao(e_, gravacao + QStringLiteral("Gravando confirmação de envio da carga: ") + f +
                            QStringLiteral(" no Servidor"));
        ultima(QStringLiteral("Cria o Arquivo de envio de carga referente ao arquivo: ") + f +
               QStringLiteral(" no PDV:") + d.pdv.Nome);
        funGravaArquivoLeitura(e_, servidor_, f, false, d.pdv.Nome);
        sGravaCargaNoBancoDoZEV(e_, d.pdv.ID, false);
        d.pdv.CargaTotal = false;
        logOperacao(e_, gravacao + QStringLiteral("Arquivo de confirmação de envio da carga gravado"));
    }

    // ---- shared ----

    // Runs `acao` for every PDV that can take `arquivo` now, the grid's current row following the computer.
    template <class Acao>
    void paraCadaPdv(const QString& arquivo, Acao acao)
    {
        r_.grade.moverParaPrimeira();
        int linha = 0;
        for (claCOMPUTADORES& c : e_.colecCOMPUTADORES) {
            e_.laco.ceder();
            Destino d{c, linha, fPastaDados(c.Caminho)};
            if (podeReceber(d)) {
                try {
                    acao(d, fNomeArquivo(arquivo));
                } catch (const PdvInacessivel&) {
                    perderPdv(d);
                }
            }
            r_.grade.moverParaProxima();
            ++linha;
        }
    }

    bool podeReceber(Destino& d)
    {
        if (d.pdv.Servidor) return false;
        if (incremental_) {
            ultima(QStringLiteral("Percorrendo a colection de máquinas, poisicionado no computador: ") + d.pdv.Nome +
                   QStringLiteral(" em: ") + d.pdv.Caminho);
            ultima(QStringLiteral("Verifica se o PDV: ") + d.pdv.Nome + QStringLiteral(" em: ") + d.pdv.Caminho +
                   QStringLiteral(" está online"));
        } else {
            ultima(QStringLiteral("Verifica se é o PDV: ") + d.pdv.Nome + QStringLiteral(" que solicitou a carga."));
            if (!d.pdv.CargaTotal) return false;
            ultima(QStringLiteral("Verifica se é o PDV: ") + d.pdv.Nome + QStringLiteral(" está on line."));
        }
        if (!d.pdv.Conectado) return false;
        if (!funCriaDiretorio(e_, d.pasta)) {
            d.pdv.Conectado = false;
            logTela(e_,
                    QStringLiteral(" Erro no acesso ao PDV: ") + nomeNaGrade(d) + QStringLiteral(" em: ") + d.pasta);
            return false;
        }
        return true;
    }

    // Copies the batch from the server to the PDV; a PDV folder found gone after a failed copy ends that
    // PDV's pass only.
    bool copiar(const Destino& d, const QString& f)
    {
        ultima(QStringLiteral("Copiando o arquivo ") + f + QStringLiteral(" da máquina: ") + servidor_ +
               QStringLiteral(" para a máquina de destino:") + d.pasta);
        if (funCopiarArquivoEsperando(e_, fArquivoNaPasta(e_, servidor_, f), d.pasta + f, false, true)) return true;
        if (!fExisteDiretorio(d.pasta, *e_.arquivos)) throw PdvInacessivel{};
        return false;
    }

    void perderPdv(Destino& d)
    {
        d.pdv.Conectado = false;
        const QString texto =
            QStringLiteral(" Erro no acesso ao PDV: ") + nomeNaGrade(d) + QStringLiteral(" em: ") + d.pasta;
        logTela(e_, texto);
        logOperacao(e_, QStringLiteral("pEnviarArquivoPDV |") + texto);
        sub_Grava_Log(e_, QStringLiteral("Err"), QStringLiteral("pEnviarArquivoPDV |") + texto);
    }

    // A folder under a batch's name, or a batch deleted since the listing, is nothing to send: a copy of it
    // would "succeed" without placing anything, and its confirmation would stand for nothing.
    bool legivelNoServidor(const QString& nome) { return fExisteArquivo(e_, servidor_ + nome); }

    // A file under a batch's name that ZEV did not build is never sent (it is moved aside); nor is one that
    // cannot be read now. A batch still open on the server is left to the lock-file rule of each sending.
    bool podeSair(const QString& nome)
    {
        return !fEhLoteOuCarga(nome) || fLoteEmUso(e_, servidor_, nome) ||
               fExaminarLoteNoServidor(e_, servidor_, nome, QStringLiteral("pEnviarArquivoPDV")) ==
                   LoteNoServidor::Nosso;
    }

    QString nomeNaGrade(const Destino& d) const
    {
        return r_.grade.celula(d.linha, QStringLiteral("Computador")).toString();
    }

    void ultima(const QString& texto) { sUltimaOperacao_ = texto; }

    void relatarErro(const ErroNumerado& erro)
    {
        const QString texto = textoOcorreuErro(erro) +
                              QStringLiteral("Principal.pEnviarArquivoPDV - Última operação realizada: ") +
                              sUltimaOperacao_;
        logTela(e_, texto);
        sub_Grava_Log(e_, QStringLiteral("Err"), texto);
    }

    Registro& r_;
    Estado& e_;
    QString servidor_;
    QString sUltimaOperacao_;  // the step under way, quoted by the error report
    bool incremental_ = true;
};

}  // namespace

void pEnviarArquivoPDV(Registro& r, const QString& caminhoServidor, bool incremental)
{
    const EtapaListada listada(r.e.listagens);  // each folder read once in this stage
    Passagem(r, caminhoServidor).executar(incremental);
}

void sEnviarInformaçõesPDVs(Registro& r)
{
    Estado& e = r.e;
    const QString etapa = QStringLiteral("sEnviarInformaçõesPDVs");
    int passo = 1;
    try {
        const QString servidor = fCaminhoServidor(e);
        logOperacao(
            e, etapa + QStringLiteral(" [pEnviarArquivoPDV]| Iniciando o processo de envio de arquivos para os PDVs"));
        passo = 2;
        pEnviarArquivoPDV(r, servidor, true);
        passo = 3;
        if (fExisteAlgumaCargaTotal(e)) pEnviarArquivoPDV(r, servidor, false);
        passo = 4;
        logOperacao(e,
                    etapa + QStringLiteral(" [pEnviarArquivoPDV]| Fim do processo de envio de arquivos para os PDVs"));
    } catch (...) {
        sRelatarErroEtapa(e, etapa, QString(), passo, FormatoOrigem::EntreColchetes);
    }
}

}  // namespace zev
