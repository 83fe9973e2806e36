#pragma once
// SavedDataController<T>: the component that owns the player's saved record of type T, read
// lazily from the file dataPath in the persistent data folder and written in full by SaveData.
//
// - The record is absent until SavedData() is first read; that read loads the file, or, when
//   there is none or it cannot be used (kept aside, see PersitantDataUtils), makes the initial
//   data and writes it at once.
// - SaveData raises onStoredPlayerDataUpdated first (the new values are already in memory), then
//   writes; a listener that throws is logged and the save goes on.
// - A subclass fills new records in FillInitialData.

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Runtime.h"
#include "toolkit/saved/PersitantDataUtils.h"

namespace Vantu::Toolkit {

template <class T>
class SavedDataController : public Engine::Behaviour {
    static_assert(std::is_default_constructible_v<T>,
                  "the saved record must be constructible without arguments");

public:
    /// The file name (sub-path) of the record under the persistent data folder.
    std::string dataPath;
    /// Raised on every save, before the file is written.
    Engine::Event<> onStoredPlayerDataUpdated;

    template <class V>
    static void Fields(V& v) {
        v("dataPath", &SavedDataController::dataPath);
    }

    /// The record in memory, loaded (or made and written) on first read.
    T& SavedData() {
        if (!savedData) {
            T loaded = LoadData();
            savedData = std::move(loaded);
        }
        return *savedData;
    }
    /// Replaces the record in memory; nothing is written.
    void SetSavedData(T data) { savedData = std::move(data); }
    /// True once a record is in memory.
    [[nodiscard]] bool HasSavedData() const { return savedData.has_value(); }

    /// The record from the file; when it cannot be loaded, the initial data, which then becomes
    /// the record in memory and is written at once.
    [[nodiscard]] T LoadData() {
        CheckDataPath();
        std::optional<T> loaded;
        if (PersitantDataUtils::LoadData(dataPath, loaded)) return std::move(*loaded);
        savedData = GetInitialData();
        SaveData();
        return *savedData;
    }
    /// A new record as FillInitialData leaves it.
    T GetInitialData() {
        T data{};
        FillInitialData(data);
        return data;
    }
    /// Raises onStoredPlayerDataUpdated, then writes the record (loading it first if absent).
    void SaveData() {
        CheckDataPath();
        Engine::Runtime::Guarded(this, [this] { onStoredPlayerDataUpdated.Invoke(); });
        PersitantDataUtils::SaveData(dataPath, SavedData());
    }
    /// Replaces the record with the initial data and writes it.
    void ResetData() {
        SetSavedData(GetInitialData());
        SaveData();
    }

protected:
    /// Fills a newly constructed record before it becomes the initial data.
    virtual void FillInitialData(T& data) = 0;

private:
    /// A dataPath that leaves the data folder is this component's setting at fault: say so.
    void CheckDataPath() const {
        if (!PersitantDataUtils::NamesFileInside(dataPath))
            throw std::invalid_argument("'" + GetObjectName() + "': SavedDataController.dataPath '" +
                                        dataPath + "' must name a file inside the persistent data folder");
    }

    std::optional<T> savedData;
};

}  // namespace Vantu::Toolkit
