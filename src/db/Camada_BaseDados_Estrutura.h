#pragma once
// One pending item of the database layer: a schema operation waiting in EstruturaTabela, EstruturaCampo or
// EstruturaIndice, or a column/value pair of the next INSERT/UPDATE (only comCampo and comValor used).
// Plain data; it cannot fail.
#include <QString>

namespace zev {

struct Camada_BaseDados_Estrutura {
    int TipoOperacao = 0;
    QString Tabela;
    QString Campo;
    QString Indice;
    QString TabelaDestino;
    QString CampoDestino;
    QString IndiceDestino;
    QString ValorPadrao;
    bool CampoTexto = false;
    bool Criado = false;
    bool Unico = false;
    bool Primario = false;
    QString CamposSeparadosPorVirgula;
    bool IgnorarErro = false;
    QString comCampo;
    QString comValor;
};

}  // namespace zev
