#pragma once
// Identifies a member function without calling it, so a delayed call or a listener can be
// cancelled or removed by naming the method again.

#include <cstddef>
#include <cstring>
#include <typeindex>

namespace engine {

struct MethodKey {
    std::type_index type = typeid(void);
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)] = {};

    template <class M>
    static MethodKey of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes));
        MethodKey key;
        key.type = typeid(M);
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }
    friend bool operator==(const MethodKey& a, const MethodKey& b) {
        return a.type == b.type && std::memcmp(a.bytes, b.bytes, sizeof(bytes)) == 0;
    }
};

}  // namespace engine
