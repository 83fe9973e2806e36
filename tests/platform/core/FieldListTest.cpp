/*
 * Checks that a record's static Fields list, read through VisitFields, hands a visitor each
 * field's name and a reference into the record itself. The list holds member pointers, and the
 * visitor gets const references when the record is const. An extra argument in the list reaches
 * the visitor as a third parameter.
 */
#include "platform/core/FieldList.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace Engine {
namespace {

struct Body {
    int hp = 5;
    template <class V>
    static void Fields(V& v) {
        v("hp", &Body::hp);
    }
};

struct Mover : Body {
    float speed = 2.0f;
    std::string label = "mover";
    template <class V>
    static void Fields(V& v) {
        // Running the base list first puts hp ahead of speed and label, and its &Body::hp has to
        // work on a Mover as well.
        Body::Fields(v);
        v("speed", &Mover::speed, 10);
        v("label", &Mover::label);
    }
};

struct NoList {
    int hp = 0;
};
static_assert(HasFields<Mover>);
static_assert(!HasFields<NoList>);

/// Notes each visit: the name, whether the field came as const, its address and any extra.
struct Recorder {
    std::vector<std::string> names;
    std::vector<bool> asConst;
    std::vector<const void*> addresses;
    std::vector<int> extras;
    template <class T>
    void operator()(const char* name, T& value) {
        names.push_back(name);
        asConst.push_back(std::is_const_v<T>);
        addresses.push_back(&value);
        extras.push_back(-1);
    }
    // Chosen for speed, whose list entry carries 10. The two-argument form first stores -1, which
    // is then replaced, so the four vectors stay equally long.
    template <class T>
    void operator()(const char* name, T& value, int extra) {
        (*this)(name, value);
        extras.back() = extra;
    }
};

TEST(FieldList, ConstAndMutableRecordsVisitTheirOwnFieldsInListOrder) {
    Mover mover;
    const Mover& constMover = mover;
    Recorder mutableVisit, constVisit;
    VisitFields(mover, mutableVisit);
    VisitFields(constMover, constVisit);
    for (const Recorder* r : {&mutableVisit, &constVisit}) {
        EXPECT_EQ(r->names, (std::vector<std::string>{"hp", "speed", "label"}));
        // The record's own fields, not copies of them.
        EXPECT_EQ(r->addresses, (std::vector<const void*>{&mover.hp, &mover.speed, &mover.label}));
        EXPECT_EQ(r->extras, (std::vector<int>{-1, 10, -1}));
    }
    EXPECT_EQ(mutableVisit.asConst, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(constVisit.asConst, (std::vector<bool>{true, true, true}));
}

TEST(FieldList, AVisitorWritesThroughAMutableRecord) {
    // One overload per field shape: without the int parameter on the float overload, speed and its
    // extra would find no match.
    struct Doubler {
        void operator()(const char*, int& value) { value *= 2; }
        void operator()(const char*, float& value, int) { value *= 2; }
        void operator()(const char*, std::string& value) { value += value; }
    } doubler;
    Mover mover;
    VisitFields(mover, doubler);
    EXPECT_EQ(mover.hp, 10);
    EXPECT_FLOAT_EQ(mover.speed, 4.0f);
    EXPECT_EQ(mover.label, "movermover");
}

}  // namespace
}  // namespace Engine
