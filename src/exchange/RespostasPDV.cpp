#include "exchange/RespostasPDV.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/CopiaEsperando.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/LotesEstranhos.h"
#include "exchange/NomesLote.h"
#include "exchange/NomesTroca.h"
#include "registry/CaminhoServidor.h"
#include "registry/CargaTotal.h"

namespace zev {

namespace {

const QString kEtapaRespostas = QStringLiteral("sVerificaRespostasDoPDV");

// One batch at one PDV, with the names of its tokens.
struct LoteNoPdv {
    Estado& e;
    const claCOMPUTADORES& pdv;
    QString servidor;      // the server's Dados folder
    QString pasta;         // the PDV's Dados folder
    QString lote;          // F
    QString resp;          // R: the PDV's response
    QString respServidor;  // RS: its copy on the server
    QString erro;          // E
    QString conf;          // C: the sending confirmation on the server

    LoteNoPdv(Estado& est, const claCOMPUTADORES& c, const QString& pastaServidor, const QString& nomeLote)
        : e(est),
          pdv(c),
          servidor(pastaServidor),
          pasta(fPastaDados(c.Caminho)),
          lote(nomeLote),
          resp(fNomeArquivoTroca(e, lote, eRESP, QString(), false)),
          respServidor(fNomeArquivoTroca(e, lote, eRESP, c.Nome, false)),
          erro(fNomeArquivoTroca(e, lote, eERRO, QString(), false)),
          conf(fNomeArquivoTroca(e, lote, eCONF, c.Nome, false))
    {
    }

    QString noPdv(const QString& texto) const
    {
        return texto + QStringLiteral(" do PDV : ") + pdv.Nome + QStringLiteral(" em :") + pasta;
    }

    // The two lines before deleting `nome` at the PDV, and the two after when it is gone; answers the deletion.
    bool excluirNoPdv(const QString& nome, const QString& marcaAntes, const QString& depois)
    {
        const QString excluindo = noPdv(QStringLiteral("Excluindo arquivo: ") + nome);
        logOperacao(e, kEtapaRespostas + marcaAntes + excluindo);
        logTela(e, QStringLiteral("    ") + excluindo);
        const bool excluiu = pExcluirDaPasta(e, pasta, nome);
        if (excluiu) {
            logOperacao(e, kEtapaRespostas + QStringLiteral(" [pExcluirArquivo] | ") + depois);
            logTela(e, QStringLiteral("     Arquivo: ") + nome + QStringLiteral(" excluído."));
        }
        return excluiu;
    }
    bool excluirAposErro(const QString& nome)
    {
        return excluirNoPdv(nome, QStringLiteral(" [funExisteArquivo] | "),
                            QStringLiteral("Excluiu o arquivo: ") + nome + QStringLiteral(" do PDV em: ") + pasta);
    }
    bool excluirAposResposta(const QString& nome)
    {
        return excluirNoPdv(nome, QStringLiteral(" [pExcluirArquivo] | "),
                            QStringLiteral("Arquivo: ") + nome + QStringLiteral(" excluído"));
    }

    void reenviarAposErro()
    {
        const QString encontrou =
            QStringLiteral("Encontrou o arquivo de erro de leitura: ") + erro + QStringLiteral(" no PDV em: ") + pasta;
        logOperacao(e, kEtapaRespostas + QStringLiteral(" [funExisteArquivo] | ") + encontrou);
        logTela(e, QStringLiteral("    ") + encontrou);
        excluirAposErro(lote);
        excluirAposErro(erro);

        const QString reenviando = QStringLiteral("Reenviando o arquivo: ") + lote + QStringLiteral(" ao PDV : ") +
                                   pdv.Nome + QStringLiteral(" em :") + pasta;
        logOperacao(e, kEtapaRespostas + QStringLiteral(" [funCopiarArquivoEsperando] | ") + reenviando);
        logTela(e, QStringLiteral("    ") + reenviando);
        if (!funCopiarArquivoEsperando(e, fArquivoNaPasta(e, servidor, lote), pasta + lote, false, true))
            logOperacao(e, kEtapaRespostas + QStringLiteral(" [funCopiarArquivoEsperando] | Erro na cópia do arquivo: ") +
                               servidor + lote + QStringLiteral(" ao PDV : ") + pdv.Nome + QStringLiteral(" em :") +
                               pasta);
    }

    bool respondeu()
    {
        return fExisteNaPasta(e, servidor, lote) && fExisteNaPasta(e, servidor, conf) &&
               fExisteNaPasta(e, pasta, lote) && fExisteNaPasta(e, pasta, resp);
    }

