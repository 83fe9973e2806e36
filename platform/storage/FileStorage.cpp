/*
 * Does whole-file work directly on POSIX descriptors and turns failed calls into StorageError
 * through Fail. WriteAllText prepares a temporary file beside the target, and the order of its
 * steps (write, flush, close, rename, flush the folder) is what keeps the old file whole until the
 * new one is complete. The last step can be replaced through a process-wide hook, which
 * ScopedFolderSyncOverride swaps in and out.
 */
#include "platform/storage/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace Engine {
namespace {

// Takes the error number as an argument because errno could change while the message is being
// built.
[[noreturn]] void Fail(const char* action, const std::filesystem::path& path, int error) {
    throw StorageError(std::string("cannot ") + action + " " + path.string() + ": " + std::strerror(error));
}

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    /// Closes now and reports the result (a delayed write error can surface here).
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when close fails, so that the destructor cannot close a number the system
        // may since have given to another file.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// write may take only part of the text: if it accepts 4 of 10 bytes, done becomes 4 and the next
// call offers the remaining 6. An empty text makes no call at all.
void WriteFully(int fd, std::string_view text, const char* action, const std::filesystem::path& path) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal came before any byte was taken; done is unchanged, so the same range is
            // offered again.
            if (errno == EINTR) continue;
            Fail(action, path, errno);
        }
        done += static_cast<size_t>(n);
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    // A bare name such as "save.json" has an empty parent, which cannot be opened or created; "."
    // names the same place.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

void MakeFolders(const std::filesystem::path& path, const char* action) {
    std::error_code ec;
    std::filesystem::create_directories(FolderOf(path), ec);
    // Folders that already exist are no error. The message names the file the caller asked for,
    // not the folder.
    if (ec) Fail(action, path, ec.value());
}

int SyncFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return errno;
    // errno is copied into the return value before the destructor's close can change it.
    if (::fsync(fd.Get()) != 0) return errno;
    return 0;
}

// One hook for the whole process, empty at first, which selects SyncFolder. No lock guards it, so
// swap it only while no other thread is writing.
FileStorage::FolderSync& CurrentFolderSync() {
    static FileStorage::FolderSync sync;
    return sync;
}

}  // namespace

FileStorage::FolderSync FileStorage::ExchangeFolderSync(FolderSync sync) {
    return std::exchange(CurrentFolderSync(), std::move(sync));
}

// Installs the new hook and keeps the one it displaced, so overrides can nest as long as they end
// in reverse order.
ScopedFolderSyncOverride::ScopedFolderSyncOverride(FileStorage::FolderSync sync)
    : previous_(FileStorage::ExchangeFolderSync(std::move(sync))) {}

ScopedFolderSyncOverride::~ScopedFolderSyncOverride() {
    FileStorage::ExchangeFolderSync(std::move(previous_));
}

bool FileStorage::Exists(const std::filesystem::path& path) {
    struct stat info {};
    // lstat does not follow links, so a broken link counts as present where stat would report
    // nothing.
    return ::lstat(path.c_str(), &info) == 0;
}

std::string FileStorage::ReadAllText(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("read", path, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) Fail("read", path, errno);
    // A folder opens fine for reading; only its read fails, so say so plainly first.
    if (S_ISDIR(info.st_mode)) Fail("read", path, EISDIR);
    std::string text;
    // The size only saves reallocations. The loop reads until read returns 0, so a file that
    // reports size 0 or grows meanwhile is still read to its end.
    if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read", path, errno);
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

void FileStorage::WriteAllText(const std::filesystem::path& path, std::string_view text) {
    MakeFolders(path, "write");
    std::filesystem::path temporary = path;
    temporary += kTemporarySuffix;
    {
        // O_TRUNC clears whatever an interrupted write left under this fixed name.
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.Get() < 0) Fail("write", temporary, errno);
        try {
            WriteFully(fd.Get(), text, "write", temporary);
            // The data must be on the disk before the rename makes it the file; otherwise a power
            // cut can leave a renamed but empty file.
            if (::fsync(fd.Get()) != 0) Fail("write", temporary, errno);
            // Closed by hand so that a late write error is noticed while the old file is still in
            // place.
            if (fd.Close() != 0) Fail("write", temporary, errno);
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // unlink may overwrite errno, so the reason for the failed rename is saved first.
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("write", path, error);
    }
    // The rename itself lives in the folder: flush it too, or the old name may come back. The
    // new file is already in place, so a failed flush does not make the write a failure.
    const std::filesystem::path folder = FolderOf(path);
    const FileStorage::FolderSync& sync = CurrentFolderSync();
    if (const int error = sync ? sync(folder) : SyncFolder(folder); error != 0)
        Log::Warning("Saved " + path.string() + " but cannot flush its folder: " + std::strerror(error) +
                     "; the save may not survive a power loss");
}

void FileStorage::AppendText(const std::filesystem::path& path, std::string_view text) {
    MakeFolders(path, "append to");
    // With O_APPEND the system puts each write at the file's current end, whatever was added since
    // the open.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.Get() < 0) Fail("append to", path, errno);
    WriteFully(fd.Get(), text, "append to", path);
    if (fd.Close() != 0) Fail("append to", path, errno);
}

bool FileStorage::Delete(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0) return true;
    // Nothing to delete is an answer, not a failure; other errors throw.
    if (errno == ENOENT) return false;
    Fail("delete", path, errno);
}

std::filesystem::path FileStorage::KeepAside(const std::filesystem::path& path, std::string_view suffix) {
    if (!Exists(path)) Fail("move aside", path, ENOENT);
    std::filesystem::path target = path;
    target += suffix;
    // rename would silently replace an existing file, so a free name is sought first:
    // "a.json.corrupt", then "a.json.corrupt.1", then "a.json.corrupt.2".
    for (int n = 1; Exists(target); ++n) {
        // Rebuilt from path each time, or the numbers would pile up as ".1.2".
        target = path;
        target += suffix;
        target += "." + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) Fail("move aside", path, errno);
    return target;
}

}  // namespace Engine
