/*
 * Collects each connected PDV's movement files into the server. For each PDV, its Dados folder is
 * listed in the order sOrdenaArrayArquivos gives. Each importable file without a Resp token at the
 * PDV is copied afresh to the server's Dados folder and handed to the importer for its kind; an
 * answer is then written at the PDV and the server copy is deleted. A pass ends at the first file
 * that fails to transfer or import, leaving it and the later ones for the next cycle, and files
 * refused by their import are saved aside and deleted at the PDV. The grid's current row names the
 * PDV being handled, and nomePDV_ carries that PDV's name into the rejection and import records.
 */
#include "exchange/ColetaMovimentos.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/Logs.h"
#include "base/NomesSemCaixa.h"
#include "exchange/ArquivoLeitura.h"
#include "exchange/ArquivosMovimento.h"
#include "exchange/BloqueiosAbandonados.h"
#include "exchange/CopiaEsperando.h"
#include "exchange/DiretorioDados.h"
#include "exchange/ImportadosHoje.h"
#include "exchange/NomesTroca.h"
#include "exchange/Rejeitados.h"
#include "registry/CaminhoServidor.h"
#include "registry/GradeStatus.h"
#include "settings/SenhaTroca.h"

#include <QThread>

namespace zev {

namespace {

// Grid indicator passed to sLigarLuz: it is set to 1 when a PDV's folder or a transfer starts, and
// back to 0 after each file and at the end of the stage.
const QString kTx = QStringLiteral("TxPIC");
// Appended to a path that already ends in a slash, so the result ends in one too.
const QString kDados = QStringLiteral("Dados/");

QString textoRetorno(bool ok)
{
    return ok ? QStringLiteral("True") : QStringLiteral("False");
}

// Where the entries of a PDV's folder that cannot be collected are remembered as said.
QString lugarDosAvisos(const QString& pastaPDV)
{
    // The key of a notices group, one per PDV folder, so entries said for one PDV are tracked
    // apart from another's.
    return QStringLiteral("sOrdenaArquivos ") + pastaPDV;
}

// The PDV is still writing the file while its lock file stands beside it and a live process holds it. A lock
// file no live process holds (the till crashed with the file open) is removed, logged under `etapa`.
bool fEmUso(Estado& e, const QString& pastaPDV, const QString& arquivo, const QString& etapa)
{
    // The lock path comes from the movement name minus its four-character extension: "V01.mdb"
    // looks for "V01.LDB" in whatever case it is stored. An empty result means no lock file stands
    // there.
    const QString bloqueio =
        fLocalizarArquivo(fIncluiBarraCaminho(pastaPDV) + arquivo.chopped(4) + QStringLiteral(".LDB"), *e.arquivos);
    // The file counts as in use only when a lock file exists and could not be removed; a lock
    // removed as abandoned frees the file at once.
    return !bloqueio.isEmpty() && !fRemoverBloqueioAbandonado(e, bloqueio, etapa);
}

}  // namespace

// The key pool gets the exchange password once here, so every key derived ahead uses the same
// password.
ColetaMovimentos::ColetaMovimentos(Estado& e, GradeStatus& grade, ImportadoresMovimento importadores, int derivadores)
    : e_(e), grade_(grade), importadores_(std::move(importadores)), chaves_(fSenhaTroca(), derivadores)
{
}

int ColetaMovimentos::fDerivadoresPadrao()
{
    // The default worker count is whatever Qt's idealThreadCount reports for this machine.
    return QThread::idealThreadCount();
}

struct ColetaMovimentos::Despacho {
    QString nome;
    // A reference into importadores_ or into importadorDe's static empty importer, so a Despacho
    // lives only for the call it is built for.
    const ImportadoresMovimento::Importador& importador;
    bool registraExclusao;  // the sales and Z-reduction dispatchers also log the server copy's deletion
};

void ColetaMovimentos::telaELog(const QString& tela, const QString& log)
{
    sGravaLogTela(e_, 1, 0, 0, true, tela);
    sub_Grava_Log_Operacao(e_, log);
}

void ColetaMovimentos::sBuscarInformaçõesPDVs()
{
    // It lives until this method returns, so the PDV passes below and the importers they call
    // share the same listings.
    const EtapaListada listada(e_.listagens);  // each folder read once in this stage
    // Progress marker: a caught error is logged with the last value reached (10 to 60), which
    // tells how far the stage got.
    int passo = 10;
    try {
        grade_.moverParaPrimeira();
        int linha = 0;
        sLigarLuz(grade_, kTx, 1, linha);
        sub_Grava_Log_Operacao(e_, QStringLiteral("sBuscarInformaçõesPDVs | Iniciando o processo de buscar "
                                                  "informações nos PDVs"));
        passo = 20;
        int linhaPDV = 0;
        // linhaPDV advances for every computer, including the server and skipped ones, so the grid
        // row stays aligned with the collection order.
        for (claCOMPUTADORES& c : e_.colecCOMPUTADORES) {
            grade_.moverPara(linhaPDV++);
            // The server itself is not collected from, and neither is a PDV whose Conectado is
            // already false.
            if (c.Servidor || !c.Conectado) continue;
            passo = 30;
            // The PDV is skipped for this cycle when fAfastarPastaRepetida answers true.
            if (fAfastarPastaRepetida(e_, c, QStringLiteral("sBuscarInformaçõesPDVs"))) continue;
            const QString pastaPDV = fIncluiBarraCaminho(c.Caminho) + kDados;
            // A Dados folder that cannot be reached or created sets Conectado to false, so later
            // checks of that flag in this run skip the PDV.
            if (!funCriaDiretorio(e_, pastaPDV)) {
                c.Conectado = false;
                // The name in the message is read from the grid's Computador column at the row
                // moverPara selected above.
                const QString nomeGrade = grade_.celula(grade_.linhaAtual(), QStringLiteral("Computador")).toString();
                sGravaLogTela(
                    e_, 1, 0, 0, true,
                    QStringLiteral(" Erro no acesso ao PDV: ") + nomeGrade + QStringLiteral(" em: ") + pastaPDV);
                continue;
            }
            passo = 40;
            // Kept for rejeitar and despachar, which record the PDV's name together with the file.
            nomePDV_ = c.Nome;
            telaELog(QStringLiteral("Buscando informações do PDV: ") + c.Nome + QStringLiteral(" em: ") + c.Caminho,
                     QStringLiteral("sBuscarInformaçõesPDVs | Buscando informações do PDV: ") + c.Nome +
                         QStringLiteral(" em: ") + c.Caminho);
            sOrdenaArquivos(pastaPDV);
            sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral("Fim da busca de informações no PDV"));
        }
        passo = 50;
        grade_.moverParaPrimeira();
        linha = 0;
        sLigarLuz(grade_, kTx, 0, linha);
        sub_Grava_Log_Operacao(e_, QStringLiteral("sBuscarInformaçõesPDVs | Fim do processo de busca de informações "
                                                  "nos PDVs"));
        passo = 60;
        // Optional follow-up hooks: each runs only when supplied, and only after every PDV has
        // been collected.
        if (importadores_.sVerificaMovEstoque) importadores_.sVerificaMovEstoque();
        if (importadores_.sArrumarSaldoCliente) importadores_.sArrumarSaldoCliente();
    } catch (const ProcessoEncerrado&) {
        // ProcessoEncerrado passes through every catch in this file, so a stop ends the whole
        // cycle. Any other error ends the stage with a log line holding its number and passo.
        throw;
    } catch (...) {
        sub_Grava_Log_Operacao(e_, QStringLiteral("[Ocorreu o erro ") + QString::number(erroCapturado().Number) +
                                       QStringLiteral(" na linha ") + QString::number(passo) +
                                       QStringLiteral(" Principal.sBuscarInformaçõesPDVs]"));
    }
}

