/*
 * Reads and writes TABELA_HABILITA rows keyed by permission code and employee, running every query
 * and statement on the caller's instance.
 */
#include "operators/Habilitacao.h"

#include "base/FimProcesso.h"
#include "db/Camada_BaseDados.h"

namespace zev {

namespace {

QString ondeHabilitacao(int codigo, int funcionario)
{
    return " WHERE CODIGO=" + QString::number(codigo) + " AND FUNCIONARIO=" + QString::number(funcionario);
}

dao::Recordset consultar(Camada_BaseDados& base, const QString& sql)
{
    std::optional<dao::Recordset> rs = base.CONSULTA_Carregar(sql, false, true, kTempoConsulta);
    // A query that did not open always raises 3420, whatever the layer recorded.
    if (!rs)
        throw ErroNumerado(3420, QStringLiteral("Objeto inválido ou não mais definido."));
    return std::move(*rs);
}

void gravar(Camada_BaseDados& base, int codigo, int funcionario, bool existe, bool valor)
{
    const QString b = base.Con_Boolean(valor);
    const QString sql = existe ? "UPDATE TABELA_HABILITA SET HABILITADO=" + b + ondeHabilitacao(codigo, funcionario)
                               : "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (" +
                                     QString::number(codigo) + "," + QString::number(funcionario) + "," + b + ")";
    try {
        base.COMANDO_Executar(sql, true, false, true, kTempoConsulta);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        // Any failure but a process end is rethrown as ErroGravacaoHabilitacao, carrying the value
        // that was to be written.
        throw ErroGravacaoHabilitacao(erroCapturado(), valor);
    }
}

}  // namespace

bool fHabilitacao(Camada_BaseDados& base, int codigo, int funcionario, bool gravarValor, bool valor)
{
    if (funcionario == kFuncionarioTodasPermissoes)
        return true;
    bool existe = false;
    bool atual = false;
    {
        dao::Recordset rs = consultar(base, "SELECT * FROM TABELA_HABILITA" + ondeHabilitacao(codigo, funcionario));
        existe = !rs.Eof();
        if (existe)
            atual = rs.Value(QStringLiteral("HABILITADO")).toBool();
        rs.Close();
    }
    // Examples: a true row with gravarValor false answers true and writes nothing. No row and
    // valor false inserts false and answers false.
    if (existe && !gravarValor)
        return atual;
    gravar(base, codigo, funcionario, existe, valor);
    return valor;
}

bool fOpcaoHabilitada(Camada_BaseDados& base, int codigo)
{
    // The first row with this code decides, whatever its employee.
    dao::Recordset rs = consultar(base, "SELECT * FROM TABELA_HABILITA WHERE CODIGO = " + QString::number(codigo));
    const bool habilitada = !rs.Eof() && rs.Value(QStringLiteral("HABILITADO")).toBool();
    rs.Close();
    return habilitada;
}

}  // namespace zev
