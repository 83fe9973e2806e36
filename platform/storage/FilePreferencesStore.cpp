/*
 * Answers preference calls from a JSON object in memory that mirrors one file. Each operation goes
 * through Values, which loads the file when the path differs from the one last loaded; a change
 * then writes the whole object back. Because loading comes first, a change made after the folder
 * moved starts from the new folder's values.
 */
#include "platform/storage/FilePreferencesStore.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStorage.h"

namespace Engine {

std::filesystem::path FilePreferencesStore::Path() const {
    return fixedFile_ ? *fixedFile_ : DataFolder::Get() / kFileName;
}

FilePreferencesStore::Json& FilePreferencesStore::Values() {
    const std::filesystem::path path = Path();
    if (loadedFrom_ == path) return values_;
    // Recorded before reading, so a missing or bad file counts as loaded and is not tried again at
    // each call.
    loadedFrom_ = path;
    values_ = Json::object();
    if (!FileStorage::Exists(path)) return values_;
    try {
        Json read = Json::parse(FileStorage::ReadAllText(path));
        if (!read.is_object()) throw std::runtime_error("expected an object of strings");
        // Find relies on this check when it takes a value as a string without testing its type.
        for (auto it = read.begin(); it != read.end(); ++it)
            if (!it->is_string()) throw std::runtime_error("the value of '" + it.key() + "' is not a string");
        // Reached only when every value passed; a throw above leaves values_ the empty object.
        values_ = std::move(read);
    } catch (const std::exception& e) {
        Log::Warning("Preferences file " + path.string() + " is unreadable, starting empty: " + e.what());
        try {
            Log::Warning("Kept the unreadable preferences as " +
                         FileStorage::KeepAside(path, ".corrupt").string());
        } catch (const std::exception& moveError) {
            Log::Error(moveError.what());
        }
    }
    return values_;
}

void FilePreferencesStore::Write() {
    try {
        FileStorage::WriteAllText(Path(), values_.dump());
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

std::optional<std::string> FilePreferencesStore::Find(const std::string& key) {
    const Json& values = Values();
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->get<std::string>();
}

void FilePreferencesStore::Store(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Write();
}

void FilePreferencesStore::Erase(const std::string& key) {
    // erase returns how many entries went, so an absent key causes no file write.
    if (Values().erase(key) > 0) Write();
}

void FilePreferencesStore::EraseAll() {
    Values() = Json::object();
    Write();
}

}  // namespace Engine
