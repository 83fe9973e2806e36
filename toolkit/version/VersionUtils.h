#pragma once
// VersionUtils: finds the version record, the built-in resource "Version".
//
// The build writes the resource into the build tree (resources/Version.json there, see
// cmake/WriteVersionResource.cmake), not into the assets folder. GetVersionData asks the asset
// database first (a resources/Version.json in the assets folder, or one added in memory, wins);
// when it has none, it hands the database the build's file from the build resources folder.

#include <filesystem>
#include <string>

#include "toolkit/version/VersionData.h"

namespace Engine {
class AssetDatabase;
}

namespace Vantu::Toolkit {

class VersionUtils {
public:
    /// Resource name of the version record.
    static inline const std::string VersionDataPath = "Version";

    /// The version record of the current run's asset database (AssetDatabase::Default()).
    static VersionData& GetVersionData();
    /// The version record of a given database. Throws Engine::DataError when the resource is
    /// missing everywhere or holds another type (the callers cannot go on without it).
    static VersionData& GetVersionData(Engine::AssetDatabase& database);
    /// Writing the record is the build's job: this only logs the error
    /// "SaveVersionData should be called only in editor (nothing done outside editor)".
    static void SaveVersionData(const VersionData& data);

    /// The folder holding the resources the build writes (the compiled-in build folder unless
    /// set; empty when none is known).
    static std::filesystem::path BuildResourcesFolder();
    /// Sets that folder (a packaged program, tests); empty restores the compiled-in one.
    static void SetBuildResourcesFolder(std::filesystem::path folder);
};

}  // namespace Vantu::Toolkit
