#include "base/Erro.h"

#include "base/FimProcesso.h"

#include <exception>
#include <new>

namespace zev {

ErroNumerado erroCapturado()
{
    // Called outside a handler there is nothing to rethrow; answer the generic error instead of terminating.
    if (!std::current_exception())
        return ErroNumerado(5, QStringLiteral("Invalid procedure call or argument"));
    try {
        throw;
    } catch (const ProcessoEncerrado&) {
        throw;  // the end of the process is no error: it goes on to main
    } catch (const ErroNumerado& erro) {
        return erro;
    } catch (const std::bad_alloc&) {
        return ErroNumerado(7, QStringLiteral("Out of memory"));
    } catch (const std::exception& erro) {
        return ErroNumerado(5, QString::fromUtf8(erro.what()));
    } catch (...) {
        return ErroNumerado(5, QStringLiteral("Invalid procedure call or argument"));
    }
}

QString textoOcorreuErro(const ErroNumerado& e)
{
    return QStringLiteral("Ocorreu o erro ") + QString::number(e.Number) + QStringLiteral(" - ") + e.Description;
}

}  // namespace zev
