/*
 * Fills the two element lists by at most one search, then copies each written string to the
 * elements in them that still resolve.
 */
#include "toolkit/ui/TextWrapper.h"

void TextWrapper::AutoFind() {
    if (!autoFind || autoFindDone) return;
    // The search replaces entries set in data; with autoFind off they are kept.
    uiTexts.clear();
    for (Engine::Text* t : GetComponentsInChildren<Engine::Text>()) uiTexts.emplace_back(t);
    tmTexts.clear();
    for (Engine::RichText* t : GetComponentsInChildren<Engine::RichText>()) tmTexts.emplace_back(t);
    autoFindDone = true;
}

void TextWrapper::text(std::string value) {
    text_ = std::move(value);
    AutoFind();
    for (const Engine::Ref<Engine::RichText>& t : tmTexts)
        if (Engine::RichText* shown = t.Get()) shown->text = text_;
    for (const Engine::Ref<Engine::Text>& t : uiTexts)
        if (Engine::Text* shown = t.Get()) shown->text = text_;
}
