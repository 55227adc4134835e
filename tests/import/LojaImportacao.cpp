/*
 * Gives each test its own copy of a generated shop, with a server folder and one PDV, and runs the
 * collection against it. modelo() runs zev-loja once per test binary. The constructor copies that
 * shop into the test's folder, sets the state fields and registers the server and PDV 1 in the
 * computer collection and the grid. coletar() hands sBuscarInformaçõesPDVs importers that append
 * each offered file name to importados before calling the real importer. The read and write
 * helpers open Velto.mdb and close it on every call, so no connection is left open between
 * collection steps.
 */
#include "LojaImportacao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"
#include "exchange/ColetaMovimentos.h"
#include "import/BasesImportacao.h"
#include "import/CancelaVenda.h"
#include "import/ImportaFluxo.h"
#include "import/ImportaRedZ.h"
#include "import/ImportaUsoSenha.h"
#include "import/ImportaVendas.h"
#include "settings/SenhaTroca.h"

namespace zev::teste {

namespace {

// Appends the exchange password as --password, waits up to 120000 ms and returns the trimmed
// standard output. A non-zero exit code fails the test without stopping it, and the message
// includes the arguments and the standard error.
QString rodar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos + QStringList{QStringLiteral("--password"), fSenhaTroca()});
    p.waitForFinished(120000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << " " << argumentos.join(' ').toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return saida;
}

// The shop zev-loja makes, once per test binary.
const QString& modelo()
{
    // Function-local statics are built once, on first use. The temporary folder lives until the
    // program ends, so every test copies from the same generated shop.
    static QTemporaryDir pasta;
    static const QString loja = [] {
        const QString destino = pasta.path() + QStringLiteral("/loja");
        rodar(QStringLiteral(ZEV_LOJA_EXE), {destino, "--pdvs", "1", "--products", "5", "--customers", "2"});
        return destino;
    }();
    return loja;
}

// Each target path is the entry's path with the origem prefix replaced by destino. Hidden entries
// are included. The first failed copy ends the helper through ASSERT.
void copiarPasta(const QString& origem, const QString& destino)
{
    QDir().mkpath(destino);
    QDirIterator it(origem, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString alvo = destino + info.filePath().mid(origem.size());
        if (info.isDir())
            QDir().mkpath(alvo);
        else
            ASSERT_TRUE(QFile::copy(info.filePath(), alvo)) << alvo.toStdString();
    }
}

// Files only, sorted by name, so tests can compare the result with a QStringList.
QStringList arquivos(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

}  // namespace

// A file that cannot be opened reads as empty, so it compares equal to an empty file; tests that
// care also check existence.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test copies the shop into its own folder so changes never reach modelo() or other tests.
// The server and PDV 1 are added to colecCOMPUTADORES, each pointing at its folder inside this
// copy.
LojaImportacao::LojaImportacao()
{
    loja = t.pasta.caminho() + QStringLiteral("loja/");
    copiarPasta(modelo(), loja);
    servidor = loja + QStringLiteral("servidor/");
    dadosPDV = loja + QStringLiteral("pdv1/Dados/");
    t.e.bTransmissaoAtiva = true;
    t.e.vUnidadeNegocio = 1;
    t.e.sLegendaGerente = QStringLiteral("Gerente");
    claCOMPUTADORES c;
    c.Add(1, 0, QStringLiteral("SERVIDOR"), loja + QStringLiteral("servidor"), true, false, true);
    t.e.colecCOMPUTADORES.Add(c);
    c.Add(2, 1, QStringLiteral("PDV 1"), loja + QStringLiteral("pdv1"), false, false, true);
    t.e.colecCOMPUTADORES.Add(c);
    // Each computer gets a grid row with its ConectadoPIC light set to 1.
    for (const claCOMPUTADORES& computador : t.e.colecCOMPUTADORES) {
        grade.adicionarLinha(computador, t.relogio.agora());
        grade.definirLuz(grade.rowCount() - 1, QStringLiteral("ConectadoPIC"), 1);
    }
}

// The lambdas capture this object's members by reference, so the returned set must not outlive
// this LojaImportacao. Each lambda adds the file name to importados before it imports.
ImportadoresMovimento LojaImportacao::importadores()
{
    Estado& e = t.e;
    QStringList& nota = importados;
    ImportadoresMovimento imp;
    imp.funImportaVendas = [&e, &nota](const QString& servidor, const QString& arquivo) {
        nota << arquivo;
        return funImportaVendas(e, arquivo, servidor);
    };
    // Captures this so the cancellation can also be given contas.
    imp.fCancelarNotaVendaZEV = [this](const QString& servidor, const QString& arquivo) {
        importados << arquivo;
        return fCancelarNotaVendaZEV(t.e, arquivo, servidor, contas);
    };
    imp.funImportaRedZ = [&e, &nota](const QString& servidor, const QString& arquivo) {
        nota << arquivo;
        return funImportaRedZ(e, arquivo, servidor);
    };
    imp.funImportaFluxoSemLink = [&e, &nota](const QString& servidor, const QString& arquivo) {
        nota << arquivo;
        return funImportaFluxoSemLink(e, servidor, arquivo);
    };
    imp.funImportaUsoSenha = [&e, &nota](const QString& servidor, const QString& arquivo) {
        nota << arquivo;
        return funImportaUsoSenha(e, servidor, arquivo);
    };
    // Each call makes a new VeltoMantido on the same state, shared through the returned pointer.
    imp.manterVeltoAberto = [&e] { return std::make_shared<VeltoMantido>(e); };
    return imp;
}

void LojaImportacao::coletar()
{
    sBuscarInformaçõesPDVs(t.e, grade, importadores());
}

// Runs zev-pdv on the pdv1 folder; tests use the trimmed output as the name of the file it made.
QString LojaImportacao::pdv(const QStringList& argumentos) const
{
    return rodar(QStringLiteral(ZEV_PDV_EXE), QStringList{loja + QStringLiteral("pdv1")} + argumentos);
}

QString LojaImportacao::criarMovimento(const QString& nome, const QString& tabela,
                                       const std::vector<Linha>& linhas) const
{
    // Creates only the named table in the new movement database, then inserts the rows in the
    // given order.
    esquema::publicarBanco(dadosPDV + nome, fSenhaTroca(), [&](dao::Database& mov) {
        esquema::criarTabelas(mov, esquema::esquemaMovimento(), {tabela});
        esquema::Insercao insercao(mov, tabela);
        for (const Linha& l : linhas) insercao.inserir(l);
    });
    return nome;
}

// Sets the modification time to the fixed day at the given hour. The file has to be open for
// setFileTime, which is why it is opened for reading and writing.
void LojaImportacao::carimbar(const QString& arquivo, const QTime& hora) const
{
    QFile f(dadosPDV + arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 11), hora), QFileDevice::FileModificationTime));
}

