/*
 * Locates the version record and loads it through an asset database. If the database has no such
 * file, the text of the build's file is added under the same path first, so the load takes one
 * route in both cases. The folder setting is shared by the whole process, not kept per database.
 */
#include "toolkit/version/VersionUtils.h"

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/storage/FileStorage.h"

namespace Vantu::Toolkit {
namespace {

// A local static is built on first use, so the setting also works when called during the start-up
// of other globals.
std::filesystem::path& FolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path VersionUtils::BuildResourcesFolder() {
    if (!FolderSetting().empty()) return FolderSetting();
#ifdef SKIRMISH_BUILD_RESOURCES_DIR
    return SKIRMISH_BUILD_RESOURCES_DIR;
#else
    return {};
#endif
}

void VersionUtils::SetBuildResourcesFolder(std::filesystem::path folder) {
    FolderSetting() = std::move(folder);
}

VersionData& VersionUtils::GetVersionData() { return GetVersionData(Engine::AssetDatabase::Default()); }

VersionData& VersionUtils::GetVersionData(Engine::AssetDatabase& database) {
    const std::string path = "resources/" + VersionDataPath + ".json";
    if (!database.Exists(path)) {
        const std::filesystem::path folder = BuildResourcesFolder();
        const std::filesystem::path built = folder / (VersionDataPath + ".json");
        // An empty folder has to be ruled out here: joined with the file name it would give a
        // relative path, looked up in the working directory.
        if (!folder.empty() && Engine::FileStorage::Exists(built))
            database.AddFile(path, Engine::FileStorage::ReadAllText(built));
    }
    Engine::Asset& asset = database.LoadResource(VersionDataPath);
    if (auto* version = dynamic_cast<VersionData*>(&asset)) return *version;
    throw Engine::DataError(path, {}, "holds another type of asset than VersionData");
}

void VersionUtils::SaveVersionData(const VersionData&) {
    Engine::Log::Error("SaveVersionData should be called only in editor (nothing done outside editor)");
}

}  // namespace Vantu::Toolkit