void ColetaMovimentos::sOrdenaArquivos(const QString& pastaPDV)
{
    int passo = 10;
    try {
        sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos | Iniciando o processo de Ordenação de arquivos"));
        const QString servidor = fIncluiBarraCaminho(fCaminhoServidor(e_));
        passo = 20;
        // For a PDV without movement files, nothing more is read or logged.
        if (!fExisteMovimento(*e_.arquivos, pastaPDV)) return;
        passo = 30;
        const std::vector<tArquivoMovimento> arquivos = sOrdenaArrayArquivos(e_, pastaPDV);
        if (arquivos.empty()) return;
        sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos [sOrdenaArrayArquivos] | Fim do processo de "
                                                  "Ordenação de arquivos"));
        // Tokens are looked up once, before any import, so the loop reads confirmado[i] instead of
        // asking the PDV folder again.
        const Passagem passagem = planejarPassagem(pastaPDV, arquivos);
        // The status is told how many files this pass expects; contarArquivo then counts off one
        // per successful file.
        e_.situacao.preverArquivos(int(passagem.aImportar.size()));
        // Only files bound for an importer enter the key queue, in loop order, so avancar's
        // positions match naFila below.
        chaves_.definirFila(passagem.aImportar);
        // Asked for only when something will be imported. Whatever manterVeltoAberto returns is
        // held for the whole pass and released when veltoAberto leaves scope.
        const std::shared_ptr<void> veltoAberto =
            importadores_.manterVeltoAberto && !passagem.aImportar.isEmpty() ? importadores_.manterVeltoAberto()
                                                                              : nullptr;
        int naFila = 0;
        for (size_t i = 0; i < arquivos.size(); ++i) {
            passo = 40;
            const QString& f = arquivos[i].nomeEmDisco;
            const eTipoMovimento tipo = *fTipoMovimento(f);
            // A name too long for its token is refused as soon as the PDV has finished writing it;
            // while its lock is held it waits for a later cycle.
            if (arquivos[i].entrada == EntradaMovimento::NomeLongo) {
                // One being written is refused once complete.
                if (!fEmUso(e_, pastaPDV, f, QStringLiteral("sOrdenaArquivos"))) rejeitar(pastaPDV, f);
                continue;
            }
            if (arquivos[i].entrada != EntradaMovimento::Arquivo) continue;  // left at the PDV, logged once
            // An empty importer means this build has no importer for the kind, or for a sales
            // cancellation.
            if (!importadorDe(f, tipo)) {
                // Kept for a build that imports this kind: no token, not deleted, nothing lost.
                sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos | O arquivo ") + f +
                                               QStringLiteral(" fica no PDV: este ZEV ainda não importa este tipo "
                                                              "de movimento"));
                continue;
            }
            // The Resp token's name is used only in the log line for kinds other than sales.
            const QString token = fNomeArquivoTroca(e_, f, eRESP, QString(), false);
            passo = 50;
            if (passagem.confirmado[i]) {
                // Imported before; the PDV has not cleared it yet. Only a left-over server copy goes, of every
                // kind: a run stopped between the token and that deletion would otherwise leave it for ever.
                sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos | Exclui arquivo do servidor: ") + f);
                // The copy's path uses f as listed at the PDV; fExisteArquivo and pExcluirArquivo
                // deal with its stored spelling.
                const QString copia = servidor + kDados + f;
                if (fExisteArquivo(e_, copia)) pExcluirArquivo(e_, copia, false);
                continue;
            }
            passo = 60;
            // For sales, both the missing answer and the transfer about to start are logged; for
            // other kinds, only the token name is logged.
            if (tipo == eVENDA) {
                sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos [fExisteArquivo]| Não existe no PDV a "
                                                          "resposta de leitura em: ") +
                                               pastaPDV + QStringLiteral(" para o arquivo ") + f);
                sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos [sEnviarArquivosServidor]| Enviando o "
                                                          "arquivo:") +
                                               f + QStringLiteral(" de: ") + pastaPDV +
                                               QStringLiteral(" para o Servidor em: ") + servidor + kDados);
            } else {
                sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos [fExisteArquivo]| Não existe a resposta "
                                                          "de leitura: ") +
                                               token);
            }
            passo = 70;
            // Called with the file's index in aImportar just before it is sent, so the workers
            // keep up to adiante_ keys ahead. naFila rises only for files reaching this line, and
            // these are exactly the files planejarPassagem queued.
            chaves_.avancar(naFila++);
            if (!funEnviarArquivosServidor(pastaPDV, servidor, f, tipo)) {
                sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos [sEnviarArquivosServidor]| Retorno da "
                                                          "rotina: False"));
                return;  // the rest of this PDV's files wait for the next cycle
            }
            // Counted only after enviarArquivo reports the file imported.
            e_.situacao.contarArquivo();
            if (tipo == eVENDA)
                sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos [sEnviarArquivosServidor]| Arquivo "
                                                          "enviado"));
            else
                sub_Grava_Log_Operacao(e_, QStringLiteral("sOrdenaArquivos [sEnviarArquivosServidor]| Enviou o "
                                                          "arquivo:") +
                                               f + QStringLiteral(" de: ") + pastaPDV + QStringLiteral(" para: ") +
                                               servidor + kDados);
            // The indicator goes off after each file sent, whatever came before it.
            int linha = 0;
            sLigarLuz(grade_, kTx, 0, linha);
        }
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        // Error 52, as numbered by erroCapturado, ends the PDV's pass without a message; every
        // other error is shown and logged with passo.
        if (erro.Number == 52) return;
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erro) + QStringLiteral(" na linha ") + QString::number(passo),
                            QStringLiteral("Principal.sOrdenaArquivos"));
    }
}

