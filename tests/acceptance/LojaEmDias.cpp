/*
 * Drives a real shop on disk from the test. It owns a temporary folder holding the shop tree and
 * the children's own config, cache and tmp folders. Helpers run the programs named by
 * ZEV_LOJA_EXE, ZEV_EXE, ZEV_PDV_EXE and ZEV_SQL_EXE as child processes. Every child gets the same
 * environment: a private HOME and XDG folders, offscreen Qt, and faketime preloaded with an offset
 * to 10:00 of the current test day. passarDia therefore moves every later child a day on. A till
 * is switched off by renaming its folder. guardar and restaurar copy the shop aside and back, and
 * consultar and valor read a database file directly through dao.
 */
#include "LojaEmDias.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "db/engine/Dao.h"

namespace zev::aceitacao {

namespace {

// The user and group the children switch to when the test runs as root.
constexpr uid_t kNinguem = 65534;
// Each wait on a child process is limited to 180000 ms, that is, three minutes.
constexpr int kLimiteMs = 180000;

// The children's own folders inside the test's folder.
const QStringList kPastasProprias = {QStringLiteral("config"), QStringLiteral("cache"), QStringLiteral("tmp")};

bool comoRoot() { return ::geteuid() == 0; }

// As root the children work as an unprivileged user on folders that belong to it.
void entregar(const QString& caminho)
{
    // Only as root. A failed chown is recorded as a test failure, but setup carries on.
    if (comoRoot() && ::chown(QFile::encodeName(caminho).constData(), kNinguem, kNinguem) != 0)
        ADD_FAILURE() << "chown " << caminho.toStdString();
}

// The faketime library, loaded into each child (its wrapper program would stand between the test and the
// child, and a kill would miss the child).
QString bibliotecaFaketime()
{
    QStringList candidatas = {QStringLiteral("/usr/lib/faketime/libfaketime.so.1"),
                              QStringLiteral("/usr/local/lib/faketime/libfaketime.so.1")};
    // Also looks in per-architecture folders under /usr/lib. The first path that exists wins; an
    // empty result makes the constructor refuse to run.
    for (const QString& pasta : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidatas << "/usr/lib/" + pasta + "/faketime/libfaketime.so.1";
    for (const QString& c : candidatas)
        if (QFileInfo::exists(c)) return c;
    return QString();
}

// Seconds from now to 10:00 of the `dia`-th day after today.
qint64 deslocamento(int dia)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // For example, at 15:30 with dia 1, the target is 10:00 tomorrow, 18.5 hours ahead, so the
    // result is 66600 seconds.
    return agora.secsTo(QDateTime(agora.date().addDays(dia), QTime(10, 0)));
}

}  // namespace

LojaEmDias::LojaEmDias() : deslocamento_(deslocamento(1))
{
    if (bibliotecaFaketime().isEmpty())
        impedimento_ = QStringLiteral("faketime is not installed (scripts/dependencias.sh installs it)");
    else if (!dir_.isValid())
        impedimento_ = QStringLiteral("no temporary folder");
    // With an impedimento_ nothing is set up and raiz_ stays empty.
    if (!impedimento_.isEmpty()) return;
    // The owner gets full rights and the group and others get read and execute, so the children,
    // running as another user, can enter and read the folder.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    entregar(dir_.path());
    for (const QString& p : kPastasProprias) {
        QDir().mkpath(dir_.filePath(p));
        entregar(dir_.filePath(p));
    }
    // The trailing slash lets other paths be built by plain concatenation, as in pdv(n) and
    // velto().
    raiz_ = dir_.filePath(QStringLiteral("loja/"));
}

bool LojaEmDias::criar(int produtos, int clientes, int semente)
{
    rodar(QStringLiteral(ZEV_LOJA_EXE),
          {raiz_, "--pdvs", QString::number(kPdvs), "--products", QString::number(produtos), "--customers", QString::number(clientes),
           "--seed", QString::number(semente)},
          QString());
    // Success is judged only by whether Velto.mdb exists afterwards.
    return QFileInfo::exists(velto());
}

void LojaEmDias::passarDia()
{
    ++dia_;
    // The offset is recomputed from the real clock, so each new day starts again at 10:00; within
    // a day, agora moves with real time.
    deslocamento_ = deslocamento(dia_);
}

QDateTime LojaEmDias::agora() const
{
    return QDateTime::currentDateTime().addSecs(deslocamento_);
}

QString LojaEmDias::pdv(int n) const
{
    const QString nome = QStringLiteral("pdv") + QString::number(n);
    // A switched-off till's folder carries the -desligado suffix; pdv(n) always answers the
    // folder's current name.
    return raiz_ + nome + (desligados_.contains(nome) ? QStringLiteral("-desligado/") : QStringLiteral("/"));
}

QString LojaEmDias::ciclo()
{
    // One headless cycle of the service, run in the server folder; the answer is its standard
    // output.
    return rodar(QStringLiteral(ZEV_EXE), {"--headless", "--cycles", "1"}, servidor());
}

void LojaEmDias::pdvsTrabalham()
{
    for (int n = 1; n <= kPdvs; ++n) {
        // A till with no file in its Dados folder is skipped. The others apply and then confirm,
        // in that order.
        if (QDir(pdv(n) + "Dados").isEmpty(QDir::Files)) continue;
        noPdv(n, {"apply"});
        noPdv(n, {"confirm"});
    }
}

void LojaEmDias::rodada()
{
    ciclo();
    pdvsTrabalham();
}

QString LojaEmDias::noPdv(int n, const QStringList& argumentos)
{
    // The till's folder is always the first argument, and the output comes back trimmed.
    return rodar(QStringLiteral(ZEV_PDV_EXE), QStringList{pdv(n)} + argumentos, QString()).trimmed();
}

void LojaEmDias::sql(const QString& arquivo, const QString& comando, const QString& senha)
{
    QStringList args;
    if (!senha.isEmpty()) args << "--password" << senha;
    rodar(QStringLiteral(ZEV_SQL_EXE), args << arquivo << comando, QString());
}

void LojaEmDias::desligar(int n)
{
    const QString ligado = pdv(n);
    // The old name is read before the till is added to desligados_ and the new one after, since
    // pdv(n) depends on that list; swapping the steps would rename the folder onto itself.
    desligados_ << QStringLiteral("pdv") + QString::number(n);
    EXPECT_TRUE(QDir().rename(ligado, pdv(n))) << ligado.toStdString();
}

void LojaEmDias::religar(int n)
{
    const QString desligado = pdv(n);
    // The same ordering in reverse: read the suffixed name first, then drop the till from the list
    // to get the plain name.
    desligados_.removeAll(QStringLiteral("pdv") + QString::number(n));
    EXPECT_TRUE(QDir().rename(desligado, pdv(n))) << desligado.toStdString();
}

void LojaEmDias::somenteLeitura(int n, bool sim)
{
    const QFile::Permissions leitura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::ExeOther;
    // Applies to both the till folder and its Dados folder. Without WriteOwner, the owner can no
    // longer create or remove files in them.
    for (const QString& pasta : {pdv(n), pdv(n) + "Dados"})
        EXPECT_TRUE(QFile::setPermissions(pasta, sim ? leitura : leitura | QFile::WriteOwner)) << pasta.toStdString();
}

void LojaEmDias::preparar(QProcess& p, const QString& pasta) const
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("HOME", dir_.path());
    ambiente.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
    ambiente.insert("XDG_CACHE_HOME", dir_.filePath("cache"));
    ambiente.insert("TMPDIR", dir_.filePath("tmp"));
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("LD_PRELOAD", bibliotecaFaketime());
    ambiente.insert("FAKETIME", "+" + QString::number(deslocamento_));
    ambiente.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");  // waits keep real time
    p.setProcessEnvironment(ambiente);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    if (comoRoot()) {
        // The groups and the gid are dropped before the uid, because once the uid is no longer
        // root the process cannot change its group. Any failure ends the child with code 126.
        p.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNinguem) != 0 || ::setuid(kNinguem) != 0) ::_exit(126);
        });
    }
}

