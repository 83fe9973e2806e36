#pragma once
// TempDataFolder: a fresh persistent data folder for one test, deleted with its files afterwards.
// Made while a run is current, it becomes that run's data folder (the run's preferences,
// analytics and social services are its own anyway). A fixture whose run may still save while it
// is torn down makes the folder first, so that it outlives the run, and gives it to the run once
// the run exists: DataFolder::Set(folder.Path()).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStorage.h"

namespace Engine::Testing {

class TempDataFolder {
public:
    /// A new folder under base (the system's temporary folder unless given).
    explicit TempDataFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "skirmish-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
        path_ = pattern;
        if (Runtime::Current()) DataFolder::Set(path_);
    }
    ~TempDataFolder() {
        std::error_code ec;
        // Tests may leave files without write permission; make them removable first.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    /// The whole text of a file of the folder ("" when it cannot be read).
    std::string Read(const std::string& name) const {
        try {
            return FileStorage::ReadAllText(path_ / name);
        } catch (const StorageError&) {
            return "";
        }
    }
    /// Writes a file of the folder directly (not through the atomic path under test).
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) ADD_FAILURE() << "cannot write " << (path_ / name);
    }

private:
    std::filesystem::path path_;
};

}  // namespace Engine::Testing
