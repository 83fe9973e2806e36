/*
 * Breaks coloured spans into lines and places the resulting runs. LayOut gathers the pieces of a
 * word and the spaces before it; PlaceWord then puts them on the current line or a new one, and
 * hands a word too wide for a line to BreakWord. Runs are written through Append, which also grows
 * the line's width. Alignment comes last, because it needs the line count and every final width.
 * The word, space and line lists are working storage, cleared at the start of each layout.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {

// Widths are sums of measured pieces: allow for their rounding when comparing with the edge.
constexpr float kFitTolerance = 0.001f;

// Bytes of the UTF-8 character starting with lead (1 for a stray byte, so the walk moves on).
uint32_t CharacterLength(unsigned char lead) {
    // The lead byte's top bits give the length: 0xC3 is 11000011, whose top three bits 110 mean
    // two bytes. A continuation byte such as 0x80 matches no pattern and counts as one.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

void TextLayouter::StartLine(TextLayout& layout) {
    // A line records only its first run; an empty line therefore has the same firstRun as the line
    // after it.
    lines_.push_back({layout.runs.size(), 0.0f});
    lineHasWord_ = false;
}

void TextLayouter::Append(TextLayout& layout, const Piece& piece) {
    Line& line = lines_.back();
    // Only a run of the current line may be extended, never the last run of the line before.
    if (layout.runs.size() > line.firstRun) {
        TextRun& last = layout.runs.back();
        // Touching pieces of one colour join: "ab", " " and "cd" become a single run of 5 bytes.
        if (last.color == piece.color && last.begin + last.length == piece.begin) {
            last.length += piece.length;
            last.width += piece.width;
            line.width += piece.width;
            return;
        }
    }
    TextRun run;
    run.position = {line.width, 0.0f};  // along the line for now; placed once every line is known
    run.width = piece.width;
    run.color = piece.color;
    run.begin = piece.begin;
    run.length = piece.length;
    run.line = static_cast<int>(lines_.size()) - 1;
    layout.runs.push_back(run);
    line.width += piece.width;
}

void TextLayouter::PlaceWord(TextLayout& layout, bool wrap, float maxWidth) {
    float spaceWidth = 0.0f, wordWidth = 0.0f;
    for (const Piece& p : spaces_) spaceWidth += p.width;
    for (const Piece& p : word_) wordWidth += p.width;
    // With a limit of 100, a line at 60, a space of 5 and a word of 40 make 105, so the word moves
    // to a new line and the space is dropped.
    if (!wrap || lines_.back().width + spaceWidth + wordWidth <= maxWidth + kFitTolerance) {
        for (const Piece& p : spaces_) Append(layout, p);
    } else {
        // The spaces before a wrapped word are where the line breaks: they are dropped.
        if (lineHasWord_ || lines_.back().width > 0.0f) StartLine(layout);
        // The current line is empty by now, so this asks whether the word fits a line of its own.
        if (wordWidth > maxWidth + kFitTolerance) {
            spaces_.clear();
            BreakWord(layout, maxWidth);
            lineHasWord_ = true;
            return;
        }
    }
    spaces_.clear();
    for (const Piece& p : word_) Append(layout, p);
    lineHasWord_ = true;
}

void TextLayouter::BreakWord(TextLayout& layout, float maxWidth) {
    const std::string_view text = layout.characters;
    for (const Piece& piece : word_) {
        for (uint32_t at = piece.begin; at < piece.begin + piece.length;) {
            // Cuts a truncated character at the piece's end, so the walk stays inside the piece.
            const uint32_t length = std::min(CharacterLength(static_cast<unsigned char>(text[at])),
                                             piece.begin + piece.length - at);
            const float width = font_->Width(text.substr(at, length), size_);
            // Every line takes at least one character, however narrow the rectangle.
            if (lines_.back().width > 0.0f && lines_.back().width + width > maxWidth + kFitTolerance)
                StartLine(layout);
            // Append joins the characters again. At 10 units each and a limit of 25, "abcde"
            // becomes the runs "ab", "cd" and "e".
            Append(layout, {at, length, piece.color, width});
            at += length;
        }
    }
}

void TextLayouter::LayOut(const std::vector<TextSpan>& spans, const TextSettings& settings,
                          TextLayout& layout) {
    font_ = settings.font;
    size_ = settings.fontSize;
    // layout.characters is input, filled by the caller, and must not be cleared here.
    layout.runs.clear();
    lines_.clear();
    word_.clear();
    spaces_.clear();
    layout.metrics = font_->Metrics(size_);
    layout.lineHeight = layout.metrics.lineSkip * settings.lineSpacing;
    layout.lineCount = 0;
    layout.size = Vector2();
    const std::string_view text = layout.characters;
    // An empty text has no lines and a zero size, but its metrics and line height are set.
    if (text.empty()) return;

    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = settings.rect.width;
    bool paragraphStart = true;  // spaces that open a paragraph are kept
    auto flushWord = [&] {
        if (word_.empty()) return;
        PlaceWord(layout, wrap, maxWidth);
        word_.clear();
        paragraphStart = false;
    };
    StartLine(layout);
    for (const TextSpan& span : spans) {
        const uint32_t end = std::min<uint32_t>(span.begin + span.length, static_cast<uint32_t>(text.size()));
        for (uint32_t i = span.begin; i < end;) {
            const char c = text[i];
            if (c == '\n') {
                // The pending word is placed before the new line starts; spaces after it are
                // dropped. Two breaks in a row leave an empty line, and so does one at the very
                // end.
                flushWord();
                spaces_.clear();
                StartLine(layout);
                paragraphStart = true;
                ++i;
                continue;
            }
            uint32_t j = i;
            if (c == ' ') {
                while (j < end && text[j] == ' ') ++j;
                // The earlier word must be placed first: that uses up the spaces queued before it
                // and clears paragraphStart, which the test below reads.
                flushWord();
                const Piece piece{i, j - i, span.color, font_->Width(text.substr(i, j - i), size_)};
                if (paragraphStart && !lineHasWord_)
                    Append(layout, piece);
                else
                    spaces_.push_back(piece);
            } else {
                while (j < end && text[j] != ' ' && text[j] != '\n') ++j;
                // The end of a span does not flush the word, so a word that changes colour midway
                // has several pieces but wraps as one.
                word_.push_back({i, j - i, span.color, font_->Width(text.substr(i, j - i), size_)});
            }
            i = j;
        }
    }
    // Spaces still queued after the last word are never placed, so they do not shift centred or
    // right-aligned text.
    flushWord();

    layout.lineCount = static_cast<int>(lines_.size());
    float widest = 0.0f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    const float blockHeight =
        static_cast<float>(layout.lineCount - 1) * layout.lineHeight + layout.metrics.height;
    layout.size = {widest, blockHeight};

    const Rect& r = settings.rect;
    // y points up, so the offset is taken from the top edge. A block of 58 centred in a height of
    // 100 starts 21 below it; a block taller than the rectangle sticks out equally at both ends.
    const float blockTop = r.yMax() - FractionFromTop(settings.alignment) * (r.height - blockHeight);
    const float across = HorizontalFraction(settings.alignment);
    for (size_t li = 0; li < lines_.size(); ++li) {
        const size_t first = lines_[li].firstRun;
        // A line's runs end where the next line's begin.
        const size_t last = li + 1 < lines_.size() ? lines_[li + 1].firstRun : layout.runs.size();
        const float lineX = r.xMin() + across * (r.width - lines_[li].width);
        const float lineTop = blockTop - static_cast<float>(li) * layout.lineHeight;
        for (size_t k = first; k < last; ++k)
            layout.runs[k].position = {lineX + layout.runs[k].position.x, lineTop};
    }
}

}  // namespace Engine