QString LojaEmDias::rodar(const QString& programa, const QStringList& argumentos, const QString& pasta)
{
    QProcess p;
    preparar(p, pasta);
    p.start(programa, argumentos);
    // A run that overruns the limit, crashes or exits non-zero is a failure whose message shows
    // the command, its output and its error output; an overrunning child is then killed.
    const bool terminou = p.waitForFinished(kLimiteMs);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << QFileInfo(programa).fileName().toStdString() << " " << argumentos.join(' ').toStdString() << "\n"
        << saida.toStdString() << QString::fromUtf8(p.readAllStandardError()).toStdString();
    if (!terminou) p.kill();
    return saida;
}

bool LojaEmDias::cicloMorto(int ms)
{
    QProcess p;
    preparar(p, servidor());
    p.start(QStringLiteral(ZEV_EXE), {"--headless", "--cycles", "1"});
    // Waits only ms. If the service is still running then, it is killed and waited for again, so
    // it is gone before returning; the result is true when it had to be killed.
    const bool terminou = p.waitForFinished(ms);
    if (!terminou) {
        p.kill();  // SIGKILL
        p.waitForFinished(kLimiteMs);
    }
    return !terminou;
}

QStringList LojaEmDias::cicloAteOperacao(long n, bool& morto)
{
    QProcess p;
    preparar(p, servidor());
    QProcessEnvironment ambiente = p.processEnvironment();
    // Passes n to the service in ZEV_FALHA_MATAR_NA_OPERACAO. morto is true only when the process
    // ended with CrashExit; otherwise it must exit with code 0.
    ambiente.insert("ZEV_FALHA_MATAR_NA_OPERACAO", QString::number(n));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(ZEV_EXE), {"--headless", "--cycles", "1"});
    const bool terminou = p.waitForFinished(kLimiteMs);
    if (!terminou) p.kill();
    morto = terminou && p.exitStatus() == QProcess::CrashExit;
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(terminou && (morto || p.exitCode() == 0)) << erros.right(2000).toStdString();
    // Returns only the error-output lines that start with "operação", a number and a colon.
    return erros.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^operação \\d+: "));
}

