// skirmish play in a real window: on a private X display (Xvfb) the test waits for the window,
// clicks a button where the program says it is drawn, with xdotool as a player's mouse, and sees
// the round start in the analytics log of the data folder: the round panel's Play button and a
// UI button of a canvas added to the game scene, both on copies of the assets without the game's
// screens, the button bound in data to the same call. Every process it starts runs in a process
// group of its own that is ended on every way out of the test, and every wait is bounded.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "CheckTestSupport.h"
#include "support/TempDataFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using ::testing::HasSubstr;
using ::testing::Not;

// Room for a slow machine or a sanitizer build; a run that works takes a few seconds.
constexpr std::chrono::seconds kPatience{60};

/// The full path of an executable on PATH, or empty.
std::string OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

/// A program started in a process group of its own, its stdout and stderr on one pipe. The group
/// is ended (SIGTERM, then SIGKILL) and the program reaped when the object goes, so a failed
/// assertion leaves nothing running.
class GroupProcess {
public:
    /// environment: assignments that replace or add to this process's; keepFd: a descriptor the
    /// program inherits as it is (for Xvfb's -displayfd).
    GroupProcess(std::vector<std::string> argv, const std::vector<std::string>& environment,
                 int keepFd = -1) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const std::string& a : environment)
                replaced = replaced || entry.compare(0, a.find('=') + 1, a, 0, a.find('=') + 1) == 0;
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), environment.begin(), environment.end());
        std::vector<char*> rawArgv, rawEnv;
        for (std::string& a : argv) rawArgv.push_back(a.data());
        rawArgv.push_back(nullptr);
        for (std::string& e : env) rawEnv.push_back(e.data());
        rawEnv.push_back(nullptr);
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            execve(rawArgv[0], rawArgv.data(), rawEnv.data());
            _exit(127);
        }
        if (pid_ > 0) setpgid(pid_, pid_);  // both sides, so no signal finds the group missing
        close(out[1]);
        out_ = out[0];
    }
    ~GroupProcess() {
        if (pid_ > 0) {
            if (!status_) {
                kill(-pid_, SIGTERM);
                Ended(Clock::now() + std::chrono::seconds(3));
            }
            // Until the program is reaped its group keeps its number, so this reaches only what
            // the program left in the group, or the program itself when SIGTERM was not enough.
            kill(-pid_, SIGKILL);
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        if (out_ >= 0) close(out_);
    }
    GroupProcess(const GroupProcess&) = delete;
    GroupProcess& operator=(const GroupProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    const std::string& Output() const { return text_; }
    void Send(int signal) const { kill(pid_, signal); }

    /// Reads the output until done() holds (true), the output ends or the deadline passes (false).
    template <class Done>
    bool ReadUntil(Done done, Clock::time_point deadline) {
        while (!done()) {
            if (out_ < 0) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{out_, POLLIN, 0};
            const int ready = poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 100)));
            if (ready < 0 && errno != EINTR) return false;
            if (ready <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n > 0) {
                text_.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(out_);
                out_ = -1;
            }
        }
        return true;
    }

    /// Waits for the program to end before the deadline, reading its output meanwhile; its wait
    /// status, or none when it was still running.
    std::optional<int> Wait(Clock::time_point deadline) {
        ReadUntil([] { return false; }, deadline);
        Ended(deadline);
        return status_;
    }

private:
    /// Whether the program ended before the deadline; it is left unreaped (see the destructor).
    bool Ended(Clock::time_point deadline) {
        for (;;) {
            siginfo_t info{};
            if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == pid_) {
                // As waitpid would have said it: an exit code, or the signal it died of.
                status_ = info.si_code == CLD_EXITED ? W_EXITCODE(info.si_status, 0)
                                                     : W_EXITCODE(0, info.si_status);
                return true;
            }
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
    std::optional<int> status_;
};

