/*
 * Converts colours to and from text. Both directions pass through 8-bit channels, so a float that
 * is not a multiple of 1/255 comes back slightly changed. Parsing checks the whole text before it
 * writes the result.
 */
#include "platform/core/Color.h"

#include <cmath>

namespace Engine {
namespace {

int ToByte(float channel) {
    // NaN and out-of-range channels clamp instead of wrapping.
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    // Rounds to nearest, halves away from zero: 0.5 gives 127.5, which becomes 128.
    return static_cast<int>(std::lround(channel * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds only the ASCII capitals of text, so lowerName must already be lowercase to match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerName[i]) return false;
    }
    return true;
}

struct NamedColor {
    std::string_view name;
    std::uint8_t r, g, b;
};

constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF, 0x00, 0x00},   {"green", 0x00, 0x80, 0x00}, {"blue", 0x00, 0x00, 0xFF},
    {"white", 0xFF, 0xFF, 0xFF}, {"black", 0x00, 0x00, 0x00}, {"yellow", 0xFF, 0xFF, 0x00},
};

}  // namespace

std::string Color::ToHexRgba() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(8);
    for (float channel : {r, g, b, a}) {
        int byte = ToByte(channel);
        // High four bits first: 128 is written as 8, then 0.
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0xF]);
    }
    return hex;
}

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoringCase(text, named.name)) {
                out = FromRgba32(named.r, named.g, named.b);
                return true;
            }
        }
        return false;
    }

    std::string_view digits = text.substr(1);
    const size_t count = digits.size();
    // This check also keeps the loop below within the eight slots of values.
    if (count != 3 && count != 4 && count != 6 && count != 8) return false;
    int values[8] = {};
    for (size_t i = 0; i < count; ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return false;
    }

    // Alpha starts at 255 because the three- and six-digit forms never write channels[3] and must
    // come out opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    if (count <= 4) {
        // Short form: each digit is doubled, so #F80 is #FF8800.
        for (size_t i = 0; i < count; ++i) channels[i] = static_cast<std::uint8_t>(values[i] * 17);
    } else {
        // Two digits make one channel, the first worth sixteen times the second: "80" gives 8 * 16
        // + 0 = 128.
        for (size_t i = 0; i < count / 2; ++i)
            channels[i] = static_cast<std::uint8_t>(values[2 * i] * 16 + values[2 * i + 1]);
    }
    out = FromRgba32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace Engine