    void recolherResposta()
    {
        const QString encontrou =
            QStringLiteral("Encontrou o arquivo de resposta: ") + resp + QStringLiteral(" no PDV em: ") + pasta;
        logOperacao(e, kEtapaRespostas + QStringLiteral(" [funExisteArquivo] | ") + encontrou);
        logTela(e, QStringLiteral("    ") + encontrou);

        logOperacao(
            e, kEtapaRespostas +
                   QStringLiteral(" [funCopiarArquivoEsperando] | Copiando arquivo de resposta para o servidor: ") +
                   respServidor);
        // The copy counts only once the response stands on the server: a PDV folder gone meanwhile copies
        // nothing and must not pass for an answer.
        const bool copiou =
            funCopiarArquivoEsperando(e, fArquivoNaPasta(e, pasta, resp), servidor + respServidor, false, true) &&
            fExisteNaPasta(e, servidor, respServidor);
        if (!copiou) {
            logOperacao(e,
                        kEtapaRespostas +
                            QStringLiteral(
                                " [funCopiarArquivoEsperando] | Erro ao copiar arquivo de resposta para o servidor: ") +
                            resp);
            // A copy published but not seen afterwards (the check itself failed) would pass for an answer and
            // retire the batch while the PDV still holds it and its response.
            retirarRespostaDoServidor();
            return;
        }
        logOperacao(
            e, kEtapaRespostas +
                   QStringLiteral(" [funVerificaLeituraArquivos] | Arquivo de resposta copiado para o servidor: ") +
                   respServidor);

        if (excluirAposResposta(lote)) {
            excluirAposResposta(resp);
            return;
        }
        // The PDV still holds the batch: it has not answered until the whole exchange repeats.
        retirarRespostaDoServidor();
    }

    // The PDV does not count as having answered while its copy of the batch is still there.
    void retirarRespostaDoServidor()
    {
        logOperacao(e, kEtapaRespostas + QStringLiteral(" [pExcluirArquivo] | Excluindo arquivo: ") + respServidor +
                           QStringLiteral(" do Servidor em :") + servidor);
        pExcluirDaPasta(e, servidor, respServidor);
        logOperacao(e, kEtapaRespostas + QStringLiteral(" [pExcluirArquivo] | Arquivo: ") + respServidor +
                           QStringLiteral(" excluído no Servidor"));
    }

    // The response is on the server and the PDV's copy gone, but the response is still at the PDV: the
    // clearing was cut short (the program killed between the two deletions).
    bool limpezaInterrompida()
    {
        return fExisteNaPasta(e, servidor, respServidor) && !fExisteNaPasta(e, pasta, lote) &&
               fExisteNaPasta(e, pasta, resp);
    }

