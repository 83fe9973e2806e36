// skirmish play: the game in a window. The frontend draws the scene and feeds input. The scene's
// own screens are the UI; a scene without them gets the round panel, whose glue
// (RoundPanel.h) is all the frontend learns of the game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "RoundPanel.h"
#include "StopSignals.h"
#include "Usage.h"
#include "frontend/GameWindow.h"
#include "frontend/SystemUrl.h"
#include "game/app/AppController.h"
#include "game/app/GameSession.h"
#include "game/ui/UIRootController.h"
#include "platform/core/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Runtime.h"
#include "platform/services/LocalUrlOpener.h"
#include "platform/services/UrlOpener.h"

namespace Skirmish {
namespace {

constexpr const char* kDescription =
    "Opens the game in a portrait window. The left mouse button is the finger (press anywhere and\n"
    "drag to steer), Escape is the back key; with --editor R restarts the round, Q leaves it and\n"
    "U skips to the next level. Focusing and minimising the window reach the game as a phone's\n"
    "app gaining or losing the focus and going to the background and back.\n";

constexpr const char* kFooter =
    "The global options --assets DIR, --data-dir DIR and --verbose apply. A data folder that cannot\n"
    "be written is reported as a warning and the game goes on without keeping progress. SIGINT or\n"
    "SIGTERM closes the game after the frame in progress. The ads substitute reads ads.json in the\n"
    "data folder (the keys of --ads, as a JSON object) before --ads.";

struct Options {
    Frontend::WindowOptions window;
    bool seeded = false, go = false, openUrls = false;
    int seed = 0, frames = 0, benchDraw = 0;
    std::string screenshot, scriptFile, ads;
    std::optional<Engine::SystemLanguage> language;
};

int Usage(const std::string& message) { return UsageError("play", message); }

bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) &&
           w >= 90 && h >= 160 && w <= 8192 && h <= 8192;
}

/// Whether the scene has the game's screens (a UI root), active or not.
bool HasScreens(const GameSession& session) {
    for (const Engine::SceneObject* root : session.Roots())
        if (root->GetComponentInChildren<UIRootController>(true)) return true;
    return false;
}

