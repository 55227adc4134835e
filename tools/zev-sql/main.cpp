// zev-sql [--password X | --no-password] [--csv] [--param NAME=VALUE ...] FILE [SQL]: runs a Jet statement
// (or a stored query by name) on one of our files through the same engine ZEV uses and prints the rows as an
// aligned table (or CSV); with no SQL, lists the tables. The file opens with the exchange password of
// velto.ini unless --password gives another or --no-password none. --param gives a declared parameter its value, as text the
// parameter's type reads (a date day first). Exit status 0 on success, 1 on an engine error (printed as
// "Erro N - description", 3061 for a parameter not given), 2 on bad usage.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "db/engine/Dao.h"
#include "db/servidor/ParametrosConexao.h"
#include "settings/SenhaTroca.h"

using namespace zev::dao;

namespace {

struct Opcoes {
    QString senha = zev::fSenhaTroca();
    bool csv = false;
    QString arquivo;
    QString sql;
    std::vector<Parameter> parametros;
};

bool lerOpcoes(const QStringList& args, Opcoes* o)
{
    QStringList resto;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--password") && i + 1 < args.size())
            o->senha = args[++i];
        else if (args[i] == QLatin1String("--no-password"))
            o->senha.clear();
        else if (args[i] == QLatin1String("--csv"))
            o->csv = true;
        else if (args[i] == QLatin1String("--param")) {
            if (i + 1 >= args.size() || args[i + 1].indexOf(QLatin1Char('=')) <= 0) return false;
            const QString& p = args[++i];
            o->parametros.push_back({p.section(QLatin1Char('='), 0, 0), p.section(QLatin1Char('='), 1)});
        }
        else
            resto << args[i];
    }
    if (resto.isEmpty() || resto.size() > 2) return false;
    o->arquivo = resto[0];
    o->sql = resto.value(1);
    return true;
}

QString texto(const QVariant& v)
{
    if (IsNull(v)) return QString();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    return v.toString();
}

QString campoCsv(const QString& s)
{
    static const QRegularExpression especiais(QStringLiteral("[,\"\r\n]"));
    if (!s.contains(especiais)) return s;
    QString d = s;
    d.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + d + QLatin1Char('"');
}

void imprimir(const std::vector<QStringList>& linhas, bool csv)
{
    if (csv) {
        for (const QStringList& l : linhas) {
            QStringList campos;
            for (const QString& c : l) campos << campoCsv(c);
            std::cout << campos.join(QLatin1Char(',')).toStdString() << '\n';
        }
        return;
    }
    std::vector<qsizetype> larguras;
    for (const QStringList& l : linhas) {
        larguras.resize(std::max(larguras.size(), size_t(l.size())));
        for (int i = 0; i < l.size(); ++i) larguras[size_t(i)] = std::max(larguras[size_t(i)], l[i].size());
    }
    for (size_t n = 0; n < linhas.size(); ++n) {
        QString saida;
        for (int i = 0; i < linhas[n].size(); ++i)
            saida += (i ? QStringLiteral(" | ") : QString()) + linhas[n][i].leftJustified(larguras[size_t(i)]);
        std::cout << saida.trimmed().toStdString() << '\n';
        if (n == 0) {
            QStringList tracos;
            for (qsizetype l : larguras) tracos << QString(l, QLatin1Char('-'));
            std::cout << tracos.join(QStringLiteral("-+-")).toStdString() << '\n';
        }
    }
}

std::vector<QStringList> tabelas(Database& db)
{
    std::vector<QStringList> linhas{{QStringLiteral("Tabela"), QStringLiteral("Campos"), QStringLiteral("Vínculo")}};
    for (int i = 0; i < db.TableDefsCount(); ++i) {
        const TableDef t = db.TableDefs(i);
        linhas.push_back({t.Name, QString::number(t.Fields.size()), zev::servidor::mascararSenha(t.Connect)});
    }
    return linhas;
}

std::vector<QStringList> registros(Recordset& r)
{
    std::vector<QStringList> linhas(1);
    for (int i = 0; i < r.FieldCount(); ++i) linhas[0] << r.Fields(i).Name;
    for (; !r.Eof(); r.MoveNext()) {
        QStringList l;
        for (int i = 0; i < r.FieldCount(); ++i) l << texto(r.Fields(i).Value);
        linhas.push_back(l);
    }
    return linhas;
}

// The statement, or the stored query the text names, with the values given for its parameters.
QueryDef consulta(Database& db, const Opcoes& o)
{
    QueryDef q;
    try {
        q = db.QueryDefs(o.sql.trimmed());
    } catch (const ErroJet& e) {
        if (e.Number != 3265) throw;
        q.SQL = o.sql;
    }
    q.Parameters = o.parametros;
    return q;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Opcoes o;
    if (!lerOpcoes(app.arguments(), &o)) {
        std::cerr << "uso: zev-sql [--password SENHA | --no-password] [--csv] [--param NOME=VALOR ...] ARQUIVO [SQL]\n";
        return 2;
    }
    try {
        Database db =
            OpenDatabase(o.arquivo, false, false, o.senha.isEmpty() ? QString() : QStringLiteral(";pwd=") + o.senha);
        if (o.sql.isEmpty()) {
            imprimir(tabelas(db), o.csv);
        } else {
            const QueryDef q = consulta(db, o);
            Recordset r;
            try {
                r = db.AbrirQueryDef(q, dbOpenSnapshot);
            } catch (const ErroJet& e) {
                if (e.Number != 3219) throw;  // no rows to show: an action or a definition
                db.ExecutarQueryDef(q, dbFailOnError);
                std::cout << db.RecordsAffected() << " registro(s) afetado(s)\n";
            }
            if (r.IsOpen()) imprimir(registros(r), o.csv);
        }
        db.Close();
    } catch (const ErroJet& e) {
        std::cerr << "Erro " << e.Number << " - " << e.Description.toStdString() << '\n';
        if (e.Number == 3146)  // the server's own errors, as it gave them
            for (const ErroOdbc& o : Errors()) std::cerr << "  " << o.Number << " - " << o.Description.toStdString() << '\n';
        return 1;
    }
    return 0;
}
