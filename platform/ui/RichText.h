#pragma once
// RichText: UI text with colour tags, <color=#RRGGBB>...</color>; RichTextMarkup.h gives the
// rules, bad markup included (it shows as plain text).

#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/TextGraphic.h"

namespace Engine {

class RichText final : public TextGraphic {
public:
    RichText() = default;

protected:
    void Parse(const std::string& source, Color base, std::string& visible,
               std::vector<TextSpan>& spans) override {
        markup_.Parse(source, base, visible, spans);
    }

private:
    RichTextMarkup markup_;
};

}  // namespace Engine
