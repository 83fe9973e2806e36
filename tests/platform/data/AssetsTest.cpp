// Definition assets: reading with defaults, bad input, references between files, round trips.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFixtures.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

// Members are built in declaration order, so files must stay above db: the database takes its root
// from the folder the first one creates. Destruction runs the other way, so the folder goes only
// after the database. Each test gets its own pair and starts with nothing cached.
class AssetsTest : public ::testing::Test {
protected:
    // The type names in the JSON are looked up in the shared registry, so registration has to come
    // before the first load.
    void SetUp() override { RegisterDataTestTypes(); }
    ScratchAssets files;
    AssetDatabase db{files.Root()};
};

TEST_F(AssetsTest, AbsentMembersKeepTheirDefaults) {
    files.Write("sink.json",
                R"({"type": "TestKitchenSink", "fields": {"number": 42, "inner": {"label": "set"}}})");
    auto& sink = db.Load<KitchenSink>("sink.json");
    EXPECT_EQ(sink.number, 42);
    EXPECT_EQ(sink.inner.label, "set");
    EXPECT_EQ(sink.inner.count, 3);  // nested default kept
    EXPECT_EQ(sink.text, "default");
    EXPECT_EQ(sink.mode, SinkMode::Second);
    EXPECT_FLOAT_EQ(sink.v3.z, 3.0f);
    EXPECT_EQ(sink.GetAssetPath(), "sink.json");
    // Addresses are compared, not values: the second load must hand back the same object, which is
    // what lets the reference above stay valid and shared.
    EXPECT_EQ(&db.Load<KitchenSink>("sink.json"), &sink);  // cached
}

TEST_F(AssetsTest, EveryKindReadsAndWritesBackTheSameValues) {
    files.Write("other.json", R"({"type": "TestKitchenSink", "fields": {"text": "the other"}})");
    // The values differ from the defaults so that a skipped member shows up. The big one is 2^53 +
    // 1, which a double cannot hold: a reader going through double would give 9007199254740992.
    files.Write("sink.json", R"({"type": "TestKitchenSink", "fields": {
        "flag": true, "number": -5, "big": 9007199254740993, "ratio": 0.125, "precise": 0.1,
        "text": "héllo \"quoted\"", "mode": 2, "v2": {"x": 3, "y": 4}, "v3": {"x": -1, "y": 0.5, "z": 8},
        "rotation": {"x": 0, "y": 0.70710677, "z": 0, "w": 0.70710677}, "colour": {"r": 1, "g": 0.5, "b": 0, "a": 0.25},
        "inner": {"count": 9, "label": "n"}, "numbers": [1, 2, 3], "inners": [{"count": 1}, {"label": "b"}],
        "other": "other.json"}})");
    auto& sink = db.Load<KitchenSink>("sink.json");
    EXPECT_TRUE(sink.flag);
    EXPECT_EQ(sink.big, 9007199254740993LL);
    EXPECT_EQ(sink.mode, SinkMode::Third);
    EXPECT_EQ(sink.inners.size(), 2u);
    // The second element sets only its label, so its count falls back to the 3 that SinkInner
    // declares. List elements start from defaults just as nested records do.
    EXPECT_EQ(sink.inners[1].count, 3);
    // An unresolved reference must end the test here, before the next line follows it.
    ASSERT_TRUE(sink.other);
    EXPECT_EQ(sink.other->text, "the other");

    // The context carries the database because the sink holds a reference, which is written below
    // as the path "other.json" and not as the object's contents.
    WriteContext wctx;
    wctx.database = &db;
    const Json written = WriteRecord(sink, wctx);
    // Compact, in declaration order.
    EXPECT_EQ(written.begin().key(), "flag");
    EXPECT_EQ(written["other"], "other.json");
    files.Write("copy.json", Json{{"type", "TestKitchenSink"}, {"fields", written}}.dump());
    auto& again = db.Load<KitchenSink>("copy.json");
    // KitchenSink has no equality operator, so the two objects are compared through their written
    // JSON, which covers each member listed in Fields.
    EXPECT_EQ(WriteRecord(again, wctx), written);
    // Both files name other.json, and the cache gives them one shared object.
    EXPECT_EQ(again.other.Get(), sink.other.Get());
    // The double must be printed in its short form, 0.1, not with the extra digits of its binary
    // value.
    EXPECT_THAT(DumpRecord(sink, wctx), HasSubstr("\"precise\": 0.1"));
}

