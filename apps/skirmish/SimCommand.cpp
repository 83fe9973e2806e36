// skirmish sim: plays rounds of the game scene headless, faster than real time, with the
// autopilot's touches on the human player's character; with --bench, a performance report.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "CommandLine.h"
#include "Commands.h"
#include "ProgressBar.h"
#include "ScreenPlayer.h"
#include "StopSignals.h"
#include "game/app/AppController.h"
#include "game/app/GameSession.h"
#include "game/app/SavedData.h"
#include "game/app/SavedDataController.h"
#include "game/characters/Autopilot.h"
#include "game/characters/Character.h"
#include "game/round/CoreController.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Time.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace Skirmish {
namespace {

// DefineSim puts this text in the command's footer together with kFooter. It promises that the
// same seed and options give the same stdout, so anything that varies with the machine or the wall
// clock has to go to stderr. The outcome words it lists are the ones ScreenPlayer::Name supplies
// to the round lines, so a renamed outcome has to be changed here too.
constexpr const char* kDescription =
    "Plays rounds of the game scene headless, as a player would, through the game's screens: a\n"
    "finger taps the main menu's Play, an autopilot plays the human player's character by touching\n"
    "the screen (finger down, drag toward the nearest opponent, keep moving while fighting, back away\n"
    "when hurt, lift now and then), the round ends in victory or defeat, and the finger leaves the\n"
    "result by the victory screen's Continue or the game-over screen's Retry (a round that runs out\n"
    "of time by the in-game screen's Quit); the next round starts at the saved level. Ads come as the\n"
    "screens ask the publisher facade for them: when the player falls and may be revived, the in-game\n"
    "screen offers a revive if a rewarded video is available (the game nearly frozen, a countdown in\n"
    "real time); the finger taps Revive one time in two, NoThanks otherwise, and the player comes\n"
    "back only when the video is watched to its end. Leaving a result asks for an interstitial\n"
    "(shown as the frequency rule allows), and the next round waits for the main menu. Every\n"
    "full-screen ad is watched to its end or skipped, one time in two, by a tap on its Skip control\n"
    "(never without one); ads last their length in simulated real time. One line per round and a\n"
    "summary go to stdout; the log, the progress bar and the speed of the run go to stderr. The same\n"
    "--seed and options print the same stdout. The scene must have its UI root and screens; the\n"
    "finger finds the controls by their objects' names (Play, Revive, NoThanks, Continue, Retry,\n"
    "Quit).\n"
    "\n"
    "Each round reports the revive offer (rewarded): none (no offer: the player did not fall, the\n"
    "revive was used, or the team fell with the player), unavailable (no rewarded video, so no\n"
    "offer), declined, watched (the revive followed), skipped, failed (answered without a revive or a\n"
    "skip) or unanswered; and leaving its result (interstitial): none (no ad came on screen), watched,\n"
    "skipped or unanswered (the main menu never came back). The summary counts both. A missing\n"
    "answer is also an error line on stderr, and the run then exits with 1.\n";

// The exit codes described here are decided at the end of RunSim and in its catch blocks. Keep the
// two in step.
constexpr const char* kFooter =
    "The global options --assets DIR, --data-dir DIR and --verbose apply (by default a fresh\n"
    "temporary data folder, so a simulation never touches a player's saved progress). A data folder\n"
    "given that cannot be written is reported at the start, and the run then exits with 1 after\n"
    "its rounds. SIGINT or SIGTERM stops the run after the frame in progress; the temporary data\n"
    "folder is removed. The ads substitute reads ads.json in the data folder (the keys of --ads, as\n"
    "a JSON object) before --ads.";

// The initial values are the command's defaults, and the help texts in DefineSim repeat some of
// them as literals (10 rounds, 60 frames per second, 300 seconds), so a new default has to be
// written in both places.
struct Options {
    int rounds = 10;
    // Tells an explicit --seed 0 from no seed at all; RunSim replaces the seed from the clock only
    // when this is false.
    bool seeded = false;
    int seed = 0;
    // Needed because 0 is a valid level index: without the flag, --level 0 could not be told from
    // leaving the saved level alone.
    bool hasLevel = false;
    int64_t level = 0;
    int fps = 60;
    int maxRoundSeconds = 300;
    bool json = false;
    bool quiet = false;
    bool bench = false;
    std::string ads;
    // Desktop, unlike play: nobody feels a vibration headless, and the substitute phone keeps a
    // record of every bridge call, which would grow with every hit of a long run and weigh on
    // --bench's allocation and memory figures. Vibrations never feed back into the game, so the
    // rounds come out the same on every device.
    Engine::DeviceKind device = Engine::DeviceKind::Desktop;
    std::optional<Engine::SystemLanguage> language;
};

struct RoundRecord {
    int round = 0;
    int64_t levelIdx = 0;
    int seed = 0;
    std::string section;
    std::string result;
    double duration = 0;
    // One score per team, in the order of the core's TeamsData.
    std::vector<int> kills;
    int playerHp = 0;
    bool revived = false;
    std::string rewarded;
    std::string interstitial;
    std::string problem;  // an answer that never came
};

/// Thrown from a frame once SIGINT or SIGTERM arrived: unwinds the run, so the game is torn down
/// and the throw-away data folder removed.
struct StoppedBySignal {};

/// The settings of the game session a run plays in: its millisecond tick count follows the
/// simulated real time from the seed, and the engine's random starts from the seed.
GameSessionSettings SessionSettings(const Options& o) {
    // Starts from the session the program's global options chose, then overrides only what a
    // simulation needs, so those options still apply.
    GameSessionSettings settings = ChosenSession();
    settings.throwAwayTag = "sim";
    settings.seed = o.seed;
    settings.tickCount = GameSessionSettings::TickCount::FollowsFrames;
    settings.device = o.device;
    settings.language = o.language;
    return settings;
}

/// The loaded game scene as the runs play it: fixed frames, and a stop between two of them.
class Game {
public:
    // The frame length is fixed for the whole run: 60 fps gives steps of about 0.0167 s and 1000
    // fps gives 0.001 s. The revive listener captures this object, so the Game must stay where it
    // was built while frames run, and it must not outlive the session it refers to.
    Game(GameSession& session, const Options& o) : session_(session), frame_(1.0 / o.fps) {
        session_.Load();
        session_.RequireApp();
        session_.Core().onRevive.AddListener([this] { ++revives_; });
        Frame();  // the start hooks: the application root warms up at the saved level
        // Asked only after the first frame, because the set-up happens in the start hooks that
        // frame runs. The exception ends the run in RunSim with exit code 1.
        if (const std::string failure = session_.SetupFailure(); !failure.empty())
            throw std::runtime_error(failure);
    }

