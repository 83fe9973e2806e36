#pragma once
// A fresh persistent data folder for a benchmark program that loads the game scene: the scene
// reads (and on a first launch writes) the saved data, which a benchmark must not touch. It
// becomes the data folder of the current run, so make the run first.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/DataFolder.h"

namespace Bench {

inline void UseFreshDataFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "skirmish-bench-XXXXXX").string();
    if (mkdtemp(folder.data())) Engine::DataFolder::Set(folder);
}

}  // namespace Bench
