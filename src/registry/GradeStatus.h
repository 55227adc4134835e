#pragma once
// The status grid: one row per registered computer (in collection order) with its four lights
// (connected, sending, receiving, open) as "0"/"1" cells and the ball style each light shows. The
// lights are cycle state: the stages read the server's row (the first) to know whether it is reachable.
// Only Qt Core; the window draws the balls from EstiloRole. Addressing a missing row or column fails softly.
#include "base/Computador.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace zev {

// How a light's ball cell is drawn.
enum class EstiloBola { BolaVermelha, BolaVerde };
QString nomeEstilo(EstiloBola estilo);  // "BolaVerde" / "BolaVermelha"

struct ColunaGrade {
    const char* nome;
    int larguraTwips;  // 0 for the hidden columns
    Qt::Alignment alinhamento;
    bool visivel;
    int colunaLuz;  // for a ball column: the light column it shows; -1 otherwise
    const char* dica;  // what the column means, as its tooltip (none: nullptr)
};

class GradeStatus : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna : int {
        Computador, UltimoAcesso, ConectadoPIC, Conectado, TxPIC, Tx, RxPIC, Rx, AbertoPIC, Aberto,
        Endereco, Servidor, Numero, TotalColunas
    };
    // Data roles beyond Qt's: the ball style of a ball cell (EstiloBola as int); on the header,
    // the column's width in twips and whether it is shown.
    enum Papel : int { EstiloRole = Qt::UserRole + 1, LarguraRole, VisivelRole };

    static const std::array<ColunaGrade, TotalColunas>& colunas();
    static int indiceColuna(const QString& nome);  // -1 when no column has that name

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // A computer's row as the registry load adds it: every light off (red).
    void adicionarLinha(const claCOMPUTADORES& c, const QDateTime& ultimoAcesso);
    void limpar();

    // The current row the stages and the connection check work on (0-based).
    int linhaAtual() const { return linhaAtual_; }
    void moverPara(int linha) { linhaAtual_ = linha; }
    void moverParaPrimeira() { linhaAtual_ = 0; }
    void moverParaProxima() { ++linhaAtual_; }

    // A cell by row and column name; an invalid QVariant when either is missing.
    QVariant celula(int linha, const QString& coluna) const;
    // Sets a light cell ("ConectadoPIC", "TxPIC", "RxPIC", "AbertoPIC") of a row; false when the row
    // or the light does not exist.
    bool definirLuz(int linha, const QString& coluna, int valor);
    // The server's row is the first: moves the current row there and answers whether its connection
    // light is on, as every stage that works on the server's folder asks before it starts.
    bool servidorConectado();

private:
    using Linha = std::array<QVariant, TotalColunas>;
    std::vector<Linha> linhas_;
    int linhaAtual_ = 0;
};

// Switches a light: when linha > 0 the current row first moves to that 0-based row, otherwise the
// current row is used; then linha := 0. A missing row or light is ignored (the grid stays as it was).
void sLigarLuz(GradeStatus& grade, const QString& coluna, int valor, int& linha);

}  // namespace zev
