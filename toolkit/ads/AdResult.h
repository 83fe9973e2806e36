#pragma once
// How a requested ad ended, and the callback a show request answers exactly once. The toolkit's
// own pair, apart from the publisher bridge's (same values).

#include <functional>

namespace Vantu::Toolkit::Ads {

enum class AdResult : int {
    Finished = 0,  ///< watched to the end
    Skipped = 1,
    Failed = 2,  ///< not shown
};

/// Called once per show request: before the request returns when it fails at once, else when the
/// ad ends.
using AdCallback = std::function<void(AdResult)>;

}  // namespace Vantu::Toolkit::Ads
