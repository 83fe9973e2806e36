#pragma once
// LocalAdsSettings: how the desktop's ads substitute behaves in one run. Read from "ads.json" in
// the data folder when there is one, then from the program's `--ads key=value,...`; both use
// the same keys:
//   supported      true|false   the network runs on this device (default true)
//   fillRate       0..1         chance that a load finds an ad (default 1)
//   initFailure    none|unknown|internal|invalidArgument|adBlocker
//                                initialisation fails with that kind (default none)
//   initLatency    seconds      real time initialisation takes (default 0.5)
//   loadLatency    seconds      real time a load takes, ads and banner alike (default 1)
//   adLength       seconds      real time an ad plays before it closes itself (default 5)
//   canSkip        true|false   the ad shows a Skip control from its start (default true)
//   showFailure    none|error|failed
//                                every show breaks off after starting: an error, or a finish
//                                with the failed result (default none)
//   bannerFailure  true|false   every banner load fails (default false)
// Seconds are from 0 to 3600. The fill draws come from a generator seeded with the run's seed.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/AdsService.h"

namespace Engine {

struct LocalAdsSettings {
    /// The file read from the data folder.
    static constexpr const char* kFileName = "ads.json";

    enum class ShowFailure { None, Error, Failed };

    bool supported = true;
    double fillRate = 1.0;
    bool initFails = false;
    AdsInitializationError initFailure = AdsInitializationError::Unknown;
    double initLatency = 0.5;
    double loadLatency = 1.0;
    double adLength = 5.0;
    bool canSkip = true;
    ShowFailure showFailure = ShowFailure::None;
    bool bannerFailure = false;
    /// Seeds the fill draws (not a key: the program passes its run's seed).
    uint32_t seed = 0;

    /// Applies one key and its text value; the problem ("unknown ads setting 'x'", "ads setting
    /// fillRate needs a number from 0 to 1") or empty when it was taken.
    std::string Apply(std::string_view key, std::string_view value);
    /// Applies "key=value,key=value"; the first problem, or empty.
    std::string ApplyList(std::string_view list);
    /// Applies a JSON object of the same keys (values as JSON numbers, booleans or strings);
    /// the first problem, or empty. Keys before the problem stay applied.
    std::string ApplyJson(const std::string& text);
    /// Reads kFileName from the data folder when it exists; the problem (naming the file) or empty.
    std::string ApplyDataFolderFile();
};

}  // namespace Engine
