/*
 * Passes the source through unchanged, as one span over all its bytes in the base colour.
 */
#include "platform/ui/Text.h"

namespace Engine {

void Text::Parse(const std::string& source, Color base, std::string& visible, std::vector<TextSpan>& spans) {
    visible.assign(source);
    spans.clear();
    spans.push_back({0, static_cast<uint32_t>(source.size()), base});
}

}  // namespace Engine
