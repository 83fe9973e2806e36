// A hash map with its stored form as two lists.
#include "toolkit/saved/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/storage/RecordJson.h"

namespace Vantu::Toolkit {
namespace {

using Dictionary = SerializableDictionary<std::string, int64_t>;

std::vector<std::string> Keys(const Dictionary& d) {
    std::vector<std::string> keys;
    // Copies the keys in iteration order, which is what the order checks compare.
    for (const auto& [key, value] : d) keys.push_back(key);
    return keys;
}

TEST(SerializableDictionaryTest, IteratesInTheOrderKeysWereFirstAdded) {
    Dictionary d;
    d.Set("c", 1);
    d.Add("a", 2);
    d.Set("b", 3);
    d.Set("c", 4);  // replacing keeps the place
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(*d.Find("c"), 4);
    EXPECT_EQ(d.Find("z"), nullptr);
    // Add refuses a key that is already there, where Set replaces its value. The refused call
    // changes nothing: "a" keeps 2 and does not become 9.
    EXPECT_THROW(d.Add("a", 9), std::invalid_argument);
    EXPECT_EQ(*d.Find("a"), 2);
}

TEST(SerializableDictionaryTest, BeforeWriteFillsTheListsFromTheMap) {
    Dictionary d;
    // Leftover lists of different lengths, so appending to them instead of clearing them first
    // would show in both comparisons below.
    d.keys = {"stale"};
    d.values = {1, 2};
    d.Set("x", 7);
    d.Set("y", -7);
    d.BeforeWrite();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(d.values, (std::vector<int64_t>{7, -7}));
    EXPECT_EQ(Engine::RecordJson::ToJson(d), "{\"keys\":[\"x\",\"y\"],\"values\":[7,-7]}");
}

TEST(SerializableDictionaryTest, AfterReadRebuildsTheMapOrRefusesListsThatDisagree) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::vector<int64_t> values;
        const char* error;  // null: accepted
    };
    // The number in "key 2 repeats" counts from zero: in a, b, a the second "a" stands at index 2.
    const Case cases[] = {
        {"matching", {"b", "a"}, {1, 2}, nullptr},
        {"empty", {}, {}, nullptr},
        {"a value short",
         {"a", "b", "c"},
         {1, 2},
         "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
         "serializable."},
        {"a key short",
         {},
         {5},
         "there are 0 keys and 1 values after deserialization. Make sure that both key and value types are "
         "serializable."},
        {"a repeated key", {"a", "b", "a"}, {1, 2, 3}, "key 2 repeats an earlier key after deserialization"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dictionary d;
        // An entry from before the read. In the accepted cases the keys must equal the lists
        // exactly, so "old" has to be gone.
        d.Set("old", 1);
        d.keys = c.keys;
        d.values = c.values;
        if (!c.error) {
            d.AfterRead();
            EXPECT_EQ(Keys(d), c.keys);
            for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(*d.Find(c.keys[i]), c.values[i]);
            continue;
        }
        try {
            d.AfterRead();
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // Looks for the text anywhere in the message, so words around it do not matter.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // A refused read leaves an empty dictionary: neither "old" nor the pairs before the
        // repeated key remain.
        EXPECT_EQ(d.Count(), 0u);  // the map was emptied first
    }
}

}  // namespace
}  // namespace Vantu::Toolkit
