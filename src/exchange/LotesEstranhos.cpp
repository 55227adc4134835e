#include "exchange/LotesEstranhos.h"

#include "base/Logs.h"
#include "db/engine/Dao.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/ErroEtapaTroca.h"
#include "exchange/NomesTroca.h"
#include "exchange/Rejeitados.h"
#include "settings/SenhaTroca.h"

#include <sys/stat.h>

#include <QFile>
#include <QHash>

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
// asks about it again: one found ours is not opened again while the same file (device and inode) stands
// there with the size and time it had. Another file put in its place, whatever its size and time, is.
struct Marca {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t tamanho = -1;
    timespec modificado{};
    bool operator==(const Marca& o) const
    {
        return dispositivo == o.dispositivo && inode == o.inode && tamanho == o.tamanho &&
               modificado.tv_sec == o.modificado.tv_sec && modificado.tv_nsec == o.modificado.tv_nsec;
    }
};

// A file that cannot be stat'ed gets no mark (inode 0), which no remembered batch carries.
Marca marcaDe(SistemaArquivos& fs, const QString& caminho)
{
    struct stat s {};
    if (fs.situacao(QFile::encodeName(caminho).constData(), &s) != 0) return {};
    return {s.st_dev, s.st_ino, s.st_size, s.st_mtim};
}

QHash<QString, Marca>& lotesNossos()
{
    static QHash<QString, Marca> lotes;
    return lotes;
}

void lembrarNosso(const QString& caminho, const Marca& marca)
{
    constexpr qsizetype kLembrados = 4096;  // far more batches than a folder holds; past that, start again
    if (lotesNossos().size() >= kLembrados) lotesNossos().clear();
    lotesNossos().insert(caminho, marca);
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
    const QString caminho = fArquivoNaPasta(pastaServidor, nome, *e.arquivos);
    const Marca marca = marcaDe(*e.arquivos, caminho);
    if (marca.inode != 0 && lotesNossos().value(caminho) == marca) return LoteNoServidor::Nosso;
    const Exame exame = examinar(caminho);
    if (exame.estado == LoteNoServidor::Nosso && marca.inode != 0) lembrarNosso(caminho, marca);
    if (exame.estado == LoteNoServidor::Afastado) afastar(e, pastaServidor, nome, exame.motivo, etapa);
    if (exame.estado == LoteNoServidor::Ilegivel)
        logOperacao(e, etapa + QStringLiteral(" | O arquivo ") + pastaServidor + nome +
                           QStringLiteral(" não pôde ser examinado agora (") + exame.motivo +
                           QStringLiteral(")"));
    return exame.estado;
}

}  // namespace zev
