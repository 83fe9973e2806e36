/*
 * Does the path checks and file access behind the header's templates, which convert records to and
 * from JSON. A sub-path is checked before storage is touched, and the full path it yields is what
 * the read, write and set-aside steps take. Those steps log storage exceptions instead of passing
 * them on.
 */
#include "toolkit/saved/PersitantDataUtils.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStorage.h"

namespace Vantu::Toolkit {

std::string PersitantDataUtils::GetFullPersitantPath(const std::string& subPath) {
    return Engine::DataFolder::Get().string() + "/" + subPath;
}

bool PersitantDataUtils::NamesFileInside(const std::string& subPath) {
    const std::filesystem::path relative(subPath);
    bool leaves = false;
    // Compares whole path components: "a/../b" is refused even though it would resolve inside the
    // folder, while "a..b" passes.
    for (const auto& part : relative) leaves = leaves || part == "..";
    return !subPath.empty() && !relative.is_absolute() && !leaves && subPath.back() != '/' &&
           relative.filename() != "." && relative.filename() != "..";
}

std::string PersitantDataUtils::CheckedPath(const std::string& subPath) {
    // A bad sub-path could make the loader move the data folder itself aside: refuse it.
    if (!NamesFileInside(subPath))
        throw std::invalid_argument("saved data path '" + subPath +
                                    "' must name a file inside the persistent data folder");
    return GetFullPersitantPath(subPath);
}

void PersitantDataUtils::WriteText(const std::string& path, const std::string& text) {
    try {
        Engine::FileStorage::WriteAllText(path, text);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

std::optional<std::string> PersitantDataUtils::ReadText(const std::string& path) {
    Engine::Log::Info("Loading " + path);
    // A missing file returns before the try, so a first run logs no error and sets nothing aside.
    if (!Engine::FileStorage::Exists(path)) return std::nullopt;
    try {
        return Engine::FileStorage::ReadAllText(path);
    } catch (const std::exception& e) {
        // Unreadable is treated like malformed: the caller starts afresh, the file is kept.
        Engine::Log::Error(e.what());
        KeepUnreadable(path);
        return std::nullopt;
    }
}

void PersitantDataUtils::KeepUnreadable(const std::string& path) {
    // Runs inside the catch handlers of ReadText and LoadData; an exception leaving here would
    // reach the loader's caller in place of the false result.
    try {
        const std::filesystem::path kept = Engine::FileStorage::KeepAside(path, kCorruptSuffix);
        Engine::Log::Warning("Kept the unreadable file as " + kept.string());
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

void PersitantDataUtils::RemoveData(const std::string& subPath) {
    // Stays outside the try so that a bad sub-path still throws.
    const std::string path = CheckedPath(subPath);
    try {
        Engine::FileStorage::Delete(path);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

}  // namespace Vantu::Toolkit
