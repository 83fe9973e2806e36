/*
 * Resolves the folder for saved data from a path kept in the current run's slot, where an empty
 * path means that none was chosen. Get then falls back to Default, which consults XDG_DATA_HOME,
 * HOME and the account database in that order. ProbeWritable stands apart: it needs no run and
 * tests a folder by really creating a file in it.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

struct FolderSlot : RunService {
    std::filesystem::path folder;
};

std::filesystem::path& Setting() {
    return Runtime::RequireCurrent("The data folder").Slot<FolderSlot>().folder;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service account, a stripped environment): ask the account database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means that the user id has no entry, so both are tested.
    // pw_dir points into buffer and is copied into the returned path before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    throw std::runtime_error("no home folder to keep the data folder in (set HOME or pass --data-dir)");
}

}  // namespace

std::filesystem::path DataFolder::Get() {
    const std::filesystem::path& folder = Setting();
    // The default is worked out at each call and not stored, so IsSet stays false.
    return folder.empty() ? Default() : folder;
}

void DataFolder::Set(std::filesystem::path folder) { Setting() = std::move(folder); }

bool DataFolder::IsSet() { return !Setting().empty(); }

std::filesystem::path DataFolder::Default() {
    // A relative XDG_DATA_HOME is invalid by the desktop convention and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "skirmish";
    return HomeFolder() / ".local" / "share" / "skirmish";
}

int DataFolder::ProbeWritable(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec.value();
    // mkostemp replaces the six X in place, so probe ends up holding the real name that unlink
    // needs.
    std::string probe = (folder / ".write-probe-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    if (::unlink(probe.c_str()) != 0) return errno;
    return 0;
}

}  // namespace Engine
