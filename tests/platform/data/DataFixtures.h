#pragma once
// A scratch assets folder for the data tests.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "DataTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {

/// A scratch assets folder, removed at the end of the test.
class ScratchAssets {
public:
    ScratchAssets() {
        root_ = std::filesystem::temp_directory_path() /
                ("skirmish-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
    }
    ~ScratchAssets() { std::filesystem::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) const {
        const auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    inline static int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace Engine::Testing
