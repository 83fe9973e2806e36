#pragma once
// Composite formatting: a text with numbered placeholders filled from an argument list,
//     CompositeFormat("{0} coins, best {1,6:N0}", {5, 12345})  ->  "5 coins, best 12,345"
// A placeholder is {index[,alignment][:format]}: index picks the argument (from 0); alignment
// pads the argument's text with spaces to that many characters, on the left when positive (right
// aligned) and on the right when negative; format is a standard numeric format, a letter and an
// optional precision of up to two digits:
//     D  integer digits, padded with zeros to the precision          (integers only)
//     X  hexadecimal, x in lower case, padded with zeros              (integers only)
//     F  fixed point with precision decimals (2 by default)
//     N  as F with thousands separators
//     E  scientific, precision decimals (6 by default), exponent of at least three digits
//     G  general: the shortest text that reads back as the value, or precision significant
//        digits; scientific (exponent of at least two digits) once the exponent reaches 15, or
//        the precision when given, or falls below -5
//     P  the value times 100 as N, followed by " %"
//     R  the shortest text that reads back as the value (what no format gives)
// Rounding is half away from zero on the exact value (2.25 gives 2.3 with F1; 1.005, a little
// below, gives 1.00 with F2). Numbers are written in the invariant way: '.' before decimals,
// ',' between thousands. Texts
// take no format (one given is ignored). "{{" and "}}" stand for one brace. Spaces may follow the
// index and the alignment.
//
// A brace without its pair, a placeholder that is not of that form, an index beyond the
// arguments, a format letter other than these (D or X on a floating-point number included), or
// an index or alignment of a million or more throws FormatError. The rules follow the usual composite
// formatting; custom numeric formats ("0000", "#,##0") are not supported and are errors too.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vantu::Toolkit::Localization {

/// A text that is not a valid format for its arguments.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One argument of a composite format: an integer, a floating-point number or a text.
class FormatArgument {
public:
    enum class Kind { Signed, Unsigned, Single, Double, Text };

    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
        FormatArgument(I value) {
        if constexpr (std::is_signed_v<I>) {
            kind_ = Kind::Signed;
            signed_ = value;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        }
    }
    FormatArgument(float value) : kind_(Kind::Single), double_(value) {}
    FormatArgument(double value) : kind_(Kind::Double), double_(value) {}
    /// true and false are written "True" and "False".
    template <class B>
    requires std::is_same_v<B, bool> FormatArgument(B value)
        : kind_(Kind::Text), text_(value ? "True" : "False") {}  // no pointer reads as one
    FormatArgument(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}
    FormatArgument(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArgument(const char* value) : kind_(Kind::Text), text_(value) {}

    Kind kind() const { return kind_; }
    int64_t signedValue() const { return signed_; }
    uint64_t unsignedValue() const { return unsigned_; }
    double floatingValue() const { return double_; }
    const std::string& textValue() const { return text_; }

private:
    Kind kind_ = Kind::Signed;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double double_ = 0.0;
    std::string text_;
};

/// format with its placeholders replaced by args; throws FormatError (see above).
std::string CompositeFormat(std::string_view format, std::span<const FormatArgument> args);
inline std::string CompositeFormat(std::string_view format, std::initializer_list<FormatArgument> args) {
    return CompositeFormat(format, std::span<const FormatArgument>(args.begin(), args.size()));
}

/// One argument's text under a format part (what a placeholder shows before its alignment).
std::string FormatValue(const FormatArgument& arg, std::string_view format);

}  // namespace Vantu::Toolkit::Localization
