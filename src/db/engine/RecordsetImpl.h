#pragma once
// An open recordset: the rows of a table or query read when it opens (each with its rowid when the
// rows come from one table, so they can be edited), a current position, the edit buffer and, for
// table-type recordsets, the current index for Seek. Throws ErroJet: 3021 no current record,
// 3027 not updatable, 3265 unknown field, 3251 Seek/Index on a recordset that is not table-type.
#include <QHash>

#include "db/engine/DatabaseImpl.h"
#include "db/engine/ParametrosJet.h"

namespace zev::dao {

struct Coluna {
    QString nome;
    int tipo = dbText;
    int tamanho = 0;
    QString origem;  // column of the base table; empty for an expression (not updatable)
};

struct Linha {
    qint64 rowid = 0;
    QVariantList valores;  // stored form
};

class RecordsetImpl {
public:
    // tabela: the base table when the rows can be edited (empty otherwise); sql then reads the rowid first.
    // tiposCalculados: the type the translation gives each result column (-1 where it does not know).
    // ligacoes: the values of the statement's parameters.
    RecordsetImpl(std::shared_ptr<DatabaseImpl> banco, QString nome, int tipo, QString tabela, QString sql,
                  std::vector<int> tiposCalculados = {}, Ligacoes ligacoes = {});

    void ler();                                  // (re)reads the rows
    int indiceCampo(const QString& nome) const;  // 3265 when missing

    std::shared_ptr<DatabaseImpl> banco;
    QString nome;
    int tipo;
    QString tabela;
    QString sql;
    bool comRowid;
    std::vector<int> tiposCalculados;
    Ligacoes ligacoes;
    std::vector<Coluna> colunas;
    std::vector<Linha> linhas;
    QHash<qint64, long> posicoes;  // rowid -> row, built when a Seek needs it
    long posicao = 0;
    bool apagada = false;  // the current row was deleted: the next MoveNext stays on the row that took its place
    bool aberto = true;

    enum class Edicao { Nenhuma, Nova, Alterando };
    Edicao edicao = Edicao::Nenhuma;
    QVariantList buffer;
    std::vector<bool> alterado;

    QString indice;
    QStringList colunasIndice;
    bool semCorrespondencia = false;

    void verificarAberto() const;
    const Linha& atual() const;  // 3021 when there is none
    void exigirAtualizavel() const;
    void gravar();
    void apagar();
    void buscar(const QString& comparacao, const QVariantList& chaves);
    void definirIndice(const QString& nome);

private:
    Linha lerLinha(qint64 rowid) const;
    const QString& textoInsercao(const QStringList& nomes);
    void posicionarEm(qint64 rowid);

    // The statements a bulk of AddNew/Update repeats, built once: the read-back of one row by rowid (reset when
    // the columns are read again) and the insert of the last set of columns written.
    mutable QString sqlLerLinha_;
    std::vector<bool> colunasDaInsercao_;
    QString sqlInsercao_;
};

}  // namespace zev::dao