    void verificar()
    {
        if (fExisteNaPasta(e, pasta, erro))
            reenviarAposErro();
        else if (respondeu())
            recolherResposta();
        else if (limpezaInterrompida())
            excluirAposResposta(resp);
        else
            logOperacao(e, kEtapaRespostas + QStringLiteral(" | Arquivo ") + lote +
                               QStringLiteral(" sem resposta/erro no PDV: ") + pdv.Nome);
    }
};

void verificarRespostasLote(Estado& e, const QString& servidor, const QString& lote)
{
    for (claCOMPUTADORES& c : e.colecCOMPUTADORES) {
        if (c.Servidor) continue;
        if (!c.Conectado) {
            logOperacao(e, kEtapaRespostas + QStringLiteral(" | PDV desconectado:") + c.Nome);
            continue;
        }
        logOperacao(e, kEtapaRespostas + QStringLiteral(" | PDV conectado:") + c.Nome);
        if (!funCriaDiretorio(e, fPastaDados(c.Caminho))) {
            c.Conectado = false;
            logOperacao(e, kEtapaRespostas + QStringLiteral(" | Erro no acesso a pasta Dados no PDV:") + c.Nome);
            continue;
        }
        LoteNoPdv(e, c, servidor, lote).verificar();
    }
}

// A PDV that could not read a full load asks for one again: its copy and the error token go, and the request is
// stored once more, so the next cycle builds a fresh full load for it.
void pedirCargaNovamente(LoteNoPdv& noPdv, claCOMPUTADORES& c, const QString& token)
{
    Estado& e = noPdv.e;
    const QString encontrou =
        QStringLiteral("Encontrou o arquivo de erro de leitura: ") + token + QStringLiteral(" no PDV em: ") + noPdv.pasta;
    logOperacao(e, kEtapaRespostas + QStringLiteral(" [funExisteArquivo] | ") + encontrou);
    logTela(e, QStringLiteral("    ") + encontrou);
    if (fExisteNaPasta(e, noPdv.pasta, noPdv.lote) && !noPdv.excluirAposErro(noPdv.lote)) return;
    if (!noPdv.excluirAposErro(token)) return;
    c.CargaTotal = true;
    sGravaCargaNoBancoDoZEV(e, c.ID, true);
    const QString texto = QStringLiteral("O PDV: ") + c.Nome + QStringLiteral(" não leu a carga total ") + noPdv.lote +
                          QStringLiteral("; uma nova carga total será realizada no próximo processamento");
    logOperacao(e, kEtapaRespostas + QStringLiteral(" | ") + texto);
    logTela(e, QStringLiteral("    ") + texto);
    sub_Grava_Log(e, QStringLiteral("Err"), kEtapaRespostas + QStringLiteral(" | ") + texto);
}

// A PDV that read a full load is done with it: its copy and the response go, as for an answered batch, so
// that no full load piles up in the PDV's folder.
void retirarCargaLida(LoteNoPdv& noPdv, const QString& token)
{
    const QString encontrou =
        QStringLiteral("Encontrou o arquivo de resposta: ") + token + QStringLiteral(" no PDV em: ") + noPdv.pasta;
    logOperacao(noPdv.e, kEtapaRespostas + QStringLiteral(" [funExisteArquivo] | ") + encontrou);
    logTela(noPdv.e, QStringLiteral("    ") + encontrou);
    if (!fExisteNaPasta(noPdv.e, noPdv.pasta, noPdv.lote) || noPdv.excluirAposResposta(noPdv.lote))
        noPdv.excluirAposResposta(token);
}

// A full load leaves the server at the cycle after its sending, before its PDV may have read it: the loop over
// the server's batches never meets the PDV's answer to it, which is dealt with here.
void verificarCargasRetiradas(Estado& e, const QString& servidor, claCOMPUTADORES& c)
{
    for (const QString& nome : fListarPasta(fPastaDados(c.Caminho), *e.arquivos)) {
        const QString maiusculo = nome.toUpper();
        const bool erro = maiusculo.startsWith(QLatin1String("ERROCARGA"));
        if (!(erro || maiusculo.startsWith(QLatin1String("RESPCARGA"))) || !maiusculo.endsWith(QLatin1String(".TKN")))
            continue;
        const QString carga = fLoteDoToken(nome);
        if (!fEhCarga(carga) || fExisteNaPasta(e, servidor, carga)) continue;
        LoteNoPdv noPdv(e, c, servidor, carga);
        erro ? pedirCargaNovamente(noPdv, c, nome) : retirarCargaLida(noPdv, nome);
    }
}

void verificarCargasRetiradasEmTodos(Estado& e, const QString& servidor)
{
    for (claCOMPUTADORES& c : e.colecCOMPUTADORES) {
        if (c.Servidor || !c.Conectado) continue;
        try {
            verificarCargasRetiradas(e, servidor, c);
        } catch (const ErroListagem&) {
            // A PDV folder that cannot be listed now is looked at again next cycle.
            logOperacao(e, kEtapaRespostas + QStringLiteral(" | Erro no acesso a pasta Dados no PDV:") + c.Nome);
        }
    }
}

}  // namespace

void sVerificaRespostasDoPDV(Registro& r)
{
    Estado& e = r.e;
    const EtapaListada listada(e.listagens);  // each folder read once in this stage
    QString servidor;
    int passo = 1;
    try {
        if (!r.grade.servidorConectado()) return;
        passo = 2;
        servidor = fPastaDados(fCaminhoServidor(e));
        logTela(e, QStringLiteral("Verificando respostas dos PDVs."));
        logOperacao(e, kEtapaRespostas + QStringLiteral(" | Iniciando verificação das respostas dos PDVs."));
        passo = 3;
        for (const QString& nome : fListarPasta(servidor, *e.arquivos)) {
            if (!fCitaLoteOuCarga(nome)) continue;
            logOperacao(e, kEtapaRespostas + QStringLiteral(" | Arquivo lido:") + servidor + nome);
            logOperacao(e, kEtapaRespostas + QStringLiteral(" | Arquivo:") + nome);
            // A file that is no batch of ours is moved aside here, before an error token could bring it back.
            if (fEhLoteOuCarga(nome) &&
                fExaminarLoteNoServidor(e, servidor, nome, kEtapaRespostas) != LoteNoServidor::Afastado)
                verificarRespostasLote(e, servidor, nome);
        }
        verificarCargasRetiradasEmTodos(e, servidor);
        passo = 4;
        logOperacao(e, kEtapaRespostas + QStringLiteral(" | Fim da verificação das respostas dos PDVs"));
        logTela(e, QStringLiteral("Fim da verificação das respostas dos PDVs"));
    } catch (...) {
        sRelatarErroEtapa(e, kEtapaRespostas, servidor, passo, FormatoOrigem::Solta);
    }
}

}  // namespace zev