// Each listed file: whether the PDV holds its token (imported before), looked up once for the whole pass;
// and the files the pass will hand to an importer, in its order, whose keys can be derived ahead.
ColetaMovimentos::Passagem ColetaMovimentos::planejarPassagem(const QString& pastaPDV,
                                                              const std::vector<tArquivoMovimento>& arquivos)
{
    Passagem p;
    const QString lugar = lugarDosAvisos(pastaPDV);
    // The notices of this PDV folder are bracketed by comecar and terminar, so each pass reports
    // against the entries seen during it.
    e_.avisos.comecar(lugar);
    for (const tArquivoMovimento& a : arquivos)
        if (a.entrada != EntradaMovimento::Arquivo) avisarEntrada(pastaPDV, a);
    e_.avisos.terminar(lugar);
    for (const tArquivoMovimento& a : arquivos) {
        const QString& f = a.nomeEmDisco;
        // A file counts as importable only when it is a plain movement file and an importer exists
        // for its kind.
        const bool importavel = a.entrada == EntradaMovimento::Arquivo && bool(importadorDe(f, *fTipoMovimento(f)));
        // The token's path as stored, letter case ignored; it is empty when the PDV holds no token
        // for this file.
        const QString token = fLocalizarArquivo(pastaPDV + fNomeArquivoTroca(e_, f, eRESP, QString(), false), *e_.arquivos);
        // confirmado stays false for entries that are not importable, so the loop never deletes
        // server copies on their account.
        const bool confirmado = importavel && !token.isEmpty() && fExisteArquivo(e_, token);
        p.confirmado.push_back(confirmado);
        // Full paths at the PDV are queued, since the workers derive keys from those paths:
        // pastaPDV "X/Dados/" with f "V1.mdb" gives "X/Dados/V1.mdb".
        if (importavel && !confirmado) p.aImportar << pastaPDV + f;
    }
    return p;
}

