#pragma once
// RatingConf: the address of the store's rating page for each platform the game ships on.

#include <string>
#include <vector>

#include "platform/android/DeviceKind.h"
#include "platform/core/Asset.h"

namespace Vantu::Toolkit {

struct RatingPlatformConf {
    /// The platform this entry is for, as a number in data: 0 desktop, 1 Android, 2 iOS.
    Engine::DeviceKind platform = Engine::DeviceKind::Desktop;
    /// The store's rating page there.
    std::string ratingUrl;

    template <class V>
    static void Fields(V& v) {
        v("platform", &RatingPlatformConf::platform);
        v("ratingUrl", &RatingPlatformConf::ratingUrl);
    }
};

class RatingConf : public Engine::Asset {
public:
    /// Looked up by platform, first match.
    std::vector<RatingPlatformConf> platformsConf;

    template <class V>
    static void Fields(V& v) {
        Engine::Asset::Fields(v);
        v("platformsConf", &RatingConf::platformsConf);
    }
};

}  // namespace Vantu::Toolkit
