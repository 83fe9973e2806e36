#pragma once
// FileStorage: whole-file operations on the persistent data folder, as game code needs them.
//
// - WriteAllText is atomic: the text goes to "<path>.tmp" in the same folder, is flushed to the
//   disk, then renamed over the old file, and the folder is flushed after the rename. Whoever
//   reads the path (this run or the next, after a crash or a power cut) finds the old file or the
//   new one, complete, never a mix. One writer per file: the temporary name is fixed, so a write
//   cut short leaves nothing that the next write does not reuse.
// - A failure throws StorageError naming the path and the system's reason; a failed write leaves
//   the old file as it was. Once the rename is done the new file is in place, so a folder that
//   cannot be flushed afterwards only logs a warning: the write stands, though a power cut could
//   still bring the old file back.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/StorageError.h"

namespace Engine {

class FileStorage {
public:
    /// Suffix of the temporary file a write goes through.
    static constexpr std::string_view kTemporarySuffix = ".tmp";

    /// Flushes a folder's entries to the disk; 0, or the system's error number.
    using FolderSync = std::function<int(const std::filesystem::path& folder)>;

    /// True when anything stands at path: a file, or a folder or link where a file would be
    /// (so that a reader sees it and can move it aside rather than write over it).
    [[nodiscard]] static bool Exists(const std::filesystem::path& path);
    /// The whole contents of the file. Throws StorageError when it is missing or cannot be read
    /// (no permission, a folder in its place, a broken link).
    [[nodiscard]] static std::string ReadAllText(const std::filesystem::path& path);
    /// Replaces the file's contents with text, atomically and durably (see above); makes missing
    /// parent folders. Throws StorageError; the old file is then untouched.
    static void WriteAllText(const std::filesystem::path& path, std::string_view text);
    /// Appends text at the end of the file, making it (and its folders) when missing. Not
    /// atomic: for logs, where a torn last line is acceptable. Throws StorageError.
    static void AppendText(const std::filesystem::path& path, std::string_view text);
    /// Deletes the file; false when nothing was there. Throws StorageError when it cannot
    /// (a folder in its place, no permission).
    static bool Delete(const std::filesystem::path& path);
    /// Renames whatever stands at path to path + suffix, or to path + suffix + ".1", ".2", ...
    /// when that name is taken, so that no earlier copy is overwritten. Returns the new path.
    /// Throws StorageError when nothing is at path or the rename fails.
    static std::filesystem::path KeepAside(const std::filesystem::path& path, std::string_view suffix);

private:
    friend class ScopedFolderSyncOverride;
    static FolderSync ExchangeFolderSync(FolderSync sync);
};

/// Replaces how folders are flushed for its lifetime (tests make the flush fail) and reinstates
/// the previous way; an empty one means the system's.
class ScopedFolderSyncOverride {
public:
    explicit ScopedFolderSyncOverride(FileStorage::FolderSync sync);
    ~ScopedFolderSyncOverride();
    ScopedFolderSyncOverride(const ScopedFolderSyncOverride&) = delete;
    ScopedFolderSyncOverride& operator=(const ScopedFolderSyncOverride&) = delete;

private:
    FileStorage::FolderSync previous_;
};

}  // namespace Engine