// An entry that cannot be collected does not hold up the files after it. One that stays at the PDV is said
// once, not at every cycle (again when it changes or comes back); a name too long for its token is refused.
void ColetaMovimentos::avisarEntrada(const QString& pastaPDV, const tArquivoMovimento& a)
{
    // The notice key joins visible name, entry kind, size, date and time; a change in any part,
    // such as the file growing, makes the entry new and says it again.
    const QString chave = a.nomeVisivel + QLatin1Char('|') + QString::number(int(a.entrada)) + QLatin1Char('|') +
                          QString::number(a.tamanho) + QLatin1Char('|') + a.data + a.hora;
    // novo answers false for a key already said at this place, and nothing is reported then.
    if (!e_.avisos.novo(lugarDosAvisos(pastaPDV), chave)) return;
    // Only NomeLongo entries are refused; every other kind is said to stay at the PDV.
    const QString destino = a.entrada == EntradaMovimento::NomeLongo ? QStringLiteral(" é recusado (")
                                                                      : QStringLiteral(" fica no PDV (");
    const QString texto = QStringLiteral("O arquivo ") + pastaPDV + a.nomeVisivel + destino +
                          fMotivoEntrada(a.entrada) + QStringLiteral(") e os seguintes seguem sem ele");
    sRegistrarFalha(e_, QStringLiteral("sOrdenaArquivos"), texto, QStringLiteral("    "));
}

