#pragma once
// The importers that take every row of one table of a movement file (cash-flow entries, password uses):
// their opening, look-up and closing log lines, written once. Each importer names its table and its texts
// and supplies its key and its rows.
#include "import/Importador.h"

namespace zev {

class ImportadorTabela : public Importador {
protected:
    struct Textos {
        QString tabela;  // in the movement file
        QString noLog;   // how the log lines name it ("tabela_Fluxo")
        QString inicio;  // "Iniciou o processo de importação de ..."
        QString fim;     // "Fim do processo de importação de ..."
    };
    ImportadorTabela(Estado& e, QString nome, Textos textos)
        : Importador(e, std::move(nome)), textos_(std::move(textos))
    {
    }

    // Logs what the natural-key look-up found; answers `existe`.
    bool registrarBusca(bool existe);
    void registrarTransacaoAberta();

    void aoIniciar() override;
    void aoFalharAbertura() override;
    dao::Recordset abrirTabela(dao::Database& movimento) override;
    void aoConcluir(Desfecho d) override;
    // A refused file's error, in the operation log and the error log ("mod_Local." and the importer's name);
    // a busy central database has said so already.
    void aoFalhar(const ErroNumerado& erro, bool ocupada) override;

private:
    Textos textos_;
};

}  // namespace zev
