#pragma once
// A minimal shop folder for the app tests, made with the engine: Velto.mdb (exchange password) with
// TABELA_CONFIG and TABELA_HABILITA as the start-up reads them. Columns and rows are the test's choice.
#include "db/engine/Dao.h"

#include <QString>
#include <QStringList>

namespace zev::teste {

struct VeltoTeste {
    QString versao = QStringLiteral("10.4");
    bool comLinhaConfig = true;
    bool comLegendaGerente = true;
    QString legendaGerente;        // "NULL" for a Null value
    int minhaUn = 1;
    QString habilitado9010;        // "" no row, else "-1" or "0"
};

inline void criarVelto(const QString& arquivo, const VeltoTeste& v = {})
{
    dao::Database db = dao::CreateDatabase(arquivo);
    db.Execute(QStringLiteral("CREATE TABLE TABELA_CONFIG (MINHA_UN SHORT, VERSAO TEXT(20)") +
               (v.comLegendaGerente ? QStringLiteral(", Legenda_Gerente TEXT(50))") : QStringLiteral(")")));
    if (v.comLinhaConfig) {
        const QString legenda = v.legendaGerente == QLatin1String("NULL") ? QStringLiteral("NULL")
                                                                            : "'" + v.legendaGerente + "'";
        db.Execute(QStringLiteral("INSERT INTO TABELA_CONFIG (MINHA_UN, VERSAO%1) VALUES (%2, '%3'%4)")
                       .arg(v.comLegendaGerente ? QStringLiteral(", Legenda_Gerente") : QString())
                       .arg(v.minhaUn)
                       .arg(v.versao)
                       .arg(v.comLegendaGerente ? ", " + legenda : QString()));
    }
    db.Execute(QStringLiteral("CREATE TABLE TABELA_HABILITA (CODIGO LONG, Habilitado YESNO)"));
    if (!v.habilitado9010.isEmpty())
        db.Execute(QStringLiteral("INSERT INTO TABELA_HABILITA (CODIGO, Habilitado) VALUES (9010, %1)")
                       .arg(v.habilitado9010));
    db.NewPassword(QString(), QStringLiteral("quintafo"));
    db.Close();
}

// ZEV.mdb (no password) with the given computers, as "Nome|Caminho|Numero|servidor(1/0)".
inline void criarZev(const QString& arquivo, const QStringList& computadores = {})
{
    dao::Database db = dao::CreateDatabase(arquivo);
    db.Execute(QStringLiteral("CREATE TABLE Tabela_Comp (ID LONG, Numero LONG, Nome TEXT(50), Caminho TEXT(255), "
                              "Servidor YESNO, CargaInicial YESNO)"));
    int id = 0;
    for (const QString& c : computadores) {
        const QStringList p = c.split(QLatin1Char('|'));
        db.Execute(QStringLiteral("INSERT INTO Tabela_Comp VALUES (%1, %2, '%3', '%4', %5, 0)")
                       .arg(++id)
                       .arg(p[2], p[0], p[1], p[3] == QLatin1String("1") ? QStringLiteral("-1") : QStringLiteral("0")));
    }
    db.Close();
}

}  // namespace zev::teste
