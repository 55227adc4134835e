// A front-end's links to the server's tables: a new server table linked, links brought in line with the
// server's tables after a schema change (the shared front-end file then takes the updated private copy),
// and the check that a front-end file links to a given server. On an Access-style file nothing happens.
#include <QFile>
#include <QHash>
#include <exception>

#include "db/Camada_BaseDados.h"

namespace zev {

namespace {

QString conexaoTabelaConfig(const dao::Database& banco)
{
    return banco.TableDefs(QStringLiteral("TABELA_CONFIG")).Connect;
}

// The server's tables: upper-case name -> name as the server writes it.
QHash<QString, QString> tabelasDoServidor(Camada_BaseDados& db)
{
    QHash<QString, QString> nomes;
    std::optional<dao::Recordset> rs = db.CONSULTA_Carregar(
        QStringLiteral("SELECT * FROM sysobjects WHERE xtype='U' ORDER BY NAME"), false, true, 270);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString nome = rs->Value(QStringLiteral("Name")).toString();
        nomes.insert(nome.toUpper(), nome);
    }
    if (rs) rs->Close();
    return nomes;
}

// Writes origem over destino through a temporary beside it, so destino is never half written.
void publicarCopia(const QString& origem, const QString& destino)
{
    const QString temporario = destino + QStringLiteral(".tmp");
    QFile::remove(temporario);
    if (!QFile::copy(origem, temporario))
        throw dao::ErroJet(3043, "Não foi possível copiar " + origem + " para " + temporario + ".");
    QFile::remove(destino);
    if (!QFile::rename(temporario, destino)) {
        QFile::remove(temporario);
        throw dao::ErroJet(3043, "Não foi possível substituir " + destino + ".");
    }
}

}  // namespace

void Camada_BaseDados::Est_Tabela_Vincular(const QString& vTabela)
{
    if (TipoBancoDados != 1) return;
    if (BancoDados.ExisteTabela(vTabela)) return;  // already linked: the refresh keeps it in line
    BancoDados.CriarTabelaVinculada(vTabela, conexaoTabelaConfig(BancoDados), vTabela);
}

void Camada_BaseDados::Est_Tabela_AtualizarVinculos()
{
    if (TipoBancoDados != 1 || !temBase()) return;
    QString vinculo;  // the link being handled, for the report
    try {
        const QHash<QString, QString> servidor = tabelasDoServidor(*this);
        bool mudou = false;
        for (int i = 0; i < BancoDados.TableDefsCount(); ++i) {
            const dao::TableDef t = BancoDados.TableDefs(i);
            if (t.Connect.trimmed().isEmpty() || !t.Name.startsWith(QLatin1String("TABELA_"), Qt::CaseInsensitive))
                continue;
            vinculo = t.Name;
            const QString origem = (t.SourceTableName.isEmpty() ? t.Name : t.SourceTableName).toUpper();
            if (servidor.contains(origem)) continue;
            BancoDados.ExcluirTabelaVinculada(t.Name);  // its server table is gone
            mudou = true;
            --i;
        }
        for (const QString& tabela : servidor) {
            if (BancoDados.ExisteTabela(tabela)) continue;
            vinculo = tabela;
            Est_Tabela_Vincular(tabela);
            mudou = true;
        }
        const bool naCopia = !vBancoTemporario_Local.isEmpty() && !vBancoOriginal_Local.isEmpty() &&
                             BancoDados_Local.compare(vBancoTemporario_Local, Qt::CaseInsensitive) == 0;
        if (!mudou || !naCopia) return;
        // Others open the shared front-end: it takes the private copy with the links now in line. The copy is
        // open again afterwards even when the shared file could not be replaced.
        vinculo = vBancoOriginal_Local;
        fecharBase();
        std::exception_ptr falha;
        try {
            publicarCopia(vBancoTemporario_Local, vBancoOriginal_Local);
        } catch (...) {
            falha = std::current_exception();
        }
        BASE_Definir(vBancoTemporario_Local, BancoDados_Senha,
                     {.rotinaTrataErro = true, .copiarSQLParaTemp = true, .tenhoDadosBancoOriginal = true});
        if (falha) std::rethrow_exception(falha);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        Erro_Carregar();
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.Est_Tabela_AtualizarVinculos"), vinculo, false, false, false,
                    QString());
    }
}

bool Camada_BaseDados::Func_Vinculo_Diferente(const QString& arquivo, const QString& conexao)
{
    try {
        dao::Database banco = dao::OpenDatabase(arquivo, false, true, BancoDados_Senha);
        const QString connect = conexaoTabelaConfig(banco);
        banco.Close();
        return connect.trimmed().toUpper() != conexao.trimmed().toUpper();
    } catch (const dao::ErroJet&) {
        return true;
    }
}

}  // namespace zev
