#pragma once
// Limits: the valid range of a number field, declared once, beside the field in its list:
//     v("sectionCount", &LevelDef::sectionCount, Engine::Limits{1, 1000});  // 1 <= value <= 1000
//     v("speed", &Mover::speed, Engine::Limits::Above(0, 50));              // 0 < value <= 50
// The JSON reader refuses a value outside it with a DataError naming the file, the field and the
// range ("... fields.speed: 1e+30 is out of range (0 < value <= 50)"); the other uses of a field
// list (writing, copying, dumping) ignore it. On a list of numbers it applies to every element.
// A default that the data leaves alone is not checked: it is the code's own value.

#include <string>

namespace Engine {

struct Limits {
    double min = 0.0;
    double max = 0.0;
    /// min itself is outside the range: min < value <= max.
    bool minExcluded = false;

    /// min < value <= max.
    static constexpr Limits Above(double min, double max) { return Limits{min, max, true}; }

    [[nodiscard]] constexpr bool Contains(double value) const {
        return (minExcluded ? value > min : value >= min) && value <= max;
    }
    /// "1 <= value <= 1000", "0 < value <= 50".
    std::string Text() const;
};

}  // namespace Engine
