#include "esquema/Definicao.h"

namespace zev::esquema {

const std::vector<TabelaEsquema>& esquemaMovimento()
{
    // A PDV keys every dependent row of a sale by its own LINK of the header.
    static const std::vector<TabelaEsquema> t = {
        definir("Tabela_nota1", kColunasNota1),
        definir("Tabela_Nota2", kColunasNota2),
        definir("Tabela_Fluxo", kColunasFluxo),
        definir("Tabela_Cheque", kColunasCheque),
        definir("Tabela_Caderno", kColunasCaderno),
        definir("Tabela_Vasilhames",
                "LINK LONG, CODIGO LONG, QUANTIDADEBAIXADA DOUBLE, DATABAIXA DATETIME, NUM_NF LONG, "
                "FUNCIONARIOBAIXA LONG"),
        definir("Tabela_ReducaoZ", kColunasReducaoZ),
        definir("TABELA_USO_SENHA", kColunasUsoSenha),
    };
    return t;
}

const std::vector<TabelaEsquema>& esquemaLote()
{
    // Rows and indexes per copied table, so a reader can tell a whole batch from a cut one.
    static const std::vector<TabelaEsquema> t = {
        definir("SEGURANCA", "SEG_TABELA TEXT(50), SEG_QTD INTEGER, SEG_QTD_IND INTEGER"),
    };
    return t;
}

const std::vector<TabelaEsquema>& esquemaPdv()
{
    static const std::vector<TabelaEsquema> t = [] {
        std::vector<TabelaEsquema> todas = cadastros();
        // The till keeps its own sales, to cancel them and to add up its day.
        todas.push_back(definir("Tabela_nota1", kColunasNota1, {"LINK"}));
        todas.push_back(definir("Tabela_Nota2", kColunasNota2, {"LINK", "ITEM"}));
        // The till's own identity and document counters.
        todas.push_back(definir("TABELA_PDV",
                                "NUM_MAQUINA SHORT, NOME TEXT(50), UNIDADE_NEGOCIO SHORT, PROXIMO_NUMERO LONG, "
                                "PROXIMO_LINK LONG, NUM_SERIE_ECF TEXT(30), PROXIMO_CRZ LONG"));
        return todas;
    }();
    return t;
}

const std::vector<TabelaEsquema>& esquemaZEV()
{
    static const std::vector<TabelaEsquema> t = {
        definir("Tabela_Comp",
                "ID LONG, Numero LONG, Nome TEXT(50), Caminho TEXT(255), Servidor YESNO, CargaInicial YESNO",
                {"ID"}),
    };
    return t;
}

}  // namespace zev::esquema
