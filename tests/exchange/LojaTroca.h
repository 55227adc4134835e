#pragma once
// A shop for the exchange stages: a server and three PDVs (CAIXA1..3), each with its Dados folder, all
// connected in the collection and in the status grid, the service running, and a temporary batch folder.
// A file is made by default with the bytes of a real batch (the stages look into a batch before sending it);
// other contents stand for foreign files.
#include <QDir>
#include <QStringList>

#include "registry/Registro.h"
#include "settings/SenhaTroca.h"
#include "support/EstadoTeste.h"
#include "support/LoteTeste.h"

namespace zev::teste {

// A batch of ours, under the exchange password of the settings.
inline QByteArray loteValido(const QString& marca = QStringLiteral("lote"))
{
    return bytesDeLote(fSenhaTroca(), marca);
}

struct LojaTroca {
    EstadoTeste t;
    GradeStatus grade;
    Registro r{t.e, grade, nullptr};

    explicit LojaTroca(int pdvs = 3)
    {
        t.e.bTransmissaoAtiva = true;
        t.e.sPastaTempZEV = t.pasta.criarPasta(QStringLiteral("temp/ZEV"));
        adicionar(0, QStringLiteral("SERVIDOR"), QStringLiteral("servidor"), true);
        for (int n = 1; n <= pdvs; ++n)
            adicionar(n, QStringLiteral("CAIXA%1").arg(n), QStringLiteral("pdv%1").arg(n), false);
    }

    void adicionar(int numero, const QString& nome, const QString& pasta, bool servidor)
    {
        claCOMPUTADORES c;
        c.Add(t.e.colecCOMPUTADORES.Count() + 1, numero, nome, t.pasta.criarPasta(pasta), servidor, false, true);
        t.pasta.criarPasta(pasta + QStringLiteral("/Dados"));
        t.e.colecCOMPUTADORES.Add(c);
        grade.adicionarLinha(c, t.relogio.agora());
        grade.definirLuz(grade.rowCount() - 1, QStringLiteral("ConectadoPIC"), 1);
    }

    claCOMPUTADORES& pdv(int n) { return t.e.colecCOMPUTADORES.Item(n + 1); }

    // Paths relative to the test folder: "servidor/Dados/…", "pdv2/Dados/…".
    static QString servidor(const QString& nome) { return QStringLiteral("servidor/Dados/") + nome; }
    static QString pdv(int n, const QString& nome) { return QStringLiteral("pdv%1/Dados/").arg(n) + nome; }
    static QString pdvPasta(int n) { return QStringLiteral("pdv%1").arg(n); }

    QString criar(const QString& relativo, const QByteArray& conteudo = loteValido())
    {
        return t.pasta.criarArquivo(relativo, conteudo);
    }
    bool existe(const QString& relativo) const { return t.pasta.existe(relativo); }

    // The files of a Dados folder ("servidor", "pdv1", ...), in name order.
    QStringList dados(const QString& maquina) const
    {
        return QDir(t.pasta.arquivo(maquina + QStringLiteral("/Dados"))).entryList(QDir::Files, QDir::Name);
    }

    // The operation log without the "hh:mm:ss " of each line.
    QStringList logOperacao() const
    {
        QStringList linhas;
        for (const QString& l : t.linhasLogOperacao()) linhas << l.mid(9);
        return linhas;
    }
};

}  // namespace zev::teste
