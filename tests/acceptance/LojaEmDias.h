#pragma once
// A shop made by zev-loja, run by the real programs over several days: `zev --headless --cycles 1` in the
// server's folder, zev-pdv at each till, zev-sql where the Velto application would change the master data.
// Every child runs with the faketime library, its clock moved to the shop's current day (day 1 starts at
// 10:00 tomorrow, day 2 at 10:00 the day after, and the clock runs on from there), with settings, cache and
// temporary folder of its own; when the tests run as root the children run as an
// unprivileged user, so that a folder made read-only is read-only to ZEV too. A child that fails, or
// outlives its limit, is a test failure carrying its output.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

class QProcess;

namespace zev::aceitacao {

// The password the children use: their settings folder is empty, so it is the default.
inline const QString kSenhaTroca = QStringLiteral("quintafo");
constexpr int kPdvs = 3;

class LojaEmDias {
public:
    LojaEmDias();

    // Whether this machine can run the shop (faketime present, folders made); why not otherwise.
    QString impedimento() const { return impedimento_; }

    // zev-loja with kPdvs tills; false on failure.
    bool criar(int produtos, int clientes, int semente);
    void passarDia();
    int dia() const { return dia_; }

    QDateTime agora() const;  // the children's clock now
    QString raiz() const { return raiz_; }  // the shop's folder, with a trailing "/"
    QString servidor() const { return raiz_ + QStringLiteral("servidor/"); }
    QString velto() const { return servidor() + QStringLiteral("Velto.mdb"); }
    QString pdv(int n) const;  // the till's current folder (renamed while it is off), with a trailing "/"
    QString pastaTemp() const { return dir_.filePath(QStringLiteral("tmp")); }        // the children's TMPDIR
    QString pastaConfig() const { return dir_.filePath(QStringLiteral("config")); }  // their XDG_CONFIG_HOME

    // One cycle of the service; answers what it wrote on screen.
    QString ciclo();
    // One cycle killed (SIGKILL) after `ms` milliseconds; answers false when it ended before.
    bool cicloMorto(int ms);
    // One cycle run with ZEV_FALHA_MATAR_NA_OPERACAO=n, which kills itself at its nth operation: answers the
    // operations it counted ("operação K: …"), and in `morto` whether it was killed.
    QStringList cicloAteOperacao(long n, bool& morto);
    // The shop and the service's temporary folder as they are now, to be laid back as often as needed.
    void guardar();
    void restaurar();
    // Each till reads the batches it received and clears the movement files ZEV confirmed (a till whose
    // folder holds nothing has nothing to do).
    void pdvsTrabalham();
    // A cycle, then the tills' work.
    void rodada();
    // zev-pdv on till n: answers its standard output (trimmed).
    QString noPdv(int n, const QStringList& argumentos);
    // A statement through zev-sql on a database of the shop, as the Velto application runs it.
    void sql(const QString& arquivo, const QString& comando, const QString& senha = kSenhaTroca);

    // A till off the network for a while: its folder is moved away, and back.
    void desligar(int n);
    void religar(int n);
    // A till's share read-only (its folder and Dados) or writable again.
    void somenteLeitura(int n, bool sim);

private:
    void preparar(QProcess& p, const QString& pasta) const;
    void copiarArvore(const QString& de, const QString& para);
    QString rodar(const QString& programa, const QStringList& argumentos, const QString& pasta);

    QTemporaryDir dir_;
    QString raiz_;
    QString impedimento_;
    int dia_ = 1;
    qint64 deslocamento_;  // seconds the children's clock is ahead
    QStringList desligados_;  // "pdvN" of the tills now off
};

// Rows of a query on a database file (read only); each row as its values.
QList<QVariantList> consultar(const QString& arquivo, const QString& comando, const QString& senha = kSenhaTroca);
// The single value of a query (Null when no row).
QVariant valor(const QString& arquivo, const QString& comando, const QString& senha = kSenhaTroca);

}  // namespace zev::aceitacao
