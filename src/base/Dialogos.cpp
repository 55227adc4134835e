/*
 * Turns message-box flags into button sets and default answers, and answers scripted test boxes:
 * each box is recorded, the hook runs while it is open, then a queued answer or the default is
 * returned.
 */
#include "base/Dialogos.h"

namespace zev {

namespace msg {

std::vector<int> botoes(int flags)
{
    switch (flags & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int respostaPadrao(int flags)
{
    const std::vector<int> conjunto = botoes(flags);
    // Bits 8-9 index the set: vbDefaultButton2 (256) is index 1, so vbYesNo|256 answers vbNo,
    // while vbDefaultButton3 on a two-button set falls back to the first button.
    const size_t padrao = static_cast<size_t>((flags >> 8) & 3);
    return padrao < conjunto.size() ? conjunto[padrao] : conjunto.front();
}

}  // namespace msg

int DialogosRoteirizados::mostrar(const QString& texto, int flags, const QString& titulo)
{
    mostradas.push_back({texto, flags, titulo});
    if (enquantoAberta)
        enquantoAberta();
    if (respostas.empty())
        return msg::respostaPadrao(flags);
    const int resposta = respostas.front();
    respostas.pop_front();
    return resposta;
}

}  // namespace zev
