#include "batch/AtualizarVelto.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "batch/BaseServidor.h"
#include "batch/CamposIguais.h"
#include "db/Camada_BaseDados.h"
#include "db/engine/TransacaoJet.h"
#include "settings/SenhaTroca.h"

#include <QHash>
#include <QSet>

namespace zev {

namespace {

constexpr int kTempoAtualizacao = 3;
const QString kCamposIgnorados = QStringLiteral(",Data_ZEV,");

struct ColunaChave {
    const char* nome;
    bool texto;
};

struct ChaveTabela {
    const char* tabela;
    std::vector<ColunaChave> colunas;
};

// The key of each marked table; any other table is found by its numeric CODIGO.
const std::vector<ChaveTabela>& chaves()
{
    static const std::vector<ChaveTabela> t = {
        {"TABELA_COMISSOES", {{"FUNCIONARIO", false}, {"CATEGORIA", false}, {"TIPO", false}}},
        {"TABELA_COMPOSICAO", {{"ORIGEM", true}, {"CODIGO", true}}},
        {"TABELA_CONFIG", {}},
        {"TABELA_TABPRECO", {{"CODTABPRE", false}}},
        {"TABELA_PROCOR", {{"CODPRO", true}, {"CODCOR", true}}},
        {"TABELA_CODIGO", {{"BARRAS", true}}},
        {"TABELA_DIGITALCLI", {{"CLIENTE", false}, {"DEDO", false}, {"AUTORIZADO", false}}},
        {"TABELA_DIGITALFUN", {{"FUNCIONARIO", false}, {"DEDO", false}, {"QUALSENHA", false}}},
        {"TABELA_PRO", {{"CODIGO", true}}},
        {"TABELA_COR", {{"CODIGO", true}}},
        {"TABELA_CUPONS", {{"CONTADOR", false}}},
    };
    return t;
}

const std::vector<ColunaChave>& colunasChave(const QString& tabela)
{
    static const std::vector<ColunaChave> codigo = {{"CODIGO", false}};
    for (const ChaveTabela& c : chaves()) {
        if (tabela == QLatin1String(c.tabela))
            return c.colunas;
    }
    return codigo;
}

// A numeric key as a number; anything else that comes in a numeric key column is quoted, never pasted.
QString literalNumero(const Camada_BaseDados& base, const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 17);
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        default:
            return base.Con_Texto(v.toString()).trimmed();
    }
}

dao::Database abrirLote(const QString& caminho)
{
    try {
        return dao::OpenDatabase(caminho, false, false, fConexaoTroca());
    } catch (const dao::ErroJet& erro) {
        if (!dao::arquivoDanificado(erro.Number))
            throw;
        return dao::OpenDatabase(caminho, false, false, fConexaoTroca());  // once more
    }
}

// A key as text, to find a row among those read back: text keys with ASCII letters folded, as the database
// compares them; Null, numbers and texts kept apart.
QString textoChave(const dao::Recordset& linha, const std::vector<ColunaChave>& colunas)
{
    QString chave;
    for (const ColunaChave& c : colunas) {
        const QVariant v = linha.Value(QString::fromLatin1(c.nome));
        if (dao::IsNull(v)) {
            chave += QLatin1String("\x01");
        } else if (v.typeId() == QMetaType::QString) {
            QString t = v.toString();
            for (QChar& ch : t) {
                if (ch.unicode() < 128)
                    ch = ch.toLower();
            }
            chave += QLatin1Char('T') + t;
        } else {
            chave += QLatin1Char('N') + QString::number(v.toDouble(), 'g', 17);
        }
        chave += QLatin1Char('\x1f');
    }
    return chave;
}

// The rows of one table still waiting in the Velto database, read in one query and kept by key with the
// values the comparison needs: each batch row is then found here rather than by a query of its own. A
// batch row whose key is not here (the row was deleted or is no longer waiting) is looked up by its own
// query, so the outcome is the row-by-row one.
class LinhasAtuais {
public:
    LinhasAtuais(Camada_BaseDados& base, const QString& tabela, const dao::Recordset& lote)
        : base_(base), tabela_(tabela), colunas_(colunasChave(tabela))
    {
        std::optional<dao::Recordset> pendentes = base.CONSULTA_Carregar(
            "SELECT * FROM " + tabela + " WHERE " + base.Con_IsNull(QStringLiteral("DATA_ZEV"), true), false, true,
            kTempoConsulta);
        if (!pendentes)
            return;
        comparacao_.emplace(lote, *pendentes, kCamposIgnorados);
        for (; !pendentes->Eof(); pendentes->MoveNext()) {
            const QString chave = textoChave(*pendentes, colunas_);
            if (!linhas_.contains(chave))  // the first row of a key, as a query by key would find it
                linhas_.insert(chave, comparacao_->valoresComparados(*pendentes));
        }
        pendentes->Close();
    }

