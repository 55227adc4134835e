#pragma once
// What a program state remembers between calls on behalf of the modules above base: each module keeps its
// memory in a type of its own, made empty at its first use and owned here, so each shop's state (and each
// test's) has its own, and `limpar` forgets them all. Nothing here fails but the allocation.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace zev {

class Caches {
public:
    // The state's only T, default-made at the first call.
    template <class T>
    T& de()
    {
        std::shared_ptr<void>& item = itens_[std::type_index(typeid(T))];
        if (!item) item = std::make_shared<T>();
        return *static_cast<T*>(item.get());
    }
    void limpar() { itens_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> itens_;
};

}  // namespace zev
