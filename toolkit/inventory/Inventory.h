#pragma once
// Inventory<T>: how many of each unit type T the player holds, as 64-bit counts. A map kept in
// the order each unit type first received a count, stored as the two lists of
// SerializableDictionary. Counts are never clamped: adding a negative amount can make one
// negative.

#include <cstdint>
#include <type_traits>

#include "toolkit/inventory/TransactionUnit.h"
#include "toolkit/inventory/TransactionUnitList.h"
#include "toolkit/saved/SerializableDictionary.h"

namespace Vantu::Toolkit::Inventory {

template <class T>
class Inventory : public SerializableDictionary<T, int64_t> {
public:
    /// The count held of type; 0 when it has no entry.
    int64_t GetCount(const T& type) const {
        const int64_t* held = this->Find(type);
        return held ? *held : 0;
    }

    /// Adds unit.count to unit.type (see the two-argument form).
    void AddReward(const TransactionUnit<T>& unit) { AddReward(unit.type, unit.count); }
    /// Adds count to the entry of type, making the entry when missing.
    void AddReward(const T& type, int64_t count) {
        if (int64_t* held = this->Find(type)) {
            *held = Wrapped(*held, count, true);
        } else {
            this->Add(type, count);
        }
    }
    /// AddReward of each unit of the list, in list order.
    template <class U>
    void AddRewards(const TransactionUnitList<U>& list) {
        static_assert(std::is_base_of_v<TransactionUnit<T>, U>,
                      "a list of amounts of this inventory's unit type");
        for (const U& unit : list.content) AddReward(unit);
    }
    /// Sets the entry of type to count, making it when missing.
    void SetCount(const T& type, int64_t count) { this->Set(type, count); }

    /// True when unit costs nothing, or its type is held in at least unit.count; false when the
    /// type has no entry.
    [[nodiscard]] bool HasCost(const TransactionUnit<T>& unit) const {
        if (unit.count == 0) return true;
        const int64_t* held = this->Find(unit.type);
        return held != nullptr && *held >= unit.count;
    }
    /// Takes unit.count from its type when HasCost allows it and returns true; otherwise changes
    /// nothing and returns false. A cost of 0 succeeds without making an entry.
    [[nodiscard]] bool PayCost(const TransactionUnit<T>& unit) {
        if (unit.count == 0) return true;
        if (!HasCost(unit)) return false;
        int64_t* held = this->Find(unit.type);
        *held = Wrapped(*held, unit.count, false);
        return true;
    }

private:
    // A sum past the 64-bit range wraps around (two's complement) rather than being undefined
    // behaviour; counts never get near it in play.
    static int64_t Wrapped(int64_t a, int64_t b, bool add) {
        const uint64_t ua = static_cast<uint64_t>(a);
        const uint64_t ub = static_cast<uint64_t>(b);
        return static_cast<int64_t>(add ? ua + ub : ua - ub);
    }
};

}  // namespace Vantu::Toolkit::Inventory
