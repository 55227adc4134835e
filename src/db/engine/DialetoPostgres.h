#pragma once
// Jet SQL written for a PostgreSQL server, for statements whose tables are all links to it. Names are quoted
// in lower case (the server folded the unquoted names it was given; result columns come back in lower case
// too, and the recordset names them in upper case), date literals are timestamps, Yes/No
// columns hold 0/1 and read as Jet's -1/0, texts compare and LIKE without regard to case, and the engine's
// functions map to the server's built-ins. What has no faithful form there is listed in faltas().
#include "db/engine/DialetoJet.h"

namespace zev::dao::jet {

class DialetoPostgres final : public DialetoJet {
public:
    QString nome(const QString& nome, bool entreColchetes) const override;
    QString data(double diaOle) const override;
    QString verdadeComoValor(const QString& condicao) const override;
    QString valorComoCondicao(const QString& valor) const override;
    QString simNaoLido(const QString& coluna) const override;
    QString simNaoGravado(const QString& sql, bool ehCondicao) const override;
    QString textoDe(const Expressao& e, const QString& sql) const override;
    QString funcao(const QString& nome, const QStringList& argumentos) const override;
    QString chamada(const QString& nome, const std::vector<Expressao>& argumentos,
                    const QStringList& valores) const override;
    std::pair<QString, QString> ladosComparados(const Expressao& a, const QString& esquerda, const char* operador,
                                                const Expressao& b, const QString& direita) const override;
    QString valorDaLista(const Expressao& valor, const QString& sql, bool colacao) const override;
    QString itemDaLista(const Expressao& item, const QString& sql) const override;
    QString textoOrdenavel(const QString& sql, bool coluna) const override;
    QString semelhante(const QString& valor, const QString& padrao, bool negado, bool escapado) const override;
    bool somaPelosTipos() const override { return true; }
    bool semelhanteSoAscii() const override { return false; }
    void semSuporte(const QString& oque) const override;

    // What the statement used that this dialect cannot write (empty: the translation is whole).
    const QStringList& faltas() const { return faltas_; }

private:
    mutable QStringList faltas_;
};

// A name as the server knows it: quoted, in lower case.
QString nomePostgres(const QString& nome);

}  // namespace zev::dao::jet
