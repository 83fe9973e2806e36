#pragma once
// VersionData: the game's version numbers and source identification, a definition asset that
// the build writes (cmake/WriteVersionResource.cmake) and the game loads as the built-in
// resource "Version" (VersionUtils). Formats the version for the menus and the analytics tag.

#include <string>

#include "platform/core/Asset.h"

namespace Vantu::Toolkit {

class VersionData : public Engine::Asset {
public:
    /// First number of the version.
    int VersionMajor = 0;
    /// Second number of the version.
    int VersionMinor = 1;
    /// Third number of the version (the project version's patch number).
    int VersionBuild = 1;
    /// Number of the build machine's run that made this build (0 for a local build).
    int CloudBuildNumber = 0;
    /// Source branch of the build.
    std::string Branch = "local";
    /// Short commit id of the build's source.
    std::string CommitId = "unknown";

    template <class V>
    static void Fields(V& v) {
        v("VersionMajor", &VersionData::VersionMajor);
        v("VersionMinor", &VersionData::VersionMinor);
        v("VersionBuild", &VersionData::VersionBuild);
        v("CloudBuildNumber", &VersionData::CloudBuildNumber);
        v("Branch", &VersionData::Branch);
        v("CommitId", &VersionData::CommitId);
    }

    /// major * 1000000 + minor * 1000 + build, in 32-bit arithmetic (wrapping past its range).
    int GetVersionCode() const;
    /// "major.minor.build".
    std::string GetVersionLongName() const;
    /// "major.minor".
    std::string GetVersionName() const;
    /// "Branch-CommitId".
    std::string GetSourceVersion() const;
    /// "major.minor.build-CloudBuildNumber-Branch-CommitId".
    std::string GetFullDebugVersion() const;
};

}  // namespace Vantu::Toolkit
