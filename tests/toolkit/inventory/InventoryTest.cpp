// Unit types, amounts and the inventory of counts.
#include "toolkit/inventory/Inventory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/storage/RecordJson.h"
#include "toolkit/inventory/TUTypeStrId.h"
#include "toolkit/inventory/TransactionUnit.h"
#include "toolkit/inventory/TransactionUnitList.h"

namespace Vantu::Toolkit::Inventory {
namespace {

// Checks unit types that compare by category and string id, and an inventory that keeps a signed
// 64-bit count per unit type. Equality and hashing are pinned first, because the inventory finds
// an entry by an equal key and not by the same instance. Counts then come in through rewards or
// SetCount, go out through PayCost, and are read back with GetCount, Entries or a JSON round trip.
// Each test fills its own inventory; only the constant types below are shared.
enum class Fruit : int { Apple = 0, Pear = 3 };
// Apple has the same number here as in Fruit, so a comparison of bare numbers would mix up the two
// categories.
enum class Tool : int { Apple = 0 };
using FruitType = TUTypeStrId<Fruit>;
using FruitInventory = Inventory<FruitType>;
using FruitUnit = TransactionUnit<FruitType>;

// A unit type derived as the game's are, and an unrelated one.
class DerivedFruitType : public FruitType {
public:
    using FruitType::FruitType;
};

// kApple and kPear differ only in category, kApple and kRedApple only in id, so each pair tests
// one half of the key alone.
const FruitType kApple{Fruit::Apple, ""};
const FruitType kPear{Fruit::Pear, ""};
const FruitType kRedApple{Fruit::Apple, "red"};

TEST(TUTypeStrIdTest, EqualityIsByCategoryAndIdAndHashesFollowIt) {
    struct Case {
        FruitType a;
        FruitType b;
        bool equal;
    };
    const Case cases[] = {
        {kApple, FruitType(Fruit::Apple, ""), true},
        {kApple, kPear, false},
        {kApple, kRedApple, false},
        {kRedApple, FruitType(Fruit::Apple, "red"), true},
        {kRedApple, FruitType(Fruit::Apple, "Red"), false},  // ordinal: case matters
        {FruitType(Fruit::Pear, "x"), FruitType(Fruit::Apple, "x"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.id + "/" + c.b.id);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        // The operators and the pointer form must give the same answer for a pair.
        EXPECT_EQ(c.a.Equals(&c.b), c.equal);
        // Hashes are compared for equal pairs only, since unequal types are allowed to share one.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
    // Category and id both reach the hash (different types rarely collide).
    std::unordered_set<size_t> hashes{kApple.GetHashCode(), kPear.GetHashCode(), kRedApple.GetHashCode()};
    // The set drops duplicates: a hash without the id would merge the two apples, one without the
    // category would merge apple and pear, and either leaves 2.
    EXPECT_EQ(hashes.size(), 3u);
}

TEST(TUTypeStrIdTest, MissingInstancesAndOtherKindsAreNeverEqual) {
    const FruitType* none = nullptr;
    // A copy at another address than kApple, so the comparison of the two below has to go by
    // value.
    const FruitType apple = kApple;
    const DerivedFruitType derivedApple(Fruit::Apple, "");
    const TUTypeStrId<Tool> toolApple(Tool::Apple, "");
    const std::string text;

    EXPECT_TRUE(FruitType::Equal(&apple, &apple));
    EXPECT_TRUE(FruitType::Equal(&apple, &kApple));
    // Two missing instances do count as equal; one missing and one present do not, whichever side
    // is missing.
    EXPECT_TRUE(FruitType::Equal(none, none));
    EXPECT_FALSE(FruitType::Equal(&apple, none));
    EXPECT_FALSE(FruitType::Equal(none, &apple));
    EXPECT_FALSE(FruitType::Equal(&apple, &kPear));

    EXPECT_FALSE(apple.Equals(none));
    // A derived instance equals a base one with the same category and id, so the exact class does
    // not matter.
    EXPECT_TRUE(apple.Equals(&derivedApple));
    EXPECT_TRUE(derivedApple == apple);
    EXPECT_FALSE(apple.Equals(&toolApple));  // same number, other category enum
    EXPECT_FALSE(apple.Equals(&text));
}

TEST(InventoryTest, RewardsCreateThenAddAndSetCountOverwrites) {
    FruitInventory inventory;
    EXPECT_EQ(inventory.GetCount(kApple), 0);
    inventory.AddReward(kApple, 5);
    EXPECT_EQ(inventory.GetCount(kApple), 5);
    inventory.AddReward(FruitUnit(kApple, 3));
    EXPECT_EQ(inventory.GetCount(kApple), 8);
    inventory.AddReward(kApple, -10);  // nothing clamps
    EXPECT_EQ(inventory.GetCount(kApple), -2);
    inventory.SetCount(kPear, 40);
    inventory.SetCount(kPear, 7);
    EXPECT_EQ(inventory.GetCount(kPear), 7);
    EXPECT_EQ(inventory.GetCount(kRedApple), 0);  // the id tells apples apart
    // A unit type read back from a file is a new instance, and finds the same entry.
    EXPECT_EQ(inventory.GetCount(FruitType(Fruit::Apple, std::string())), -2);
    // Only the two written types have entries; asking for kRedApple returned 0 without creating
    // one.
    EXPECT_EQ(inventory.Count(), 2u);
}

TEST(InventoryTest, CountsUseThe64BitRangeAndWrapAtItsEnds) {
    FruitInventory inventory;
    // 2^40 does not fit in 32 bits, so a narrower count anywhere on the way would spoil the sum of
    // 2^41.
    inventory.AddReward(kApple, int64_t{1} << 40);
    inventory.AddReward(kApple, int64_t{1} << 40);
    EXPECT_EQ(inventory.GetCount(kApple), int64_t{1} << 41);
    inventory.SetCount(kPear, INT64_MAX);
    // INT64_MAX + 1 has to come out as INT64_MIN. Plain signed overflow is undefined in C++, so
    // the addition must be done in a way that defines the wrap.
    inventory.AddReward(kPear, 1);
    EXPECT_EQ(inventory.GetCount(kPear), INT64_MIN);
}

TEST(InventoryTest, AddRewardsAddsEachUnitInListOrder) {
    TransactionUnitList<FruitUnit> bundle;
    // Pear comes twice around the apple: 1 + 3 = 4 goes into one entry, which keeps its first
    // place.
    bundle.content = {FruitUnit(kPear, 1), FruitUnit(kApple, 2), FruitUnit(kPear, 3)};
    FruitInventory inventory;
    inventory.AddRewards(bundle);
    EXPECT_EQ(inventory.GetCount(kPear), 4);
    EXPECT_EQ(inventory.GetCount(kApple), 2);
    ASSERT_EQ(inventory.Entries().size(), 2u);
    EXPECT_EQ(inventory.Entries()[0].first, kPear);  // first to receive a count
    EXPECT_EQ(inventory.Entries()[1].first, kApple);
}

TEST(InventoryTest, HasCostAndPayCost) {
    struct Case {
        const char* name;
        // No entry and an entry of 0 are kept apart, because GetCount returns 0 for both.
        std::optional<int64_t> held;  // nothing: no entry
        int64_t cost;
        bool has;
        std::optional<int64_t> after;  // the entry after PayCost, nothing: still no entry
    };
    const Case cases[] = {
        {"free, never held", std::nullopt, 0, true, std::nullopt},
        {"free, held", 5, 0, true, 5},
        {"never held", std::nullopt, 1, false, std::nullopt},
        {"held less", 4, 5, false, 4},
        {"held exactly", 5, 5, true, 0},
        {"held more", 9, 5, true, 4},
        {"held zero", 0, 1, false, 0},
        {"in debt", -3, 1, false, -3},
        {"negative cost", 2, -3, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FruitInventory inventory;
        if (c.held) inventory.SetCount(kApple, *c.held);
        const FruitUnit cost(kApple, c.cost);
        EXPECT_EQ(inventory.HasCost(cost), c.has);
        // PayCost repeats the answer of HasCost. A refusal leaves the count alone (4 against a
        // cost of 5 stays 4), and a cost of -3 on 2 held pays out to 5.
        EXPECT_EQ(inventory.PayCost(cost), c.has);
        // Paying nothing for a type never held must not leave a zero entry behind.
        EXPECT_EQ(inventory.ContainsKey(kApple), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(inventory.GetCount(kApple), *c.after);
        }
    }
}

TEST(InventoryTest, StoresAsKeysThenValuesInTheOrderOfFirstCount) {
    FruitInventory inventory;
    inventory.AddReward(kRedApple, 2);
    inventory.AddReward(kPear, -1);
    // Overwriting keeps the entry's place, so the red apple is still written first, now with 9.
    inventory.SetCount(kRedApple, 9);
    // Keys and values are parallel arrays matched by position, and the category is written as its
    // enum number, 3 for Pear.
    EXPECT_EQ(Engine::RecordJson::ToJson(inventory),
              "{\"keys\":[{\"type\":0,\"id\":\"red\"},{\"type\":3,\"id\":\"\"}],\"values\":[9,-1]}");
    const FruitInventory back =
        Engine::RecordJson::FromJson<FruitInventory>(Engine::RecordJson::ToJson(inventory));
    EXPECT_EQ(back.GetCount(kRedApple), 9);
    EXPECT_EQ(back.GetCount(kPear), -1);
    ASSERT_EQ(back.Entries().size(), 2u);
    EXPECT_EQ(back.Entries()[0].first, kRedApple);
}

}  // namespace
}  // namespace Vantu::Toolkit::Inventory