bool ColetaMovimentos::pdvAtualConectado() const
{
    // The grid decides here rather than the Conectado field: ConectadoPIC must hold 1 at the
    // current row.
    return grade_.celula(grade_.linhaAtual(), QStringLiteral("ConectadoPIC")).toInt() == 1;
}

bool ColetaMovimentos::funEnviarArquivosServidor(const QString& pastaPDV, const QString& caminhoServidor,
                                                 const QString& arquivo, int tipo)
{
    bool resultado = false;
    try {
        // Both folders get their trailing slash here, so enviarArquivo joins names to them
        // directly.
        resultado = enviarArquivo(fIncluiBarraCaminho(pastaPDV), fIncluiBarraCaminho(caminhoServidor), arquivo, tipo);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erroCapturado()),
                            QStringLiteral("Principal.funEnviarArquivosServidor"));
        // Any error other than a stop counts as a failed transfer, which ends this PDV's pass in
        // sOrdenaArquivos.
        resultado = false;
    }
    int linha = 0;
    // The indicator is switched off whether the transfer succeeded or not.
    sLigarLuz(grade_, kTx, 0, linha);
    return resultado;
}

bool ColetaMovimentos::enviarArquivo(const QString& pastaPDV, const QString& servidor, const QString& arquivo, int tipo)
{
    const QString origem = QStringLiteral("funEnviarArquivosServidor ");
    // A PDV the grid shows as disconnected fails at once, before the indicator goes on.
    if (!pdvAtualConectado()) return false;
    int linha = 0;
    sLigarLuz(grade_, kTx, 1, linha);
    if (!funCriaDiretorio(e_, pastaPDV)) {
        sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral(" Erro no acesso ao PDV em: ") + pastaPDV);
        return false;
    }
    // Still being written by the PDV: it and the files after it wait for the next cycle.
    if (fEmUso(e_, pastaPDV, arquivo, origem)) {
        sub_Grava_Log_Operacao(
            e_, origem + QStringLiteral("[fExisteArquivo]| O arquivo ") + arquivo + QStringLiteral(" está em uso"));
        return false;
    }
    sub_Grava_Log_Operacao(
        e_, origem + QStringLiteral("[fExisteArquivo] | O arquivo ") + arquivo + QStringLiteral(" não está em uso"));

    // The server copy is a working copy: the PDV's file stays the original until its token is written. So a
    // copy an earlier run left (a crash may have cut it, or the import's deletions in it) is never used: the
    // copy is made afresh every time, and is not flushed to disk.
    const QString dadosServidor = servidor + kDados;
    if (fExisteArquivo(e_, dadosServidor + arquivo)) pExcluirArquivo(e_, dadosServidor + arquivo, false);
    sGravaLogTela(e_, 1, 0, 0, true,
                  QStringLiteral(" Enviando o arquivo ") + arquivo + QStringLiteral(" para o Servidor em: ") + servidor);
    const QString trecho = arquivo + QStringLiteral(" de: ") + pastaPDV + QStringLiteral(" para: ") + dadosServidor;
    sub_Grava_Log_Operacao(e_, origem + QStringLiteral("[funCopiarArquivoEsperando] | Copiando o arquivo: ") + trecho);
    // A file that vanished meanwhile copies "nothing" successfully: only a copy that stands counts.
    if (!funCopiarArquivoEsperando(e_, pastaPDV + arquivo, dadosServidor + arquivo, false, true,
                                   DestinoCopia::Descartavel) ||
        !fExisteArquivo(e_, dadosServidor + arquivo)) {
        sub_Grava_Log_Operacao(
            e_, origem + QStringLiteral("[funCopiarArquivoEsperando] | Ocorreu erro ao copiar o arquivo: ") + trecho);
        return false;
    }
    sub_Grava_Log_Operacao(e_, origem + QStringLiteral("[funCopiarArquivoEsperando] | Arquivo copiado"));

    // Starts as Recusado; every kind below sets it, and an unknown kind returns false before it is
    // read.
    RetornoImportacao retorno = RetornoImportacao::Recusado;
    QString linhaRetorno;
    switch (tipo) {
        case eVENDA:
            retorno = funGravaVendasVelto(servidor, arquivo, pastaPDV);
            linhaRetorno = QStringLiteral("[funGravaVendasVelto] | Retorno da importação da movimentação do arquivo: ");
            break;
        case eREDUZ:
            retorno = funGravaReducaoZVelto(servidor, arquivo, pastaPDV);
            linhaRetorno =
                QStringLiteral("[funGravaReducaoZVelto] | Retorno da importação da movimentação do arquivo: ");
            break;
        case eFLUXO:
            retorno = funGravaFluxoSemLINK(servidor, arquivo, pastaPDV);
            linhaRetorno = QStringLiteral("[funGravaFluxoSemLINK] | Movimentações do arquivo: ");
            break;
        case eUSOSENHA:
            retorno = funGravaUsoSenha(servidor, arquivo, pastaPDV);
            linhaRetorno = QStringLiteral("[funGravaUsoSenha] | Movimentações do arquivo: ");
            break;
        default:
            sub_Grava_Log_Operacao(
                e_, origem + QStringLiteral("[Erro do tipo do arquivo inválido: ") + QString::number(tipo));
            return false;
    }
    // Recusado saves the file aside and deletes it at the PDV. Indisponivel leaves it at the PDV
    // and only logs it. The returned result is fImportado's answer, which the caller uses to go on
    // or stop.
    if (retorno == RetornoImportacao::Recusado)
        rejeitar(pastaPDV, arquivo);
    else if (retorno == RetornoImportacao::Indisponivel)
        sub_Grava_Log_Operacao(e_, origem + QStringLiteral("| O arquivo ") + arquivo +
                                       QStringLiteral(" fica no PDV para o próximo ciclo"));
    const bool importado = fImportado(retorno);
    sub_Grava_Log_Operacao(e_, origem + linhaRetorno + arquivo + QStringLiteral(" Retorno=") + textoRetorno(importado));
    return importado;
}