    CoreController& Core() { return session_.Core(); }
    AppController& App() { return *session_.App(); }
    Engine::InputSystem& Input() { return session_.Input(); }
    Engine::Runtime& Runtime() { return session_.Runtime(); }
    double FrameSeconds() const { return frame_; }
    double SimulatedReal() const { return session_.SteppedRealTime(); }
    int Revives() const { return revives_; }

    // Both the round loops and the callback given to the ScreenPlayer step the game through here,
    // so a stop signal is noticed even while an offer, an ad or a result is being handled. The
    // check comes before the step, so a frame is either played whole or not at all.
    void Frame() {
        if (StopSignals::Requested()) throw StoppedBySignal{};
        session_.Frame(frame_);
    }

private:
    GameSession& session_;
    double frame_;
    int revives_ = 0;
};

/// Plays one round from the warmed-up arena to its end (or the timeout), then leaves it.
RoundRecord PlayRound(Game& game, Autopilot& pilot, ScreenPlayer& screens, int number, const Options& o) {
    // The arena is already warmed up when this is called, so the level, the seed and the section
    // are read before the round starts. They describe the round about to be played, not the one
    // set up after it.
    CoreController& core = game.Core();
    RoundRecord r;
    r.round = number;
    r.levelIdx = core.CurrentLevelIdx();
    r.seed = core.CurrentSeed();
    r.section = core.CurrentSection() ? core.CurrentSection()->GetObjectName() : std::string();
    // The game's revive counter runs over the whole session, so a round is judged by the
    // difference: 2 before and 3 after means this round's player came back.
    const int revivesBefore = game.Revives();

    screens.StartRound();
    const double start = Engine::Time::GameTime();
    bool timedOut = false;
    // A video out holds the round's end until its answer.
    while (!game.Core().RoundDecided() || screens.VideoOut()) {
        // The limit is in game time and is tested before anything else in the loop, so it also
        // ends a wait for a video. The comparison is strict: with the default of 300, a round at
        // exactly 300 s plays on and the next frame that passes it is a timeout.
        if (Engine::Time::GameTime() - start > o.maxRoundSeconds) {
            timedOut = true;
            break;
        }
        // The thumb leaves the game while the revive offer or an ad holds the screen.
        if (screens.BeforeFrame())
            pilot.Step(core, game.Input(), static_cast<float>(game.FrameSeconds()));
        else
            pilot.Release(game.Input());
        game.Frame();
    }
    // The loop can end with the autopilot's finger still down from its last step. Lifting it here
    // keeps it out of the taps that leave the result.
    pilot.Release(game.Input());
    r.duration = Engine::Time::GameTime() - start;
    // A timeout takes precedence over the state machine. Otherwise the round was decided, and any
    // state but GS_WON counts as lost. Simulate compares these exact words when it counts.
    r.result = timedOut ? "timeout" : core.GameStateMachine().CurrentState() == &core.GS_WON ? "won" : "lost";
    for (const auto& team : core.TeamsData()) r.kills.push_back(team.score);
    // Score, health and revive are read before LeaveResult, which runs more frames and moves the
    // game on from this round. A missing character or damageable gives 0, and so does health
    // driven below zero.
    Character* me = game.Core().PlayerCharacter();
    r.playerHp = me && me->damageable ? std::max(me->damageable->CurrentHp(), 0) : 0;
    r.revived = game.Revives() > revivesBefore;

    screens.LeaveResult();
    // The ad outcomes are read only after LeaveResult, since the interstitial is asked for while
    // the result is being left.
    r.rewarded = ScreenPlayer::Name(screens.RewardedOutcome());
    r.interstitial = ScreenPlayer::Name(screens.InterstitialOutcome());
    r.problem = screens.Problem();
    return r;
}

// Rounds through printf, so 12.346 becomes "12.35" with the default two decimals. Text longer than
// 63 characters would be cut, not overflow the buffer.
std::string Fixed(double v, int decimals = 2) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

void PrintRound(const RoundRecord& r, bool json) {
    if (json) {
        // The ordered variant keeps the keys in the order they are inserted; the plain json type
        // would sort them by name.
        nlohmann::ordered_json line;
        line["round"] = r.round;
        line["levelIdx"] = r.levelIdx;
        line["seed"] = r.seed;
        line["section"] = r.section;
        line["result"] = r.result;
        // Rounded, so that the line does not depend on how floating point prints.
        line["duration"] = std::stod(Fixed(r.duration));
        line["kills"] = r.kills;
        line["playerHp"] = r.playerHp;
        line["revived"] = r.revived;
        line["rewarded"] = r.rewarded;
        line["interstitial"] = r.interstitial;
        std::printf("%s\n", line.dump().c_str());
        return;
    }
    std::string kills;
    // Joins the team scores with slashes, so scores of 3, 1 and 0 print as "3/1/0" and a round
    // without teams prints an empty column.
    for (size_t i = 0; i < r.kills.size(); ++i) kills += (i ? "/" : "") + std::to_string(r.kills[i]);
    std::printf(
        "round %3d  level %3lld  seed %11d  %-10s  %-7s  %7s s  kills %-9s  hp %4d  revive %-3s  "
        "rewarded %-11s  interstitial %s\n",
        r.round, static_cast<long long>(r.levelIdx), r.seed, r.section.c_str(), r.result.c_str(),
        Fixed(r.duration).c_str(), kills.c_str(), r.playerHp, r.revived ? "yes" : "no", r.rewarded.c_str(),
        r.interstitial.c_str());
}

// Takes the vector by value because it sorts, which leaves the caller's order alone. An even count
// averages the two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. An empty vector
// gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// While alive, log lines clear the progress bar before they are written.
class LogClearsBar {
public:
    // Installs a sink that wraps the one in place and keeps the old one to pass each entry on to.
    // The sink holds this object's address, hence the deleted copies, and the bar has to live
    // longer than this object.
    explicit LogClearsBar(ProgressBar& bar)
        : previous_(Engine::Log::SetSink([this](const Engine::LogEntry& e) {
              bar_.Clear();
              if (previous_) previous_(e);
          })),
          bar_(bar) {}
    // Puts back the sink that was in place at construction, so several of these would have to be
    // destroyed in reverse order of creation.
    ~LogClearsBar() { Engine::Log::SetSink(std::move(previous_)); }
    LogClearsBar(const LogClearsBar&) = delete;
    LogClearsBar& operator=(const LogClearsBar&) = delete;

private:
    Engine::Log::Sink previous_;
    ProgressBar& bar_;
};

/// Rounds per ads outcome, every outcome listed in its enum's order.
using AdsCounts = nlohmann::ordered_json;

template <class Outcome>
AdsCounts ZeroCounts() {
    AdsCounts counts = AdsCounts::object();
    // Relies on Unanswered being the last enumerator and on the values running from 0 without
    // gaps. An outcome added after it would be missing from the counts, and counting one in
    // Simulate would then throw.
    for (int k = 0; k <= static_cast<int>(Outcome::Unanswered); ++k)
        counts[ScreenPlayer::Name(static_cast<Outcome>(k))] = 0;
    return counts;
}

/// "3 none, 1 watched": the outcomes met.
std::string CountsText(const AdsCounts& counts) {
    std::string text;
    // Outcomes with a count of zero are left out of the text summary, while the JSON summary
    // prints the whole object, zeros included.
    for (const auto& [name, count] : counts.items())
        if (count.get<int>() > 0)
            text += (text.empty() ? "" : ", ") + std::to_string(count.get<int>()) + " " + name;
    return text;
}

int Simulate(GameSession& session, const Options& o) {
    Game game(session, o);
    // The Game's constructor has already warmed up an arena at the level saved earlier. Quit and
    // one more frame after the save set the arena up again, so the first round starts at the
    // requested level.
    if (o.hasLevel) {
        // Before the first round, as a player's progress would have it.
        SavedDataController& saved = *game.App().savedDataController;
        saved.SavedData().inventory.SetCount(SavedDataTUType::LEVEL_IDX, o.level);
        saved.SaveData();
        game.App().Quit();
        game.Frame();
    }
    Autopilot pilot(o.seed);
    // The screens' choices come from a generator of their own, seeded one above the autopilot's
    // (seed 7 gives 8), so the two do not start from the same seed and a run can still be
    // repeated.
    Vantu::Toolkit::Random::SubtractiveRandom choices(o.seed + 1);
    ScreenPlayer screens(game.Runtime(), game.Core(), game.App(), game.Input(), choices,
                         [&game] { game.Frame(); });
    std::unique_ptr<ProgressBar> bar;
    std::unique_ptr<LogClearsBar> logClearsBar;
    // The bar is drawn only on a terminal and only for more than one round, so a redirected stderr
    // holds plain log lines.
    if (!o.quiet && o.rounds > 1 && isatty(STDERR_FILENO)) {
        bar = std::make_unique<ProgressBar>(stderr, o.rounds);
        logClearsBar = std::make_unique<LogClearsBar>(*bar);
    }
    std::vector<double> durations;
    int won = 0, lost = 0, timeouts = 0;
    bool unanswered = false;
    AdsCounts rewardedCounts = ZeroCounts<ScreenPlayer::Rewarded>();
    AdsCounts interstitialCounts = ZeroCounts<ScreenPlayer::Interstitial>();
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 1; i <= o.rounds; ++i) {
        RoundRecord r;
        try {
            r = PlayRound(game, pilot, screens, i, o);
        } catch (const StoppedBySignal&) {
            // A round cut short is neither printed nor counted, and no summary follows. A signal
            // during round 4 of 10 reports 3 rounds. A signal before the first round is caught in
            // RunSim instead.
            if (bar) bar->Clear();
            std::fprintf(stderr, "skirmish sim: stopped by %s after %d of %d rounds\n",
                         StopSignals::SignalName(), i - 1, o.rounds);
            return StopSignals::ExitCode();
        }
        // Stdout may be the bar's terminal too.
        if (bar) bar->Clear();
        // Flushed after each round so that a reader on a pipe sees the line at once, and so that
        // it appears before any error line for the same round.
        PrintRound(r, o.json);
        std::fflush(stdout);
        if (!r.problem.empty()) {
            std::fprintf(stderr, "skirmish sim: round %d: %s\n", i, r.problem.c_str());
            unanswered = true;
        }
        // The key must be one ZeroCounts made. Indexing an unknown name would insert a null, and
        // get<int> on a null throws.
        rewardedCounts[r.rewarded] = rewardedCounts[r.rewarded].get<int>() + 1;
        interstitialCounts[r.interstitial] = interstitialCounts[r.interstitial].get<int>() + 1;
        // Timeouts count here too, so the mean and median include rounds that lasted just over the
        // limit.
        durations.push_back(r.duration);
        (r.result == "won" ? won : r.result == "lost" ? lost : timeouts)++;
        if (bar) bar->Show(i);
    }
    // The sink refers to the bar, so it is taken down first. The declaration order gives the same
    // sequence when an exception unwinds this function.
    logClearsBar.reset();
    bar.reset();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double mean =
        durations.empty() ? 0 : std::accumulate(durations.begin(), durations.end(), 0.0) / durations.size();
    // Timeouts stay in the divisor: 4 wins in 10 rounds is 0.4 even if some of the others never
    // ended. JSON prints the fraction, the text line a percentage (40.0%).
    const double winRate = o.rounds ? static_cast<double>(won) / o.rounds : 0;
    if (o.json) {
        nlohmann::ordered_json s;
        s["summary"] = true;
        s["rounds"] = o.rounds;
        s["seed"] = o.seed;
        s["won"] = won;
        s["lost"] = lost;
        s["timeouts"] = timeouts;
        s["winRate"] = std::stod(Fixed(winRate, 3));
        s["meanDuration"] = std::stod(Fixed(mean));
        s["medianDuration"] = std::stod(Fixed(Median(durations)));
        s["rewarded"] = rewardedCounts;
        s["interstitial"] = interstitialCounts;
        std::printf("%s\n", s.dump().c_str());
    } else {
        std::printf(
            "%d rounds (seed %d): %d won, %d lost, %d timeouts; win rate %s%%; duration mean %s s, median %s "
            "s; rewarded %s; interstitial %s\n",
            o.rounds, o.seed, won, lost, timeouts, Fixed(winRate * 100, 1).c_str(), Fixed(mean).c_str(),
            Fixed(Median(durations)).c_str(), CountsText(rewardedCounts).c_str(),
            CountsText(interstitialCounts).c_str());
    }
    std::fflush(stdout);
    // Wall time differs from run to run, so it stays off stdout.
    if (!o.quiet)
        std::fprintf(
            stderr,
            "skirmish sim: %s s of simulated real time in %s s of wall time: %s simulated s per wall s\n",
            Fixed(game.SimulatedReal(), 1).c_str(), Fixed(wall, 3).c_str(),
            Fixed(wall > 0 ? game.SimulatedReal() / wall : 0, 0).c_str());
    // A missing ad answer does not stop the run: the rounds and the summary are printed first, and
    // only the exit code tells.
    return unanswered ? 1 : 0;
}

