/*
 * Splits marked-up text into visible characters and coloured spans in three passes. The scan cuts
 * source into text, opening and closing tokens, the second pass marks the tags that match, and the
 * last drops those tags and copies everything else. The working lists are members but are cleared
 * within each call, so no result depends on an earlier one.
 */
#include "platform/ui/RichTextMarkup.h"

namespace Engine {

namespace {
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
}  // namespace

void RichTextMarkup::Parse(std::string_view source, Color base, std::string& visible,
                           std::vector<TextSpan>& spans) {
    // Tokens: tags that read well, and the text between them.
    tokens_.clear();
    uint32_t textStart = 0;
    auto endText = [&](uint32_t at) {
        // Empty stretches, as between two adjacent tags, make no token.
        if (at > textStart) tokens_.push_back({Token::Kind::Text, textStart, at - textStart, {}, false});
    };
    for (uint32_t i = 0; i < source.size();) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = source.substr(i);
        if (rest.starts_with(kClose)) {
            endText(i);
            tokens_.push_back({Token::Kind::Close, i, static_cast<uint32_t>(kClose.size()), {}, false});
            i += static_cast<uint32_t>(kClose.size());
            textStart = i;
            continue;
        }
        if (rest.starts_with(kOpen)) {
            const size_t close = rest.find('>');
            Color color;
            if (close != std::string_view::npos &&
                Color::TryParseHtml(rest.substr(kOpen.size(), close - kOpen.size()), color)) {
                endText(i);
                // close counts from the '<', so close + 1 is the whole tag's length: 15 for
                // <color=#FF0000>.
                const auto length = static_cast<uint32_t>(close + 1);
                tokens_.push_back({Token::Kind::Open, i, length, color, false});
                i += length;
                textStart = i;
                continue;
            }
        }
        // Only the '<' is stepped over, so a good tag further along is still found after a bad
        // one.
        ++i;  // a '<' that starts no tag is text
    }
    endText(static_cast<uint32_t>(source.size()));

    // Pair tags like brackets; what stays unpaired is text.
    open_.clear();
    for (size_t t = 0; t < tokens_.size(); ++t) {
        if (tokens_[t].kind == Token::Kind::Open) {
            open_.push_back(t);
        } else if (tokens_[t].kind == Token::Kind::Close && !open_.empty()) {
            // open_ holds token indices, and a closing tag takes the latest one. With two openings
            // and one closing, the inner opening pairs and the outer is shown as text.
            tokens_[open_.back()].paired = true;
            tokens_[t].paired = true;
            open_.pop_back();
        }
    }

    visible.clear();
    spans.clear();
    colors_.clear();
    // The base colour stays at the bottom: each pop belongs to an earlier paired push, so back()
    // below is always valid.
    colors_.push_back(base);
    for (const Token& token : tokens_) {
        if (token.paired && token.kind == Token::Kind::Open) {
            const Color c = token.color;
            // Alpha is scaled by the base's, not by an enclosing tag's: 0.5 under a base of 0.5
            // gives 0.25.
            colors_.push_back(Color(c.r, c.g, c.b, c.a * base.a));
            continue;
        }
        if (token.paired && token.kind == Token::Kind::Close) {
            colors_.pop_back();
            continue;
        }
        // Spans count bytes of visible, not of source.
        const auto begin = static_cast<uint32_t>(visible.size());
        visible.append(source.substr(token.begin, token.length));
        const Color color = colors_.back();
        // Neighbours of one colour merge: a</color>b with no opening tag is three tokens but one
        // span of length 10.
        if (!spans.empty() && spans.back().color == color &&
            spans.back().begin + spans.back().length == begin)
            spans.back().length += token.length;
        else
            spans.push_back({begin, token.length, color});
    }
}

}  // namespace Engine
