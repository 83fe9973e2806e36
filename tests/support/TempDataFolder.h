#pragma once
// TempDataFolder: a fresh persistent data folder for one test, deleted with its files afterwards.
// Made while a run is current, it becomes that run's data folder (the run's preferences,
// analytics and social services are its own anyway). A fixture whose run may still save while it
// is torn down makes the folder first, so that it outlives the run, and gives it to the run once
// the run exists: DataFolder::Set(folder.Path()).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/app/ThrowAwayFolder.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStorage.h"

namespace Engine::Testing {

class TempDataFolder : public ThrowAwayFolder {
public:
    /// A new folder under base (the system's temporary folder unless given).
    explicit TempDataFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : ThrowAwayFolder("data", base) {
        if (Runtime::Current()) DataFolder::Set(Path());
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
};

}  // namespace Engine::Testing
