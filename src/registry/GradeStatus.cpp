/*
 * Serves the status grid to Qt views. Each row is an array of variants, one per column, and the
 * lights are held as "0"/"1" text in hidden columns, with each visible ball column placed after
 * its light. One static column table drives the headers, widths, visibility and tooltips. Stages
 * address cells by column name and work on a current row, which the connection check and the
 * stages move through the rows.
 */
#include "registry/GradeStatus.h"

namespace zev {

namespace {
constexpr Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment centro = Qt::AlignCenter;

// True only for the four hidden light columns, so definirLuz refuses the ball columns, the other
// columns and -1.
bool eLuz(int coluna)
{
    return coluna == GradeStatus::ConectadoPIC || coluna == GradeStatus::TxPIC || coluna == GradeStatus::RxPIC ||
           coluna == GradeStatus::AbertoPIC;
}
}  // namespace

QString nomeEstilo(EstiloBola estilo)
{
    return estilo == EstiloBola::BolaVerde ? QStringLiteral("BolaVerde") : QStringLiteral("BolaVermelha");
}

// Built once, on the first call. Its order must match the Coluna enum, because rows are indexed by
// that enum. Each ball column must sit right after its light, because definirLuz reports both of
// them changed together.
const std::array<ColunaGrade, GradeStatus::TotalColunas>& GradeStatus::colunas()
{
    static const std::array<ColunaGrade, TotalColunas> definicao{{
        {"Computador", 1800, esquerda, true, -1, nullptr},
        {"Último acesso", 1500, centro, true, -1,
         "Data e hora em que o cadastro de computadores foi carregado pela última vez"},
        {"ConectadoPIC", 0, esquerda, false, -1, nullptr},
        {"Conectado", 900, centro, true, ConectadoPIC,
         "Verde: a base de dados do computador foi encontrada na última verificação; vermelho: não foi"},
        {"TxPIC", 0, esquerda, false, -1, nullptr},
        {"Tx", 720, centro, true, TxPIC, "Verde: enviando arquivos para este computador agora"},
        {"RxPIC", 0, esquerda, false, -1, nullptr},
        {"Rx", 720, centro, true, RxPIC, "Verde: recebendo arquivos deste computador agora"},
        {"AbertoPIC", 0, esquerda, false, -1, nullptr},
        {"Aberto", 720, centro, true, AbertoPIC,
         "Verde: a base de dados do computador está aberta por um programa (o PDV em uso)"},
        {"Endereço", 4500, esquerda, true, -1, "Pasta da base de dados do computador"},
        {"Servidor", 0, esquerda, false, -1, nullptr},
        {"Numero", 0, esquerda, false, -1, nullptr},
    }};
    return definicao;
}

// A linear search by the column's display name, accents included; celula and definirLuz repeat
// this search on every call.
int GradeStatus::indiceColuna(const QString& nome)
{
    for (int i = 0; i < TotalColunas; ++i)
        if (nome == QString::fromUtf8(colunas()[static_cast<size_t>(i)].nome))
            return i;
    return -1;
}

int GradeStatus::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int GradeStatus::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : TotalColunas;
}

QVariant GradeStatus::data(const QModelIndex& indice, int papel) const
{
    // A row past the end or a column past the table gives an empty variant, so the view draws
    // nothing there.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= TotalColunas)
        return {};
    const ColunaGrade& coluna = colunas()[static_cast<size_t>(indice.column())];
    const Linha& linha = linhas_[static_cast<size_t>(indice.row())];
    switch (papel) {
    case Qt::DisplayRole:
        // A ball cell shows its picture only, never text.
        return coluna.colunaLuz >= 0 ? QVariant() : linha[static_cast<size_t>(indice.column())];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(coluna.alinhamento);
    case EstiloRole: {
        if (coluna.colunaLuz < 0)
            return {};
        // Any value other than "0" counts as lit, so a light set to "1" shows BolaVerde.
        const bool acesa = linha[static_cast<size_t>(coluna.colunaLuz)].toString() != QLatin1String("0");
        return static_cast<int>(acesa ? EstiloBola::BolaVerde : EstiloBola::BolaVermelha);
    }
    case Qt::ToolTipRole:  // a ball tells what its light means
        return coluna.colunaLuz >= 0 ? headerData(indice.column(), Qt::Horizontal, papel) : QVariant();
    default:
        return {};
    }
}

