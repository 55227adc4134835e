// Ending the process: the real end flushes and leaves with the given status.
#include "base/FimProcesso.h"

#include <gtest/gtest.h>
#include <iostream>

namespace zev {
namespace {

TEST(FimProcessoRealDeathTest, EndsTheProcessWithItsStatus)
{
    FimProcessoReal fim;
    EXPECT_EXIT(
        {
            std::cerr << "encerrando";
            fim.encerrar(3);
        },
        ::testing::ExitedWithCode(3), "encerrando");
}

}  // namespace
}  // namespace zev
