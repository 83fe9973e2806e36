/*
 * Builds the final text in one left-to-right pass: CompositeFormat copies literal characters,
 * parses each placeholder, asks FormatValue for the argument's text and pads it. FormatValue turns
 * the format part into a NumberStyle and sends integers to FormatInteger and floating-point
 * numbers to FormatFloating. What those two don't write directly goes to FormatDecimal, which
 * rounds and lays out a string of decimal digits rather than calculating on the binary value.
 * Errors leave through Fail as FormatError, so a caller gets the whole text or none of it.
 */
#include "toolkit/localization/CompositeFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Vantu::Toolkit::Localization {
namespace {

constexpr int kLimit = 1000000;  // index and alignment stay below this

[[noreturn]] void Fail(const std::string& what) { throw FormatError(what); }

struct NumberStyle {
    char letter = 0;  // upper case; 0 for no format
    bool lower = false;
    int precision = -1;  // -1: none given
};

NumberStyle ParseNumberStyle(std::string_view format) {
    NumberStyle style;
    if (format.empty()) return style;
    // The cast matters: isalpha and toupper are undefined for negative values, which a plain char
    // holding a UTF-8 byte may be.
    const unsigned char first = static_cast<unsigned char>(format[0]);
    if (!std::isalpha(first)) Fail("custom numeric format '" + std::string(format) + "' is not supported");
    style.letter = static_cast<char>(std::toupper(first));
    style.lower = std::islower(first) != 0;
    const std::string_view digits = format.substr(1);
    // The length is tested before the digits are read, so the precision stays within 0 to 99:
    // "F100" fails here, while "D1a" passes and fails on its 'a' below.
    if (digits.size() > 2) Fail("format '" + std::string(format) + "': a precision has at most two digits");
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            Fail("custom numeric format '" + std::string(format) + "' is not supported");
    // The copy gives atoi the terminating zero that a string_view does not promise. A lone letter
    // leaves precision at -1, which the formatters tell apart from an explicit 0.
    if (!digits.empty()) style.precision = std::atoi(std::string(digits).c_str());
    switch (style.letter) {
        case 'D':
        case 'X':
        case 'F':
        case 'N':
        case 'E':
        case 'G':
        case 'P':
        case 'R':
            break;
        default:
            Fail("unknown format '" + std::string(format) + "'");
    }
    return style;
}

// digits (no sign) with ',' between thousands.
std::string Grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        // Counting the digits still to come groups from the right without reversing: in "12345"
        // three are left after the '2', giving "12,345". Testing left > 0 prevents a comma after
        // the last digit.
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// A number as decimal digits: 0.d1d2d3... times 10^point, digits without leading or trailing
// zeros (none for zero). Rounding works on these digits, half away from zero, as the usual
// formatting does on the exact value.
struct Decimal {
    // Kept apart from the digits, so it survives rounding to zero: -0.001 under F2 is written
    // "-0.00".
    bool negative = false;
    std::string digits;
    // The point sits before the first digit: 12.5 is "125" with point 2, and 0.05 is "5" with
    // point -1.
    int point = 0;

    // Restores the normal form after the digits change. Each leading zero dropped lowers point by
    // one to keep the value: "0050" with point 1 becomes "5" with point -1. Trailing zeros carry
    // no value, and zero ends as no digits with point 0.
    void Trim() {
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) point = 0;
    }
    /// Keeps the first keep digits (none when keep <= 0), rounding half away from zero.
    void Round(int keep) {
        // A negative keep means that the last kept place is at least two places above the first
        // digit, so the value is under half a unit and becomes zero: 0.004 under F1 has point -2
        // and keep -1. A keep of 0 goes on below, as 0.06 under F1 must still round up to 0.1.
        if (keep < 0 || static_cast<int>(digits.size()) <= keep) {
            if (keep < 0) digits.clear();
            Trim();
            return;
        }
        // The first dropped digit alone decides, because a half already goes away from zero. It
        // must be read before resize removes it.
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            // Carries through trailing nines. When all kept digits are nines, or none is kept, a
            // new leading 1 is inserted and the point moves: 9.96 kept to two digits goes from
            // "99" to "100" with point 2, which is 10.
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        Trim();
    }
    /// The digit at a position from the point (0: the first after it; -1: the units).
    char DigitAt(int fromPoint) const {
        // Positions outside the stored digits read as '0', which supplies both the trimmed zeros
        // and the padding. For 12.5, position -1 is '2', 0 is '5' and 1 is '0'.
        const int index = point + fromPoint;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)]
                                                                     : '0';
    }
};

