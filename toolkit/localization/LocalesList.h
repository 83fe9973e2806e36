#pragma once
// LocalesList: the locales of the game, a definition asset; the first is the default.

#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "toolkit/localization/LocaleDef.h"

namespace Vantu::Toolkit::Localization {

class LocalesList : public Engine::Asset {
public:
    std::vector<Engine::Ref<LocaleDef>> locales;

    template <class V>
    static void Fields(V& v) {
        v("locales", &LocalesList::locales);
    }
};

}  // namespace Vantu::Toolkit::Localization
