#pragma once
// A component drawing a language row as the localization's debug row does: in a box, the label
// "Lang :" and a button per locale code; a press picks that code.

#include <string>
#include <vector>

#include "platform/debug/DebugRows.h"
#include "platform/scene/Behaviour.h"

namespace DebugRowsTesting {

class LanguageRow : public Engine::Behaviour {
public:
    std::vector<std::string> codes{"EN", "FR", "DE"};
    std::vector<std::string> picked;

protected:
    void Update() override {
        Engine::DebugRows& rows = Engine::DebugRows::Current();
        rows.BeginHorizontal(Engine::DebugRowStyle::Box);
        rows.Label("Lang :");
        for (const std::string& code : codes)
            if (rows.Button(code)) picked.push_back(code);
        rows.EndHorizontal();
    }
};

}  // namespace DebugRowsTesting
