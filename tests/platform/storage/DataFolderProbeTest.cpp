// The probe that tells, before anything is played, whether a data folder can keep files. Tests
// run as root here, so the unwritable cases are ones that fail for root too.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"

namespace {

using Engine::DataFolder;

TEST(DataFolderProbe, AWritableFolderIsMadeAndLeftEmpty) {
    Engine::Testing::TempDataFolder base;
    for (const char* name : {"existing", "missing/two/levels"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = base / name;
        if (std::string(name) == "existing") std::filesystem::create_directories(folder);
        EXPECT_EQ(DataFolder::ProbeWritable(folder), 0);
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the probe's file is removed again";
    }
}

TEST(DataFolderProbe, FoldersThatCannotKeepFilesGiveTheSystemsReason) {
    Engine::Testing::TempDataFolder base;
    base.Write("file", "not a folder");
    struct Case {
        const char* name;
        std::filesystem::path folder;
        int error;  // 0: any error (the kernel's choice)
    };
    const Case cases[] = {
        {"a path through a regular file", base / "file" / "data", ENOTDIR},
        {"a regular file where the folder would be", base / "file", ENOTDIR},
        {"under /proc", "/proc/skirmish-probe/data", 0},
        {"the /proc folder itself", "/proc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int error = DataFolder::ProbeWritable(c.folder);
        EXPECT_NE(error, 0);
        if (c.error != 0) {
            EXPECT_EQ(error, c.error) << std::strerror(error);
        }
    }
    EXPECT_EQ(base.Read("file"), "not a folder");
}

}  // namespace
