// OpenRecordset: which rows a source names and whether they can be edited. A local table name opens
// table-type by default (all columns, rowid order or the current index); a stored query's name or a
// Jet SELECT opens a dynaset, editable when all its columns come from one table (read by rowid). The rows
// are read at the open, so the other files the statement names are released right after it.
#include <QRegularExpression>

#include "db/engine/Catalogo.h"
#include "db/engine/ConsultaCruzada.h"
#include "db/engine/DatabaseImpl.h"
#include "db/engine/RecordsetImpl.h"
#include "db/engine/VinculosServidor.h"

namespace zev::dao {

namespace {

// The stored name of a local table called nome, empty when there is none.
QString tabelaLocal(DatabaseImpl& banco, const QString& fonte)
{
    QString nome = fonte.trimmed();
    if (nome.startsWith(QLatin1Char('[')) && nome.endsWith(QLatin1Char(']')))
        nome = nome.mid(1, nome.size() - 2);
    else if (nome.contains(QRegularExpression(QStringLiteral("\\s"))))
        return QString();  // a statement
    return existeTabelaFisica(banco, nome) ? nome : QString();
}

// A SELECT reading the rowid of its single base table first; empty when the SELECT is not of that kind.
QString comRowid(const QString& sql, const QString& alias, QString* tabela)
{
    static const QRegularExpression inicio(QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b|ALL\\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = inicio.match(sql);
    if (!m.hasMatch()) return QString();
    const QString novo = QStringLiteral("SELECT _rowid_, ") + sql.mid(m.capturedEnd());
    try {
        Instrucao consulta(EspacoTrabalho::padrao().conexao(), novo);
        for (int i = 0; i < consulta.colunas(); ++i) {
            if (consulta.bancoOrigem(i) != alias || consulta.tabelaOrigem(i).isEmpty() ||
                consulta.tabelaOrigem(i) != consulta.tabelaOrigem(0))
                return QString();
        }
        *tabela = consulta.tabelaOrigem(0);
        return novo;
    } catch (const ErroJet&) {
        return QString();  // joins, compound selects, aggregates over no table: read-only
    }
}

[[noreturn]] void operacaoInvalida(const QString& fonte)
{
    throw ErroJet(3219, QStringLiteral("Operação inválida: ") + fonte);
}

}  // namespace

Recordset DatabaseImpl::abrirRecordset(const QString& fonte, int tipo, const std::vector<Parameter>& parametros)
{
    verificarAberto();
    auto eu = shared_from_this();
    const QString tabela = tabelaLocal(*this, fonte);
    if (!tabela.isEmpty()) {
        if (tipo == dbOpenDefault) tipo = dbOpenTable;
        if (tipo == dbOpenSnapshot)
            return Recordset(std::make_shared<RecordsetImpl>(eu, fonte, tipo, QString(),
                                                             QStringLiteral("SELECT * FROM ") + qualificado(tabela)));
        return Recordset(std::make_shared<RecordsetImpl>(
            eu, fonte, tipo, tabela, QStringLiteral("SELECT _rowid_, * FROM ") + qualificado(tabela)));
    }
    if (tipo == dbOpenTable) operacaoInvalida(fonte);
    if (tipo == dbOpenDefault) tipo = dbOpenDynaset;
    QString sqlJet = fonte;
    if (existeConsulta(*this, fonte.trimmed())) {
        const QueryDef q = lerConsulta(*this, fonte.trimmed());
        if (!q.Connect.isEmpty())
            throw ErroJet(3151,
                          QStringLiteral("Falha na conexão ODBC: consultas de passagem ainda não são suportadas (") +
                              q.Name + QLatin1Char(')'));
        sqlJet = q.SQL;
    }
    const ArquivosDoComando arquivos(*this);
    if (const auto remoto = comandoNoServidor(*this, sqlJet)) return abrirNoServidor(*remoto, fonte);
    jet::Comando c = traduzir(sqlJet);
    if (c.tipo != jet::Comando::Consulta) operacaoInvalida(fonte);
    Ligacoes ligacoes{parametros, {}};
    if (c.cruzada) completarCruzada(c, ligacoes);
    QString base;
    const QString lida = tipo == dbOpenDynaset && !c.cruzada ? comRowid(c.sql, alias(), &base) : QString();
    return Recordset(std::make_shared<RecordsetImpl>(eu, fonte, tipo, base, lida.isEmpty() ? c.sql : lida, c.tiposColunas,
                                                     std::move(ligacoes)));
}

}  // namespace zev::dao
