/*
 * Runs every movement importer through one frame. importar resets the per-call state, opens the
 * file and central database pair, lets the subclass open its table and judge the first row, and
 * writes inside one TransacaoJet. The hooks run in a fixed order: aoIniciar, then
 * aoFalharAbertura, or else abrirTabela, jaProcessado, podeGravar and gravar, then aoConcluir, or
 * aoFalhar on an error. The helpers here give subclasses the central layer, the log lines and the
 * natural-key look-up.
 */
#include "import/Importador.h"

#include "base/Arquivos.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "db/engine/TransacaoJet.h"

namespace zev {

Camada_BaseDados& Importador::velto()
{
    if (!bases_.oCamadaImportacao)
        throw dao::ErroJet(3420, QStringLiteral("Objeto inválido ou não mais definido."));
    return *bases_.oCamadaImportacao;
}

void Importador::log(const QString& texto)
{
    sub_Grava_Log_Operacao(e_, nome_ + QStringLiteral(" | ") + texto);
}

void Importador::tela(const QString& texto)
{
    sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral("    ") + texto);
}

void Importador::logFalhaAbertura()
{
    sub_Grava_Log_Operacao(
        e_, nome_ + QStringLiteral(" [funAbreBases]| Retorna ERRO pois não abriu Velto.mdb ou ") + arquivo_.toUpper());
}

dao::Recordset Importador::abrirProcessando(dao::Database& movimento, const QString& tabela)
{
    const QString texto = QStringLiteral("Processando o arquivo ") + arquivo_ + QStringLiteral(" no Servidor");
    tela(texto);
    log(texto);
    return movimento.OpenRecordset(tabela, dao::dbOpenTable);
}

void Importador::logFechamento(const QString& tabela)
{
    log(QStringLiteral("Fechou a ") + tabela + QStringLiteral(" do arquivo"));
    log(QStringLiteral("Fechou o banco do arquivo"));
    log(QStringLiteral("Fechou o banco do Velto"));
}

bool Importador::existeNoVelto(const QString& sql)
{
    // Found means a recordset came back and is not at Eof. A missing recordset counts as not
    // found, and any recordset is closed before answering.
    std::optional<dao::Recordset> achado = velto().CONSULTA_Carregar(sql, false, true, 270);
    const bool existe = achado && !achado->Eof();
    if (achado) achado->Close();
    return existe;
}

RetornoImportacao Importador::importar(const QString& caminhoServidor, const QString& arquivo)
{
    servidor_ = fIncluiBarraCaminho(caminhoServidor);
    arquivo_ = arquivo;
    rastro_.clear();
    passo_ = 10;
    aoIniciar();
    // Whatever way the call ends, the pair is released with it.
    struct Liberacao {
        BasesImportacao& bases;
        // On the paths that already called bases_.fechar, this destructor calls it a second time.
        ~Liberacao() { bases.fechar(); }
    } liberacao{bases_};
    // An unreadable file is refused. An unavailable file or central database answers Indisponivel,
    // leaving the file for later. aoIniciar has already run in every case.
    switch (funAbreBases(e_, bases_, servidor_, arquivo_)) {
        case AberturaBases::Abertas:
            break;
        case AberturaBases::ArquivoIlegivel:
            aoFalharAbertura();
            return RetornoImportacao::Recusado;
        case AberturaBases::ArquivoIndisponivel:
        case AberturaBases::VeltoIndisponivel:
            aoFalharAbertura();
            return RetornoImportacao::Indisponivel;
    }
    try {
        passo_ = 20;
        dao::Recordset linhas = abrirTabela(bases_.dbArquivoMovimento);
        Desfecho desfecho = Desfecho::Gravado;
        passo_ = 30;
        // Only the first row decides. An empty table ends as Vazio, which still answers Importado.
        if (linhas.Eof()) {
            desfecho = Desfecho::Vazio;
        } else if (jaProcessado(linhas)) {
            desfecho = Desfecho::JaProcessado;
        } else if (!podeGravar(linhas)) {
            // A refusal by podeGravar releases everything and returns without aoConcluir or
            // aoFalhar.
            linhas.Close();
            bases_.fechar();
            return RetornoImportacao::Recusado;
        } else {
            passo_ = 40;
            // EmTransacao is raised before the transaction begins and lowered only after confirmar
            // succeeds.
            velto().EmTransacao = true;
            dao::TransacaoJet transacao;  // a failure below leaves nothing of the file in Velto.mdb
            gravar(linhas);
            passo_ = 50;
            transacao.confirmar();
            velto().EmTransacao = false;
        }
        // The table and the pair are released before aoConcluir, so its hooks can only log.
        linhas.Close();
        bases_.fechar();
        aoConcluir(desfecho);
        return desfecho == Desfecho::JaProcessado ? RetornoImportacao::JaImportado : RetornoImportacao::Importado;
    } catch (const ProcessoEncerrado&) {
        // The program's end passes through untouched instead of being judged as a file error.
        throw;
    } catch (...) {
        ErroNumerado erro = erroCapturado();
        // Error 3146 from an open layer is replaced by the layer's own loaded number and
        // description, which fBaseOcupada and aoFalhar then see.
        if (erro.Number == 3146 && bases_.oCamadaImportacao) {
            velto().Erro_Carregar();
            erro = ErroNumerado(static_cast<int>(velto().ErroNumero), velto().ErroDescricao);
        }
        VeltoMantido::descartar(e_);
        bases_.fechar();
        const bool ocupada = fBaseOcupada(e_, erro.Number);
        aoFalhar(erro, ocupada);
        // A busy database, or a disk or network error, says nothing against the file: it stays at the PDV and
        // comes again next cycle. Any other error is the file's own and it is refused.
        const bool passageiro = ocupada || erro.Number == kErroDiscoOuRede;
        return passageiro ? RetornoImportacao::Indisponivel : RetornoImportacao::Recusado;
    }
}

}  // namespace zev
