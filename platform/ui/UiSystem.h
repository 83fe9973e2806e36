#pragma once
// UiSystem: the runtime service that knows the canvases and runs their layout pass. Canvases join
// it when enabled and leave when disabled. Reach it with runtime.GetService<UiSystem>(), or
// UiSystem::Find() for the current runtime's.
//
// When layout is recomputed: in the drawing step (step 8 of the frame) for every canvas, and at
// once whenever a reader calls UpdateLayout. Readers of the whole UI (the frontend before it
// draws, the event system before it ray-casts) call UpdateLayout first; in between, a
// RectTransform read by code is brought up to date on its own (RectTransform.h). A pass over a
// UI where nothing changed only compares: it rebuilds nothing and allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Runtime.h"

namespace Engine {

class Canvas;
class Font;

class UiSystem final : public RuntimeSystem {
public:
    UiSystem();
    ~UiSystem() override;

    /// The current runtime's UI system, or nullptr when it has none yet.
    static UiSystem* Find();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// Enabled canvases in drawing order (sortingOrder, then the order they were enabled), as of
    /// the last UpdateLayout. Nested canvases are listed too; only root ones have graphics.
    const std::vector<Canvas*>& Canvases() const { return sorted_; }

    /// Lays out every enabled root canvas (Canvas::UpdateLayout) and sorts the canvases.
    void UpdateLayout();
    void OnRender() override { UpdateLayout(); }

    /// The font of texts that name none: DejaVuSans.ttf from the system's fonts, opened on first
    /// use; a missing font file throws DataError.
    Font& DefaultFont();

private:
    struct Entry {
        Canvas* canvas = nullptr;
        uint64_t order = 0;
    };
    std::vector<Entry> entries_;
    std::vector<Canvas*> sorted_;
    uint64_t nextOrder_ = 0;
    std::unique_ptr<Font> defaultFont_;
};

}  // namespace Engine
