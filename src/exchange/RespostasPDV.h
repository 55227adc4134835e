#pragma once
// Stage 6 of the cycle: the PDVs' answers to the batches in the server's Dados folder. An error token at a
// PDV takes the batch back there (the PDV's copy and the token deleted, a fresh copy placed); a response
// beside a batch the PDV was sent is copied to the server as Resp<batch>-<PDV>.tkn and the batch and
// response are deleted at the PDV. When the PDV's copy cannot be deleted the server copy of the response is
// withdrawn, so the PDV does not count as having answered; a response left at the PDV after its copy went
// (the clearing cut short) goes too. A full load the server no longer holds is answered
// at the PDV alone: a response lets the PDV's copy and the response go; an error token asks for a full load
// again (the PDV's copy and token go, the request is stored). A PDV that
// cannot be reached waits for a later cycle; the others go on. Reports its own errors and returns.
#include "registry/Registro.h"

namespace zev {

void sVerificaRespostasDoPDV(Registro& r);

}  // namespace zev
