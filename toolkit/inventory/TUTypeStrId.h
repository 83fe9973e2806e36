#pragma once
// TUTypeStrId<E>: the identity of a counted thing, a category E plus a string id, compared and
// hashed by value so that a unit type read back from a file finds the entry of the shared
// instance it was saved from.

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Vantu::Toolkit::Inventory {

template <class E>
class TUTypeStrId {
    static_assert(std::is_enum_v<E>, "the category of a unit type is an enum");

public:
    /// The category.
    E type{};
    /// Tells apart things of one category (empty for the built-in unit types).
    std::string id;

    /// The first category with an empty id.
    TUTypeStrId() = default;
    /// The unit type of category type told apart by id.
    TUTypeStrId(E type, std::string id) : type(type), id(std::move(id)) {}

    template <class V>
    static void Fields(V& v) {
        v("type", &TUTypeStrId::type);
        v("id", &TUTypeStrId::id);
    }

    /// Equal when the categories are equal and the ids are equal byte for byte.
    friend bool operator==(const TUTypeStrId& a, const TUTypeStrId& b) {
        return a.type == b.type && a.id == b.id;
    }

    /// Equality through possibly missing instances: true for the same instance, for two equal
    /// ones and for two missing ones; false when exactly one is missing.
    [[nodiscard]] static bool Equal(const TUTypeStrId* a, const TUTypeStrId* b) {
        if (a == b) return true;
        if (!a || !b) return false;
        return *a == *b;
    }

    /// Equality with something that may be missing or of another kind: false for nothing and for
    /// any object that is not a unit type over the same category enum.
    template <class U>
    [[nodiscard]] bool Equals(const U* other) const {
        if constexpr (std::is_base_of_v<TUTypeStrId, U>) {
            return other != nullptr && *this == static_cast<const TUTypeStrId&>(*other);
        } else {
            return false;
        }
    }

    /// Combines category and id; equal instances give equal codes.
    size_t GetHashCode() const {
        const size_t a = std::hash<std::underlying_type_t<E>>{}(static_cast<std::underlying_type_t<E>>(type));
        const size_t b = std::hash<std::string>{}(id);
        return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
};

}  // namespace Vantu::Toolkit::Inventory
