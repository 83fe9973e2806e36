#pragma once
// TextGraphic: the base of the two text kinds, Text (plain: every character shows as written)
// and RichText (colour tags, RichTextMarkup.h). Both lay out `text` in the object's rectangle
// with the font at fontSize (TextLayout.h for the rules) and give the frontend the runs to draw.
//
// The layout is redone only when the text, a setting, the colour or the rectangle changed since
// the last one; measuring goes through the font's cache. A text without a font uses the UI
// system's default font (UiSystem::DefaultFont).

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

class TextGraphic : public Graphic {
public:
    /// What to show; write it to change the text.
    std::string text;
    /// The font; none uses the default font.
    Ref<Font> font;
    /// Em size in canvas units [1, 1000].
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Wrap lines at the rectangle's width, or let them run past it.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Line distance as a multiple of the font's [0, 100].
    float lineSpacing = 1.0f;

    template <class V>
    static void Fields(V& v) {
        Graphic::Fields(v);
        v("text", &TextGraphic::text);
        v("font", &TextGraphic::font);
        v("fontSize", &TextGraphic::fontSize, Limits{1, 1000});
        v("alignment", &TextGraphic::alignment);
        v("horizontalOverflow", &TextGraphic::horizontalOverflow);
        v("lineSpacing", &TextGraphic::lineSpacing, Limits{0, 100});
    }

    /// The text laid out in the rectangle, up to date.
    const TextLayout& Layout();
    /// How many times the text was laid out (only when something changed).
    int LayoutCount() const { return layoutCount_; }

    void UpdateGeometry() override;
    /// The widest line without wrapping.
    float PreferredWidth() override;
    /// The height of the lines as laid out at the rectangle's width.
    float PreferredHeight() override;

protected:
    TextGraphic() = default;
    /// Turns text into the visible characters and their colour spans (base: the text colour).
    virtual void Parse(const std::string& source, Color base, std::string& visible,
                       std::vector<TextSpan>& spans) = 0;

private:
    // Everything a layout depends on.
    struct Inputs {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        float lineSpacing = 0.0f;
        Color color;
        Rect rect;
        bool Matches(const TextGraphic& t, const Font* f, const Rect& r) const;
        void Take(const TextGraphic& t, const Font* f, const Rect& r);
    };

    Font& EffectiveFont() const;
    TextSettings Settings(Font& f, const Rect& rect) const;

    TextLayout layout_;
    Inputs laidOut_;
    bool hasLayout_ = false;
    int layoutCount_ = 0;
    // The unwrapped width, kept with what it was measured from.
    TextLayout measure_;
    Inputs measured_;
    bool hasMeasure_ = false;
    std::vector<TextSpan> spans_;
    TextLayouter layouter_;
};

}  // namespace Engine
