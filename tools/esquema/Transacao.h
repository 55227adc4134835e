#pragma once
// One unit of work in the engine's workspace transaction: everything the callback writes (tables, indexes,
// rows, in any open file) is committed together at its end, or rolled back when it throws. Writing a new
// file this way pays the disk's flushes once instead of once per statement. The error goes on.
#include <functional>

namespace zev::esquema {

void emUmaTransacao(const std::function<void()>& trabalho);

}  // namespace zev::esquema
