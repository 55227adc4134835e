#include "batch/MarcacaoPorLinha.h"

#include "batch/AtualizarVelto.h"
#include "batch/CamposIguais.h"
#include "batch/ChavesMarcacao.h"
#include "db/Camada_BaseDados.h"

#include <QHash>

namespace zev {

namespace {

constexpr int kTempoAtualizacao = 3;
const QString kCamposIgnorados = QStringLiteral(",Data_ZEV,");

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

}  // namespace

void marcarPorLinha(Camada_BaseDados& base, dao::Database& lote, const QString& nomeNoLote, const QString& tabela)
{
    const bool configuracao = tabela == QLatin1String("TABELA_CONFIG");
    dao::Recordset linhas = lote.OpenRecordset(nomeNoLote, dao::dbOpenDynaset);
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

}  // namespace zev
