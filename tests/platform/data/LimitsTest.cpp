// Declared limits and number ranges: the reader refuses a number outside its field's declared
// range, or too large for the field's type, naming the file, the member and the range; writing
// and copying take no notice of limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldIO.h"
#include "platform/data/TypeRegistry.h"

namespace Engine::Testing {
namespace {

// A nested record with its own limit, to show that limits still apply one level down.
struct LimitedInner {
    int hp = 10;
    template <class V>
    static void Fields(V& v) {
        v("hp", &LimitedInner::hp, Limits{1, 100});
    }
};

/// Limited fields of each kind beside unlimited ones, whose only range is their type's.
class LimitedSink : public Asset {
public:
    int count = 5;
    float speed = 1.0f;
    double share = 0.5;
    std::vector<int> weights;
    LimitedInner inner;
    int plain = 0;
    int64_t wide = 0;
    uint8_t small = 0;
    float ratio = 0.0f;

    template <class V>
    static void Fields(V& v) {
        // Both ends of Limits{1, 1000} are allowed, whereas Limits::Above on the next line leaves
        // out its lower end: a speed of 0 is refused and 50 is accepted.
        v("count", &LimitedSink::count, Limits{1, 1000});
        v("speed", &LimitedSink::speed, Limits::Above(0, 50));
        v("share", &LimitedSink::share, Limits{0, 1});
        // On a list the limits apply to each element, not to its length, so an error names the
        // index, as in weights[2].
        v("weights", &LimitedSink::weights, Limits{0, 100});
        v("inner", &LimitedSink::inner);
        v("plain", &LimitedSink::plain);
        v("wide", &LimitedSink::wide);
        v("small", &LimitedSink::small);
        v("ratio", &LimitedSink::ratio);
    }
};

// Registers once per process through the static, so each test can call it without depending on
// which test runs first.
void RegisterLimitedSink() {
    static const bool done = [] {
        TypeRegistry::Instance().Register<LimitedSink>("TestLimitedSink");
        return true;
    }();
    (void)done;
}

// Wraps bare members into a whole asset: "count": 0 becomes {"type": "TestLimitedSink", "fields":
// {"count": 0}}. Several members can be passed, separated by commas.
std::string File(const std::string& fields) {
    return R"({"type": "TestLimitedSink", "fields": {)" + fields + "}}";
}

struct Refused {
    const char* fields;
    const char* message;  // the whole error
};

TEST(DataLimits, ANumberOutsideItsRangeIsRefusedNamingFileMemberAndRange) {
    RegisterLimitedSink();
    // Two checks are told apart by their messages. A count of 2000000000 fits in 32 bits, so the
    // declared range refuses it; 9223372036854775808 does not, so the type's range is reported
    // even though count has limits. The value with twenty nines is beyond even an unsigned 64-bit
    // integer and is shown as 1e+20. For integers, 3.0 is refused as well as 2.7: the way the
    // number is written decides, not whether its fraction is zero.
    const Refused cases[] = {
        {R"("count": 0)", "sink.json: fields.count: 0 is out of range (1 <= value <= 1000)"},
        {R"("count": 2000000000)",
         "sink.json: fields.count: 2000000000 is out of range (1 <= value <= 1000)"},
        {R"("count": -7)", "sink.json: fields.count: -7 is out of range (1 <= value <= 1000)"},
        {R"("speed": 0)", "sink.json: fields.speed: 0 is out of range (0 < value <= 50)"},
        {R"("speed": 1e30)", "sink.json: fields.speed: 1e+30 is out of range (0 < value <= 50)"},
        {R"("speed": -0.5)", "sink.json: fields.speed: -0.5 is out of range (0 < value <= 50)"},
        {R"("share": 1.25)", "sink.json: fields.share: 1.25 is out of range (0 <= value <= 1)"},
        {R"("weights": [1, 100, 101])",
         "sink.json: fields.weights[2]: 101 is out of range (0 <= value <= 100)"},
        {R"("inner": {"hp": 0})", "sink.json: fields.inner.hp: 0 is out of range (1 <= value <= 100)"},
        // Beyond the type, with or without declared limits.
        {R"("count": 9223372036854775808)",
         "sink.json: fields.count: 9223372036854775808 is out of range for a 32-bit integer "
         "(-2147483648 <= value <= 2147483647)"},
        {R"("plain": 3000000000)",
         "sink.json: fields.plain: 3000000000 is out of range for a 32-bit integer "
         "(-2147483648 <= value <= 2147483647)"},
        {R"("plain": -2147483649)",
         "sink.json: fields.plain: -2147483649 is out of range for a 32-bit integer "
         "(-2147483648 <= value <= 2147483647)"},
        {R"("plain": 99999999999999999999)",
         "sink.json: fields.plain: 1e+20 is out of range for a 32-bit integer "
         "(-2147483648 <= value <= 2147483647)"},
        {R"("wide": 9223372036854775808)",
         "sink.json: fields.wide: 9223372036854775808 is out of range for a 64-bit integer "
         "(-9223372036854775808 <= value <= 9223372036854775807)"},
        {R"("small": 256)",
         "sink.json: fields.small: 256 is out of range for an unsigned 8-bit integer (0 <= value <= 255)"},
        {R"("small": -1)",
         "sink.json: fields.small: -1 is out of range for an unsigned 8-bit integer (0 <= value <= 255)"},
        {R"("ratio": 1e39)", "sink.json: fields.ratio: 1e+39 is out of range for a float"},
        // A fraction is not an integer, whatever its range.
        {R"("plain": 2.7)", "sink.json: fields.plain: expected an integer, found 2.7"},
        {R"("count": 3.0)", "sink.json: fields.count: expected an integer, found 3.0"},
        {R"("weights": [1, 0.5])", "sink.json: fields.weights[1]: expected an integer, found 0.5"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.fields);
        // The root folder does not exist; the file is handed over as text by AddFile. A new
        // database per row means sink.json is never served from an earlier one.
        AssetDatabase db("/nonexistent-skirmish-limits");
        db.AddFile("sink.json", File(c.fields));
        try {
            db.LoadAsset("sink.json");
            // Notes the failure and lets the other rows run.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            // The whole message is compared, so file, member, value and range must all be right,
            // down to how the numbers are printed.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(DataLimits, TheEndsOfEveryRangeAreAccepted) {
    RegisterLimitedSink();
    AssetDatabase db("/nonexistent-skirmish-limits");
    // Each value sits on the lowest accepted end. Speed excludes 0, so a small positive number
    // stands in for it. The two most negative integers matter because their positive counterparts
    // do not fit the same type.
    db.AddFile("low.json",
               File(R"("count": 1, "speed": 1e-6, "share": 0, "weights": [0, 0], "inner": {"hp": 1},
        "plain": -2147483648, "wide": -9223372036854775808, "small": 0)"));
    // The upper ends, all of them included. The ratio of 3.4e38 lies just under the largest float,
    // about 3.4028e38, while the 1e39 refused above lies past it.
    db.AddFile("high.json",
               File(R"("count": 1000, "speed": 50, "share": 1, "weights": [100], "inner": {"hp": 100},
        "plain": 2147483647, "wide": 9223372036854775807, "small": 255, "ratio": 3.4e38)"));
    const auto& low = db.Load<LimitedSink>("low.json");
    EXPECT_EQ(low.count, 1);
    EXPECT_FLOAT_EQ(low.speed, 1e-6f);
    EXPECT_EQ(low.inner.hp, 1);
    // Compared with the type's own minimum, which would expose a value that was clamped or wrapped
    // on the way in.
    EXPECT_EQ(low.plain, INT32_MIN);
    EXPECT_EQ(low.wide, INT64_MIN);
    const auto& high = db.Load<LimitedSink>("high.json");
    EXPECT_EQ(high.count, 1000);
    EXPECT_FLOAT_EQ(high.speed, 50.0f);
    EXPECT_EQ(high.weights, std::vector<int>{100});
    EXPECT_EQ(high.wide, INT64_MAX);
    EXPECT_EQ(high.small, 255);
}

TEST(DataLimits, WritingAndCopyingKeepValuesOutsideTheLimits) {
    // Limits guard what files say; values set in code are the code's business.
    LimitedSink made;
    // Each of these would be refused in a file: 0 is below 1, -3 is not above 0, 500 is over 100,
    // and so is the nested 1000.
    made.count = 0;
    made.speed = -3.0f;
    made.weights = {500};
    made.inner.hp = 1000;
    // No database is set: a LimitedSink holds no references, so there are no paths to write.
    WriteContext wctx;
    const Json written = WriteRecord(made, wctx);
    EXPECT_EQ(written["count"], 0);
    EXPECT_EQ(written["speed"], -3.0f);
    EXPECT_EQ(written["weights"], Json::array({500}));
    EXPECT_EQ(written["inner"]["hp"], 1000);

    // The copy starts from the defaults, count 5 and hp 10, so the values checked below can only
    // have come from CopyRecord. The empty RemapContext is enough because there are no references
    // to redirect.
    LimitedSink copy;
    CopyRecord(made, copy, RemapContext());
    EXPECT_EQ(copy.count, 0);
    EXPECT_EQ(copy.speed, -3.0f);
    EXPECT_EQ(copy.weights, std::vector<int>{500});
    EXPECT_EQ(copy.inner.hp, 1000);
}

TEST(DataLimits, TheRangeReadsAsItIsDeclared) {
    // This text ends up inside the error messages, so its form is fixed here. An excluded lower
    // end shows as "<" and an included one as "<=".
    EXPECT_EQ(Limits({1, 1000}).Text(), "1 <= value <= 1000");
    EXPECT_EQ(Limits::Above(0, 0.5).Text(), "0 < value <= 0.5");
    EXPECT_EQ(Limits({0, 100000}).Text(), "0 <= value <= 100000");
    // The bounds are held wide enough for 2147483648, one past the largest 32-bit integer, and
    // print with all their digits. Very large ones, as on the next line, switch to an exponent.
    EXPECT_EQ(Limits({0, 2147483648.0}).Text(), "0 <= value <= 2147483648");
    EXPECT_EQ(Limits({-1e30, 1e30}).Text(), "-1e+30 <= value <= 1e+30");
    EXPECT_TRUE(Limits::Above(0, 1).Contains(1));
    // Zero is the value that separates the two forms: Above(0, 1) leaves it out, while Limits{0,
    // 1} takes it in. The upper end of 1 belongs to the range in Above too.
    EXPECT_FALSE(Limits::Above(0, 1).Contains(0));
    EXPECT_TRUE(Limits({0, 1}).Contains(0));
    EXPECT_FALSE(Limits({0, 1}).Contains(1.0000001));
}

}  // namespace
}  // namespace Engine::Testing
