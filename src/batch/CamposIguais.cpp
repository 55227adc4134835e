#include "batch/CamposIguais.h"

namespace zev {

namespace {

// A value as the comparison sees it: Null and "" become 0, a flag its Jet number (-1 or 0), a date its
// stored number, so values of one column compare alike whatever their form.
QVariant comparavel(const QVariant& v)
{
    if (dao::IsNull(v))
        return 0.0;
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString().isEmpty() ? QVariant(0.0) : v;
        case QMetaType::Bool:
            return v.toBool() ? -1.0 : 0.0;
        case QMetaType::QDateTime:
            return dao::paraDataOle(v.toDateTime());
        case QMetaType::QByteArray:
            return v;
        default:
            return v.toDouble();
    }
}

bool valoresIguais(const QVariant& a, const QVariant& b)
{
    const QVariant x = comparavel(a);
    const QVariant y = comparavel(b);
    const bool xTexto = x.typeId() == QMetaType::QString;
    const bool yTexto = y.typeId() == QMetaType::QString;
    if (xTexto && yTexto)
        return x.toString() == y.toString();
    if (x.typeId() == QMetaType::QByteArray || y.typeId() == QMetaType::QByteArray)
        return x.toByteArray() == y.toByteArray();
    if (xTexto || yTexto) {  // a number against a text: equal only when the text reads as that number
        bool ok = false;
        const double t = (xTexto ? x : y).toString().toDouble(&ok);
        return ok && t == (xTexto ? y : x).toDouble();
    }
    return x.toDouble() == y.toDouble();
}

// The batch column for the current row's column `posicao`: the same position when its name matches,
// else the first of that name; -1 when the batch has none.
int colunaNoLote(const dao::Recordset& lote, int posicao, const QString& nome)
{
    if (posicao < lote.FieldCount() && lote.Fields(posicao).Name.compare(nome, Qt::CaseInsensitive) == 0)
        return posicao;
    for (int i = 0; i < lote.FieldCount(); ++i) {
        if (lote.Fields(i).Name.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

}  // namespace

ComparacaoCampos::ComparacaoCampos(const dao::Recordset& lote, const dao::Recordset& atual, const QString& exclusoes)
{
    try {
        const QString excluidas = exclusoes.toUpper();
        for (int i = 0; i < atual.FieldCount(); ++i) {
            const QString nome = atual.Fields(i).Name;
            if (excluidas.contains("," + nome.toUpper() + ","))
                continue;
            const int j = colunaNoLote(lote, i, nome);
            if (j >= 0)
                pares_.emplace_back(i, j);
        }
    } catch (...) {
        valida_ = false;
    }
}

bool ComparacaoCampos::iguais(const dao::Recordset& lote, const dao::Recordset& atual) const
{
    if (!valida_)
        return false;
    try {
        for (const auto& [i, j] : pares_) {
            if (!valoresIguais(lote.Fields(j).Value, atual.Fields(i).Value))
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool ComparacaoCampos::iguais(const dao::Recordset& lote, const QVariantList& atual) const
{
    if (!valida_)
        return false;
    try {
        for (size_t k = 0; k < pares_.size(); ++k) {
            if (!valoresIguais(lote.Fields(pares_[k].second).Value, atual.value(qsizetype(k))))
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

QVariantList ComparacaoCampos::valoresComparados(const dao::Recordset& atual) const
{
    QVariantList valores;
    valores.reserve(qsizetype(pares_.size()));
    for (const auto& par : pares_)
        valores << atual.Fields(par.first).Value;
    return valores;
}

bool fTodosCamposIguais(const dao::Recordset& lote, const dao::Recordset& atual, const QString& exclusoes)
{
    return ComparacaoCampos(lote, atual, exclusoes).iguais(lote, atual);
}

}  // namespace zev