QVariant GradeStatus::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Vertical headers and sections out of range get Qt's default header data.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= TotalColunas)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const ColunaGrade& coluna = colunas()[static_cast<size_t>(secao)];
    switch (papel) {
    case Qt::DisplayRole:
        return QString::fromUtf8(coluna.nome);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(coluna.alinhamento);
    case LarguraRole:
        return coluna.larguraTwips;
    case VisivelRole:
        return coluna.visivel;
    case Qt::ToolTipRole:
        return coluna.dica ? QVariant(QString::fromUtf8(coluna.dica)) : QVariant();
    default:
        return {};
    }
}

void GradeStatus::adicionarLinha(const claCOMPUTADORES& c, const QDateTime& ultimoAcesso)
{
    // The new row goes at the end, so the grid's order follows the order in which the load adds
    // computers.
    const int nova = rowCount();
    beginInsertRows(QModelIndex(), nova, nova);
    Linha linha;
    linha[Computador] = c.Nome;
    // Shown as day/month/year and hours:minutes.
    linha[UltimoAcesso] = ultimoAcesso.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    for (int luz : {ConectadoPIC, TxPIC, RxPIC, AbertoPIC})
        linha[static_cast<size_t>(luz)] = QStringLiteral("0");
    linha[Endereco] = c.Caminho;
    linha[Servidor] = c.Servidor;
    // QVariant has no constructor that takes long, so the number goes in as qlonglong.
    linha[Numero] = static_cast<qlonglong>(c.Numero);
    linhas_.push_back(linha);
    endInsertRows();
}

void GradeStatus::limpar()
{
    beginResetModel();
    linhas_.clear();
    // After a reload, work starts again at the first row, which is the server's row.
    linhaAtual_ = 0;
    endResetModel();
}

QVariant GradeStatus::celula(int linha, const QString& coluna) const
{
    const int c = indiceColuna(coluna);
    if (linha < 0 || linha >= rowCount() || c < 0)
        return {};
    return linhas_[static_cast<size_t>(linha)][static_cast<size_t>(c)];
}

bool GradeStatus::definirLuz(int linha, const QString& coluna, int valor)
{
    const int c = indiceColuna(coluna);
    if (linha < 0 || linha >= rowCount() || !eLuz(c))
        return false;
    // Stored as text, like the "0" written by adicionarLinha, so data's test against "0" and
    // servidorConectado's test against "1" both read it.
    linhas_[static_cast<size_t>(linha)][static_cast<size_t>(c)] = QString::number(valor);
    // The light and its ball change together, so the view redraws both.
    const QModelIndex luz = index(linha, c);
    // Example: ConectadoPIC is column 2, so columns 2 and 3 (Conectado) are reported as changed.
    const QModelIndex bola = index(linha, c + 1);
    Q_EMIT dataChanged(luz, bola);
    return true;
}

bool GradeStatus::servidorConectado()
{
    // The current row stays at 0 afterwards, so a stage that calls this works from the server's
    // row.
    moverParaPrimeira();
    // An empty grid gives an invalid cell, which reads as empty text, so the answer is false.
    return celula(linhaAtual_, QStringLiteral("ConectadoPIC")).toString() == QLatin1String("1");
}

void sLigarLuz(GradeStatus& grade, const QString& coluna, int valor, int& linha)
{
    // Row 0 cannot be picked by number here: a linha of 0 means the current row, whichever row
    // that is.
    if (linha > 0)
        grade.moverPara(linha);
    grade.definirLuz(grade.linhaAtual(), coluna, valor);
    // Reset so that the caller's next call uses the current row unless linha is set again.
    linha = 0;
}

}  // namespace zev
