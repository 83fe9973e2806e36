#pragma once
// LocaleDef: one locale of the game, a definition asset: the system language it serves, a short
// code shown by the language debug row, and its texts by key.

#include <string>

#include "platform/core/Asset.h"
#include "platform/services/SystemLanguage.h"
#include "toolkit/localization/KeysDic.h"

namespace Vantu::Toolkit::Localization {

class LocaleDef : public Engine::Asset {
public:
    /// The system language this locale serves (its number in the file).
    Engine::SystemLanguage language = Engine::SystemLanguage::English;
    /// Short label of the locale ("EN").
    std::string languageCode;
    /// Texts by key.
    KeysDic keys;

    template <class V>
    static void Fields(V& v) {
        v("language", &LocaleDef::language);
        v("languageCode", &LocaleDef::languageCode);
        v("keys", &LocaleDef::keys);
    }

    /// Makes this locale current through the localization manager and raises its change event
    /// (an editor aid); nothing without a live manager.
    void Test();
};

}  // namespace Vantu::Toolkit::Localization
