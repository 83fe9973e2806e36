/*
 * Derives the comparable version code and the display strings from the stored fields, computing
 * them anew on each call.
 */
#include "toolkit/version/VersionData.h"

#include <cstdint>

namespace Vantu::Toolkit {

// Version 1.2.3 gives 1002003. Codes keep the order of versions only while minor and build stay
// within 0 to 999: 1.0.1000 and 1.1.0 both give 1001000.
int VersionData::GetVersionCode() const {
    // Wider arithmetic, then the low 32 bits: the same result as wrapping int arithmetic,
    // without signed overflow.
    const int64_t code =
        int64_t{VersionMajor} * 1000000 + int64_t{VersionMinor} * 1000 + int64_t{VersionBuild};
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(code)));
}

std::string VersionData::GetVersionLongName() const {
    return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
           std::to_string(VersionBuild);
}

std::string VersionData::GetVersionName() const {
    return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
}

std::string VersionData::GetSourceVersion() const { return Branch + "-" + CommitId; }

std::string VersionData::GetFullDebugVersion() const {
    return GetVersionLongName() + "-" + std::to_string(CloudBuildNumber) + "-" + Branch + "-" + CommitId;
}

}  // namespace Vantu::Toolkit