// A refused file leaves the PDV, which is expected to offer its movements again; a copy stays here in case
// it does not. Without that copy the file is not deleted.
void ColetaMovimentos::rejeitar(const QString& pastaPDV, const QString& arquivo)
{
    // pDeletarArquivoNoPDV runs only when fGuardarRejeitado answers true.
    if (fGuardarRejeitado(e_, pastaPDV, nomePDV_, arquivo)) pDeletarArquivoNoPDV(pastaPDV, arquivo);
}

const ImportadoresMovimento::Importador& ColetaMovimentos::importadorDe(const QString& arquivo, int tipo) const
{
    // A static empty importer for unknown kinds, so the returned reference stays valid after the
    // call.
    static const ImportadoresMovimento::Importador nenhum;
    switch (tipo) {
        case eVENDA:
            // A sales file is routed by fEhCancelamento: cancellations go to fCancelarNotaVendaZEV
            // and the rest to funImportaVendas.
            return fEhCancelamento(arquivo) ? importadores_.fCancelarNotaVendaZEV : importadores_.funImportaVendas;
        case eREDUZ:
            return importadores_.funImportaRedZ;
        case eFLUXO:
            return importadores_.funImportaFluxoSemLink;
        case eUSOSENHA:
            return importadores_.funImportaUsoSenha;
        default:
            return nenhum;
    }
}

RetornoImportacao ColetaMovimentos::despachar(const Despacho& d, const QString& caminhoServidor, const QString& arquivo,
                                              const QString& pastaPDV)
{
    const QString servidor = fIncluiBarraCaminho(caminhoServidor);
    const QString origem = d.nome + QStringLiteral(" [pExcluirArquivo]| ");
    try {
        // A kind without an importer is answered Indisponivel, so its file stays at the PDV.
        RetornoImportacao retorno = d.importador ? d.importador(servidor, arquivo) : RetornoImportacao::Indisponivel;
        // Only the Importado answer is passed to sRegistrarImportado; other answers are not
        // recorded there.
        if (retorno == RetornoImportacao::Importado) sRegistrarImportado(e_, nomePDV_, arquivo);
        // A file found already in is answered as one imported now: the PDV clears it either way. When the answer
        // cannot be written the file stays at the PDV: next cycle finds it already in and answers then.
        if (fImportado(retorno) && !funGravaArquivoLeitura(e_, fIncluiBarraCaminho(pastaPDV), arquivo, true, QString()))
            retorno = RetornoImportacao::Indisponivel;

        const QString excluindo =
            QStringLiteral("Excluindo o arquivo ") + arquivo + QStringLiteral(" do Servidor em: ") + servidor + kDados;
        sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral("    ") + excluindo);
        if (d.registraExclusao) sub_Grava_Log_Operacao(e_, origem + excluindo);
        // The server copy is deleted whatever the outcome, since enviarArquivo makes a fresh copy
        // for every attempt.
        pExcluirArquivo(e_, servidor + kDados + arquivo, false);
        sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral("    Arquivo ") + arquivo + QStringLiteral(" excluído."));
        if (d.registraExclusao)
            sub_Grava_Log_Operacao(e_, origem + QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" excluído"));
        return retorno;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erro), QStringLiteral("Principal.") + d.nome);
        if (d.registraExclusao)
            sub_Grava_Log_Operacao(e_, origem + QStringLiteral("Ocorreu o erro ") + QString::number(erro.Number) +
                                           QStringLiteral("Principal.") + d.nome);
        // An error during import or clean-up is answered Recusado, so enviarArquivo saves the file
        // aside and deletes it at the PDV.
        return RetornoImportacao::Recusado;
    }
}

