#pragma once
// FilePreferencesStore: the preferences as one compact JSON object of strings
// ({"key":"value",...}, keys in the order first set) in a file of the data folder.
//
// - The file is read on first use, and again whenever the data folder it follows changes.
// - Every change rewrites the whole file atomically (FileStorage::WriteAllText). A write that
//   fails is logged as an error; the value stays in memory for this run.
// - A file that cannot be read or is not such an object is logged as a warning, moved aside
//   with the suffix ".corrupt" (kept for recovery by hand) and the store starts empty.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/storage/PreferencesStore.h"

namespace Engine {

class FilePreferencesStore : public PreferencesStore {
public:
    /// File name of the store in the data folder.
    static constexpr const char* kFileName = "preferences.json";

    /// A store in the current data folder (DataFolder::Get() at each use).
    FilePreferencesStore() = default;
    /// A store in a fixed file.
    explicit FilePreferencesStore(std::filesystem::path file) : fixedFile_(std::move(file)) {}

    /// The file the store reads and writes now.
    std::filesystem::path Path() const;

protected:
    [[nodiscard]] std::optional<std::string> Find(const std::string& key) override;
    void Store(const std::string& key, const std::string& value) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;

private:
    using Json = nlohmann::ordered_json;

    Json& Values();
    void Write();

    std::optional<std::filesystem::path> fixedFile_;
    std::optional<std::filesystem::path> loadedFrom_;
    Json values_ = Json::object();
};

}  // namespace Engine
