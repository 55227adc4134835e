// Queueing schema operations: each member adds one pending entry to the table, column or index list;
// the entries wait, not yet Criado, for ESTRUTURA_Executar. Nothing here touches the database or fails.
#include "db/Camada_BaseDados.h"
#include "db/EstruturaSql.h"

namespace zev {

namespace {

using estrutura::AlterarNome;
using estrutura::AlterarTamanho;
using estrutura::AlterarValorPadrao;
using estrutura::Criar;
using estrutura::Deletar;

// Every queued entry starts here, so kind, table and ignore flag are set the same way for tables,
// columns and indexes; the remaining fields keep their defaults.
Camada_BaseDados_Estrutura operacao(int tipo, const QString& tabela, bool ignorarErro)
{
    Camada_BaseDados_Estrutura op;
    op.TipoOperacao = tipo;
    op.Tabela = tabela;
    op.IgnorarErro = ignorarErro;
    return op;
}

// The member pointer lets one scan serve both columns (`Campo`) and indexes (`Indice`). The first
// entry whose kind, table and name match case-insensitively decides the result through its
// `Criado` flag. Later duplicates are never looked at, and no match gives false.
bool pendente(const std::vector<Camada_BaseDados_Estrutura>& lista, int tipo, const QString& tabela,
              QString Camada_BaseDados_Estrutura::*nome, const QString& valor)
{
    for (const Camada_BaseDados_Estrutura& op : lista) {
        if (op.TipoOperacao == tipo && op.Tabela.compare(tabela, Qt::CaseInsensitive) == 0 &&
            (op.*nome).compare(valor, Qt::CaseInsensitive) == 0)
            return op.Criado;
    }
    return false;
}

}  // namespace

void Camada_BaseDados::Est_Tabela_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula,
                                        bool vIgnorarErro)
{
    // The field list is stored as given, unchecked; it is only read when the queue runs.
    Camada_BaseDados_Estrutura op = operacao(Criar, vTabela, vIgnorarErro);
    op.CamposSeparadosPorVirgula = vCamposSeparadosPorVirgula;
    EstruturaTabela.push_back(op);
}

void Camada_BaseDados::Est_Tabela_Deletar(const QString& vTabela, bool vIgnorarErro)
{
    EstruturaTabela.push_back(operacao(Deletar, vTabela, vIgnorarErro));
}

void Camada_BaseDados::Est_Tabela_AlterarNome(const QString& vTabela, const QString& vTabelaDestino, bool vIgnorarErro)
{
    Camada_BaseDados_Estrutura op = operacao(AlterarNome, vTabela, vIgnorarErro);
    op.TabelaDestino = vTabelaDestino;
    EstruturaTabela.push_back(op);
}

void Camada_BaseDados::Est_Campo_Criar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro)
{
    // Only the table and column text are kept; nothing here validates the column or checks for a
    // duplicate queued entry.
    Camada_BaseDados_Estrutura op = operacao(Criar, vTabela, vIgnorarErro);
    op.Campo = vCampo;
    EstruturaCampo.push_back(op);
}

void Camada_BaseDados::Est_Campo_Deletar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro)
{
    Camada_BaseDados_Estrutura op = operacao(Deletar, vTabela, vIgnorarErro);
    op.Campo = vCampo;
    EstruturaCampo.push_back(op);
}

void Camada_BaseDados::Est_Campo_AlterarNome(const QString& vTabela, const QString& vCampoOrigem,
                                             const QString& vCampoDestino, bool vIgnorarErro)
{
    // The old name goes in `Campo` and the new one in `CampoDestino`, the same pair `AlvoCamada`
    // passes to `RenomearCampo`.
    Camada_BaseDados_Estrutura op = operacao(AlterarNome, vTabela, vIgnorarErro);
    op.Campo = vCampoOrigem;
    op.CampoDestino = vCampoDestino;
    EstruturaCampo.push_back(op);
}

void Camada_BaseDados::Est_Campo_AlterarValorPadrao(const QString& vTabela, const QString& vCampo,
                                                    const QString& vValorPadrao, bool vCampoTexto, bool vIgnorarErro)
{
    // `CampoTexto` travels with the default value so the run can tell text defaults from others.
    Camada_BaseDados_Estrutura op = operacao(AlterarValorPadrao, vTabela, vIgnorarErro);
    op.Campo = vCampo;
    op.ValorPadrao = vValorPadrao;
    op.CampoTexto = vCampoTexto;
    EstruturaCampo.push_back(op);
}

void Camada_BaseDados::Est_Campo_AlterarTamanho(const QString& vTabela, const QString& vCampo, int vTamanho,
                                                bool vIgnorarErro)
{
    Camada_BaseDados_Estrutura op = operacao(AlterarTamanho, vTabela, vIgnorarErro);
    op.Campo = vCampo;
    // The size is stored as its SQL suffix in `CampoDestino`, e.g. 50 becomes "(50)", and
    // `CampoTexto` is forced on whatever the column's type.
    op.CampoDestino = "(" + QString::number(vTamanho) + ")";
    op.CampoTexto = true;
    EstruturaCampo.push_back(op);
}

void Camada_BaseDados::Est_Indice_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula,
                                        const QString& vIndice, bool vUnico, bool vPrimario, bool vIgnorarErro)
{
    // `Unico` and `Primario` are independent flags; the index name and its comma-separated fields
    // are both kept.
    Camada_BaseDados_Estrutura op = operacao(Criar, vTabela, vIgnorarErro);
    op.CamposSeparadosPorVirgula = vCamposSeparadosPorVirgula;
    op.Indice = vIndice;
    op.Unico = vUnico;
    op.Primario = vPrimario;
    EstruturaIndice.push_back(op);
}

void Camada_BaseDados::Est_Indice_Deletar(const QString& vTabela, const QString& vIndice, bool vIgnorarErro)
{
    Camada_BaseDados_Estrutura op = operacao(Deletar, vTabela, vIgnorarErro);
    op.Indice = vIndice;
    EstruturaIndice.push_back(op);
}

void Camada_BaseDados::Est_Indice_AlterarNome(const QString& vTabela, const QString& vIndiceOrigem,
                                              const QString& vIndiceDestino, bool vIgnorarErro)
{
    // Index renames use `Indice` and `IndiceDestino`, as `AlvoCamada` passes them to
    // `RenomearIndice`.
    Camada_BaseDados_Estrutura op = operacao(AlterarNome, vTabela, vIgnorarErro);
    op.Indice = vIndiceOrigem;
    op.IndiceDestino = vIndiceDestino;
    EstruturaIndice.push_back(op);
}

bool Camada_BaseDados::Est_Campo_Criado(int vTipoOperacao, const QString& vTabela, const QString& vCampo) const
{
    // For example, with two queued column creations for TABELA_X.CAMPO, only the first one's
    // `Criado` is reported.
    return pendente(EstruturaCampo, vTipoOperacao, vTabela, &Camada_BaseDados_Estrutura::Campo, vCampo);
}

bool Camada_BaseDados::Est_Indice_Criado(int vTipoOperacao, const QString& vTabela, const QString& vIndice) const
{
    return pendente(EstruturaIndice, vTipoOperacao, vTabela, &Camada_BaseDados_Estrutura::Indice, vIndice);
}

}  // namespace zev
