#pragma once
// ThrowAwayDataFolder: a fresh data folder for a tool's run when none was chosen, removed
// afterwards. Loading the game scene reads (and on a first launch writes) the saved data, which a
// designer's or a developer's tool must not touch. While it lives it is the chosen folder, which
// UseChosenFolders gives the run; made before the run, it outlives the run's teardown.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Commands.h"

namespace Skirmish {

class ThrowAwayDataFolder {
public:
    explicit ThrowAwayDataFolder(const char* tool) {
        if (!Folders().data.empty()) return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string("skirmish-") + tool + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        path_ = pattern;
        Folders().data = path_;
    }
    ~ThrowAwayDataFolder() {
        if (path_.empty()) return;
        Folders().data.clear();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ThrowAwayDataFolder(const ThrowAwayDataFolder&) = delete;
    ThrowAwayDataFolder& operator=(const ThrowAwayDataFolder&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace Skirmish