    bool inalterada(const dao::Recordset& lote, const QString& condicao)
    {
        if (comparacao_) {
            const auto linha = linhas_.constFind(textoChave(lote, colunas_));
            if (linha != linhas_.cend())
                return comparacao_->iguais(lote, *linha);
        }
        std::optional<dao::Recordset> atual =
            base_.CONSULTA_Carregar("SELECT * FROM " + tabela_ + " WHERE " + condicao, false, true, kTempoConsulta);
        const bool igual = atual && !atual->Eof() && fTodosCamposIguais(lote, *atual, kCamposIgnorados);
        if (atual)
            atual->Close();
        return igual;
    }

private:
    Camada_BaseDados& base_;
    QString tabela_;
    const std::vector<ColunaChave>& colunas_;
    std::optional<ComparacaoCampos> comparacao_;
    QHash<QString, QVariantList> linhas_;
};

// The one-row configuration is compared through its first row and, when equal, marked whole.
bool configuracaoInalterada(Camada_BaseDados& base, const dao::Recordset& lote)
{
    std::optional<dao::Recordset> atual =
        base.CONSULTA_Carregar(QStringLiteral("SELECT * FROM TABELA_CONFIG"), false, true, kTempoConsulta);
    const bool igual = atual && !atual->Eof() && fTodosCamposIguais(lote, *atual, kCamposIgnorados);
    if (atual)
        atual->Close();
    return igual;
}

void marcarTabela(Camada_BaseDados& base, dao::Database& lote, const QString& nome)
{
    const QString tabela = nome.toUpper();
    const bool configuracao = tabela == QLatin1String("TABELA_CONFIG");
    dao::Recordset linhas = lote.OpenRecordset(nome, dao::dbOpenDynaset);
    std::optional<LinhasAtuais> atuais;
    if (!configuracao)
        atuais.emplace(base, tabela, linhas);
    for (; !linhas.Eof(); linhas.MoveNext()) {
        const QString condicao = condicaoChave(base, tabela, linhas);
        if (configuracao ? configuracaoInalterada(base, linhas) : atuais->inalterada(linhas, condicao)) {
            base.EDITAR_CampoValor(QStringLiteral("DATA_ZEV"), QVariant(), TipoValor::Data);
            base.EDITAR_Executar_UPDATE(tabela, condicao, true, false, kTempoAtualizacao);
        }
    }
    linhas.Close();
}

void marcar(Estado& e, const QString& servidor, const QString& caminhoLote)
{
    // Every file the transaction touches is open before it begins.
    dao::Database lote = abrirLote(caminhoLote);
    Camada_BaseDados base(e);
    abrirVeltoServidor(e, base, servidor, e.bBancoSQLServer);
    dao::TransacaoJet transacao;
    const int total = lote.TableDefsCount();
    for (int i = 0; i < total; ++i) {
        const QString nome = lote.TableDefs(i).Name;
        if (tabelaMarcavel(nome.toUpper()))
            marcarTabela(base, lote, nome);
    }
    transacao.confirmar();
}

}  // namespace

bool tabelaMarcavel(const QString& tabelaMaiuscula)
{
    static const QSet<QString> semMarca = {
        QStringLiteral("TABELA_CLI2"),    QStringLiteral("TABELA_HABILITA"),   QStringLiteral("TABELA_PRECOS"),
        QStringLiteral("TABELA_NOTA2"),   QStringLiteral("TABELA_ESTOQUE"),    QStringLiteral("TABELA_ESTOQUE_UN"),
        QStringLiteral("TABELA_UNIDADE_NEGOCIO"),
    };
    return tabelaMaiuscula.contains(QLatin1String("TABELA_")) && !semMarca.contains(tabelaMaiuscula);
}

QString condicaoChave(const Camada_BaseDados& base, const QString& tabelaMaiuscula, const dao::Recordset& linha)
{
    QStringList partes;
    for (const ColunaChave& c : colunasChave(tabelaMaiuscula)) {
        const QString coluna = QString::fromLatin1(c.nome);
        const QVariant valor = linha.Value(coluna);
        if (dao::IsNull(valor))
            partes << base.Con_IsNull(coluna, false).trimmed();
        else
            partes << coluna + " = " +
                          (c.texto ? base.Con_Texto(dialeto::textoDoValor(valor)).trimmed() : literalNumero(base, valor));
    }
    return partes.isEmpty() ? QString() : " " + partes.join(QStringLiteral(" AND "));
}

bool fAtualizarVelto(Estado& e, const QString& servidor, const QString& nomeLote)
{
    const QString pasta = fIncluiBarraCaminho(servidor);
    const QString caminhoLote = pasta + "Dados/" + nomeLote;
    try {
        marcar(e, pasta, caminhoLote);
        return true;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        sub_Grava_Log_Operacao(e, "[fAtualizarVelto | " + textoOcorreuErro(erro) + " (Principal.fAtualizarVelto - " +
                                      nomeLote + ")]");
        // Nothing was marked: no copy of this batch may be distributed.
        pExcluirArquivo(e, fIncluiBarraCaminho(e.sPastaTempZEV) + nomeLote, false);
        pExcluirArquivo(e, caminhoLote, false);
        return false;
    }
}

}  // namespace zev
