/*
 * Applies the batch files left in a PDV's Dados folder to its Pdv.mdb. aplicarLotes lists the LOTE
 * and CARGA .mdb files oldest first and skips any that already has a Resp or Erro token. For each
 * remaining file, aplicarLote checks every table's row count against SEGURANCA, then replaces rows
 * of each table the PDV schema knows, inside one Jet transaction. A failed check (LoteIncompleto)
 * or an engine error (ErroNumerado) becomes the reason carried by an Erro token. Either token
 * makes the next run skip the file.
 */
#include "AplicarLotes.h"

#include "Dados.h"
#include "esquema/Esquema.h"
#include "db/engine/TransacaoJet.h"
#include "esquema/Publicacao.h"

#include <QHash>
#include <QSet>

namespace zev::pdv {

namespace {

// Raised only by the checks in this file and caught only in aplicarLotes, so it never leaves the
// module.
class LoteIncompleto : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QStringList tabelasDoLote(const dao::Database& lote)
{
    QStringList nomes;
    for (int i = 0; i < lote.TableDefsCount(); ++i) {
        const QString nome = lote.TableDefs(i).Name;
        // System tables (any name containing MSYS) and SEGURANCA itself are left out: SEGURANCA is
        // the checklist, not data to apply.
        if (!nome.toUpper().contains(QLatin1String("MSYS")) && nome.compare("SEGURANCA", Qt::CaseInsensitive) != 0)
            nomes << nome;
    }
    return nomes;
}

// Rows are counted by walking a snapshot, one MoveNext at a time.
long contarLinhas(dao::Database& db, const QString& tabela)
{
    dao::Recordset rs = db.OpenRecordset(tabela, dao::dbOpenSnapshot);
    long n = 0;
    for (; !rs.Eof(); rs.MoveNext())
        ++n;
    rs.Close();
    return n;
}

// Every table with rows must be counted in SEGURANCA, and every count must match.
void conferirSeguranca(dao::Database& lote, const QStringList& tabelas)
{
    // A batch without SEGURANCA is refused before any count is taken.
    if (!lote.ExisteTabela(QStringLiteral("SEGURANCA")))
        throw LoteIncompleto("lote sem a tabela SEGURANCA");
    QHash<QString, long> declaradas;
    dao::Recordset seg = lote.OpenRecordset(QStringLiteral("SEGURANCA"), dao::dbOpenSnapshot);
    for (; !seg.Eof(); seg.MoveNext())
        declaradas.insert(seg.Value("SEG_TABELA").toString().toUpper(), seg.Value("SEG_QTD").toInt());
    seg.Close();
    QSet<QString> vistas;
    for (const QString& tabela : tabelas) {
        const long linhas = contarLinhas(lote, tabela);
        vistas.insert(tabela.toUpper());
        const auto d = declaradas.constFind(tabela.toUpper());
        // An empty table may be left out of SEGURANCA, but 0 rows declared as 5, or 3 rows not
        // declared at all, refuse the batch.
        if (linhas == 0 && d == declaradas.cend())
            continue;
        if (d == declaradas.cend() || *d != linhas) {
            throw LoteIncompleto(QStringLiteral("%1 tem %2 linhas, SEGURANCA diz %3")
                                     .arg(tabela).arg(linhas)
                                     .arg(d == declaradas.cend() ? QStringLiteral("nada") : QString::number(*d))
                                     .toStdString());
        }
    }
    // The reverse check: every table SEGURANCA names must be in the file, even when its count is
    // 0.
    for (auto d = declaradas.cbegin(); d != declaradas.cend(); ++d) {
        if (!vistas.contains(d.key()))
            throw LoteIncompleto(("SEGURANCA cita a tabela ausente " + d.key()).toStdString());
    }
}

QStringList colunasDaOrigem(const dao::Recordset& origem)
{
    QStringList nomes;
    for (int i = 0; i < origem.FieldCount(); ++i)
        nomes << origem.Fields(i).Name;
    return nomes;
}

// Only columns present both in the PDV schema and in the batch table are written; on Edit the
// other columns keep their stored values.
void copiarValores(const dao::Recordset& origem, dao::Recordset& destino, const esquema::TabelaEsquema& def,
                   const QStringList& colunas)
{
    for (const esquema::ColunaEsquema& c : def.colunas) {
        if (colunas.contains(c.nome, Qt::CaseInsensitive))
            destino.SetValue(c.nome, origem.Value(c.nome));
    }
}

// A table without key (the shop's configuration) is replaced whole; any other row by row, by its key.
void substituirLinhas(dao::Database& lote, dao::Database& banco, const QString& tabela,
                      const esquema::TabelaEsquema& def)
{
    dao::Recordset origem = lote.OpenRecordset(tabela, dao::dbOpenSnapshot);
    const QStringList colunas = colunasDaOrigem(origem);
    // A keyless table is emptied first, so after the loop it holds exactly the batch's rows.
    if (def.chave.isEmpty())
        banco.Execute(QStringLiteral("DELETE FROM ") + def.nome, dao::dbFailOnError);
    dao::Recordset destino = banco.OpenRecordset(def.nome, dao::dbOpenTable);
    if (!def.chave.isEmpty())
        destino.SetIndex(QStringLiteral("PrimaryKey"));
    for (; !origem.Eof(); origem.MoveNext()) {
        QVariantList chave;
        // Key values are collected in def.chave order, which Seek compares against the PrimaryKey
        // columns.
        for (const QString& c : def.chave)
            chave << origem.Value(c);
        // A price table without prices comes as one row of Nulls: nothing to keep.
        if (std::any_of(chave.cbegin(), chave.cend(), [](const QVariant& v) { return dao::IsNull(v); }))
            continue;
        bool existe = false;
        if (!chave.isEmpty()) {
            destino.Seek(QStringLiteral("="), chave);
            existe = !destino.NoMatch();
        }
        // An existing key is edited in place, a new key is added; a keyless table always adds.
        existe ? destino.Edit() : destino.AddNew();
        copiarValores(origem, destino, def, colunas);
        destino.Update();
    }
    destino.Close();
    origem.Close();
}

void aplicarLote(const Pdv& pdv, const QString& arquivo)
{
    // The batch is opened read-only with the PDV's connection text, which carries the exchange
    // password.
    dao::Database lote = dao::OpenDatabase(pdv.dados() + arquivo, false, true, pdv.conexao());
    const QStringList tabelas = tabelasDoLote(lote);
    // The check runs before Pdv.mdb is opened, so a refused batch leaves the database untouched.
    conferirSeguranca(lote, tabelas);
    dao::Database banco = pdv.abrir();
    dao::TransacaoJet transacao;
    for (const QString& tabela : tabelas) {
        const std::vector<esquema::TabelaEsquema>& pdvEsquema = esquema::esquemaPdv();
        const auto def = std::find_if(pdvEsquema.cbegin(), pdvEsquema.cend(), [&](const auto& t) {
            return t.nome.compare(tabela, Qt::CaseInsensitive) == 0;
        });
        // Tables the PDV schema does not define are skipped without error.
        if (def != pdvEsquema.cend())
            substituirLinhas(lote, banco, tabela, *def);
    }
    // The changes of all tables become permanent together at this point.
    transacao.confirmar();
    banco.Close();
    lote.Close();
}

bool respondido(const Pdv& pdv, const QString& base)
{
    // Token names are matched ignoring case, whatever case was used when they were stored.
    return !nomeGuardado(pdv.dados(), "Resp" + base + ".tkn").isEmpty() ||
           !nomeGuardado(pdv.dados(), "Erro" + base + ".tkn").isEmpty();
}

}  // namespace

std::vector<ResultadoLote> aplicarLotes(const Pdv& pdv)
{
    std::vector<ResultadoLote> resultados;
    for (const QString& arquivo : arquivosDaPasta(pdv.dados(), {"LOTE", "CARGA"}, ".mdb")) {
        // Strips ".mdb": "LOTE0001.mdb" gives base "LOTE0001" and tokens "RespLOTE0001.tkn" or
        // "ErroLOTE0001.tkn".
        const QString base = arquivo.left(arquivo.size() - 4);
        if (respondido(pdv, base))
            continue;
        ResultadoLote r{arquivo, true, {}};
        try {
            aplicarLote(pdv, arquivo);
        } catch (const ErroNumerado& e) {
            r = {arquivo, false, textoOcorreuErro(e)};
        } catch (const LoteIncompleto& e) {
            r = {arquivo, false, QString::fromStdString(e.what())};
        }
        // A failure to publish the token is not caught here and ends the loop, dropping the
        // results gathered so far.
        esquema::publicarToken(pdv.dados() + (r.lido ? "Resp" : "Erro") + base + ".tkn");
        resultados.push_back(r);
    }
    return resultados;
}

}  // namespace zev::pdv
