// FindField: fields, their parts and nested fields found by their data names, with the kind of
// value and its address; through a type's registry entry too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataTypes.h"
#include "platform/data/FieldLookup.h"
#include "platform/data/TypeRegistry.h"

namespace Engine::Testing {
namespace {

// One path and what it should lead to. The address is a function because the sink it points into
// does not exist until the test body creates it.
struct LookupCase {
    const char* path;
    FieldKind kind;
    // The value's address in a sink; nullptr when nothing may be found.
    std::function<void*(KitchenSink&)> address;
};

class FieldLookup : public ::testing::TestWithParam<LookupCase> {};

// Each path is looked up twice, once in a real sink and once with a null object. Kind depends on
// the type alone, so it must agree both times.
TEST_P(FieldLookup, FindsTheNamedValueAndItsKind) {
    const LookupCase& c = GetParam();
    KitchenSink sink;
    const FieldRef found = FindField(&sink, c.path);
    EXPECT_EQ(found.kind, c.kind) << FieldKindName(found.kind);
    // Comparing addresses proves that the lookup reached the member itself and not a copy. Rows
    // without an address function expect null.
    EXPECT_EQ(found.address, c.address ? c.address(sink) : nullptr);
    // AsFloat must give a pointer for Float and null for other kinds, Double included, so a caller
    // cannot write a float over a value of another type.
    EXPECT_EQ(found.AsFloat() != nullptr, c.kind == FieldKind::Float);
    // Asked about the type alone: the same kind, no address.
    const FieldRef typeOnly = FindField<KitchenSink>(nullptr, c.path);
    EXPECT_EQ(typeOnly.kind, c.kind);
    // With no object there must be no address, rather than an offset disguised as a pointer.
    EXPECT_EQ(typeOnly.address, nullptr);
}

// The rows go from single floats through whole values to paths that must find nothing: unknown
// names, parts the type lacks, such as z of a Vector2, a dot with nothing on one side, and a step
// into a list.
INSTANTIATE_TEST_SUITE_P(
    Paths, FieldLookup,
    ::testing::Values(
        LookupCase{"ratio", FieldKind::Float, [](KitchenSink& s) { return &s.ratio; }},
        LookupCase{"v2.y", FieldKind::Float, [](KitchenSink& s) { return &s.v2.y; }},
        LookupCase{"v3.z", FieldKind::Float, [](KitchenSink& s) { return &s.v3.z; }},
        LookupCase{"colour.a", FieldKind::Float, [](KitchenSink& s) { return &s.colour.a; }},
        LookupCase{"colour.g", FieldKind::Float, [](KitchenSink& s) { return &s.colour.g; }},
        LookupCase{"rotation.w", FieldKind::Float, [](KitchenSink& s) { return &s.rotation.w; }},
        LookupCase{"inner.count", FieldKind::Integer, [](KitchenSink& s) { return &s.inner.count; }},
        LookupCase{"v2", FieldKind::Vector2, [](KitchenSink& s) { return &s.v2; }},
        LookupCase{"colour", FieldKind::Color, [](KitchenSink& s) { return &s.colour; }},
        LookupCase{"flag", FieldKind::Bool, [](KitchenSink& s) { return &s.flag; }},
        LookupCase{"precise", FieldKind::Double, [](KitchenSink& s) { return &s.precise; }},
        LookupCase{"mode", FieldKind::Enum, [](KitchenSink& s) { return &s.mode; }},
        LookupCase{"text", FieldKind::String, [](KitchenSink& s) { return &s.text; }},
        LookupCase{"inner", FieldKind::Record, [](KitchenSink& s) { return &s.inner; }},
        LookupCase{"numbers", FieldKind::List, [](KitchenSink& s) { return &s.numbers; }},
        LookupCase{"other", FieldKind::Reference, [](KitchenSink& s) { return &s.other; }},
        LookupCase{"nothing", FieldKind::None, nullptr}, LookupCase{"v2.z", FieldKind::None, nullptr},
        LookupCase{"colour.x", FieldKind::None, nullptr}, LookupCase{"ratio.x", FieldKind::None, nullptr},
        LookupCase{"v2.", FieldKind::None, nullptr}, LookupCase{".x", FieldKind::None, nullptr},
        LookupCase{"", FieldKind::None, nullptr}, LookupCase{"inner.missing", FieldKind::None, nullptr},
        LookupCase{"inners.count", FieldKind::None, nullptr}),
    [](const auto& info) {
        // Test names may not contain dots and must be unique, so dots become underscores and the
        // row's index goes in front: row 1, "v2.y", becomes "p1_v2_y".
        std::string name = info.param.path;
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return "p" + std::to_string(info.index) + "_" + name;
    });

TEST(FieldLookupRegistry, FindsAFieldOfAnObjectKnownOnlyByItsTypeName) {
    RegisterDataTestTypes();
    // From here the object is reached through the registry entry alone, as code without the C++
    // type would do it.
    const TypeInfo* type = TypeRegistry::Instance().Find("TestKitchenSink");
    ASSERT_NE(type, nullptr);
    KitchenSink sink;
    float* ratio = type->findField(&sink, "ratio").AsFloat();
    // Must hold before the next line writes through the pointer, hence the fatal check.
    ASSERT_EQ(ratio, &sink.ratio);
    *ratio = 0.75f;
    EXPECT_EQ(sink.ratio, 0.75f);
    // A null object is allowed here too and still yields the kind.
    EXPECT_EQ(type->findField(nullptr, "v3.x").kind, FieldKind::Float);
    EXPECT_FALSE(type->findField(&sink, "speed").Found());
}

}  // namespace
}  // namespace Engine::Testing
