#pragma once
// Text: plain UI text; every character of `text` shows as written, markup included.

#include "platform/ui/TextGraphic.h"

namespace Engine {

class Text final : public TextGraphic {
public:
    Text() = default;

protected:
    void Parse(const std::string& source, Color base, std::string& visible,
               std::vector<TextSpan>& spans) override;
};

}  // namespace Engine
