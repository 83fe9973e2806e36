/*
 * Keeps two cached layouts of one text: one in the rectangle, for drawing and height, and one
 * unwrapped, for the preferred width. Each is stored with a copy of its inputs, compared on every
 * request, so a changed field needs no notice. Both share spans_ and layouter_ as working storage,
 * refilled on each pass.
 */
#include "platform/ui/TextGraphic.h"

#include <stdexcept>

#include "platform/scene/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

// The text is compared last, so the string comparison runs only when all else is equal. A new
// layout input must go into both Matches and Take, or its changes are missed.
bool TextGraphic::Inputs::Matches(const TextGraphic& t, const Font* f, const Rect& r) const {
    return font == f && fontSize == t.fontSize && alignment == t.alignment &&
           horizontalOverflow == t.horizontalOverflow && lineSpacing == t.lineSpacing && color == t.color &&
           rect == r && text == t.text;
}

void TextGraphic::Inputs::Take(const TextGraphic& t, const Font* f, const Rect& r) {
    text = t.text;  // reuses the storage when it is long enough
    font = f;
    fontSize = t.fontSize;
    alignment = t.alignment;
    horizontalOverflow = t.horizontalOverflow;
    lineSpacing = t.lineSpacing;
    color = t.color;
    rect = r;
}

Font& TextGraphic::EffectiveFont() const {
    if (Font* f = font.Get()) return *f;
    Runtime* runtime = GetSceneObject().GetRuntime();
    // The object's own runtime comes first; the current one serves an object that has none.
    if (!runtime) runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("a text without a font needs a runtime for the default font");
    return runtime->GetService<UiSystem>().DefaultFont();
}

TextSettings TextGraphic::Settings(Font& f, const Rect& rect) const {
    TextSettings s;
    s.font = &f;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.lineSpacing = lineSpacing;
    s.rect = rect;
    return s;
}

void TextGraphic::UpdateGeometry() {
    Font& f = EffectiveFont();
    const Rect rect = CurrentRect();
    if (hasLayout_ && laidOut_.Matches(*this, &f, rect)) return;
    // Parse must run first: the spans, and the runs made from them, are byte ranges in
    // layout_.characters.
    Parse(text, color, layout_.characters, spans_);
    layouter_.LayOut(spans_, Settings(f, rect), layout_);
    laidOut_.Take(*this, &f, rect);
    hasLayout_ = true;
    ++layoutCount_;
}

const TextLayout& TextGraphic::Layout() {
    UpdateGeometry();
    return layout_;
}

float TextGraphic::PreferredWidth() {
    Font& f = EffectiveFont();
    // The unwrapped width does not depend on the rectangle: measure against an empty one.
    const Rect none;
    // The key holds the empty rectangle, so resizing the object causes no new measurement.
    if (!hasMeasure_ || !measured_.Matches(*this, &f, none)) {
        Parse(text, color, measure_.characters, spans_);
        TextSettings s = Settings(f, none);
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        layouter_.LayOut(spans_, s, measure_);
        measured_.Take(*this, &f, none);
        hasMeasure_ = true;
    }
    return measure_.size.x;
}

// With wrapping on, this depends on the rectangle's present width, so set the width before asking
// for the height.
float TextGraphic::PreferredHeight() { return Layout().size.y; }

}  // namespace Engine
