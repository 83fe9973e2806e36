#pragma once
// How a requested ad ended, and the callback every show request answers exactly once.

#include <functional>

namespace Vantu::SorboBridge::Ads {

enum class AdResult : int {
    Finished = 0,  ///< watched to the end
    Skipped = 1,
    Failed = 2,  ///< not shown, or an error
};

/// Called once per show request: possibly before the request returns (it failed at once), else
/// when the ad ends.
using AdCallback = std::function<void(AdResult)>;

}  // namespace Vantu::SorboBridge::Ads
