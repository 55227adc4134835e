#include "exchange/LotesEstranhos.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "db/engine/Dao.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/NomesTroca.h"
#include "exchange/Rejeitados.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

struct Exame {
    LoteNoServidor estado;
    QString motivo;
};

// A damaged or foreign database, or one under another password, is no batch of ours; any other refusal (in
// use, a network error) says nothing about the file.
Exame examinar(const QString& caminho)
{
    try {
        dao::Database banco = dao::OpenDatabase(caminho, false, true, fConexaoTroca());
        const bool seguranca = banco.ExisteTabela(QStringLiteral("SEGURANCA"));
        banco.Close();
        if (seguranca) return {LoteNoServidor::Nosso, QString()};
        return {LoteNoServidor::Afastado, QStringLiteral("sem a tabela SEGURANCA")};
    } catch (const dao::ErroJet& erro) {
        const bool estranho = dao::arquivoDanificado(erro.Number) || erro.Number == 3031;
        return {estranho ? LoteNoServidor::Afastado : LoteNoServidor::Ilegivel,
                QStringLiteral("erro ") + QString::number(erro.Number) + QStringLiteral(" - ") + erro.Description};
    }
}

// A batch waits in the folder for many cycles (a PDV switched off keeps every batch there), and each cycle
// asks about it again: one found ours is not opened again while the same file stands there unchanged, in
// this process or a later one. The record lives in the working folder, beside ZEV.mdb and the logs: never in
// a Dados folder, which the PDVs share and the stages list.
ArquivosReconhecidos& lotesNossos(Estado& e)
{
    e.lotesNossos.definirRegistro(
        e.sCaminhoAplicativo.isEmpty() ? QString()
                                       : fIncluiBarraCaminho(e.sCaminhoAplicativo) + QStringLiteral("LotesReconhecidos.txt"));
    return e.lotesNossos;
}

QString nomeDoServidor(const Estado& e)
{
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES)
        if (c.Servidor) return c.Nome;
    return QString();
}

// What ZEV placed at a reachable PDV for this file goes too: its copy (unless the PDV has it open), and the
// PDV's error or response token about it. Otherwise the PDV would hold them for ever, since no stage looks
// at a batch the server no longer has.
void recolherDosPdvs(Estado& e, const QString& nome, const QString& etapa)
{
    const QStringList tokens = {fNomeArquivoTroca(e, nome, eERRO, QString(), false),
                                fNomeArquivoTroca(e, nome, eRESP, QString(), false)};
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES) {
        if (c.Servidor || !c.Conectado) continue;
        const QString pasta = fPastaDados(c.Caminho);
        QStringList recolher = tokens;
        if (!fLoteEmUso(e, pasta, nome)) recolher.prepend(nome);
        for (const QString& arquivo : recolher) {
            if (!fExisteNaPasta(e, pasta, arquivo)) continue;
            const bool excluiu = pExcluirDaPasta(e, pasta, arquivo);
            logOperacao(e, etapa + (excluiu ? QStringLiteral(" | Excluiu o arquivo: ")
                                            : QStringLiteral(" | Não excluiu o arquivo: ")) +
                               arquivo + QStringLiteral(" do PDV : ") + c.Nome + QStringLiteral(" em :") + pasta);
        }
    }
}

// The file leaves the server's folder only once a copy is kept; either way it is never sent.
void afastar(Estado& e, const QString& pasta, const QString& nome, const QString& motivo, const QString& etapa)
{
    const QString texto = QStringLiteral("O arquivo ") + pasta + nome + QStringLiteral(" não é um lote do ZEV (") +
                          motivo + QStringLiteral(") e não será enviado aos PDVs");
    logOperacao(e, etapa + QStringLiteral(" | ") + texto);
    logTela(e, QStringLiteral("    ") + texto);
    sub_Grava_Log(e, QStringLiteral("Err"), etapa + QStringLiteral(" | ") + texto);
    if (!fGuardarRejeitado(e, pasta, nomeDoServidor(e), nome)) return;
    if (pExcluirDaPasta(e, pasta, nome)) {
        logOperacao(e, etapa + QStringLiteral(" | Excluiu o arquivo: ") + pasta + nome);
        recolherDosPdvs(e, nome, etapa);
    } else {
        logOperacao(e, etapa + QStringLiteral(" | Não excluiu o arquivo: ") + pasta + nome);
    }
}

}  // namespace

bool fLoteEmUso(Estado& e, const QString& pasta, const QString& nome)
{
    return fExisteNaPasta(e, pasta, fNomeArquivoTroca(e, nome, eLDB, QString(), false));
}

LoteNoServidor fExaminarLoteNoServidor(Estado& e, const QString& pastaServidor, const QString& nome,
                                       const QString& etapa)
{
    // Only a regular file is handed to the engine: a pipe under a batch's name would hang the read.
    if (!fExisteNaPasta(e, pastaServidor, nome) || fLoteEmUso(e, pastaServidor, nome))
        return LoteNoServidor::Ilegivel;
    const QString caminho = fArquivoNaPasta(e, pastaServidor, nome);
    // The identity is taken before the file is opened: a file put in its place meanwhile is not learnt.
    const std::optional<IdentidadeArquivo> identidade = fIdentidadeArquivo(caminho);
    if (identidade && lotesNossos(e).conhecido(caminho, *identidade)) return LoteNoServidor::Nosso;
    const Exame exame = examinar(caminho);
    if (exame.estado == LoteNoServidor::Nosso && identidade) lotesNossos(e).aprender(caminho, *identidade);
    if (exame.estado == LoteNoServidor::Afastado) afastar(e, pastaServidor, nome, exame.motivo, etapa);
    if (exame.estado == LoteNoServidor::Ilegivel)
        logOperacao(e, etapa + QStringLiteral(" | O arquivo ") + pastaServidor + nome +
                           QStringLiteral(" não pôde ser examinado agora (") + exame.motivo +
                           QStringLiteral(")"));
    return exame.estado;
}

}  // namespace zev
