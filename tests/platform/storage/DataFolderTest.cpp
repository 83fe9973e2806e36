// The persistent data folder setting and its default location.
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/scene/Runtime.h"

namespace {

using Engine::DataFolder;

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the change, because setenv or unsetenv can invalidate the pointer that
        // getenv returned.
        if (const char* old = getenv(name)) old_ = old;
        // An empty string sets the variable to nothing, while nullopt removes it; the cases below
        // need both.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again, not left behind empty.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied, so the name must outlive this object; the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, DefaultFollowsTheDesktopConventionForUserData) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "/srv/data", "/srv/data/skirmish"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/player/.local/share/skirmish"},
        {"XDG_DATA_HOME empty", "", "/home/player/.local/share/skirmish"},
        {"XDG_DATA_HOME relative (invalid, ignored)", "rel/data", "/home/player/.local/share/skirmish"},
    };
    // Fixed for all cases, so every fallback is this folder followed by .local/share/skirmish.
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Default().string(), c.expected);
    }
}

TEST(DataFolderTest, WithoutHomeTheAccountsHomeFolderIsUsed) {
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    // The account's home folder differs between machines, so only the end of the path and its
    // being absolute are checked.
    const std::filesystem::path folder = DataFolder::Default();
    EXPECT_EQ(folder.filename(), "skirmish");
    EXPECT_EQ(folder.parent_path().filename(), "share");
    EXPECT_TRUE(folder.is_absolute()) << folder;
}

TEST(DataFolderTest, ASetFolderWinsUntilCleared) {
    Engine::Runtime run;  // the setting belongs to a run
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    DataFolder::Set("/tmp/elsewhere");
    EXPECT_TRUE(DataFolder::IsSet());
    EXPECT_EQ(DataFolder::Get(), "/tmp/elsewhere");
    // An empty path clears the setting, and Get works out the default from HOME again.
    DataFolder::Set({});
    EXPECT_FALSE(DataFolder::IsSet());
    EXPECT_EQ(DataFolder::Get(), "/home/player/.local/share/skirmish");
}

}  // namespace