void LojaEmDias::guardar()
{
    // The loja and tmp folders are copied under guardado/ in the test folder.
    for (const QString& p : {QStringLiteral("loja"), QStringLiteral("tmp")})
        copiarArvore(dir_.filePath(p), dir_.filePath("guardado/" + p));
}

void LojaEmDias::restaurar()
{
    for (const QString& p : {QStringLiteral("loja"), QStringLiteral("tmp")}) {
        // The current copy is removed first, so files made after guardar do not survive the
        // restore.
        QDir(dir_.filePath(p)).removeRecursively();
        copiarArvore(dir_.filePath("guardado/" + p), dir_.filePath(p));
    }
}

void LojaEmDias::copiarArvore(const QString& de, const QString& para)
{
    // Only the destination's parent folder is created, so cp -a makes the destination itself as a
    // copy of de.
    QDir().mkpath(QFileInfo(para).absolutePath());
    QProcess cp;  // keeps owners, modes and times
    cp.start(QStringLiteral("cp"), {"-a", de, para});
    EXPECT_TRUE(cp.waitForFinished(kLimiteMs) && cp.exitCode() == 0) << "cp -a " << de.toStdString();
}

QList<QVariantList> consultar(const QString& arquivo, const QString& comando, const QString& senha)
{
    QList<QVariantList> linhas;
    // When a password is given, it is passed as a ";pwd=" connect string; otherwise an empty
    // string is passed.
    dao::Database db = dao::OpenDatabase(arquivo, false, true, senha.isEmpty() ? QString() : ";pwd=" + senha);
    dao::Recordset rs = db.OpenRecordset(comando, dao::dbOpenSnapshot);
    // Reads every row and, in each row, every field value in column order.
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList l;
        for (int i = 0; i < rs.FieldCount(); ++i) l << rs.Fields(i).Value;
        linhas << l;
    }
    rs.Close();
    db.Close();
    return linhas;
}

QVariant valor(const QString& arquivo, const QString& comando, const QString& senha)
{
    const QList<QVariantList> linhas = consultar(arquivo, comando, senha);
    // The first column of the first row, or an invalid QVariant when the query returns nothing.
    return linhas.isEmpty() || linhas.first().isEmpty() ? QVariant() : linhas.first().first();
}

}  // namespace zev::aceitacao
