// The Recordset handle: DAO's navigation and editing calls over RecordsetImpl.
#include "db/engine/RecordsetImpl.h"
#include "db/engine/Valores.h"

namespace zev::dao {

namespace {
// Every handle call goes through here, so a null or closed recordset fails with 3420 before any
// state is read.
RecordsetImpl& aberto(const std::shared_ptr<RecordsetImpl>& d)
{
    if (!d) throw ErroJet(3420, QStringLiteral("Objeto inválido ou não mais definido."));
    d->verificarAberto();
    return *d;
}

[[noreturn]] void semRegistro()
{
    throw ErroJet(3021, QStringLiteral("Nenhum registro atual."));
}

// Positions run from -1 (before the first) to total (after the last).
long total(const RecordsetImpl& r)
{
    return long(r.linhas.size());
}
}  // namespace

bool Recordset::Eof() const
{
    const RecordsetImpl& r = aberto(d_);
    // With no rows, posicao 0 is already at total, so Eof is true.
    return r.posicao >= total(r);
}

bool Recordset::Bof() const
{
    const RecordsetImpl& r = aberto(d_);
    // Bof is true before the first row and whenever there are no rows.
    return r.posicao < 0 || r.linhas.empty();
}

void Recordset::MoveFirst()
{
    RecordsetImpl& r = aberto(d_);
    // On an empty recordset MoveFirst and MoveLast fail with 3021 rather than leaving the position
    // unchanged.
    if (r.linhas.empty()) semRegistro();
    r.posicao = 0;
    r.apagada = false;
    r.edicao = RecordsetImpl::Edicao::Nenhuma;
}

void Recordset::MoveLast()
{
    RecordsetImpl& r = aberto(d_);
    if (r.linhas.empty()) semRegistro();
    r.posicao = total(r) - 1;
    r.apagada = false;
    r.edicao = RecordsetImpl::Edicao::Nenhuma;
}

void Recordset::MoveNext()
{
    RecordsetImpl& r = aberto(d_);
    // At Eof a move forward fails; after deleting row 2 of 5, the old row 3 is at 2, and MoveNext
    // stays there.
    if (r.posicao >= total(r)) semRegistro();
    // After a Delete the next row already sits at the current position.
    if (!r.apagada) ++r.posicao;
    r.apagada = false;
    r.edicao = RecordsetImpl::Edicao::Nenhuma;
}

void Recordset::MovePrevious()
{
    RecordsetImpl& r = aberto(d_);
    if (r.posicao < 0) semRegistro();
    // Moving back from the first row reaches -1, which is Bof; only one more step back fails.
    --r.posicao;
    r.apagada = false;
    r.edicao = RecordsetImpl::Edicao::Nenhuma;
}

long Recordset::RecordCount() const
{
    return total(aberto(d_));
}
QString Recordset::Name() const
{
    return aberto(d_).nome;
}
int Recordset::FieldCount() const
{
    return int(aberto(d_).colunas.size());
}

Field Recordset::Fields(int posicao) const
{
    const RecordsetImpl& r = aberto(d_);
    if (posicao < 0 || posicao >= int(r.colunas.size()))
        throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: Fields(%1).").arg(posicao));
    const Coluna& c = r.colunas[size_t(posicao)];
    QVariant valor;
    // While editing, the field shows the buffer; with no current row the value stays an empty
    // QVariant instead of an error.
    if (r.edicao != RecordsetImpl::Edicao::Nenhuma)
        valor = valorDeArmazenado(r.buffer[posicao], c.tipo);
    else if (r.posicao >= 0 && r.posicao < total(r) && !r.apagada)
        valor = valorDeArmazenado(r.linhas[size_t(r.posicao)].valores[posicao], c.tipo);
    return {c.nome, c.tipo, c.tamanho, valor};
}

Field Recordset::Fields(const QString& nome) const
{
    return Fields(aberto(d_).indiceCampo(nome));
}

QVariant Recordset::Value(const QString& nome) const
{
    const RecordsetImpl& r = aberto(d_);
    const int i = r.indiceCampo(nome);
    // Unlike Fields, Value goes through atual(), so no current row or a deleted row throws.
    if (r.edicao != RecordsetImpl::Edicao::Nenhuma) return valorDeArmazenado(r.buffer[i], r.colunas[size_t(i)].tipo);
    return valorDeArmazenado(r.atual().valores[i], r.colunas[size_t(i)].tipo);
}

void Recordset::AddNew()
{
    RecordsetImpl& r = aberto(d_);
    r.exigirAtualizavel();
    // The buffer starts with empty values and no column marked, so Update writes only the columns
    // set after AddNew.
    r.buffer = QVariantList(qsizetype(r.colunas.size()));
    r.alterado.assign(r.colunas.size(), false);
    r.edicao = RecordsetImpl::Edicao::Nova;
}

void Recordset::Edit()
{
    RecordsetImpl& r = aberto(d_);
    r.exigirAtualizavel();
    // Edit copies the current row and throws through atual() when there is none.
    r.buffer = r.atual().valores;
    r.alterado.assign(r.colunas.size(), false);
    r.edicao = RecordsetImpl::Edicao::Alterando;
}

void Recordset::SetValue(const QString& nome, const QVariant& valor)
{
    RecordsetImpl& r = aberto(d_);
    const int i = r.indiceCampo(nome);
    if (r.edicao == RecordsetImpl::Edicao::Nenhuma)
        throw ErroJet(3020, QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit: ") + nome);
    // The value is converted to the column's type when set, not when written.
    r.buffer[i] = armazenadoDeValor(valor, r.colunas[size_t(i)].tipo);
    r.alterado[size_t(i)] = true;
}

void Recordset::Update()
{
    aberto(d_).gravar();
}
void Recordset::CancelUpdate()
{
    // Only the mode is cleared; the buffer stays but is ignored until the next AddNew or Edit.
    aberto(d_).edicao = RecordsetImpl::Edicao::Nenhuma;
}
void Recordset::Delete()
{
    aberto(d_).apagar();
}
void Recordset::SetIndex(const QString& indice)
{
    aberto(d_).definirIndice(indice);
}
QString Recordset::Index() const
{
    return aberto(d_).indice;
}
void Recordset::Seek(const QString& comparacao, const QVariantList& chaves)
{
    aberto(d_).buscar(comparacao, chaves);
}
bool Recordset::NoMatch() const
{
    return aberto(d_).semCorrespondencia;
}

void Recordset::Close()
{
    // Closing a null handle does nothing; later calls on a closed one fail in aberto.
    if (!d_) return;
    d_->aberto = false;
    d_->linhas.clear();
}

bool Recordset::IsOpen() const
{
    return d_ && d_->aberto;
}

}  // namespace zev::dao
