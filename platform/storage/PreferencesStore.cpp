/*
 * Keeps the current run's preferences store in a slot, building the file-backed one when the slot
 * is empty, and adds default values on top of a store's own Find.
 */
#include "platform/storage/PreferencesStore.h"

#include "platform/scene/Runtime.h"
#include "platform/storage/FilePreferencesStore.h"

namespace Engine {
namespace {

struct StoreSlot : RunService {
    std::unique_ptr<PreferencesStore> store;
};

std::unique_ptr<PreferencesStore>& CurrentStore() {
    return Runtime::RequireCurrent("The preferences store").Slot<StoreSlot>().store;
}

}  // namespace

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::optional<std::string> value = Find(key);
    // A key holding an empty string yields that string; the default is for absent keys.
    return value ? *value : defaultValue;
}

PreferencesStore& PreferencesStore::Current() {
    auto& store = CurrentStore();
    if (!store) store = std::make_unique<FilePreferencesStore>();
    return *store;
}

void PreferencesStore::SetCurrent(std::unique_ptr<PreferencesStore> store) {
    // Destroys the store held before, so references taken earlier from Current become invalid.
    CurrentStore() = std::move(store);
}

}  // namespace Engine
