#pragma once
// A shop for the exchange stages: a server and three PDVs (CAIXA1..3), each with its Dados folder, all
// connected in the collection and in the status grid, the service running, and a temporary batch folder.
// A file is made by default with the bytes of a real batch (the stages look into a batch before sending it);
// other contents stand for foreign files.
#include <QDir>
#include <QStringList>

#include "db/engine/Dao.h"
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

    // ZEV.mdb in the working folder, with the collection's computers and their requests.
    void gravarRegistro()
    {
        dao::Database db = dao::CreateDatabase(t.pasta.arquivo(QStringLiteral("ZEV.mdb")));
        db.Execute(QStringLiteral("CREATE TABLE Tabela_Comp (ID LONG, Numero LONG, Nome TEXT(50), Caminho TEXT(255), "
                                  "Servidor YESNO, CargaInicial YESNO)"));
        for (const claCOMPUTADORES& c : t.e.colecCOMPUTADORES)
            db.Execute(QStringLiteral("INSERT INTO Tabela_Comp VALUES (%1, %2, '%3', '%4', %5, %6)")
                           .arg(c.ID)
                           .arg(c.Numero)
                           .arg(c.Nome, c.Caminho, c.Servidor ? "-1" : "0", c.CargaTotal ? "-1" : "0"));
        db.Close();
    }

    // The names of the computers whose full-load request is stored in ZEV.mdb.
    QStringList pedidosNoRegistro() const
    {
        dao::Database db = dao::OpenDatabase(t.pasta.arquivo(QStringLiteral("ZEV.mdb")));
        dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT Nome FROM Tabela_Comp WHERE CargaInicial = True ORDER BY Nome"));
        QStringList nomes;
        for (; !rs.Eof(); rs.MoveNext()) nomes << rs.Value(QStringLiteral("Nome")).toString();
        rs.Close();
        db.Close();
        return nomes;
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
