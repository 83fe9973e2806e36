/*
 * Writes a marker's number and state to its widgets, skipping those that are not set.
 */
#include "game/ui/UISection.h"

#include <string>

namespace {
// Hashed once at static initialisation, so Refresh does not look the names up by string.
const int kCurrentId = Engine::Animator::StringToHash("Current");
const int kCompleteId = Engine::Animator::StringToHash("Complete");
}  // namespace

void UISection::SetLevel(int64_t level) {
    // Nothing here hides levelCont again.
    if (Engine::SceneObject* shown = levelCont.Get()) shown->SetActive(true);
    if (TextWrapper* text = levelTxt.Get()) text->text(std::to_string(level));
}

void UISection::Refresh(bool current, bool complete) {
    Engine::Animator* animator = anim.Get();
    if (!animator) return;
    animator->SetBool(kCurrentId, current);
    animator->SetBool(kCompleteId, complete);
}
