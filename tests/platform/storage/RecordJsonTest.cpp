// The JSON form of plain records kept between launches.
#include "platform/storage/RecordJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::RecordJson;
using Engine::RecordJsonError;

// The gap between the values shows that JSON holds the enumerator's number: Rare is written as 7,
// not as its position 1.
enum class Kind : int { Plain = 0, Rare = 7 };

struct Inner {
    Kind kind = Kind::Plain;
    std::string label = "none";
    // The one list of names and member pointers serves both writing and reading, with a different
    // visitor passed in each time. Its order is the order of the members in the text.
    template <class V>
    static void Fields(V& v) {
        v("kind", &Inner::kind);
        v("label", &Inner::label);
    }
};

// Counts its hooks and keeps a stored form (the sum) beside its working form.
struct Hooked {
    // Not in the field list, so it never reaches the JSON; AfterRead builds it anew from the sum.
    std::vector<int> parts;
    int sum = 0;
    int writes = 0;
    template <class V>
    static void Fields(V& v) {
        v("sum", &Hooked::sum);
    }
    void BeforeWrite() {
        ++writes;
        // Reset first, or a second write would add to the sum of the one before. Parts 2 and 3
        // give 5.
        sum = 0;
        for (int p : parts) sum += p;
    }
    // Runs once the members are filled in, and can refuse the record by throwing. Only the sum was
    // stored, so parts 4 and 6 come back as the single part 10.
    void AfterRead() {
        if (sum < 0) throw std::runtime_error("a negative sum");
        parts = {sum};
    }
};

struct Record {
    int64_t big = 0;
    // A default other than zero, as for most members here, lets a test tell an untouched member
    // from a cleared one.
    int small = 5;
    bool flag = true;
    double ratio = 0.5;
    std::string name = "default";
    std::vector<Inner> inners;
    std::vector<int64_t> counts;
    Hooked hooked;
    template <class V>
    static void Fields(V& v) {
        v("big", &Record::big);
        v("small", &Record::small);
        v("flag", &Record::flag);
        v("ratio", &Record::ratio);
        v("name", &Record::name);
        v("inners", &Record::inners);
        v("counts", &Record::counts);
        v("hooked", &Record::hooked);
    }
};

TEST(RecordJsonTest, WritesCompactTextWithMembersInListOrder) {
    Record r;
    // The two ends of the 64-bit range do not both fit a double exactly, so whole numbers have to
    // be written as integers.
    r.big = INT64_MIN;
    r.flag = false;
    // The quotation mark is escaped, while the accented letter passes through as it is.
    r.name = "quote \" and é";
    r.inners = {{Kind::Rare, "a"}, {}};
    r.counts = {1, -2, INT64_MAX};
    r.hooked.parts = {2, 3};
    EXPECT_EQ(
        RecordJson::ToJson(r),
        "{\"big\":-9223372036854775808,\"small\":5,\"flag\":false,\"ratio\":0.5,"
        "\"name\":\"quote \\\" and é\",\"inners\":[{\"kind\":7,\"label\":\"a\"},"
        "{\"kind\":0,\"label\":\"none\"}],\"counts\":[1,-2,9223372036854775807],\"hooked\":{\"sum\":5}}");
    // The hook ran on the caller's own record, not on a copy: writing changes the record's sum and
    // this counter, and does so once for each ToJson call.
    EXPECT_EQ(r.hooked.writes, 1);
}

TEST(RecordJsonTest, ReadingGivesBackWhatWasWrittenAndRunsTheAfterReadHook) {
    Record r;
    r.big = 1234567890123;
    r.name = "x";
    r.inners = {{Kind::Rare, "b"}};
    r.counts = {9, 8};
    r.hooked.parts = {4, 6};
    const Record back = RecordJson::FromJson<Record>(RecordJson::ToJson(r));
    EXPECT_EQ(back.big, r.big);
    EXPECT_EQ(back.name, "x");
    ASSERT_EQ(back.inners.size(), 1u);
    EXPECT_EQ(back.inners[0].kind, Kind::Rare);
    EXPECT_EQ(back.inners[0].label, "b");
    EXPECT_EQ(back.counts, (std::vector<int64_t>{9, 8}));
    EXPECT_EQ(back.hooked.parts, std::vector<int>{10});
}

TEST(RecordJsonTest, AbsentMembersKeepANewRecordsValuesAndUnknownOnesAreIgnored) {
    // Blanks around the object are allowed, and an unknown member is skipped with all that is
    // nested in it. The rule for absent members holds inside arrays too: the one element gives no
    // kind and keeps Plain.
    const Record r = RecordJson::FromJson<Record>(
        " {\"small\": 9, \"unknown\": [1, {\"x\": null}], \"inners\": [{\"label\": \"only\"}]} ");
    EXPECT_EQ(r.small, 9);
    EXPECT_EQ(r.big, 0);
    EXPECT_TRUE(r.flag);
    EXPECT_EQ(r.name, "default");
    ASSERT_EQ(r.inners.size(), 1u);
    EXPECT_EQ(r.inners[0].kind, Kind::Plain);
    EXPECT_EQ(r.inners[0].label, "only");
}

TEST(RecordJsonTest, TextThatDoesNotFitTheRecordIsRefusedNamingTheMember) {
    struct Case {
        const char* text;
        const char* message;  // part of the error message
    };
    // Nested places are named by member, index and dot, as in inners[0].kind. The range rows lie
    // just past a limit: 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits,
    // and 9223372036854775808 is one more than the largest int64_t.
    const Case cases[] = {
        {"", "malformed JSON"},
        {"{\"small\":1", "malformed JSON"},
        {"{\"small\":1}trailing", "malformed JSON"},
        {"[]", "the record: expected an object, found an array"},
        {"null", "the record: expected an object, found null"},
        {"{\"flag\":1}", "flag: expected true or false, found an integer"},
        {"{\"small\":\"5\"}", "small: expected an integer, found a string"},
        {"{\"small\":1.5}", "small: expected an integer, found a number"},
        {"{\"small\":4294967296}", "small: integer out of range"},
        {"{\"big\":9223372036854775808}", "big: integer out of range"},
        {"{\"ratio\":true}", "ratio: expected a number, found true or false"},
        {"{\"name\":null}", "name: expected a string, found null"},
        {"{\"inners\":{}}", "inners: expected an array, found an object"},
        {"{\"inners\":[{\"kind\":\"rare\"}]}", "inners[0].kind: expected an integer, found a string"},
        {"{\"inners\":[{},3]}", "inners[1]: expected an object, found an integer"},
        {"{\"counts\":[1,\"2\"]}", "counts[1]: expected an integer, found a string"},
        {"{\"hooked\":{\"sum\":-1}}", "a negative sum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            RecordJson::FromJson<Record>(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            // The catch takes any standard exception, because the last row's error comes from the
            // record's own hook.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Here the type is pinned as well: a member that does not fit raises the library's own error.
    EXPECT_THROW(RecordJson::FromJson<Record>("{\"small\":true}"), RecordJsonError);
}

TEST(RecordJsonTest, OverwriteReplacesOnlyTheMembersPresent) {
    Record r;
    r.name = "kept";
    r.small = 1;
    // Starts from the record as it stands rather than a new one, so the absent name stays "kept"
    // and does not fall back to "default".
    RecordJson::FromJsonOverwrite("{\"small\":2}", r);
    EXPECT_EQ(r.small, 2);
    EXPECT_EQ(r.name, "kept");
}

}  // namespace