double MedianDrawMilliseconds(Frontend::GameWindow& window, int times) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) {
        timespec a{}, b{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
        window.DrawOnly();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
        ms.push_back(static_cast<double>(b.tv_sec - a.tv_sec) * 1e3 +
                     static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

int RunPlay(Options& o);

bool ParseCount(const std::string& text, int& out) { return ParseInt(text, out) && out >= 1; }
bool ParseFileName(const std::string& text, std::string& out) {
    out = text;
    return !text.empty();
}

}  // namespace

std::function<int()> DefinePlay(CLI::App& command) {
    auto o = std::make_shared<Options>();
    // The summary stays the command's description, as the program's help lists it.
    command.footer(std::string(kDescription) + "\n" + kFooter);
    AddValue(
        command, "--window", "WxH",
        [o](const std::string& v) { return ParseSize(v, o->window.width, o->window.height); },
        "--window needs a size such as 540x960",
        "window size in pixels (default 540x960); resizing keeps the aspect");
    command.add_flag("--editor", o->window.editor,
                     "R, Q and U act as the editor keys (restart, leave, next level)");
    AddDevice(command, o->window.device,
              "the device the game believes it runs on: android (default, the phone\n"
              "it was made for; its vibrations shake the view), ios or desktop");
    AddLanguage(command, o->language);
    AddSeed(command, o->seed, o->seeded,
            "the system's millisecond tick count reads S (as skirmish levels), and\n"
            "the global random draw starts from S");
    AddValue(
        command, "--script", "FILE", [o](const std::string& v) { return ParseFileName(v, o->scriptFile); },
        "--script needs a file name",
        "timed input, one event a line: '1.00 down 270 600', '1.10 move 380 600',\n"
        "'2.50 up', '0.50 key escape' (seconds; window pixels from the top left)");
    command.add_flag("--go", o->go, "start the round at once instead of waiting for the Play button");
    command.add_flag("--offscreen", o->window.offscreen,
                     "no display: hidden window, software renderer, fixed 1/60 s frames,\nno audio");
    AddValue(
        command, "--frames", "N", [o](const std::string& v) { return ParseCount(v, o->frames); },
        "--frames needs a count above 0", "stop after N frames (default: until the window closes)");
    AddValue(
        command, "--screenshot", "FILE",
        [o](const std::string& v) { return ParseFileName(v, o->screenshot); },
        "--screenshot needs a file name", "save the last frame as a PNG");
    AddValue(
        command, "--bench-draw", "N", [o](const std::string& v) { return ParseCount(v, o->benchDraw); },
        "--bench-draw needs a count above 0",
        "draw the last frame N more times and print the median CPU time of one");
    command.add_flag_callback(
        "--no-audio", [o] { o->window.audio = false; }, "stay silent");
    command.add_flag_callback(
        "--no-overlay", [o] { o->window.overlay = false; }, "hide the round panel");
    AddAds(command, o->ads);
    command.add_flag("--open-urls", o->openUrls,
                     "hand the addresses the game opens (the store's rating page) to the\n"
                     "system's opener; without it they are only logged");
    return [o] { return RunPlay(*o); };
}

namespace {

/// The session play runs: with --seed the tick count reads S and the global random draw starts
/// from S; the data folder is the program's (--data-dir, else the desktop's default).
GameSessionSettings SessionSettings(const Options& o) {
    GameSessionSettings settings = ChosenSession();
    if (o.seeded) settings.seed = o.seed;
    settings.device = o.window.device;
    settings.language = o.language;
    return settings;
}

/// The window on the session's runtime, or nullptr when there is no display (said on stderr).
std::unique_ptr<Frontend::GameWindow> OpenWindow(Engine::Runtime& runtime,
                                                 const Frontend::WindowOptions& options) {
    try {
        return std::make_unique<Frontend::GameWindow>(runtime, options);
    } catch (const Frontend::NoDisplayError& e) {
        std::fprintf(stderr,
                     "skirmish play: %s; 'skirmish sim' plays rounds without one, or add --offscreen\n",
                     e.what());
        return nullptr;
    }
}

/// The first frame, whose start hooks warm the round up; with --go the round then starts at once.
/// A round that cannot be set up ends the run there, naming the cause, instead of leaving an
/// arena that never plays. Returns the frames counted so far.
int WarmUp(Frontend::GameWindow& window, GameSession& session, const Options& o, Frontend::Image* capture) {
    AppController* app = session.App();
    const bool go = o.go && app;
    int ran = 0;
    if (go)
        window.Step(1.0 / 60.0);  // ahead of the counted frames
    else
        ran = window.Run(1, o.frames == 1 ? capture : nullptr);
    if (const std::string failure = session.SetupFailure(); !failure.empty())
        throw std::runtime_error(failure);
    if (go) app->Go();
    return ran;
}

/// The run's frames: the warm-up, then until --frames are counted, the window closes or a stop
/// signal arrives. Returns the frames counted.
int PlayFrames(Frontend::GameWindow& window, GameSession& session, const Options& o,
               Frontend::Image* capture) {
    int ran = WarmUp(window, session, o, capture);
    if (!StopSignals::Requested() && (o.frames == 0 || ran < o.frames))
        ran += window.Run(o.frames == 0 ? 0 : o.frames - ran, capture);
    return ran;
}

/// What the run was asked to leave once its frames are played: the screenshot, the draw time.
void ReportLastFrame(Frontend::GameWindow& window, const Options& o, const Frontend::Image& last) {
    if (!o.screenshot.empty()) Frontend::WritePng(o.screenshot, last);
    if (o.benchDraw > 0)
        std::printf("draw: median %.3f ms CPU over %d frames at %dx%d\n",
                    MedianDrawMilliseconds(window, o.benchDraw), o.benchDraw, window.Viewport().w,
                    window.Viewport().h);
}

int RunPlay(Options& o) {
    if ((!o.screenshot.empty() || o.benchDraw > 0) && o.frames == 0 && o.window.offscreen)
        return Usage("--screenshot and --bench-draw offscreen need --frames");
    try {
        std::unique_ptr<Frontend::InputScript> script;
        if (!o.scriptFile.empty())
            script = std::make_unique<Frontend::InputScript>(Frontend::InputScript::Load(o.scriptFile));
        // Before the first frame, not after the last: a run must not play to the end for nothing.
        if (!o.screenshot.empty()) Frontend::CheckCanWrite(o.screenshot);
        const StopSignals signals;  // before SDL starts, which otherwise installs its own
        o.window.stopRequested = &StopSignals::Requested;
        GameSession session(SessionSettings(o));
        // Off by default: a page opening in the middle of a play test is never what was meant.
        if (o.openUrls)
            Engine::UrlOpener::SetCurrent(
                std::make_unique<Engine::LocalUrlOpener>(&Frontend::OpenUrlWithSystem));

        // The display first: without one, nothing of the game is loaded (or saved).
        std::unique_ptr<Frontend::GameWindow> window = OpenWindow(session.Runtime(), o.window);
        if (!window) return 1;
        // A player can still play; the log says once why nothing will be remembered.
        if (const std::string problem = DataFolderProblem(); !problem.empty()) Engine::Log::Warning(problem);

        // Before the scene: its ad provider starts the service at creation.
        UseAdsSettings(o.ads, static_cast<uint32_t>(o.seeded ? o.seed : Engine::Clock::SystemTickCountMs()));
        session.Load();
        // The scene's own screens take the round panel's place; a scene without them keeps it.
        if (!HasScreens(session)) window->SetHooks(MakeRoundPanelHooks(session.Core(), session.App()));
        if (script) window->SetScript(std::move(*script));
        Frontend::Image last;
        Frontend::Image* capture = o.screenshot.empty() ? nullptr : &last;
        const int ran = PlayFrames(*window, session, o, capture);
        if (StopSignals::Requested()) {
            window.reset();
            session.Quit();
            std::fprintf(stderr, "skirmish play: stopped by %s after %d frames\n", StopSignals::SignalName(),
                         ran);
            return StopSignals::ExitCode();
        }
        ReportLastFrame(*window, o, last);
        window.reset();
        session.Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skirmish play: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace Skirmish
