#pragma once
// DataFolder: where the app keeps what it must remember between launches (saved data,
// preferences, the analytics substitute's log). A setting of the current run (Engine::Runtime):
// the program sets the folder --data-dir DIR names on the run it makes; otherwise the run follows
// the desktop's convention for per-user data. Get, Set and IsSet throw std::logic_error when no
// run exists, so that nothing outside a run writes to a player's folder by accident.

#include <filesystem>

namespace Engine {

class DataFolder {
public:
    /// The current run's folder: the one set with Set, else Default(). It may not exist yet;
    /// writers make it when they first write.
    static std::filesystem::path Get();
    /// The current run uses folder from now on (the program's --data-dir DIR); an empty path
    /// restores the default.
    static void Set(std::filesystem::path folder);
    /// True when a folder was set on the current run (rather than the default being used).
    [[nodiscard]] static bool IsSet();
    /// $XDG_DATA_HOME/skirmish when that variable holds an absolute path, else
    /// $HOME/.local/share/skirmish (the account's home folder when HOME is unset). Throws
    /// std::runtime_error when no home folder can be found.
    static std::filesystem::path Default();
    /// Whether the app can keep files in folder: makes it when missing, then creates and removes
    /// a file in it, as a save would. 0, or the system's error number. Permissions alone do not
    /// tell (root writes into read-only folders; a path through a file or under /proc has none).
    static int ProbeWritable(const std::filesystem::path& folder);
};

}  // namespace Engine
