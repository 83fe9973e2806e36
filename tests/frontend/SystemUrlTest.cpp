// The desktop's hand-over of an address to the system, with a stand-in for the system's opener
// first on PATH (and nothing else there), so the test opens nothing.
#include "frontend/SystemUrl.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/LocalUrlOpener.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

/// Puts PATH back when the test ends.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& path) {
        if (const char* old = getenv("PATH")) previous_ = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", previous_.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::string previous_;
};

std::string ReadWhenWritten(const fs::path& file) {
    // The stand-in runs in a process of its own that nobody waits for; it writes its file once.
    for (int i = 0; i < 3000 && !fs::exists(file.string() + ".done"); ++i) usleep(10000);
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

TEST(SystemUrl, TheAddressGoesToTheSystemsOpener) {
    Engine::Testing::TempDataFolder bin;
    const fs::path record = bin.Path() / "opened.txt";
    const fs::path opener = bin.Path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << record.string() << "'\ntouch '"
                          << record.string() << ".done'\n";
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    const std::string url = "https://store.example/rate?id=skirmish&x=1";
    {
        const ScopedPath path(bin.Path().string() + ":/usr/bin:/bin");
        Engine::LocalUrlOpener local(&Frontend::OpenUrlWithSystem);
        local.OpenURL(url);
        ASSERT_EQ(local.Requests().size(), 1u);
        EXPECT_TRUE(local.Requests()[0].handedToSystem);
        EXPECT_EQ(local.Requests()[0].failure, "");
    }
    EXPECT_EQ(ReadWhenWritten(record), url);
}

}  // namespace