RetornoImportacao ColetaMovimentos::funGravaVendasVelto(const QString& caminhoServidor, const QString& arquivo,
                                                        const QString& pastaPDV)
{
    // Goes through importadorDe so a sales cancellation reaches its own importer; the other three
    // name their importer directly.
    return despachar({QStringLiteral("funGravaVendasVelto"), importadorDe(arquivo, eVENDA), true}, caminhoServidor,
                     arquivo, pastaPDV);
}

RetornoImportacao ColetaMovimentos::funGravaReducaoZVelto(const QString& caminhoServidor, const QString& arquivo,
                                                          const QString& pastaPDV)
{
    return despachar({QStringLiteral("funGravaReducaoZVelto"), importadores_.funImportaRedZ, true}, caminhoServidor,
                     arquivo, pastaPDV);
}

RetornoImportacao ColetaMovimentos::funGravaFluxoSemLINK(const QString& caminhoServidor, const QString& arquivo,
                                                         const QString& pastaPDV)
{
    return despachar({QStringLiteral("funGravaFluxoSemLINK"), importadores_.funImportaFluxoSemLink, false},
                     caminhoServidor, arquivo, pastaPDV);
}

RetornoImportacao ColetaMovimentos::funGravaUsoSenha(const QString& caminhoServidor, const QString& arquivo,
                                                     const QString& pastaPDV)
{
    return despachar({QStringLiteral("funGravaUsoSenha"), importadores_.funImportaUsoSenha, false}, caminhoServidor,
                     arquivo, pastaPDV);
}

void ColetaMovimentos::pDeletarArquivoNoPDV(const QString& pastaPDV, const QString& arquivo)
{
    const QString origem = QStringLiteral("pDeletarArquivoNoPDV [pExcluirArquivo]| ");
    try {
        const QString excluindo = QStringLiteral("Excluindo o arquivo ") + arquivo + QStringLiteral(" do PDV em: ") +
                                  pastaPDV + kDados;  // the folder as passed, followed by "Dados/"
        telaELog(QStringLiteral("    ") + excluindo, origem + excluindo);
        // Only pExcluirArquivo's answer decides which message follows; a failed deletion is
        // reported, not raised.
        if (pExcluirArquivo(e_, fIncluiBarraCaminho(pastaPDV) + arquivo, false))
            telaELog(QStringLiteral("    Arquivo ") + arquivo + QStringLiteral(" excluído."),
                     origem + QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" excluído"));
        else
            telaELog(QStringLiteral("    Erro ao excluir o arquivo ") + arquivo + QStringLiteral("."),
                     origem + QStringLiteral("Erro ao excluir o arquivo ") + arquivo + QStringLiteral("."));
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erroCapturado()), QStringLiteral("Principal.pDeletarArquivoNoPDV"));
    }
}

void sBuscarInformaçõesPDVs(Estado& e, GradeStatus& grade, ImportadoresMovimento importadores)
{
    // A fresh collector for each call; its key pool is drained when it is destroyed at the end of
    // the statement.
    ColetaMovimentos(e, grade, std::move(importadores)).sBuscarInformaçõesPDVs();
}

}  // namespace zev
