// A save cut short by the process being killed never leaves a broken file behind, and never loses
// a save that had finished.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "game/app/SavedData.h"
#include "game/app/SavedDataController.h"
#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/FileStorage.h"
#include "platform/storage/RecordJson.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

#ifdef __SANITIZE_ADDRESS__
// Forking a sanitized process copies its huge shadow mappings: fewer rounds keep it in seconds.
constexpr int kKills = 60;
#else
constexpr int kKills = 200;
#endif
constexpr int kSkins = 200;  // a file of several kilobytes, so a torn write would show

SavedDataTUType Skin(int i) {
    return SavedDataTUType(SavedDataTUCategory::SKIN, "skin_" + std::to_string(i));
}

// Every record written holds one generation n in all its counts.
void Fill(SavedData& data, int64_t n) {
    data.inventory.SetCount(SavedDataTUType::CURRENCY, n);
    data.inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 3 * n);
    for (int i = 0; i < kSkins; ++i) data.inventory.SetCount(Skin(i), n + i);
    data.audioEnabled = n % 2 == 0;
}

// The child: loads the record, then saves the next generations one after another, reporting
// each finished save on the pipe, until it is killed.
[[noreturn]] void SaveForever(int report) {
    Engine::Log::SetSink({});
    SavedDataController controller;
    for (int64_t n = controller.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY) + 1;; ++n) {
        Fill(controller.SavedData(), n);
        controller.SaveData();
        if (write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
}

// The generation of the file, after checking that it is one complete record.
int64_t LoadGeneration(const fs::path& file) {
    SavedData data;
    try {
        data = Engine::RecordJson::FromJson<SavedData>(Engine::FileStorage::ReadAllText(file));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "broken file: " << e.what();
        return -1;
    }
    const int64_t n = data.inventory.GetCount(SavedDataTUType::CURRENCY);
    EXPECT_EQ(data.inventory.Count(), static_cast<size_t>(kSkins + 2));
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT), 3 * n);
    EXPECT_EQ(data.inventory.GetCount(Skin(0)), n);
    EXPECT_EQ(data.inventory.GetCount(Skin(kSkins - 1)), n + kSkins - 1);
    EXPECT_EQ(data.audioEnabled, n % 2 == 0);
    return n;
}

// A killed process loses what it had not handed to the system yet, whether or not the disk was
// flushed; a folder in memory, when there is one, keeps the many rounds short.
fs::path FastFolder() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

TEST(SavedDataCrashTest, AKilledSaveLeavesTheLastFinishedRecordOrTheNextComplete) {
    Engine::Runtime run;  // the data folder is a run's; the saving children inherit it
    Engine::Testing::TempDataFolder folder(FastFolder());
    Engine::LogCapture log;
    {
        SavedDataController first;
        Fill(first.SavedData(), 0);
        first.SaveData();
    }
    const fs::path file = folder / SavedDataController::kDefaultDataPath;
    std::mt19937 random(20240611);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Wait for one finished save, then kill at a random moment of the saves that follow.
        int64_t finished = -1;
        ASSERT_EQ(read(pipeEnds[0], &finished, sizeof finished), static_cast<ssize_t>(sizeof finished));
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child ended by itself";
        for (int64_t n = 0; read(pipeEnds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) finished = n;
        close(pipeEnds[0]);

        // The file holds the last save that finished, or the one in flight, complete.
        const int64_t n = LoadGeneration(file);
        ASSERT_GE(n, finished);
        ASSERT_LE(n, finished + 1);
    }
    EXPECT_FALSE(fs::exists(folder / "SavedData.json.corrupt"));
}

}  // namespace
