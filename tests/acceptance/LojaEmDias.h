#pragma once
// A shop made by zev-loja, run by the real programs over several days: `zev --headless --cycles 1` in the
// server's folder, zev-pdv at each till, zev-sql where the Velto application would change the master data.
// Every child runs under faketime, its clock moved to the shop's current day (10:00 of day 1 is tomorrow),
// with settings, cache and temporary folder of its own; when the tests run as root the children run as an
// unprivileged user, so that a folder made read-only is read-only to ZEV too. A child that fails, or
// outlives its limit, is a test failure carrying its output.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

namespace zev::aceitacao {

// The password the children use: their settings folder is empty, so it is the default.
inline const QString kSenhaTroca = QStringLiteral("quintafo");

class LojaEmDias {
public:
    LojaEmDias();

    // Whether this machine can run the shop (faketime present, folders made); why not otherwise.
    QString impedimento() const { return impedimento_; }

    // zev-loja with three tills; false on failure.
    bool criar(int produtos, int clientes, int semente);
    void passarDia() { ++dia_; }
    int dia() const { return dia_; }

    QString raiz() const { return raiz_; }  // the shop's folder, with a trailing "/"
    QString servidor() const { return raiz_ + QStringLiteral("servidor/"); }
    QString velto() const { return servidor() + QStringLiteral("Velto.mdb"); }
    QString pdv(int n) const;  // the till's current folder (renamed while it is off), with a trailing "/"

    // One cycle of the service; answers what it wrote on screen.
    QString ciclo();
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
    QString rodar(const QString& programa, const QStringList& argumentos, const QString& pasta);

    QTemporaryDir dir_;
    QString raiz_;
    QString impedimento_;
    int dia_ = 1;
    QStringList desligados_;  // "pdvN" of the tills now off
};

// Rows of a query on a database file (read only); each row as its values.
QList<QVariantList> consultar(const QString& arquivo, const QString& comando, const QString& senha = kSenhaTroca);
// The single value of a query (Null when no row).
QVariant valor(const QString& arquivo, const QString& comando, const QString& senha = kSenhaTroca);

}  // namespace zev::aceitacao