Decimal FromInteger(bool negative, uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

// Every digit of a double's exact value (a double has at most 1074 digits after the point).
Decimal ExactDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    // Asking for 1100 decimals leaves fmt nothing to round, and guarantees that a '.' is found
    // below. The value must be finite; FormatFloating returns earlier for NaN and the infinities.
    const std::string fixed = fmt::format("{:.1100f}", std::fabs(value));
    const size_t dot = fixed.find('.');
    d.digits = fixed.substr(0, dot) + fixed.substr(dot + 1);
    d.point = static_cast<int>(dot);
    d.Trim();
    return d;
}

// The fewest digits that read back as the same value (of a float when single).
Decimal ShortestDecimal(double value, bool single) {
    Decimal d;
    d.negative = std::signbit(value);
    // The cast back to float selects the shortest form for that type: 0.1f gives "1e-01", where
    // its widened double would need many more digits.
    const std::string text = single ? fmt::format("{:e}", std::fabs(static_cast<float>(value)))
                                    : fmt::format("{:e}", std::fabs(value));
    // "d.ddde+XX" or "de+XX"
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    d.digits = mantissa;
    // One is added because the text has its point after the first digit and Decimal has it before:
    // "1.25e+03" becomes "125" with point 4.
    d.point = std::atoi(text.c_str() + e + 1) + 1;
    d.Trim();
    return d;
}

std::string Sign(const Decimal& d) { return d.negative ? "-" : ""; }

// Fixed point with decimals digits after the point, the whole part grouped when asked.
std::string Fixed(Decimal d, int decimals, bool grouped) {
    // Keeps the whole digits plus the decimals. A carry may raise point, so the whole part is read
    // only afterwards: 99.96 under F1 becomes 100.0.
    d.Round(d.point + decimals);
    std::string whole;
    // Starting at the units or higher writes a '0' before the point for values below one.
    for (int i = -std::max(d.point, 1); i < 0; ++i) whole += d.DigitAt(i);
    std::string out = Sign(d) + (grouped ? Grouped(whole) : whole);
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += d.DigitAt(i);
    }
    return out;
}

std::string Exponent(int exponent, size_t minDigits, bool lower) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return std::string(lower ? "e" : "E") + (exponent < 0 ? "-" : "+") + digits;
}

// d.ddd with decimals digits (all kept when padded, trailing zeros dropped otherwise) and the
// exponent.
std::string Scientific(Decimal d, int decimals, bool padded, size_t exponentDigits, bool lower) {
    // One more digit than decimals, for the one before the point. The exponent is taken after
    // rounding because a carry can raise it: 9.99 under E1 becomes "1.0E+001".
    d.Round(decimals + 1);
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    std::string out = Sign(d) + (d.digits.empty() ? '0' : d.digits[0]);
    // Trim may have removed zeros that E must show, so the padded form counts from decimals and
    // refills them. For an unpadded zero the count is -1 and no point is written.
    const int shown = padded ? decimals : static_cast<int>(d.digits.size()) - 1;
    if (shown > 0) {
        out += '.';
        for (int i = 1; i <= shown; ++i)
            out += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    }
    return out + Exponent(exponent, exponentDigits, lower);
}

// General: the digits as they are (rounded to precision when given), in fixed point unless the
// exponent reaches limit or falls below -5.
std::string General(Decimal d, int precision, int limit, bool lower) {
    // Rounding comes before the choice of notation, since it can move the exponent: 99.9 under G2
    // rounds to 100, reaches the limit of 2 and is written "1E+02".
    if (precision > 0) d.Round(precision);
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    if (exponent >= limit || exponent < -5)
        return Scientific(d, static_cast<int>(d.digits.size()) - 1, false, 2, lower);
    // Exactly the decimals the digits need, so Fixed drops nothing: 12.5 needs 1, 0.05 needs 2 and
    // 1200 needs 0.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    return Fixed(d, decimals, false);
}

