#pragma once
// FindField: a field of a record found by the name data gives it ("alpha"), a part of a vector,
// quaternion or colour field ("anchoredPosition.y", "color.a"), or a field of a nested record
// ("main.startLifetime"), through the record's field list (FieldList.h). It answers the kind of
// value found and, given a record, the value's address inside it, so that code which knows a
// component only by its registered name can write one of its numbers (property tracks do; the
// registry offers it per type as TypeInfo::findField).
//
// Writing through the address bypasses setters: only types whose fields may be written directly
// (their header says how such writes are picked up) should be written this way.

#include <string_view>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/FieldList.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/data/FieldIO.h"

namespace Engine {

/// The kind of value a field holds.
enum class FieldKind {
    None,  // no field of that name
    Bool,
    Integer,
    Enum,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Record,
    List,
    Reference,
    Event,
};

/// "a float", "a Vector2", ... for messages.
const char* FieldKindName(FieldKind kind);

/// A field found by name: its kind and, when a record was given, the address of its value.
struct FieldRef {
    FieldKind kind = FieldKind::None;
    void* address = nullptr;

    [[nodiscard]] bool Found() const { return kind != FieldKind::None; }
    /// The value when it is a float of a given record, else nullptr.
    [[nodiscard]] float* AsFloat() const {
        return kind == FieldKind::Float ? static_cast<float*>(address) : nullptr;
    }
};

namespace data_detail {

template <class F>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<F, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_integral_v<F>)
        return FieldKind::Integer;
    else if constexpr (std::is_enum_v<F>)
        return FieldKind::Enum;
    else if constexpr (std::is_same_v<F, float>)
        return FieldKind::Float;
    else if constexpr (std::is_floating_point_v<F>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<F, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<F, Vector2>)
        return FieldKind::Vector2;
    else if constexpr (std::is_same_v<F, Vector3>)
        return FieldKind::Vector3;
    else if constexpr (std::is_same_v<F, Quaternion>)
        return FieldKind::Quaternion;
    else if constexpr (std::is_same_v<F, Color>)
        return FieldKind::Color;
    else if constexpr (IsVector<F>::value)
        return FieldKind::List;
    else if constexpr (IsRef<F>::value)
        return FieldKind::Reference;
    else if constexpr (IsEvent<F>::value)
        return FieldKind::Event;
    else if constexpr (HasFields<F>)
        return FieldKind::Record;
    else
        static_assert(sizeof(F) == 0, "this member type cannot be listed as a field");
}

/// A float member of a vector-like value picked by its name.
template <class V>
struct Part {
    const char* name;
    float V::*member;
};

template <class V, size_t N>
FieldRef FindPart(V* value, std::string_view name, const Part<V> (&parts)[N]) {
    for (const Part<V>& p : parts)
        if (name == p.name) return {FieldKind::Float, value ? &(value->*p.member) : nullptr};
    return {};
}

template <class T>
FieldRef FindIn(T* record, std::string_view path);

template <class F>
FieldRef Descend(F* value, std::string_view rest) {
    if (rest.empty()) return {KindOf<F>(), value};
    if constexpr (std::is_same_v<F, Vector2>) {
        static constexpr Part<Vector2> parts[] = {{"x", &Vector2::x}, {"y", &Vector2::y}};
        return FindPart(value, rest, parts);
    } else if constexpr (std::is_same_v<F, Vector3>) {
        static constexpr Part<Vector3> parts[] = {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}};
        return FindPart(value, rest, parts);
    } else if constexpr (std::is_same_v<F, Quaternion>) {
        static constexpr Part<Quaternion> parts[] = {
            {"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}};
        return FindPart(value, rest, parts);
    } else if constexpr (std::is_same_v<F, Color>) {
        static constexpr Part<Color> parts[] = {
            {"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}};
        return FindPart(value, rest, parts);
    } else if constexpr (HasFields<F> && !IsVector<F>::value) {
        return FindIn(value, rest);
    } else {
        return {};
    }
}

// Visits a field list and keeps the field named head (then descends into rest).
template <class T>
class FieldFinder {
public:
    FieldFinder(T* record, std::string_view head, std::string_view rest)
        : record_(record), head_(head), rest_(rest) {}

    template <class Owner, class F, class... Extra>
    requires std::is_base_of_v<Owner, T>
    void operator()(const char* name, F Owner::*member, const Extra&...) {
        if (result.Found() || head_ != name) return;
        result = Descend<F>(record_ ? &(record_->*member) : nullptr, rest_);
    }

    FieldRef result;

private:
    T* record_;
    std::string_view head_;
    std::string_view rest_;
};

template <class T>
FieldRef FindIn(T* record, std::string_view path) {
    const size_t dot = path.find('.');
    const std::string_view head = path.substr(0, dot);
    const std::string_view rest = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (head.empty() || (dot != std::string_view::npos && rest.empty())) return {};
    FieldFinder<T> finder(record, head, rest);
    T::Fields(finder);
    return finder.result;
}

}  // namespace data_detail

/// The field at path ("name", "name.part", "record.name") of T; its address inside record when
/// record is given, nullptr when only the type is asked about. Kind None when there is no such
/// field. Allocates nothing.
template <class T>
requires HasFields<T> FieldRef FindField(T* record, std::string_view path) {
    return data_detail::FindIn(record, path);
}

}  // namespace Engine
