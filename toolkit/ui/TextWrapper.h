#pragma once
// TextWrapper: one string written to several text elements of either kind, the plain Text
// (uiTexts) and the rich text with colour tags (tmTexts). With autoFind set, the first of its
// creation hook and its first write fills both lists with the texts on its object and its active
// descendants (texts under an inactive object are not found, then or later). Writing text stores
// the string and sets it on every rich text, then every plain text; reading it gives the last
// string written, not what the elements show.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

class TextWrapper : public Engine::Component {
public:
    bool autoFind = true;
    std::vector<Engine::Ref<Engine::Text>> uiTexts;
    std::vector<Engine::Ref<Engine::RichText>> tmTexts;

    template <class V>
    static void Fields(V& v) {
        v("autoFind", &TextWrapper::autoFind);
        v("uiTexts", &TextWrapper::uiTexts);
        v("tmTexts", &TextWrapper::tmTexts);
    }

    /// The search for texts ran.
    bool autoFindDone = false;

    /// The last string written (empty before the first write).
    const std::string& text() const { return text_; }
    /// Stores value and shows it on every element (empty entries are skipped).
    void text(std::string value);

protected:
    void Awake() override { AutoFind(); }

private:
    void AutoFind();

    std::string text_;
};