std::string FormatDecimal(const Decimal& d, const NumberStyle& style, int shortestLimit) {
    const int decimals = style.precision < 0 ? 2 : style.precision;
    switch (style.letter) {
        case 'F':
            return Fixed(d, decimals, false);
        case 'N':
            return Fixed(d, decimals, true);
        case 'E':
            return Scientific(d, style.precision < 0 ? 6 : style.precision, true, 3, style.lower);
        case 'P': {
            Decimal hundred = d;
            // Moving the point multiplies by 100 without a floating-point error: 0.125 under P0 is
            // an exact 12.5 and gives "13 %". Zero keeps its point at 0.
            if (!hundred.digits.empty()) hundred.point += 2;
            return Fixed(hundred, decimals, true) + " %";
        }
        case 'G':
            // The precision is both the number of digits kept and the exponent limit: 1234 under
            // G2 gives "1.2E+03".
            if (style.precision > 0) return General(d, style.precision, style.precision, style.lower);
            return General(d, 0, shortestLimit, style.lower);
        default:
            return General(d, 0, shortestLimit, false);
    }
}

// Takes the sign and magnitude for decimal output and the raw 64 bits for X, so -1 in hexadecimal
// is sixteen F digits without a minus sign.
std::string FormatInteger(bool negative, uint64_t magnitude, const NumberStyle& style, uint64_t bits) {
    const std::string digits = std::to_string(magnitude);
    const size_t width = style.precision < 0 ? 0 : static_cast<size_t>(style.precision);
    switch (style.letter) {
        case 0:
        case 'R':
            return (negative ? "-" : "") + digits;
        case 'G':
            if (style.precision <= 0 || digits.size() <= width) return (negative ? "-" : "") + digits;
            break;
        case 'D':
            // The zeros go between sign and digits, and the precision doesn't count the sign: -5
            // under D3 is "-005".
            return (negative ? "-" : "") +
                   std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
        case 'X': {
            std::string hex = style.lower ? fmt::format("{:x}", bits) : fmt::format("{:X}", bits);
            if (width > hex.size()) hex.insert(0, width - hex.size(), '0');
            return hex;
        }
        default:
            break;
    }
    return FormatDecimal(FromInteger(negative, magnitude), style, std::numeric_limits<int>::max());
}

// Beyond this exponent the shortest form is written in scientific notation.
constexpr int kShortestLimit = 15;

std::string FormatFloating(double value, bool single, const NumberStyle& style) {
    // Tested before the format letter, so these values give their name even under D or X, and the
    // digit builders below see finite values only.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    switch (style.letter) {
        case 'D':
        case 'X':
            Fail(std::string("format ") + style.letter + " takes an integer");
        case 0:
        case 'R':
            return FormatDecimal(ShortestDecimal(value, single), style, kShortestLimit);
        case 'G':
            if (style.precision <= 0)
                return FormatDecimal(ShortestDecimal(value, single), style, kShortestLimit);
            // A given precision rounds the exact value, not the shortest text, which has been
            // rounded once already: 1.005 under F2 would otherwise give 1.01.
            return FormatDecimal(ExactDecimal(value), style, kShortestLimit);
        default:
            return FormatDecimal(ExactDecimal(value), style, kShortestLimit);
    }
}

// Characters of a UTF-8 text (continuation bytes are not counted).
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Reads a number of decimal digits at pos (at least one); false when none is there.
bool ReadNumber(std::string_view text, size_t& pos, int& out) {
    // On false neither pos nor out has changed, so the caller can report the error from where it
    // stands.
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
    long value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        // Testing after each digit stops a long run of digits before value can overflow, and lets
        // the result fit an int and be negated.
        if (value >= kLimit) Fail("a placeholder's index or alignment must be below 1000000");
        ++pos;
    }
    out = static_cast<int>(value);
    return true;
}