// --bench ------------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The median shows the usual frame and hides rare slow ones; wall covers all measured frames, so
// the rates Bench derives from it include them.
struct FrameStats {
    int frames = 0;
    double wall = 0;           // seconds
    double simulated = 0;      // seconds of simulated real time
    double medianFrameMs = 0;  // per frame
    double allocsPerFrame = 0;
};

/// Plays frames of rounds (restarting decided ones outside the measure) and measures the last
/// `measured` of them after `warm` frames into each fight.
FrameStats MeasureFrames(Game& game, Autopilot& pilot, int measured, const Engine::Ref<Section>& forced) {
    // Sets up a fresh round and plays 60 frames that are not measured, which is one second at 60
    // fps. The forced section is set before Quit so that the set-up that follows can use it; a
    // null one leaves the core's own choice.
    auto restart = [&] {
        pilot.Release(game.Input());
        if (forced) game.Core().debugForcedLevel = {forced};
        game.App().Quit();
        game.Frame();
        game.App().Go();
        for (int i = 0; i < 60; ++i) {
            pilot.Step(game.Core(), game.Input(), static_cast<float>(game.FrameSeconds()));
            game.Frame();
        }
    };
    restart();
    FrameStats s;
    std::vector<double> times;
    // Reserved up front so that storing a time never makes the vector grow between measured
    // frames.
    times.reserve(static_cast<size_t>(measured));
    int64_t allocations = 0;
    while (s.frames < measured) {
        if (game.Core().RoundDecided()) restart();
        // The autopilot's step stays outside both the allocation count and the timer, so the
        // figures cover the game's frame alone. The counter is read outside the two time stamps
        // for the same reason.
        pilot.Step(game.Core(), game.Input(), static_cast<float>(game.FrameSeconds()));
        const int64_t before = AllocationCounter::Count();
        const auto t0 = Clock::now();
        game.Frame();
        const auto t1 = Clock::now();
        allocations += AllocationCounter::Count() - before;
        times.push_back(Seconds(t0, t1) * 1000.0);
        s.wall += Seconds(t0, t1);
        s.simulated += game.FrameSeconds();
        ++s.frames;
    }
    s.medianFrameMs = Median(times);
    // Needs measured to be above 0; the calls in Bench pass 6000 and 600.
    s.allocsPerFrame = static_cast<double>(allocations) / s.frames;
    return s;
}

