#pragma once
// ThrowAwayFolder: a fresh folder under the system's temporary folder, removed with everything in
// it once this goes. The game scene reads (and on a first launch writes) the saved data, which a
// tool's run, a benchmark or a test must not take from a player's folder; they run in one of
// these instead.
//
// Header only, in the game layer: the program, the benchmarks and the tests of every layer (the
// storage tests included, which link no game library) all use it, and all of them may include
// game/ without linking it.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class ThrowAwayFolder {
public:
    /// Makes skirmish-<tag>-XXXXXX under base (the tag tells a leftover's maker); throws
    /// std::runtime_error when it cannot be made.
    explicit ThrowAwayFolder(const std::string& tag,
                             const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / ("skirmish-" + tag + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        path_ = pattern;
    }
    /// Removes the folder and its files, read-only ones too.
    ~ThrowAwayFolder() {
        std::error_code ec;
        // Tests leave files without write permission; make them removable first.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ThrowAwayFolder(const ThrowAwayFolder&) = delete;
    ThrowAwayFolder& operator=(const ThrowAwayFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