void SkipSpaces(std::string_view text, size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

}  // namespace

std::string FormatValue(const FormatArgument& arg, std::string_view format) {
    // Returns before the format is parsed, so a text accepts even a format part that would throw
    // for a number.
    if (arg.kind() == FormatArgument::Kind::Text) return arg.textValue();
    const NumberStyle style = ParseNumberStyle(format);
    switch (arg.kind()) {
        case FormatArgument::Kind::Signed: {
            const int64_t v = arg.signedValue();
            // The magnitude through unsigned arithmetic: -INT64_MIN does not fit a signed value.
            const uint64_t bits = static_cast<uint64_t>(v);
            // Inverting the bits and adding one negates in two's complement: -5 gives 5, and
            // INT64_MIN gives 9223372036854775808.
            const uint64_t magnitude = v < 0 ? ~bits + 1 : bits;
            return FormatInteger(v < 0, magnitude, style, bits);
        }
        case FormatArgument::Kind::Unsigned:
            return FormatInteger(false, arg.unsignedValue(), style, arg.unsignedValue());
        case FormatArgument::Kind::Single:
            return FormatFloating(arg.floatingValue(), true, style);
        case FormatArgument::Kind::Double:
            return FormatFloating(arg.floatingValue(), false, style);
        case FormatArgument::Kind::Text:
            break;
    }
    return arg.textValue();
}

std::string CompositeFormat(std::string_view format, std::span<const FormatArgument> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos++];
        if (c == '}') {
            if (pos < format.size() && format[pos] == '}') {
                out += '}';
                ++pos;
                continue;
            }
            Fail("a '}' without its '{' at " + std::to_string(pos - 1));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // Doubled braces are consumed as a pair before any placeholder is parsed, so "{{0}}" comes
        // out as "{0}".
        if (pos < format.size() && format[pos] == '{') {
            out += '{';
            ++pos;
            continue;
        }
        // Byte offset of the opening brace, kept for the error messages while pos moves on.
        const size_t start = pos - 1;
        int index = 0;
        if (!ReadNumber(format, pos, index))
            Fail("a placeholder at " + std::to_string(start) + " has no index");
        SkipSpaces(format, pos);
        int alignment = 0;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            bool left = false;
            if (pos < format.size() && format[pos] == '-') {
                left = true;
                ++pos;
            }
            if (!ReadNumber(format, pos, alignment))
                Fail("the placeholder at " + std::to_string(start) + " has no alignment after ','");
            if (left) alignment = -alignment;
            SkipSpaces(format, pos);
        }
        std::string_view style;
        // The format part runs to the first '}', so it cannot contain a brace. Its spaces are
        // kept, and an empty one counts as none.
        if (pos < format.size() && format[pos] == ':') {
            const size_t styleStart = ++pos;
            while (pos < format.size() && format[pos] != '}') {
                if (format[pos] == '{')
                    Fail("a '{' inside the format of the placeholder at " + std::to_string(start));
                ++pos;
            }
            style = format.substr(styleStart, pos - styleStart);
        }
        // Catches both a template that ends early and a stray character after the index or
        // alignment.
        if (pos >= format.size() || format[pos] != '}')
            Fail("the placeholder at " + std::to_string(start) + " is not closed by '}'");
        ++pos;
        // A span does not check its index, so this must come before args is read.
        if (index >= static_cast<int>(args.size()))
            Fail("the placeholder {" + std::to_string(index) + "} is beyond the " +
                 std::to_string(args.size()) + " argument(s)");
        const std::string text = FormatValue(args[static_cast<size_t>(index)], style);
        // The width is a minimum and never cuts: 5 with alignment 4 gets three spaces before it,
        // with -4 three after it, and a longer text is left whole.
        const size_t width = static_cast<size_t>(std::abs(alignment));
        const size_t length = CharacterCount(text);
        const size_t padding = width > length ? width - length : 0;
        if (alignment > 0) out.append(padding, ' ');
        out += text;
        if (alignment < 0) out.append(padding, ' ');
    }
    return out;
}

}  // namespace Vantu::Toolkit::Localization