// Measures a standard round, then repeated warm-ups, then a crowded arena, all in one loaded game.
// Allocation counting is switched on before the game loads and off once the figures are taken.
int Bench(GameSession& session, const Options& o) {
    AllocationCounter::SetCounting(true);
    Game game(session, o);
    Autopilot pilot(o.seed);

    // Every round of the measure in the first level's arena, whatever the rounds' outcomes.
    const Engine::Ref<Section> standardArena = game.Core().CurrentLevelTemplates().empty()
                                                   ? Engine::Ref<Section>()
                                                   : game.Core().CurrentLevelTemplates().front();
    if (!standardArena) throw std::runtime_error("the first level has no section");
    std::fprintf(stderr, "skirmish sim --bench: standard round...\n");
    // At the default 60 fps, 6000 frames are 100 simulated seconds, restarts not included.
    const FrameStats standard = MeasureFrames(game, pilot, 6000, standardArena);

    std::fprintf(stderr, "skirmish sim --bench: warm-ups...\n");
    std::vector<double> warmups;
    for (int i = 0; i < 30; ++i) {
        const auto t0 = Clock::now();
        // Warms up the same level each time with no frame in between, so the samples time the call
        // alone.
        game.Core().Warmup(game.Core().CurrentLevelIdx());
        warmups.push_back(Seconds(t0, Clock::now()) * 1000.0);
    }

    std::fprintf(stderr, "skirmish sim --bench: stress arena...\n");
    Engine::Ref<Section> stress =
        session.Assets().LoadTemplate("templates/stress/Stress.json").GetComponent<Section>();
    if (!stress) throw std::runtime_error("templates/stress/Stress.json: no Section on the template's root");
    const FrameStats stressed = MeasureFrames(game, pilot, 600, stress);
    // Counted while the stress arena is still the current one, right after its measure.
    const int characters = static_cast<int>(game.Core().AllCharacters().size());

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in units of 1024 bytes, so 204800 becomes 200 MB. It is the peak of
    // the whole process so far, loading and every measure included.
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    AllocationCounter::SetCounting(false);

    // With 6000 frames at 60 fps played in 0.5 s of wall time, this gives 12000 frames per wall
    // second and a factor of 200 (100 simulated seconds over 0.5).
    const double standardFps = standard.wall > 0 ? standard.frames / standard.wall : 0;
    const double standardFactor = standard.wall > 0 ? standard.simulated / standard.wall : 0;
    if (o.json) {
        nlohmann::ordered_json j;
        j["standardRound"] = {
            {"section", standardArena->GetObjectName()}, {"teams", standardArena->maxTeamCount},
            {"teamSize", standardArena->maxTeamSize},    {"frames", standard.frames},
            {"framesPerWallSecond", standardFps},        {"realTimeFactor", standardFactor},
            {"medianFrameMs", standard.medianFrameMs},   {"allocationsPerFrame", standard.allocsPerFrame}};
        j["stress"] = {{"characters", characters},
                       {"frames", stressed.frames},
                       {"medianFrameMs", stressed.medianFrameMs},
                       {"allocationsPerFrame", stressed.allocsPerFrame}};
        j["warmupMedianMs"] = Median(warmups);
        j["peakResidentMb"] = peakMb;
        std::printf("%s\n", j.dump().c_str());
    } else {
        std::printf(
            "standard round (%s, %d teams x %d): %d frames, %s frames per wall second, %sx real time, "
            "median frame %s ms, %s heap allocations per frame\n",
            standardArena->GetObjectName().c_str(), standardArena->maxTeamCount, standardArena->maxTeamSize,
            standard.frames, Fixed(standardFps, 0).c_str(), Fixed(standardFactor, 0).c_str(),
            Fixed(standard.medianFrameMs, 4).c_str(), Fixed(standard.allocsPerFrame, 2).c_str());
        std::printf(
            "stress arena (%d fighters): %d frames, median frame %s ms, %s heap allocations per frame\n",
            characters, stressed.frames, Fixed(stressed.medianFrameMs, 3).c_str(),
            Fixed(stressed.allocsPerFrame, 2).c_str());
        std::printf("warm-up: median %s ms over %zu\n", Fixed(Median(warmups), 3).c_str(), warmups.size());
        std::printf("peak resident memory: %s MB\n", Fixed(peakMb, 1).c_str());
    }
    std::fflush(stdout);
    return 0;
}

