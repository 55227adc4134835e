/*
 * Holds a recordset's rows in memory and writes its edits back to SQLite by rowid. ler runs the
 * SQL with its bound parameters, records each column's type and reads every row, taking the rowid
 * from the first column when there is a source table. Inserts, updates and deletes change SQLite,
 * and then the affected row is read again with lerLinha or erased, so the in-memory copy matches
 * what was stored. A table-type recordset can set an index, which reorders the rows by running ler
 * again. Seek asks SQLite for one rowid and finds its position through a rowid map that is rebuilt
 * after rows change.
 */
#include "db/engine/RecordsetImpl.h"

#include "db/engine/Esquema.h"
#include "db/engine/Valores.h"

namespace zev::dao {

namespace {
// marcadores(3) gives "?1, ?2, ?3".
QString marcadores(int n, int primeiro = 1)
{
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?%1").arg(primeiro + i);
    return m.join(QStringLiteral(", "));
}
// (k1, ..., kn) compared with (?1, ..., ?n) in key order: k1 < ?1 OR (k1 = ?1 AND (k2 < ?2 OR ...)).
QString condicaoDeChave(const QStringList& colunas, int n, const QString& comparacao)
{
    // An equality Seek compares only the first n key columns, each with its own numbered
    // parameter.
    if (comparacao == QLatin1String("=")) {
        QStringList iguais;
        for (int i = 0; i < n; ++i) iguais << entreAspas(colunas[i]) + QStringLiteral(" = ?%1").arg(i + 1);
        return iguais.join(QStringLiteral(" AND "));
    }
    // The strict part of "<=" or ">=" is its first character; only the last key column uses the
    // full operator, so n 2 with ">=" gives ("k1" > ?1 OR ("k1" = ?1 AND "k2" >= ?2)).
    const QString estrito = comparacao.left(1);
    QString condicao = entreAspas(colunas[n - 1]) + QLatin1Char(' ') + comparacao + QStringLiteral(" ?%1").arg(n);
    for (int i = n - 2; i >= 0; --i) {
        const QString k = entreAspas(colunas[i]);
        const QString v = QStringLiteral("?%1").arg(i + 1);
        condicao = QStringLiteral("(") + k + QLatin1Char(' ') + estrito + QLatin1Char(' ') + v +
                   QStringLiteral(" OR (") + k + QStringLiteral(" = ") + v + QStringLiteral(" AND ") + condicao +
                   QStringLiteral("))");
    }
    return condicao;
}

}  // namespace

// The rows are read at construction; a non-empty table makes the SQL's first column the rowid.
RecordsetImpl::RecordsetImpl(std::shared_ptr<DatabaseImpl> b, QString n, int t, QString tab, QString s,
                             std::vector<int> tipos, Ligacoes l)
    : banco(std::move(b)),
      nome(std::move(n)),
      tipo(t),
      tabela(std::move(tab)),
      sql(std::move(s)),
      comRowid(!tabela.isEmpty()),
      tiposCalculados(std::move(tipos)),
      ligacoes(std::move(l))
{
    ler();
}

void RecordsetImpl::ler()
{
    Instrucao consulta(espaco().conexao(), sql);
    ligacoes.ligar(consulta);
    // Result column 0 is the rowid, kept out of colunas and valores, so field i is result column i
    // + primeira.
    const int primeira = comRowid ? 1 : 0;
    colunas.clear();
    linhas.clear();
    posicoes.clear();
    // The cached SELECT and the INSERT's column set are cleared so that both are built again for
    // the new column list.
    sqlLerLinha_.clear();
    colunasDaInsercao_.clear();
    for (int i = primeira; i < consulta.colunas(); ++i) {
        const TipoJet t = tipoDeDeclaracao(consulta.tipoDeclarado(i));
        // origem is the table column behind each field, the name lerLinha and gravar write to; it
        // stays empty when there is no table.
        colunas.push_back({consulta.nomeColuna(i), t.tipo, t.tamanho, comRowid ? consulta.colunaOrigem(i) : QString()});
    }
    while (consulta.passo()) {
        Linha l;
        l.rowid = comRowid ? consulta.coluna(0).toLongLong() : 0;
        for (int i = primeira; i < consulta.colunas(); ++i) l.valores << consulta.coluna(i);
        linhas.push_back(std::move(l));
    }
    // An expression has no declared type: the translation may know it, else all its values tell.
    for (size_t c = 0; c < colunas.size(); ++c) {
        if (colunas[c].tipo >= 0) continue;
        if (c < tiposCalculados.size() && tiposCalculados[c] >= 0) {
            colunas[c].tipo = tiposCalculados[c];
            continue;
        }
        int tipo = -1;
        // The type is widened over every row's value; a column whose values are all null ends as
        // dbText.
        for (const Linha& l : linhas) tipo = tipoAlargado(tipo, l.valores[int(c)]);
        colunas[c].tipo = tipo < 0 ? dbText : tipo;
    }
    for (Coluna& c : colunas) c.tamanho = tamanhoDoTipo(c.tipo, c.tamanho);
    // Each read, including one after SetIndex or a re-read in posicionarEm, goes back to the first
    // row and drops any pending edit.
    posicao = 0;
    apagada = false;
    edicao = Edicao::Nenhuma;
}

void RecordsetImpl::verificarAberto() const
{
    if (!aberto) throw ErroJet(3420, QStringLiteral("Objeto inválido ou não mais definido: o recordset está fechado."));
}

int RecordsetImpl::indiceCampo(const QString& campo) const
{
    for (size_t i = 0; i < colunas.size(); ++i) {
        if (colunas[i].nome.compare(campo, Qt::CaseInsensitive) == 0) return int(i);
    }
    throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: ") + campo);
}

const Linha& RecordsetImpl::atual() const
{
    verificarAberto();
    // apagada is checked first: after Delete there is no current row until a move.
    if (apagada) throw ErroJet(3167, QStringLiteral("O registro foi excluído."));
    if (posicao < 0 || posicao >= long(linhas.size())) throw ErroJet(3021, QStringLiteral("Nenhum registro atual."));
    return linhas[size_t(posicao)];
}

void RecordsetImpl::exigirAtualizavel() const
{
    verificarAberto();
    banco->exigirEscrita();
    if (tabela.isEmpty())
        throw ErroJet(3027,
                      QStringLiteral("Não é possível atualizar. Banco de dados ou objeto somente leitura: ") + nome);
}

Linha RecordsetImpl::lerLinha(qint64 rowid) const
{
    // The SELECT is built once per column list, naming colunas' origins in order, so the values
    // line up with the fields.
    if (sqlLerLinha_.isEmpty()) {
        QStringList origens;
        for (const Coluna& c : colunas) origens << entreAspas(c.origem);
        sqlLerLinha_ = QStringLiteral("SELECT ") + origens.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                       banco->qualificado(tabela) + QStringLiteral(" WHERE _rowid_ = ?1");
    }
    auto consulta = espaco().preparar(sqlLerLinha_);
    consulta->ligar(1, rowid);
    Linha l;
    l.rowid = rowid;
    // When no row has that rowid, the Linha comes back with no values.
    if (consulta->passo()) {
        for (int i = 0; i < consulta->colunas(); ++i) l.valores << consulta->coluna(i);
    }
    // The prepared statement is reset so it can run again with the next rowid.
    consulta->reiniciar();
    return l;
}

const QString& RecordsetImpl::textoInsercao(const QStringList& nomes)
{
    // The text depends only on which columns were set and is built again only when that set
    // differs from the last one; setting A and C gives INSERT INTO t ("A", "C") VALUES (?1, ?2).
    if (sqlInsercao_.isEmpty() || colunasDaInsercao_ != alterado) {
        const QString alvo = banco->qualificado(tabela);
        QStringList citados;
        for (const QString& n : nomes) citados << entreAspas(n);
        sqlInsercao_ = nomes.isEmpty() ? QStringLiteral("INSERT INTO ") + alvo + QStringLiteral(" DEFAULT VALUES")
                                       : QStringLiteral("INSERT INTO ") + alvo + QStringLiteral(" (") +
                                             citados.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                             marcadores(int(nomes.size())) + QLatin1Char(')');
        colunasDaInsercao_ = alterado;
    }
    return sqlInsercao_;
}

void RecordsetImpl::gravar()
{
    exigirAtualizavel();
    if (edicao == Edicao::Nenhuma) throw ErroJet(3020, QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit."));
    QStringList nomes;
    QVariantList valores;
    for (size_t i = 0; i < colunas.size(); ++i) {
        // Only columns set since AddNew or Edit are written: on insert the others take their
        // defaults, on update they stay as they were.
        if (alterado[i]) {
            nomes << colunas[i].origem;
            valores << buffer[int(i)];
        }
    }
    if (edicao == Edicao::Nova) {
        espaco().preparar(textoInsercao(nomes))->executar(valores);
        // The new row is read back by SQLite's last rowid and appended at the end, whatever the
        // index order; the rowid map is cleared and the position is not moved.
        linhas.push_back(lerLinha(sqlite3_last_insert_rowid(espaco().conexao())));
        posicoes.clear();
    } else if (!nomes.isEmpty()) {
        const qint64 rowid = atual().rowid;
        for (QString& n : nomes) n = entreAspas(n) + QStringLiteral(" = ?");
        // The rowid goes last to fill the WHERE's placeholder after the SET values.
        valores << rowid;
        espaco()
            .preparar(QStringLiteral("UPDATE ") + banco->qualificado(tabela) + QStringLiteral(" SET ") +
                      nomes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE _rowid_ = ?"))
            ->executar(valores);
        // The edited row is read back so it holds what SQLite stored, not the buffer.
        linhas[size_t(posicao)] = lerLinha(rowid);
    }
    banco->definirAfetados(1);
    edicao = Edicao::Nenhuma;
}

void RecordsetImpl::apagar()
{
    exigirAtualizavel();
    const qint64 rowid = atual().rowid;
    espaco()
        .preparar(QStringLiteral("DELETE FROM ") + banco->qualificado(tabela) + QStringLiteral(" WHERE _rowid_ = ?1"))
        ->executar({rowid});
    // posicao now names the next row, and apagada makes atual() fail until a move; the old
    // positions in posicoes no longer hold.
    linhas.erase(linhas.begin() + posicao);
    posicoes.clear();
    apagada = true;
}

void RecordsetImpl::definirIndice(const QString& indiceJet)
{
    verificarAberto();
    // Only table-type recordsets take an index; others fail with 3251.
    if (tipo != dbOpenTable)
        throw ErroJet(3251, QStringLiteral("A operação não é suportada para este tipo de objeto: Index em ") + nome);
    const TableDef def = definicaoTabela(*banco, tabela);
    for (const IndexDef& i : def.Indexes) {
        if (i.Name.compare(indiceJet, Qt::CaseInsensitive) != 0) continue;
        QStringList ordem;
        for (const QString& c : i.Fields) ordem << entreAspas(c);
        indice = i.Name;
        colunasIndice = i.Fields;
        // Ordering by the index fields and then by rowid gives a total order that Seek's query
        // repeats.
        sql = QStringLiteral("SELECT _rowid_, * FROM ") + banco->qualificado(tabela) + QStringLiteral(" ORDER BY ") +
              ordem.join(QStringLiteral(", ")) + QStringLiteral(", _rowid_");
        ler();
        return;
    }
    // An unknown index name fails with 3800 and leaves the current index and rows as they were.
    throw ErroJet(3800, QStringLiteral("'") + indiceJet + QStringLiteral("' não é um índice desta tabela."));
}

void RecordsetImpl::buscar(const QString& comparacao, const QVariantList& chaves)
{
    verificarAberto();
    if (tipo != dbOpenTable || colunasIndice.isEmpty())
        throw ErroJet(3019, QStringLiteral("Operação inválida sem um índice atual: Seek em ") + nome);
    static const QStringList operadores{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                        QStringLiteral(">"), QStringLiteral(">=")};
    // The operator must be one of the five, with at least one key and no more keys than the index
    // has columns.
    if (!operadores.contains(comparacao) || chaves.isEmpty() || chaves.size() > colunasIndice.size())
        throw ErroJet(3251, QStringLiteral("Seek inválido: ") + comparacao);
    // "<" and "<=" look for the last row below the bound in index order, the others for the first from it.
    const bool paraTras = comparacao.startsWith(QLatin1Char('<'));
    QVariantList valores;
    // Keys are converted to the index columns' types so they compare as the stored values do.
    for (int i = 0; i < chaves.size(); ++i)
        valores << armazenadoDeValor(chaves[i], colunas[size_t(indiceCampo(colunasIndice[i]))].tipo);
    QStringList ordem;
    // Going backward, every index column and the rowid sort descending, so LIMIT 1 gives the last
    // row before the bound in index order.
    for (const QString& c : colunasIndice) ordem << entreAspas(c) + (paraTras ? QStringLiteral(" DESC") : QString());
    ordem << (paraTras ? QStringLiteral("_rowid_ DESC") : QStringLiteral("_rowid_"));
    auto consulta =
        espaco().preparar(QStringLiteral("SELECT _rowid_ FROM ") + banco->qualificado(tabela) +
                          QStringLiteral(" WHERE ") + condicaoDeChave(colunasIndice, int(chaves.size()), comparacao) +
                          QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT 1"));
    consulta->ligarTodos(valores);
    semCorrespondencia = !consulta->passo();
    const qint64 rowid = semCorrespondencia ? 0 : consulta->coluna(0).toLongLong();
    consulta->reiniciar();
    edicao = Edicao::Nenhuma;
    apagada = false;
    // With no match the position is put at Eof.
    if (semCorrespondencia)
        posicao = long(linhas.size());
    else
        posicionarEm(rowid);
}

void RecordsetImpl::posicionarEm(qint64 rowid)
{
    // A first try uses the rowid map, rebuilt from the rows if it was cleared; a rowid not among
    // the rows causes one re-read and a second try, and if it is still absent the position goes to
    // Eof.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (posicoes.isEmpty()) {
            for (size_t i = 0; i < linhas.size(); ++i) posicoes.insert(linhas[i].rowid, long(i));
        }
        const auto achada = posicoes.constFind(rowid);
        if (achada != posicoes.constEnd()) {
            posicao = *achada;
            return;
        }
        // ler clears posicoes, so the second try rebuilds the map from the fresh rows.
        ler();  // written by someone else since we read: read again
    }
    posicao = long(linhas.size());
}

}  // namespace zev::dao
