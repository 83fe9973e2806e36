#include "platform/storage/PreferencesStore.h"

#include "platform/storage/FilePreferencesStore.h"

namespace Engine {
namespace {

std::unique_ptr<PreferencesStore>& CurrentStore() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

}  // namespace

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::optional<std::string> value = Find(key);
    return value ? *value : defaultValue;
}

PreferencesStore& PreferencesStore::Current() {
    auto& store = CurrentStore();
    if (!store) store = std::make_unique<FilePreferencesStore>();
    return *store;
}

void PreferencesStore::SetCurrent(std::unique_ptr<PreferencesStore> store) {
    CurrentStore() = std::move(store);
}

}  // namespace Engine
