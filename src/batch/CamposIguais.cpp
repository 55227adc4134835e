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

bool iguais(const QVariant& a, const QVariant& b)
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

bool fTodosCamposIguais(const dao::Recordset& lote, const dao::Recordset& atual, const QString& exclusoes)
{
    try {
        const QString excluidas = exclusoes.toUpper();
        for (int i = 0; i < atual.FieldCount(); ++i) {
            const dao::Field campo = atual.Fields(i);
            if (excluidas.contains("," + campo.Name.toUpper() + ","))
                continue;
            const int j = colunaNoLote(lote, i, campo.Name);
            if (j >= 0 && !iguais(lote.Fields(j).Value, campo.Value))
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace zev
