#pragma once
// RichTextMarkup: colour tags in a text, for RichText.
//
// <color=VALUE>...</color> colours what it encloses; VALUE is #RRGGBB, #RRGGBBAA, #RGB, #RGBA or
// a colour name that Color::TryParseHtml knows (red, green, blue, white, black, yellow), without
// quotes or spaces. Tags nest: a closing tag ends the innermost open one. The tag's colour
// replaces the text colour, and its alpha is multiplied by the text colour's alpha so that fading
// a text fades its coloured parts too.
//
// The rule for bad markup: a tag takes effect only when it is well formed and paired. Anything
// else is shown as plain text, exactly as written: an opening tag never closed, a closing tag
// with nothing open, a value that is no colour ("<color=#GG0000>"), a tag not understood ("<b>").

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

class RichTextMarkup {
public:
    /// Writes the visible text of source to visible and its colour spans to spans (text colour
    /// base outside any tag). Reuses the storage of both and of earlier parses.
    void Parse(std::string_view source, Color base, std::string& visible, std::vector<TextSpan>& spans);

private:
    struct Token {
        enum class Kind { Text, Open, Close } kind = Kind::Text;
        uint32_t begin = 0;   // in source
        uint32_t length = 0;  // in source
        Color color;          // of an opening tag
        bool paired = false;
    };
    std::vector<Token> tokens_;
    std::vector<size_t> open_;
    std::vector<Color> colors_;
};

}  // namespace Engine
