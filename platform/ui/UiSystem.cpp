#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

namespace Engine {

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindService<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const Entry& e : entries_)
        if (e.canvas == &canvas) return;
    entries_.push_back({&canvas, nextOrder_++});
    sorted_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(entries_, [&](const Entry& e) { return e.canvas == &canvas; });
    std::erase(sorted_, &canvas);
}

void UiSystem::UpdateLayout() {
    // std::sort works in place: sorting a few canvases each frame allocates nothing.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.order < b.order;
    });
    sorted_.clear();
    for (const Entry& e : entries_) sorted_.push_back(e.canvas);
    // The size is read at each step: a canvas leaving during the pass shortens the list.
    for (size_t i = 0; i < sorted_.size(); ++i) {
        Canvas* canvas = sorted_[i];
        Runtime::Guarded(canvas, [&] { canvas->UpdateLayout(); });
    }
}

Font& UiSystem::DefaultFont() {
    if (!defaultFont_) defaultFont_ = Font::FromFile("DejaVuSans.ttf", {});
    return *defaultFont_;
}

}  // namespace Engine
