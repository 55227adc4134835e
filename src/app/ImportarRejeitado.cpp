/*
 * Carries out the re-import command. executarImportarRejeitado starts the program headless behind
 * the single-instance check, then Reimportacao runs its steps. It checks that the path is a kept
 * copy, derives the movement name and picks the importer. It then places a copy in the server's
 * Dados folder, imports it, removes that copy and, on success, records the import and runs the
 * repairs. Every failure goes through recusar, which writes the error log, prints the text and
 * returns status 1.
 */
#include "app/ImportarRejeitado.h"

#include "app/Ligacoes.h"
#include "app/Programa.h"
#include "base/Arquivos.h"
#include "base/DialogosHeadless.h"
#include "base/ErroUltimoRecurso.h"
#include "base/Logs.h"
#include "exchange/ArquivosMovimento.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/CopiaEsperando.h"
#include "exchange/ImportadosHoje.h"
#include "exchange/Rejeitados.h"
#include "registry/CaminhoServidor.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace zev {

namespace {

void dizer(const QString& texto)
{
    QTextStream(stdout) << texto << '\n';
}

// The importer of the file's kind, as the collection picks it.
ImportadoresMovimento::Importador importadorDe(const ImportadoresMovimento& imp, const QString& nome)
{
    const std::optional<eTipoMovimento> tipo = fTipoMovimento(nome);
    if (!tipo) return {};
    if (*tipo == eVENDA) return fEhCancelamento(nome) ? imp.fCancelarNotaVendaZEV : imp.funImportaVendas;
    if (*tipo == eREDUZ) return imp.funImportaRedZ;
    if (*tipo == eFLUXO) return imp.funImportaFluxoSemLink;
    return imp.funImportaUsoSenha;
}

class Reimportacao {
public:
    Reimportacao(Programa& p, const QString& arquivo) : p_(p), e_(p.e), guardado_(QFileInfo(arquivo)) {}

    int executar()
    {
        // Canonical paths are compared: the folder holding the copy must sit directly inside the
        // Rejeitados folder. A Rejeitados folder that does not exist has an empty canonical path
        // and is refused. The message omits "A cópia fica em Rejeitados" because the file may not
        // be a kept copy at all.
        const QString rejeitados = QFileInfo(fPastaRejeitados(e_)).canonicalFilePath();
        const QString pasta = QFileInfo(guardado_.canonicalPath()).canonicalPath();
        if (!guardado_.isFile() || rejeitados.isEmpty() || pasta != rejeitados)
            return recusar(QStringLiteral("O arquivo não é uma cópia guardada em ") + fPastaRejeitados(e_) +
                               QStringLiteral("<PDV>/: ") + guardado_.filePath(),
                           false);
        nome_ = fNomeMovimentoGuardado(guardado_.fileName());
        const ImportadoresMovimento imp = importadoresMovimento(e_, p_.ini);
        const ImportadoresMovimento::Importador importador = importadorDe(imp, nome_);
        if (!importador) return recusar(QStringLiteral("Não é um arquivo de movimento: ") + guardado_.fileName());
        const QString servidor = fIncluiBarraCaminho(fCaminhoServidor(e_));
        const QString noServidor = fPastaDados(servidor) + nome_;
        // The command refuses instead of overwriting a file already in the server's Dados folder.
        if (QFileInfo::exists(noServidor))
            return recusar(QStringLiteral("Já existe um arquivo com esse nome na pasta Dados do servidor: ") + noServidor);
        if (!funCopiarArquivoEsperando(e_, guardado_.filePath(), noServidor, false, true))
            return recusar(QStringLiteral("Não foi possível copiar o arquivo para ") + noServidor);

        // The screen log's length before the import marks where the importer's own messages start,
        // so only those are printed.
        const qsizetype antes = e_.logTela.texto().size();
        const RetornoImportacao retorno = importador(servidor, nome_);
        // The placed copy is removed before the result is checked, so it is removed whatever the
        // importer returned.
        pExcluirArquivo(e_, noServidor, false);
        dizer(e_.logTela.texto().mid(antes).trimmed());
        if (retorno != RetornoImportacao::Importado) return recusar(textoNaoImportado(retorno));
        // These steps run only after Importado. A kept copy that cannot be removed still ends with
        // status 0, and the message names the path left behind.
        sRegistrarImportado(e_, pdvDoGuardado(), nome_);
        imp.sVerificaMovEstoque();
        imp.sArrumarSaldoCliente();
        const bool removido = QFile::remove(guardado_.filePath());
        const QString texto = QStringLiteral("Arquivo importado: ") + nome_ +
                              (removido ? QStringLiteral("; a cópia saiu de Rejeitados.")
                                        : QStringLiteral("; não foi possível remover a cópia ") + guardado_.filePath());
        sub_Grava_Log_Operacao(e_, QStringLiteral("ImportarRejeitado | ") + texto);
        dizer(texto);
        return 0;
    }

private:
    QString textoNaoImportado(RetornoImportacao retorno) const
    {
        if (retorno == RetornoImportacao::JaImportado)
            return QStringLiteral("O movimento do arquivo já foi importado; nada foi gravado: ") + nome_;
        if (retorno == RetornoImportacao::Indisponivel)
            return QStringLiteral("O banco de dados Velto está ocupado; tente de novo: ") + nome_;
        return QStringLiteral("O arquivo foi recusado (veja o log de erros): ") + nome_;
    }

    // The registered PDV whose Rejeitados folder holds the copy; the folder's name when none has it.
    QString pdvDoGuardado() const
    {
        // The registered PDVs are compared by the canonical path of their Rejeitados folder; with
        // no match, the folder's own name is used.
        const QString pasta = guardado_.canonicalPath();
        for (const claCOMPUTADORES& c : e_.colecCOMPUTADORES)
            if (QFileInfo(fPastaRejeitadosDoPDV(e_, c.Nome)).canonicalFilePath() == pasta) return c.Nome;
        return QFileInfo(pasta).fileName();
    }

    int recusar(const QString& texto, bool guardado = true)
    {
        sub_Grava_Log(e_, QStringLiteral("Err"), texto + QStringLiteral(" (ZEV:ImportarRejeitado)"));
        dizer(guardado ? texto + QStringLiteral(". A cópia fica em Rejeitados.") : texto);
        return 1;
    }

    Programa& p_;
    Estado& e_;
    QFileInfo guardado_;
    QString nome_;
};

}  // namespace

QString fNomeMovimentoGuardado(const QString& nomeGuardado)
{
    // A name that is already a movement name is kept as it is. Otherwise one trailing ".<digits>"
    // is removed and the name is tested again: "X.MDB.2" becomes "X.MDB" when "X.MDB" is a
    // movement name, and anything else gives "".
    static const QRegularExpression sufixo(QStringLiteral("\\.\\d+$"));
    QString nome = nomeGuardado;
    if (!fTipoMovimento(nome)) nome.remove(sufixo);
    return fTipoMovimento(nome) ? nome : QString();
}

int executarImportarRejeitado(const QString& arquivo)
{
    const QString absoluto = QFileInfo(arquivo).absoluteFilePath();  // before the start-up moves the folder
    DialogosHeadless dialogos;
    Programa programa(dialogos);
    dialogos.ligar(programa.e);
    return executarAteOFim(programa.e, [&] {
        // The instance check comes first, so while the service runs the command ends before it
        // touches any file.
        programa.verificarInstanciaUnica();
        programa.iniciar();
        return Reimportacao(programa, absoluto).executar();
    });
}

}  // namespace zev
