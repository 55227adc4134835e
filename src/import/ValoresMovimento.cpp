/*
 * Sits between movement-file values and the central database layer. Readers coerce a value into a
 * number, text or date-time, and writers queue pending column values on the layer. Wrappers run
 * inserts, updates and queries and raise any error the layer recorded. A value bound for a central
 * column goes through sqlDaColuna, using the type of the column found by a case-insensitive name
 * lookup.
 */
#include "import/ValoresMovimento.h"

#include <cmath>

#include "db/Camada_BaseDados.h"
#include "import/ValorColuna.h"

namespace zev::valor {

namespace {

[[noreturn]] void tiposIncompativeis(const QVariant& v)
{
    throw dao::ErroJet(13, QStringLiteral("Tipos incompatíveis: ") + v.toString());
}

void exigirSemErro(const Camada_BaseDados& base)
{
    if (base.ErroNumero != 0) throw dao::ErroJet(static_cast<int>(base.ErroNumero), base.ErroDescricao);
}

const dao::Field* acharColuna(const std::vector<dao::Field>& colunas, const QString& nome)
{
    for (const dao::Field& f : colunas)
        if (f.Name.compare(nome, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

void definirSql(Camada_BaseDados& base, const dao::Field& coluna, const QVariant& v)
{
    definir(base, coluna.Name, valor::sqlDaColuna(base.TipoBancoDados, coluna, v), TipoValor::ComoVeio);
}

}  // namespace

QVariant numero(const QVariant& v)
{
    if (dao::IsNull(v)) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    bool ok = false;
    // Anything but Null and Bool is read through its text: "12.0" gives the integer 12 and "12.5"
    // the double 12.5, while an infinite or non-numeric text raises 13.
    const double n = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n)) tiposIncompativeis(v);
    // Whole numbers below 9e15 are kept as integers, which stays under 2^53 so the conversion is
    // exact; larger ones stay doubles.
    if (n == std::floor(n) && std::fabs(n) < 9e15) return static_cast<qlonglong>(n);
    return n;
}

QString numeroSql(const QVariant& v)
{
    const QVariant n = numero(v);
    if (dao::IsNull(n)) return QStringLiteral("NULL");
    return n.typeId() == QMetaType::Double ? dialeto::numeroSemExpoente(n.toDouble()) : n.toString();
}

double real(const QVariant& v)
{
    const QVariant n = numero(v);
    return dao::IsNull(n) ? 0.0 : n.toDouble();
}

double arredondar(double v, int casas)
{
    // std::round takes halves away from zero: arredondar(-1.25, 1) computes -12.5, rounds it to
    // -13 and gives -1.3.
    const double escala = std::pow(10.0, casas);
    return std::round(v * escala) / escala;
}

QString literal(const Camada_BaseDados& base, const QVariant& v)
{
    return base.Con_Texto(texto(v));
}

QDateTime momento(const QVariant& v)
{
    if (dao::IsNull(v) || !v.canConvert<QDateTime>() || !v.toDateTime().isValid()) tiposIncompativeis(v);
    return v.toDateTime();
}

QString texto(const QVariant& v)
{
    return dao::IsNull(v) ? QString() : v.toString();
}

void definir(Camada_BaseDados& base, const QString& campo, const QVariant& v, TipoValor tipo)
{
    // Any earlier pending value for the same field, matched case-insensitively, is dropped first,
    // so the last call for a column wins.
    std::erase_if(base.EditarCampoValor, [&](const Camada_BaseDados_Estrutura& par) {
        return par.comCampo.compare(campo, Qt::CaseInsensitive) == 0;
    });
    base.EDITAR_CampoValor(campo, v, tipo);
}

void gravar(Camada_BaseDados& base, const QString& tabela, const QString& coluna, const QVariant& v)
{
    const std::vector<dao::Field> colunas = base.BancoDados.Campos(tabela);
    const dao::Field* destino = acharColuna(colunas, coluna);
    if (!destino)
        throw dao::ErroJet(3265,
                           QStringLiteral("Item não encontrado nesta coleção: ") + tabela + QLatin1Char('.') + coluna);
    definirSql(base, *destino, v);
}

void copiarLinha(Camada_BaseDados& base, const dao::Recordset& linha, const QString& tabela, const QString& exceto)
{
    const std::vector<dao::Field> colunas = base.BancoDados.Campos(tabela);
    const QString fora = exceto.toUpper();
    for (int i = 0; i < linha.FieldCount(); ++i) {
        const dao::Field origem = linha.Fields(i);
        const dao::Field* destino = acharColuna(colunas, origem.Name);
        // exceto must be wrapped in commas: ",ID," skips ID, while "ID" alone skips nothing.
        // Source columns the central table lacks are passed over without error.
        if (destino && !fora.contains(QLatin1Char(',') + origem.Name.toUpper() + QLatin1Char(',')))
            definirSql(base, *destino, origem.Value);
    }
}

QVariant soDia(const QVariant& v)
{
    if (dao::IsNull(v)) return v;
    const QDateTime t = dialeto::lerDataHora(v);
    return t.isValid() ? QVariant(QDateTime(t.date(), QTime())) : v;
}

void inserir(Camada_BaseDados& base, const QString& tabela)
{
    // The recorded error is cleared first, so a failure left by an earlier call is not raised
    // against this one.
    base.Erro_Limpar();
    base.EDITAR_Executar_INSERT(tabela, true, false, false);
    exigirSemErro(base);
}

void atualizar(Camada_BaseDados& base, const QString& tabela, const QString& onde)
{
    base.Erro_Limpar();
    base.EDITAR_Executar_UPDATE(tabela, onde, true, false, 3);
    exigirSemErro(base);
}

dao::Recordset consultar(Camada_BaseDados& base, const QString& sql)
{
    std::optional<dao::Recordset> rs = base.CONSULTA_Carregar(sql, false, true, 270);
    if (!rs) {
        // A query that did not open raises the layer's recorded error if there is one, and 3420
        // otherwise.
        exigirSemErro(base);
        throw dao::ErroJet(3420, QStringLiteral("Objeto inválido ou não mais definido."));
    }
    return std::move(*rs);
}

}  // namespace zev::valor

namespace zev {

QVariant campo(const dao::Recordset& r, const char* nome)
{
    return r.Value(QLatin1String(nome));
}

}  // namespace zev
