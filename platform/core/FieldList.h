#pragma once
// Field lists. A type lists its fields once, as a static template over a visitor that receives
// each field's name and member pointer (and whatever the list declares beside it, such as a
// number's valid range):
//     template <class V>
//     static void Fields(V& v) {
//         Base::Fields(v);
//         v("speed", &Mover::speed, Limits{0, 100});
//     }
// The list names members rather than one object's values, so the same list serves a const object
// (writing, dumps), a mutable one (reading) and two objects at once (copies).

#include <type_traits>

namespace Engine {

/// A record: a type with a field list.
template <class T>
concept HasFields = requires(int& visitor) {
    T::Fields(visitor);
};

/// Turns a field list's member pointers into the fields of one record: visitor is called as
/// visitor(name, record.*member, extra...), with const references when the record is const.
template <class Record, class Visitor>
class BoundFields {
public:
    BoundFields(Record& record, Visitor& visitor) : record_(record), visitor_(visitor) {}
    template <class Owner, class F, class... Extra>
    requires std::is_base_of_v<Owner, std::remove_const_t<Record>>
    void operator()(const char* name, F Owner::*member, const Extra&... extra) {
        visitor_(name, record_.*member, extra...);
    }

private:
    Record& record_;
    Visitor& visitor_;
};

/// Calls visitor with every listed field of record, in list order.
template <class Record, class Visitor>
requires HasFields<std::remove_const_t<Record>>
void VisitFields(Record& record, Visitor& visitor) {
    BoundFields<Record, Visitor> bound(record, visitor);
    std::remove_const_t<Record>::Fields(bound);
}

}  // namespace Engine
