// Whole-file storage: reads, atomic writes that leave the old file intact on failure, and moving
// unreadable files aside.
#include "platform/storage/FileStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::FileStorage;
using Engine::StorageError;
using Engine::Testing::TempDataFolder;

// What can stand at a path instead of a readable file.
enum class Blocker { Nothing, Folder, LinkLoop, DanglingLink, NoPermission };

// Puts the chosen obstacle at the path, whose parent folder must already exist for the links and
// the file.
void Place(Blocker blocker, const fs::path& path) {
    switch (blocker) {
        case Blocker::Nothing:
            break;
        case Blocker::Folder:
            // The inner folder keeps the outer one from being empty, so a rename cannot simply
            // replace it.
            fs::create_directories(path / "inside");
            break;
        case Blocker::LinkLoop:
            // The link points to its own name, which is looked up in the link's own folder, so
            // following it never ends.
            fs::create_symlink(path.filename(), path);
            break;
        case Blocker::DanglingLink:
            fs::create_symlink("missing-target", path);
            break;
        case Blocker::NoPermission:
            // The stream is a temporary and closes at the end of this statement, before the
            // permissions are taken away.
            std::ofstream(path) << "{}";
            fs::permissions(path, fs::perms::none);
            break;
    }
}

TEST(FileStorageTest, WriteThenReadGivesTheTextBackAndReplacesTheOldFile) {
    TempDataFolder folder;
    const fs::path path = folder / "deep/er/file.json";  // folders are made on the first write
    FileStorage::WriteAllText(path, "first, longer text");
    EXPECT_EQ(FileStorage::ReadAllText(path), "first, longer text");
    // The length is given because a plain literal would end at the zero byte; all six bytes have
    // to come back.
    FileStorage::WriteAllText(path, std::string("sec\0nd", 6));
    EXPECT_EQ(FileStorage::ReadAllText(path), std::string("sec\0nd", 6));
    // The texts shrink from 18 bytes to 6 to none, so any remains of an older one would show in
    // the next read.
    FileStorage::WriteAllText(path, "");
    EXPECT_EQ(FileStorage::ReadAllText(path), "");
    // Nothing but the file is left in its folder: the temporary went into it by rename.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        EXPECT_EQ(entry.path().filename(), "file.json");
        ++entries;
    }
    // The count also catches an empty folder, for which the loop would check nothing.
    EXPECT_EQ(entries, 1);
}

TEST(FileStorageTest, ALeftoverTemporaryFromACutWriteIsReplaced) {
    TempDataFolder folder;
    folder.Write("save.json", "old");
    // Longer than the new text, 21 bytes against 3, so writing over it without emptying it first
    // would leave a visible tail.
    folder.Write("save.json.tmp", "half of an earlier wr");
    FileStorage::WriteAllText(folder / "save.json", "new");
    EXPECT_EQ(folder.Read("save.json"), "new");
    EXPECT_FALSE(FileStorage::Exists(folder / "save.json.tmp"));
}

