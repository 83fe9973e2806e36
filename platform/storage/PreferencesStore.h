#pragma once
// PreferencesStore: the small key-value store of strings the game keeps between launches (the
// player's AB cohort), separate from the saved-data file. Each run (Engine::Runtime) has its own
// store, reached through Current(); by default a FilePreferencesStore in the run's data folder.
// Tests and tools install their own on the run with SetCurrent.

#include <memory>
#include <optional>
#include <string>

namespace Engine {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    /// The value under key, or defaultValue when the key is not set.
    std::string GetString(const std::string& key, const std::string& defaultValue = {});
    /// Sets the value under key (kept across launches).
    void SetString(const std::string& key, const std::string& value) { Store(key, value); }
    /// True when a value is set under key.
    [[nodiscard]] bool HasKey(const std::string& key) { return Find(key).has_value(); }
    /// Removes one key; nothing happens when it is not set.
    void DeleteKey(const std::string& key) { Erase(key); }
    /// Removes every key.
    void DeleteAll() { EraseAll(); }

    /// The current run's store, made on first use (a FilePreferencesStore following the data
    /// folder) and kept until the run ends. Throws std::logic_error when no run exists.
    static PreferencesStore& Current();
    /// Installs store as the current run's; nullptr goes back to a fresh default one. Throws
    /// std::logic_error when no run exists.
    static void SetCurrent(std::unique_ptr<PreferencesStore> store);

protected:
    [[nodiscard]] virtual std::optional<std::string> Find(const std::string& key) = 0;
    virtual void Store(const std::string& key, const std::string& value) = 0;
    virtual void Erase(const std::string& key) = 0;
    virtual void EraseAll() = 0;
};

}  // namespace Engine