struct BadInput {
    const char* name;
    const char* file;  // written as bad.json
    const char* message;
};

class AssetBadInput : public ::testing::TestWithParam<BadInput> {
protected:
    void SetUp() override { RegisterDataTestTypes(); }
};

TEST_P(AssetBadInput, FailsWithAMessageNamingFileAndMember) {
    ScratchAssets files;
    files.Write("bad.json", GetParam().file);
    files.Write("loop/a.json", R"({"type": "TestKitchenSink", "fields": {"other": "loop/b.json"}})");
    files.Write("loop/b.json", R"({"type": "TestKitchenSink", "fields": {"other": "loop/a.json"}})");
    AssetDatabase db(files.Root());
    try {
        db.LoadAsset("bad.json");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), HasSubstr("bad.json"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
    // Nothing half-loaded stays behind: a second try fails the same way.
    EXPECT_THROW(db.LoadAsset("bad.json"), DataError);
}

// Each case holds one fault, so its message can come from one check only. TestHolder is
// registered, but as a component, and is therefore unknown as an asset type. The lambda turns the
// name into part of the test's name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AssetBadInput,
    ::testing::Values(
        BadInput{"malformed", R"({"type": "TestKitchenSink", "fields": {)", "malformed JSON"},
        BadInput{"unknown_type", R"({"type": "NoSuchThing"})", "unknown asset type 'NoSuchThing'"},
        BadInput{"component_as_asset", R"({"type": "TestHolder"})", "unknown asset type 'TestHolder'"},
        BadInput{"unknown_member", R"({"type": "TestKitchenSink", "fields": {"numbr": 1}})",
                 "unknown member 'numbr'"},
        BadInput{"unknown_nested_member", R"({"type": "TestKitchenSink", "fields": {"inner": {"cnt": 1}}})",
                 "fields.inner: unknown member 'cnt'"},
        BadInput{"wrong_kind", R"({"type": "TestKitchenSink", "fields": {"number": "five"}})",
                 "fields.number: expected an integer, found a string"},
        BadInput{"fraction_for_int", R"({"type": "TestKitchenSink", "fields": {"number": 1.5}})",
                 "fields.number: expected an integer, found 1.5"},
        BadInput{"int_out_of_range", R"({"type": "TestKitchenSink", "fields": {"number": 3000000000}})",
                 "fields.number: 3000000000 is out of range for a 32-bit integer (-2147483648 <= value <= "
                 "2147483647)"},
        BadInput{"wrong_kind_in_list", R"({"type": "TestKitchenSink", "fields": {"numbers": [1, true]}})",
                 "fields.numbers[1]: expected an integer, found a bool"},
        BadInput{"vector_member", R"({"type": "TestKitchenSink", "fields": {"v3": {"x": 1, "w": 2}}})",
                 "fields.v3: unknown member 'w'"},
        BadInput{"missing_reference", R"({"type": "TestKitchenSink", "fields": {"other": "nowhere.json"}})",
                 "nowhere.json: missing file"},
        BadInput{"cycle", R"({"type": "TestKitchenSink", "fields": {"other": "loop/a.json"}})",
                 "reference cycle: loop/a.json -> loop/b.json -> loop/a.json"},
        BadInput{"escaping_path", R"({"type": "TestKitchenSink", "fields": {"other": "../outside.json"}})",
                 "may not leave the assets folder"},
        BadInput{"not_an_object", R"([1, 2])", "expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsTest, WrongAssetTypeAndMissingFileAreErrors) {
    files.Write("sink.json", R"({"type": "TestKitchenSink"})");
    // Asking for the base type rules out a type mismatch, so the missing file is the one possible
    // cause.
    EXPECT_THROW(db.Load<Asset>("missing.json"), DataError);
    // A distinct asset type that sink.json does not hold: the file itself loads, and the requested
    // type is what fails.
    struct Other : Asset {};
    EXPECT_THROW(db.Load<Other>("sink.json"), DataError);
}

TEST_F(AssetsTest, ResourcesLiveUnderOneFolder) {
    files.Write("resources/Version.json", R"({"type": "TestKitchenSink", "fields": {"text": "1.0"}})");
    // The bare name "Version" stands for resources/Version.json. The cast down is valid because
    // that file declares a TestKitchenSink.
    EXPECT_EQ(static_cast<KitchenSink&>(db.LoadResource("Version")).text, "1.0");
}

}  // namespace
}  // namespace Engine::Testing