// Drops the last four characters, the extension, and wraps the rest: X.MDB becomes RespX.tkn.
QString LojaImportacao::token(const QString& arquivo) const
{
    return QStringLiteral("Resp") + arquivo.chopped(4) + QStringLiteral(".tkn");
}

QStringList LojaImportacao::dadosDoPDV() const
{
    return arquivos(dadosPDV);
}
QStringList LojaImportacao::dadosDoServidor() const
{
    return arquivos(servidor + QStringLiteral("Dados"));
}

// Returns the first column of the first row, or a null QVariant when the query yields no rows. The
// recordset and database are closed before returning, so nothing stays open.
QVariant LojaImportacao::valor(const QString& sql) const
{
    dao::Database db = dao::OpenDatabase(servidor + QStringLiteral("Velto.mdb"), false, false, fConexaoTroca());
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    const QVariant v = rs.Eof() ? QVariant() : rs.Fields(0).Value;
    rs.Close();
    db.Close();
    return v;
}

// The text is placed after FROM, so callers may pass a WHERE clause along with the table.
long LojaImportacao::contar(const QString& tabela) const
{
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

void LojaImportacao::executar(const QString& sql) const
{
    dao::Database db = dao::OpenDatabase(servidor + QStringLiteral("Velto.mdb"), false, false, fConexaoTroca());
    // dbFailOnError turns a failed statement into an error instead of a silent partial run.
    db.Execute(sql, dao::dbFailOnError);
    db.Close();
}

// Screen text and operation-log lines in one string, so a single contains() check covers both.
QString LojaImportacao::telaELogs() const
{
    return t.e.logTela.texto() + QStringLiteral("\n") + t.linhasLogOperacao().join(QLatin1Char('\n'));
}

}  // namespace zev::teste
