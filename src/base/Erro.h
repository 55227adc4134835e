#pragma once
// A numbered error, as the procedures report it: "Ocorreu o erro " + number + " - " + description.
// The engine's ErroJet derives from it; erroCapturado() turns whatever was caught into one.
#include <QString>
#include <stdexcept>

namespace zev {

class ErroNumerado : public std::runtime_error {
public:
    ErroNumerado(int numero, const QString& descricao)
        : std::runtime_error(descricao.toStdString()), Number(numero), Description(descricao) {}
    int Number;
    QString Description;
};

// Inside a catch block: the number and description of the exception being handled
// (an ErroNumerado as it is; std::bad_alloc as 7; anything else as 5 with its text). The end of the
// process (ProcessoEncerrado) is no error: it is thrown on, so a handler that reports and goes on
// cannot swallow it.
ErroNumerado erroCapturado();

// "Ocorreu o erro " + number + " - " + description
QString textoOcorreuErro(const ErroNumerado& e);

}  // namespace zev
