#pragma once
// PersitantDataUtils: records kept as JSON files in the persistent data folder (RecordJson form,
// whole-file atomic writes through FileStorage).
//
// Failures never reach the caller as exceptions: a write that fails is logged as an error (the
// caller's record stays as it is and the next save tries again); a file that cannot be read or
// parsed is logged as an error and moved aside with the suffix ".corrupt" (".corrupt.1", ... when
// taken) so the progress in it can be recovered by hand, and the load reports false. Only a
// sub-path that does not name a file inside the folder is a configuration fault
// (std::invalid_argument).

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/RecordJson.h"

namespace Vantu::Toolkit {

class PersitantDataUtils {
public:
    /// Suffix of the copy kept of a file that could not be loaded.
    static constexpr const char* kCorruptSuffix = ".corrupt";

    /// The persistent data folder, then "/", then subPath.
    static std::string GetFullPersitantPath(const std::string& subPath);
    /// True when subPath names a file inside the folder: not empty, relative, never "..", not a
    /// folder.
    [[nodiscard]] static bool NamesFileInside(const std::string& subPath);

    /// Writes obj as compact JSON over the file at subPath (its stored-form hooks run first).
    template <class T>
    static void SaveData(const std::string& subPath, T& obj) {
        const std::string path = CheckedPath(subPath);
        std::string text;
        try {
            text = Engine::RecordJson::ToJson(obj);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            return;
        }
        WriteText(path, text);
    }

    /// Logs "Loading " and the path; when a file is there, reads it into a new T (absent members
    /// keep a new T's values, unknown ones are ignored) and returns true. Otherwise, or when the
    /// file cannot be read or parsed (then kept aside, see above), leaves obj empty and returns
    /// false.
    template <class T>
    [[nodiscard]] static bool LoadData(const std::string& subPath, std::optional<T>& obj) {
        const std::string path = CheckedPath(subPath);
        obj.reset();
        std::optional<std::string> text = ReadText(path);
        if (!text) return false;
        try {
            obj = Engine::RecordJson::FromJson<T>(*text);
            return true;
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            KeepUnreadable(path);
            return false;
        }
    }

    /// Deletes the file at subPath when there is one (a failure is logged).
    static void RemoveData(const std::string& subPath);

private:
    /// The full path; throws std::invalid_argument when subPath is empty, absolute, leaves the
    /// folder or names a folder.
    static std::string CheckedPath(const std::string& subPath);
    static void WriteText(const std::string& path, const std::string& text);
    /// Logs "Loading <path>"; the text when a file is there and readable (else logged, kept aside).
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path);
    static void KeepUnreadable(const std::string& path);
};

}  // namespace Vantu::Toolkit