TEST(FileStorageTest, ExistsSeesAnythingStandingAtThePath) {
    struct Case {
        const char* name;
        Blocker blocker;
        bool exists;
    };
    const Case cases[] = {{"nothing", Blocker::Nothing, false},
                          {"folder", Blocker::Folder, true},
                          {"link loop", Blocker::LinkLoop, true},
                          {"dangling link", Blocker::DanglingLink, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        // Both kinds of link count as existing although neither leads to a file: the entry itself
        // is looked at, not its target.
        Place(c.blocker, folder / "save.json");
        EXPECT_EQ(FileStorage::Exists(folder / "save.json"), c.exists);
    }
    TempDataFolder folder;
    folder.Write("save.json", "x");
    EXPECT_TRUE(FileStorage::Exists(folder / "save.json"));
    EXPECT_FALSE(FileStorage::Exists(folder / "save.json/below"));  // a file is not a folder
}

TEST(FileStorageTest, ReadingWhatIsNotAReadableFileThrowsNamingThePath) {
    struct Case {
        const char* name;
        Blocker blocker;
        // A piece of the system's own error text, which the exception has to carry along with the
        // path.
        const char* reason;
    };
    const Case cases[] = {{"missing", Blocker::Nothing, "No such file"},
                          {"folder", Blocker::Folder, "Is a directory"},
                          {"link loop", Blocker::LinkLoop, "symbolic links"},
                          {"dangling link", Blocker::DanglingLink, "No such file"},
                          {"no permission", Blocker::NoPermission, "Permission denied"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The superuser reads files whatever their permissions.
        if (c.blocker == Blocker::NoPermission && geteuid() == 0) continue;
        TempDataFolder folder;
        const fs::path path = folder / "save.json";
        Place(c.blocker, path);
        // Caught by hand because the message is examined, not just the type.
        try {
            (void)FileStorage::ReadAllText(path);
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(FileStorageTest, AFailedWriteThrowsAndLeavesTheOldStateAlone) {
    struct Case {
        const char* name;
        std::function<void(const TempDataFolder&)> setUp;
        // Relative to the case's folder, and the place where the write is attempted.
        const char* target;
        const char* keptFile;  // a file whose text must be unchanged afterwards, or null
    };
    const Case cases[] = {
        {"a folder in place of the file",
         [](const TempDataFolder& f) { fs::create_directories(f / "save.json/x"); }, "save.json", nullptr},
        {"a folder in place of the temporary",
         [](const TempDataFolder& f) {
             // The temporary is named after the target with .tmp added. A folder of that name
             // stops the write before the rename, so the old file is still whole.
             f.Write("save.json", "old text");
             fs::create_directories(f / "save.json.tmp");
         },
         "save.json", "save.json"},
        {"a file in place of the parent folder",
         [](const TempDataFolder& f) { f.Write("parent", "old text"); }, "parent/save.json", "parent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        c.setUp(folder);
        EXPECT_THROW(FileStorage::WriteAllText(folder / c.target, "new text"), StorageError);
        // The first case has no old text to compare, only a folder; its contents are checked after
        // the loop.
        if (c.keptFile) {
            EXPECT_EQ(folder.Read(c.keptFile), "old text");
        }
    }
    TempDataFolder folder;
    fs::create_directories(folder / "save.json/x");
    EXPECT_THROW(FileStorage::WriteAllText(folder / "save.json", "new text"), StorageError);
    EXPECT_TRUE(fs::is_directory(folder / "save.json/x"));
}

TEST(FileStorageTest, AFolderThatCannotBeFlushedAfterTheRenameOnlyWarns) {
    TempDataFolder folder;
    folder.Write("save.json", "old text");
    std::vector<fs::path> flushed;
    // While this object lives it takes the place of the folder flush. The function returns an
    // errno value, with 0 for success, so EIO acts out a disk error.
    Engine::ScopedFolderSyncOverride failing([&](const fs::path& f) {
        flushed.push_back(f);
        return EIO;
    });
    Engine::LogCapture log;
    // By the time the flush fails, the rename has put the new text in place; throwing would report
    // a finished save as lost.
    EXPECT_NO_THROW(FileStorage::WriteAllText(folder / "save.json", "new text"));
    EXPECT_EQ(folder.Read("save.json"), "new text");
    EXPECT_FALSE(FileStorage::Exists(folder / "save.json.tmp"));
    // One flush, and of the folder that holds the file, since that is where the rename is
    // recorded.
    EXPECT_EQ(flushed, std::vector<fs::path>{folder.Path()});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              std::vector<std::string>{"Saved " + (folder / "save.json").string() +
                                       " but cannot flush its folder: " + std::strerror(EIO) +
                                       "; the save may not survive a power loss"});
}

TEST(FileStorageTest, AWriteThatFailsBeforeTheRenameNeverFlushesTheFolder) {
    TempDataFolder folder;
    // Blocks the temporary, so the write fails before there is a rename to flush.
    fs::create_directories(folder / "save.json.tmp");
    int flushes = 0;
    Engine::ScopedFolderSyncOverride counting([&](const fs::path&) {
        ++flushes;
        return 0;
    });
    EXPECT_THROW(FileStorage::WriteAllText(folder / "save.json", "new text"), StorageError);
    EXPECT_EQ(flushes, 0);
    // A good write shows that the counter is really in use; a count of zero alone would also hold
    // if it were never called. Two writes thus give one flush.
    FileStorage::WriteAllText(folder / "other.json", "text");
    EXPECT_EQ(flushes, 1);
}

TEST(FileStorageTest, KeepAsideNeverOverwritesAnEarlierCopy) {
    TempDataFolder folder;
    // The first copy gets the bare suffix, later ones a number starting at 1.
    const char* expected[] = {"save.json.corrupt", "save.json.corrupt.1", "save.json.corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        folder.Write("save.json", "bad " + std::to_string(i));
        // The file is moved, not copied, so its old place is free for the next round, and the
        // returned path tells where it went.
        EXPECT_EQ(FileStorage::KeepAside(folder / "save.json", ".corrupt"), folder / expected[i]);
        EXPECT_FALSE(FileStorage::Exists(folder / "save.json"));
    }
    // Read only after all three moves, so an overwritten copy would show: the first one must still
    // hold "bad 0".
    for (int i = 0; i < 3; ++i) EXPECT_EQ(folder.Read(expected[i]), "bad " + std::to_string(i));
    // A folder moves aside whole; nothing there is an error.
    fs::create_directories(folder / "save.json/x");
    // Files and folders share one numbering: with three copies standing there, the folder becomes
    // number 3.
    EXPECT_EQ(FileStorage::KeepAside(folder / "save.json", ".corrupt"), folder / "save.json.corrupt.3");
    EXPECT_TRUE(fs::is_directory(folder / "save.json.corrupt.3/x"));
    // The folder has just been moved away, so nothing stands at this path now.
    EXPECT_THROW(FileStorage::KeepAside(folder / "save.json", ".corrupt"), StorageError);
}

TEST(FileStorageTest, DeleteRemovesFilesOnly) {
    TempDataFolder folder;
    folder.Write("save.json", "x");
    EXPECT_TRUE(FileStorage::Delete(folder / "save.json"));
    EXPECT_FALSE(FileStorage::Exists(folder / "save.json"));
    // Nothing to delete is reported as false, not as an error.
    EXPECT_FALSE(FileStorage::Delete(folder / "save.json"));
    // An empty folder, which a plain remove call would take away; Delete has to refuse it all the
    // same.
    fs::create_directories(folder / "save.json");
    EXPECT_THROW(FileStorage::Delete(folder / "save.json"), StorageError);
    EXPECT_TRUE(fs::is_directory(folder / "save.json"));
}

TEST(FileStorageTest, AppendAddsAtTheEndAndMakesTheFile) {
    TempDataFolder folder;
    // The logs folder does not exist yet and is made along with the file.
    FileStorage::AppendText(folder / "logs/a.jsonl", "one\n");
    FileStorage::AppendText(folder / "logs/a.jsonl", "two\n");
    EXPECT_EQ(folder.Read("logs/a.jsonl"), "one\ntwo\n");
    fs::create_directories(folder / "b.jsonl");
    EXPECT_THROW(FileStorage::AppendText(folder / "b.jsonl", "x"), StorageError);
}

}  // namespace
