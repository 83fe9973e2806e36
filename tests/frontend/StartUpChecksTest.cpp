// What the window and its files tell before a run rather than after it: a screenshot that could
// not be written, a script's bad line shown without its raw bytes, and a run that stops when the
// program asks (its signal flag) instead of playing on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "frontend/GameWindow.h"
#include "frontend/Image.h"
#include "frontend/InputScript.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace {

using ::testing::HasSubstr;

// Accepted paths must not throw; refused ones must throw a runtime_error naming the path and,
// where the case gives one, the system's reason. The files are looked at only after the whole
// loop, so a trace left by any case shows up there.
TEST(FrontendCheckCanWrite, RefusesWhereNoFileCanBeWrittenAndLeavesNoTrace) {
    Engine::Testing::TempDataFolder scratch;
    scratch.Write("file", "a regular file");
    scratch.Write("old.png", "an earlier screenshot");
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* reason;  // nullptr: writable
    };
    const Case cases[] = {
        {"a new file", scratch / "new.png", nullptr},
        {"an existing file", scratch / "old.png", nullptr},
        {"a missing folder", scratch / "missing" / "shot.png", "No such file or directory"},
        {"through a regular file", scratch / "file" / "shot.png", "Not a directory"},
        {"a folder", scratch.Path(), "Is a directory"},
        {"under /proc", "/proc/skirmish-shot.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The /proc case also has a null reason, yet it is expected to be refused, so its prefix
        // keeps it out of the no-throw branch. Only the path and the fixed wording of its message
        // are checked.
        const bool proc = c.file.string().rfind("/proc/", 0) == 0;
        if (!c.reason && !proc) {
            EXPECT_NO_THROW(Frontend::CheckCanWrite(c.file));
            continue;
        }
        // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
        // run. An exception of another type is not caught here and fails the test.
        try {
            Frontend::CheckCanWrite(c.file);
            ADD_FAILURE() << "accepted " << c.file;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.file.string() + ": cannot write the file ("));
            if (c.reason) {
                EXPECT_THAT(e.what(), HasSubstr(c.reason));
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(scratch / "new.png")) << "the probe's file is removed again";
    EXPECT_EQ(scratch.Read("old.png"), "an earlier screenshot") << "an existing file is not emptied";
    EXPECT_EQ(scratch.Read("file"), "a regular file");
}

TEST(FrontendInputScript, ShowsABadLinesRawBytesQuoted) {
    struct Case {
        const char* name;
        std::string line;
        std::string shown;
    };
    // A real 0x1b byte is shown as \x1b, while a backslash already in the line is doubled. The
    // four typed characters \x1b therefore come out as \\x1b, and the two inputs stay
    // distinguishable in the message.
    const Case cases[] = {
        {"an escape sequence", "1.0 jump\x1b[2J", "'1.0 jump\\x1b[2J': unknown event 'jump\\x1b[2J'"},
        {"a bell and a backspace", "1.0 up \x07\x08",
         "'1.0 up \\x07\\x08': unexpected '\\x07\\x08' at the end"},
        {"bytes above ASCII", "1.0 key \xc3\xa9", "'1.0 key \\xc3\\xa9': key needs a key name"},
        {"a backslash", "1.0 jump\\x1b", "'1.0 jump\\\\x1b': unknown event 'jump\\\\x1b'"},
        {"a tab", "1.0\tjump", "'1.0\\x09jump': unknown event 'jump'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Frontend::InputScript::Parse(c.line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            EXPECT_THAT(what, HasSubstr(c.shown));
            // The whole message has to be printable ASCII, not just the quoted part. Reading it as
            // unsigned char makes a stray 0xc3 print as 195 instead of a negative number where
            // char is signed.
            for (const unsigned char byte : what) EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << int(byte);
        }
    }
}

TEST(FrontendWindowRun, StopsBeforeTheNextFrameOnceAskedTo) {
    Engine::Testing::TestWorld world;
    int asked = 0;
    Frontend::WindowOptions options;
    options.offscreen = true;
    options.audio = false;
    options.overlay = false;
    // Calls one to three answer false and the fourth true. Asked once before each frame, that lets
    // exactly three frames run; asking after each frame would give four.
    options.stopRequested = [&asked] { return ++asked > 3; };
    Frontend::GameWindow window(world.runtime(), options);
    EXPECT_EQ(window.Run(10), 3);
    EXPECT_EQ(world.runtime().FrameCount(), 3);
}

}  // namespace
