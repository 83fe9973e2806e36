#pragma once
// TempDataFolder: a fresh persistent data folder for one test (a ThrowAwayFolder). It becomes the
// program's data folder while alive (the program's preferences, analytics and social services
// start afresh in it); afterwards the folder in use before comes back, and this one is deleted
// with its files.

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/app/ThrowAwayFolder.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SocialService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStorage.h"
#include "platform/storage/PreferencesStore.h"

namespace Engine::Testing {

class TempDataFolder : public ThrowAwayFolder {
public:
    /// A new folder under base (the system's temporary folder unless given).
    explicit TempDataFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : ThrowAwayFolder("data", base) {
        if (DataFolder::IsSet()) previous_ = DataFolder::Get();
        DataFolder::Set(Path());
        ResetServices();
    }
    ~TempDataFolder() {
        ResetServices();
        DataFolder::Set(previous_);
    }

    /// The whole text of a file of the folder ("" when it cannot be read).
    std::string Read(const std::string& name) const {
        try {
            return FileStorage::ReadAllText(Path() / name);
        } catch (const StorageError&) {
            return "";
        }
    }
    /// Writes a file of the folder directly (not through the atomic path under test).
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((Path() / name).parent_path());
        std::ofstream out(Path() / name, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) ADD_FAILURE() << "cannot write " << (Path() / name);
    }

private:
    static void ResetServices() {
        PreferencesStore::SetCurrent(nullptr);
        AnalyticsService::SetCurrent(nullptr);
        SocialService::SetCurrent(nullptr);
    }

    std::filesystem::path previous_;  // the folder in use before, restored afterwards
};

}  // namespace Engine::Testing