/// A private X display: Xvfb picks a free display number and says which (-displayfd).
class PrivateDisplay {
public:
    PrivateDisplay(const std::string& xvfb, Clock::time_point deadline) {
        int number[2];
        if (pipe2(number, O_CLOEXEC) != 0) return;
        server_.emplace(std::vector<std::string>{xvfb, "-displayfd", std::to_string(number[1]), "-screen",
                                                 "0", "1280x1024x24", "-nolisten", "tcp"},
                        std::vector<std::string>{}, number[1]);
        close(number[1]);
        std::string text;
        while (text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd fd{number[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[32];
            const ssize_t n = read(number[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        close(number[0]);
        if (text.find('\n') != std::string::npos) name_ = ":" + text.substr(0, text.find('\n'));
    }
    /// ":N", or empty when the server did not start.
    const std::string& Name() const { return name_; }
    std::string ServerOutput() const { return server_ ? server_->Output() : ""; }

private:
    std::optional<GroupProcess> server_;
    std::string name_;
};

/// Runs xdotool on display with arguments until it ends (or the deadline); its output, or none
/// when it failed or did not end in time.
std::optional<std::string> Xdotool(const std::string& xdotool, const std::string& display,
                                   std::vector<std::string> arguments, Clock::time_point deadline) {
    arguments.insert(arguments.begin(), xdotool);
    GroupProcess run(arguments, {"DISPLAY=" + display});
    if (!run.Started()) return std::nullopt;
    const std::optional<int> status = run.Wait(deadline);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
    return run.Output();
}

/// The id of the game's window on display, once it shows (empty: it did not).
std::string GameWindowId(const std::string& xdotool, const std::string& display, Clock::time_point deadline) {
    const std::optional<std::string> found =
        Xdotool(xdotool, display, {"search", "--sync", "--onlyvisible", "--name", "^Skirmish$"}, deadline);
    return found ? found->substr(0, found->find('\n')) : "";
}

/// A left click at x, y of window; the pointer rests there for a few frames first, as a
/// player's would. False when xdotool could not do it.
bool ClickAt(const std::string& xdotool, const std::string& display, const std::string& window, int x, int y,
             Clock::time_point deadline) {
    return Xdotool(xdotool, display,
                   {"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.1",
                    "click", "1"},
                   deadline)
        .has_value();
}

/// What the analytics log of the data folder holds once the round started.
constexpr const char* kRoundStarted = R"({"event":"progression","status":"start","progression":"game")";

/// Expects the round to start (the analytics log and play's own log say so) before the deadline.
void ExpectRoundStarts(GroupProcess& play, Engine::Testing::TempDataFolder& data,
                       Clock::time_point deadline) {
    bool roundStarted = false;
    const bool told = play.ReadUntil(
        [&] {
            roundStarted =
                roundStarted || data.Read("analytics.jsonl").find(kRoundStarted) != std::string::npos;
            return roundStarted &&
                   play.Output().find("Analytics: progression start game") != std::string::npos;
        },
        deadline);
    EXPECT_TRUE(roundStarted) << "the click did not start the round; the log:\n"
                              << play.Output() << "\nanalytics:\n"
                              << data.Read("analytics.jsonl");
    EXPECT_TRUE(told) << "the log does not tell the round started:\n" << play.Output();
}

/// Ends play with SIGTERM and expects it to say so and die of it.
void ExpectStopsOnSigterm(GroupProcess& play, Clock::time_point deadline) {
    play.Send(SIGTERM);
    const std::optional<int> status = play.Wait(deadline);
    ASSERT_TRUE(status) << "play did not end after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    EXPECT_THAT(play.Output(), HasSubstr("skirmish play: stopped by SIGTERM"));
}

/// The shipped assets without the game's screens, so play shows its round panel.
class PanelAssets : public CheckTesting::AssetsCopyBase {
public:
    PanelAssets() : AssetsCopyBase("skirmish-real-window-panel") { RemoveScreens(); }
};

TEST(RealWindow, ClickingThePanelsPlayButtonStartsTheRound) {
    const std::string xvfb = OnPath("Xvfb"), xdotool = OnPath("xdotool");
    if (xvfb.empty() || xdotool.empty())
        GTEST_SKIP() << "needs Xvfb and xdotool on PATH (Debian packages xvfb and xdotool, listed in "
                        "scripts/debian-packages.txt) to drive a real window";
    const Clock::time_point deadline = Clock::now() + kPatience;
    const PanelAssets assets;
    Engine::Testing::TempDataFolder data;

    PrivateDisplay display(xvfb, deadline);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb gave no display number: " << display.ServerOutput();

    // Wider than the view, so the panel sits between bars and the click has to find it there.
    GroupProcess play({SKIRMISH_PROGRAM, "-v", "--assets", assets.Root().string(), "--data-dir",
                       data.Path().string(), "play", "--no-audio", "--window", "960x720"},
                      {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(play.Started());
    const std::regex placed(
        R"re(Round panel: button "Play" at (\d+),(\d+) size (\d+)x(\d+) \(window pixels\))re");
    std::smatch button;
    ASSERT_TRUE(play.ReadUntil([&] { return std::regex_search(play.Output(), button, placed); }, deadline))
        << "no Play button was placed:\n"
        << play.Output();
    const int x = std::stoi(button[1]) + std::stoi(button[3]) / 2;
    const int y = std::stoi(button[2]) + std::stoi(button[4]) / 2;
    // The view is 405 pixels wide in the middle of 960: the button is on it, not on a bar.
    EXPECT_GT(x, 277);
    EXPECT_LT(x, 277 + 405);
    EXPECT_THAT(data.Read("analytics.jsonl"), Not(HasSubstr(R"("status":"start")")))
        << "the round started before the click";

    const std::string window = GameWindowId(xdotool, display.Name(), deadline);
    ASSERT_FALSE(window.empty()) << "no window named Skirmish appeared";
    ASSERT_TRUE(ClickAt(xdotool, display.Name(), window, x, y, deadline)) << "xdotool could not click";
    ExpectRoundStarts(play, data, deadline);
    ExpectStopsOnSigterm(play, deadline);
}

/// A button of the UI canvas the test adds: its object's name, where it sits (anchors as
/// fractions of the screen, size in canvas units) and its call bound in data.
nlohmann::ordered_json UiButton(const std::string& name, float anchorY, nlohmann::ordered_json call) {
    const nlohmann::ordered_json anchor = {{"x", 0.5}, {"y", anchorY}};
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"fields",
                {{"anchorMin", anchor}, {"anchorMax", anchor}, {"sizeDelta", {{"x", 600}, {"y", 180}}}}}},
              {{"type", "Image"}, {"fields", {{"color", {{"r", 0.2}, {"g", 0.6}, {"b", 0.3}, {"a", 1}}}}}},
              {{"type", "Button"}, {"fields", {{"onClick", {call}}}}}}}};
}

/// The shipped assets with a screen-space canvas in the game scene: "Play" low on the screen,
/// bound to the application root's Go (what the round panel's Play calls), and "NoVibrations"
/// high up, bound to turning vibrations off (a click the saved settings show).
class UiButtonAssets : public CheckTesting::AssetsCopyBase {
public:
    UiButtonAssets() : AssetsCopyBase("skirmish-real-window") {
        RemoveScreens();
        Edit("scenes/Game.json", [](nlohmann::ordered_json& game) {
            nlohmann::ordered_json& scene = game["scene"];
            for (nlohmann::ordered_json& node : scene)
                if (node["name"] == "AppSettings") node["components"][0]["id"] = "settings";
            scene.push_back({{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}});
            scene.push_back(
                {{"name", "Menu"},
                 {"components",
                  {{{"type", "RectTransform"}}, {{"type", "Canvas"}}, {{"type", "CanvasScaler"}}}},
                 {"children",
                  {UiButton("Play", 0.25f, {{"target", {{"ref", "app"}}}, {"methodName", "Go"}}),
                   UiButton("NoVibrations", 0.75f,
                            {{"target", {{"ref", "settings"}}},
                             {"methodName", "SetVibrationsEnabled"},
                             {"argument", {{"mode", 1}, {"boolArgument", false}}}})}}});
        });
    }
};

/// A place the program told: "UI: button "<name>" at x,y size wxh (window pixels)".
struct Told {
    int x = 0, y = 0, w = 0, h = 0;
    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
};

std::optional<Told> ToldPlace(const std::string& log, const std::string& name) {
    const std::regex line("UI: button \"" + name + R"(" at (\d+),(\d+) size (\d+)x(\d+) \(window pixels\))");
    std::smatch m;
    if (!std::regex_search(log, m, line)) return std::nullopt;
    return Told{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

TEST(RealWindow, ClickingAUiButtonBoundToGoStartsTheRoundAndAClickBesideItDoesNot) {
    const std::string xvfb = OnPath("Xvfb"), xdotool = OnPath("xdotool");
    if (xvfb.empty() || xdotool.empty())
        GTEST_SKIP() << "needs Xvfb and xdotool on PATH (Debian packages xvfb and xdotool, listed in "
                        "scripts/debian-packages.txt) to drive a real window";
    const Clock::time_point deadline = Clock::now() + kPatience;
    const UiButtonAssets assets;
    Engine::Testing::TempDataFolder data;

    PrivateDisplay display(xvfb, deadline);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb gave no display number: " << display.ServerOutput();

    // Without the round panel: only the UI button can start the round. Wider than the view, so
    // the buttons sit between bars.
    GroupProcess play({SKIRMISH_PROGRAM, "-v", "--assets", assets.Root().string(), "--data-dir",
                       data.Path().string(), "play", "--no-audio", "--no-overlay", "--window", "960x720"},
                      {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(play.Started());
    std::optional<Told> go, other;
    ASSERT_TRUE(play.ReadUntil(
        [&] {
            go = ToldPlace(play.Output(), "Play");
            other = ToldPlace(play.Output(), "NoVibrations");
            return go && other;
        },
        deadline))
        << "the UI buttons' places were not told:\n"
        << play.Output();
    // The view is 405 pixels wide in the middle of 960, the canvas its size: the buttons lie on
    // it, Play below the other.
    for (const Told* b : {&*go, &*other}) {
        EXPECT_GT(b->x, 277);
        EXPECT_LT(b->x + b->w, 277 + 405);
    }
    ASSERT_LT(other->y + other->h, go->y);

    const std::string window = GameWindowId(xdotool, display.Name(), deadline);
    ASSERT_FALSE(window.empty()) << "no window named Skirmish appeared";
    // Beside Play, on the view between the two buttons; then on the other button, whose saved
    // setting shows that both clicks were taken.
    ASSERT_TRUE(
        ClickAt(xdotool, display.Name(), window, go->CentreX(), (other->y + other->h + go->y) / 2, deadline))
        << "xdotool could not click";
    ASSERT_TRUE(ClickAt(xdotool, display.Name(), window, other->CentreX(), other->CentreY(), deadline))
        << "xdotool could not click";
    const bool settingSaved = play.ReadUntil(
        [&] { return data.Read("SavedData.json").find(R"("vibrationEnabled":false)") != std::string::npos; },
        deadline);
    ASSERT_TRUE(settingSaved) << "the click on the other button was not taken; the log:\n"
                              << play.Output() << "\nsaved data:\n"
                              << data.Read("SavedData.json");
    EXPECT_THAT(data.Read("analytics.jsonl"), Not(HasSubstr(kRoundStarted)))
        << "a click beside the Play button started the round";

    ASSERT_TRUE(ClickAt(xdotool, display.Name(), window, go->CentreX(), go->CentreY(), deadline))
        << "xdotool could not click";
    ExpectRoundStarts(play, data, deadline);
    ExpectStopsOnSigterm(play, deadline);
}

}  // namespace