// A frame rate above this makes a round of game time cost minutes of wall time.
constexpr int kMaxFps = 1000;
// A round is minutes long; the timeout only catches one that never ends.
constexpr int kMaxRoundSeconds = 3600;

bool ParsePositive(const std::string& v, int& out) { return ParseInt(v, out) && out > 0; }
// The limit itself is accepted: with kMaxFps, 1000 passes and 1001 is refused.
bool ParseUpTo(const std::string& v, int max, int& out) { return ParsePositive(v, out) && out <= max; }
/// One level index, 0 to the highest a saved file may hold.
bool ParseLevel(const std::string& v, int64_t& out) {
    // Parsed as a list because that yields 64-bit values; anything but exactly one value is
    // refused. The result is written before the range check, so callers must go by the return
    // value and not by out.
    std::vector<long long> one;
    if (!ParseIntegerList(v, one) || one.size() != 1) return false;
    out = one.front();
    return out >= 0 && out <= SavedData::kMaxLevelIdx;
}

// Declared ahead because DefineSim's returned function calls it; the definition is in the second
// unnamed namespace, which is the same one within a translation unit.
int RunSim(Options& o);

}  // namespace

std::function<int()> DefineSim(CLI::App& command) {
    // Shared because the option callbacks and the returned function run after DefineSim has
    // returned. The flags below are bound to members of this object by reference, so it has to
    // stay alive until parsing is over.
    auto o = std::make_shared<Options>();
    // The summary stays the command's description, as the program's help lists it.
    command.footer(std::string(kDescription) + "\n" + kFooter);
    AddValue(
        command, "--rounds", "N", [o](const std::string& v) { return ParsePositive(v, o->rounds); },
        "--rounds needs a whole number above 0", "rounds to play (default 10)");
    AddSeed(command, o->seed, o->seeded,
            "the millisecond tick count starts at S and advances with the\n"
            "simulated real time, and the engine's random is seeded from S\n"
            "(default: from the clock; the seed is printed)");
    // The assignment both records and reports the result, so a refused value leaves hasLevel
    // false, and that flag is what Simulate tests.
    AddValue(
        command, "--level", "L", [o](const std::string& v) { return o->hasLevel = ParseLevel(v, o->level); },
        "--level needs a level index from 0 to " + std::to_string(SavedData::kMaxLevelIdx),
        "set the saved level index to L (0 to " + std::to_string(SavedData::kMaxLevelIdx) +
            ") before the\nfirst round");
    AddValue(
        command, "--fps", "F", [o](const std::string& v) { return ParseUpTo(v, kMaxFps, o->fps); },
        "--fps needs a whole number from 1 to " + std::to_string(kMaxFps),
        "frame rate of the simulated clock, 1 to " + std::to_string(kMaxFps) + " (default 60)");
    AddValue(
        command, "--max-round-seconds", "T",
        [o](const std::string& v) { return ParseUpTo(v, kMaxRoundSeconds, o->maxRoundSeconds); },
        "--max-round-seconds needs a whole number from 1 to " + std::to_string(kMaxRoundSeconds),
        "a round undecided after T seconds of game time is reported as a\ntimeout and left, 1 to " +
            std::to_string(kMaxRoundSeconds) + " (default 300)");
    AddDevice(command, o->device,
              "the device the game believes it runs on: desktop (default:\n"
              "nothing is felt headless), android or ios; on android every\n"
              "vibration goes through the bridge to the substitute phone");
    AddLanguage(command, o->language);
    AddAds(command, o->ads);
    command.add_flag("--json", o->json, "one JSON line per round and one summary line");
    command.add_flag("--quiet", o->quiet, "no log lines but errors, and no progress bar");
    command.add_flag("--bench", o->bench,
                     "print a performance report instead of playing rounds (with --json,\n"
                     "as one JSON object)");
    return [o] { return RunSim(*o); };
}

