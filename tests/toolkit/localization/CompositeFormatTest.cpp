// Composite formatting: placeholders with alignment and standard numeric formats, brace escapes,
// and the texts that are no valid format.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/localization/CompositeFormat.h"

namespace Vantu::Toolkit::Localization {
namespace {

struct Case {
    const char* format;
    std::vector<FormatArgument> args;
    const char* expected;
};

TEST(CompositeFormatTest, FillsPlaceholdersByTheUsualRules) {
    const int64_t min = std::numeric_limits<int64_t>::min();
    const Case cases[] = {
        {"{0} coins", {5}, "5 coins"},
        {"no placeholder", {}, "no placeholder"},
        {"", {1}, ""},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {7}, "77"},
        {"{0}", {-42}, "-42"},
        {"{0}", {min}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {true}, "True"},
        {"{{0}} is {0}", {3}, "{0} is 3"},
        {"}}{{", {}, "}{"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,2}]", {12345}, "[12345]"},
        {"[{0 , -4 }]", {"ab"}, "[ab  ]"},
        {"[{0,4}]", {"\xd0\x96\xd0\x96"}, "[  \xd0\x96\xd0\x96]"},  // two Cyrillic letters are two characters
        {"{0:D5}", {42}, "00042"},
        {"{0:D5}", {-42}, "-00042"},
        {"{0:d}", {7}, "7"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N}", {-1234}, "-1,234.00"},
        {"{0:N1}", {1234.56}, "1,234.6"},
        {"{0:F2}", {3}, "3.00"},
        {"{0:F1}", {2.25}, "2.3"},    // an exact half rounds away from zero
        {"{0:F2}", {1.005}, "1.00"},  // the double is a little below 1.005
        {"{0:F2}", {-0.125f}, "-0.13"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:F0}", {-0.4}, "-0"},
        {"{0:E2}", {12345}, "1.23E+004"},
        {"{0:e}", {0.00012}, "1.200000e-004"},
        {"{0:P0}", {0.25}, "25 %"},
        {"{0:P1}", {12}, "1,200.0 %"},
        {"{0:G}", {0.1f}, "0.1"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1e20}, "1E+20"},
        {"{0:G3}", {1234.5}, "1.23E+03"},
        {"{0:G2}", {12345}, "1.2E+04"},
        {"{0:G9}", {12345}, "12345"},
        {"{0,8:F1}|", {-2.5}, "    -2.5|"},
        {"{0:R}", {2.5}, "2.5"},
        {"{0}", {std::numeric_limits<double>::infinity()}, "Infinity"},
        {"{0:N2}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0:X}", {"text"}, "text"},  // a text takes no format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(CompositeFormat(c.format, c.args), c.expected);
    }
}

TEST(CompositeFormatTest, TextsThatAreNoValidFormatThrow) {
    const Case cases[] = {
        {"{1}", {5}, ""},          // index beyond the arguments
        {"{0}", {}, ""},           // no argument at all
        {"{", {1}, ""},            // an opening brace alone
        {"open {0", {1}, ""},      // not closed
        {"close }", {1}, ""},      // a closing brace alone
        {"{}", {1}, ""},           // no index
        {"{a}", {1}, ""},          // no number
        {"{-1}", {1}, ""},         // negative index
        {"{0,}", {1}, ""},         // no alignment after the comma
        {"{0,x}", {1}, ""},        // alignment not a number
        {"{0 x}", {1}, ""},        // something after the index
        {"{0:D{1}}", {1, 2}, ""},  // a brace inside the format
        {"{1000000}", {1}, ""},    // index of a million
        {"{0,1000000}", {1}, ""},  // alignment of a million
        {"{0:Q}", {1}, ""},        // no such format
        {"{0:0000}", {1}, ""},     // custom formats are not supported
        {"{0:D123}", {1}, ""},     // precision of three digits
        {"{0:D}", {1.5}, ""},      // D takes an integer
        {"{0:X2}", {1.5f}, ""},    // so does X
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_THROW((void)CompositeFormat(c.format, c.args), FormatError);
    }
}

}  // namespace
}  // namespace Vantu::Toolkit::Localization
