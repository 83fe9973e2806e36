#pragma once
// TransactionUnit<T>: a counted amount of one unit type (a price, a reward).

#include <cstdint>
#include <utility>

namespace Vantu::Toolkit::Inventory {

template <class T>
class TransactionUnit {
public:
    /// The unit type counted.
    T type{};
    /// How many (negative amounts are allowed and never clamped).
    int64_t count = 0;

    /// Nothing of a default unit type (lists read from data start from it).
    TransactionUnit() = default;
    /// count of type.
    TransactionUnit(T type, int64_t count) : type(std::move(type)), count(count) {}

    template <class V>
    static void Fields(V& v) {
        v("type", &TransactionUnit::type);
        v("count", &TransactionUnit::count);
    }
};

}  // namespace Vantu::Toolkit::Inventory