namespace {

int RunSim(Options& o) {
    if (!o.seeded) {
        // Keeps the low 31 bits, so the seed fits an int and is never negative: a tick count of
        // 2147483653 gives 5. It is stored in the options, so the session, the autopilot and the
        // ads all start from the seed printed here.
        o.seed = static_cast<int>(Engine::Clock::SystemTickCountMs() & 0x7fffffff);
        std::fprintf(stderr, "skirmish sim: seed %d (from the clock; pass --seed %d to replay)\n", o.seed,
                     o.seed);
    }
    // Otherwise the level main chose (--verbose).
    if (o.quiet) Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    try {
        // Declared before the session, so it is destroyed after it and still in place while the
        // game is torn down.
        const StopSignals signals;
        // Only a folder named by the caller is checked for writing.
        const bool chosenFolder = !Folders().data.empty();
        GameSession session(SessionSettings(o));
        // A chosen folder is what the caller meant to fill; a run that kept nothing there failed,
        // though its rounds are still played and printed.
        const std::string unwritable = chosenFolder ? DataFolderProblem() : std::string();
        if (!unwritable.empty()) std::fprintf(stderr, "skirmish sim: %s\n", unwritable.c_str());
        // Applied before Bench or Simulate loads the scene. The cast keeps the seed's bits, so -1
        // becomes 4294967295.
        UseAdsSettings(o.ads, static_cast<uint32_t>(o.seed));
        const int code = o.bench ? Bench(session, o) : Simulate(session, o);
        // A failure code from the run is passed on as it is; only a success turns into 1 when the
        // chosen folder could not be written.
        return code == 0 && !unwritable.empty() ? 1 : code;
    } catch (const StoppedBySignal&) {  // the bench, or before the first round
        // By now unwinding has destroyed the session and the signals object, so the static
        // SignalName and ExitCode must still answer after that object is gone.
        std::fprintf(stderr, "skirmish sim: stopped by %s\n", StopSignals::SignalName());
        return StopSignals::ExitCode();
    } catch (const std::exception& e) {
        // Errors thrown while loading or setting up, such as a failed round set-up or a missing
        // section in Bench, end here.
        std::fprintf(stderr, "skirmish sim: %s\n", e.what());
        return 1;
    }
}

}  // namespace
}  // namespace Skirmish
