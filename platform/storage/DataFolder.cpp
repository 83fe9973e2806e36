#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

std::filesystem::path& Setting() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service account, a stripped environment): ask the account database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    throw std::runtime_error("no home folder to keep the data folder in (set HOME or pass --data-dir)");
}

}  // namespace

std::filesystem::path DataFolder::Get() { return IsSet() ? Setting() : Default(); }

void DataFolder::Set(std::filesystem::path folder) { Setting() = std::move(folder); }

bool DataFolder::IsSet() { return !Setting().empty(); }

std::filesystem::path DataFolder::Default() {
    // A relative XDG_DATA_HOME is invalid by the desktop convention and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "skirmish";
    return HomeFolder() / ".local" / "share" / "skirmish";
}

}  // namespace Engine
