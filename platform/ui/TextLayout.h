#pragma once
// TextLayout: a text laid out in lines as runs of one colour, what the frontend draws.
//
// Positions are in the text object's own rectangle space (canvas units, relative to its pivot,
// y up). A run's position is the top-left corner of its line box: the box is width x
// metrics.height, with the baseline metrics.ascent below the top. Runs are in reading order;
// each is a piece of `characters` (UTF-8), the visible text with any markup removed.
//
// Lines break at '\n' and, when wrapping, before the word that would cross the rectangle's right
// edge (at spaces; spaces at the end of a line are dropped). A word wider than the rectangle
// breaks between characters. Lines are aligned left, centre or right in the rectangle and the
// block of lines top, middle or bottom; lines follow each other metrics.lineSkip x lineSpacing
// apart, and text that does not fit the rectangle's height still shows (no vertical clipping).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

/// A piece of the visible text in one colour (what markup gives the layout).
struct TextSpan {
    uint32_t begin = 0;
    uint32_t length = 0;
    Color color;
};

struct TextRun {
    /// Top-left corner of the run's line box.
    Vector2 position;
    float width = 0.0f;
    Color color;
    /// The run's bytes in TextLayout::characters.
    uint32_t begin = 0;
    uint32_t length = 0;
    /// Line number from 0.
    int line = 0;
};

/// How to lay out: font and size, the rectangle and the rules above.
struct TextSettings {
    Font* font = nullptr;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
    Rect rect;
};

struct TextLayout {
    std::string characters;
    std::vector<TextRun> runs;
    FontMetrics metrics;
    int lineCount = 0;
    /// Distance between the tops of two lines.
    float lineHeight = 0.0f;
    /// Width of the widest line and height of the block of lines.
    Vector2 size;

    std::string_view Piece(const TextRun& run) const {
        return std::string_view(characters).substr(run.begin, run.length);
    }
};

/// Lays out spans of layout.characters into layout (its runs, measures and size), reusing the
/// storage of earlier layouts.
class TextLayouter {
public:
    void LayOut(const std::vector<TextSpan>& spans, const TextSettings& settings, TextLayout& layout);

private:
    struct Piece {
        uint32_t begin = 0;
        uint32_t length = 0;
        Color color;
        float width = 0.0f;
    };
    struct Line {
        size_t firstRun = 0;
        float width = 0.0f;
    };

    void StartLine(TextLayout& layout);
    void Append(TextLayout& layout, const Piece& piece);
    void PlaceWord(TextLayout& layout, bool wrap, float maxWidth);
    void BreakWord(TextLayout& layout, float maxWidth);

    Font* font_ = nullptr;
    int size_ = 0;
    std::vector<Line> lines_;
    std::vector<Piece> word_;
    std::vector<Piece> spaces_;
    bool lineHasWord_ = false;
};

}  // namespace Engine
