// skirmish levels: prints the levels a seed gives, one JSON line per warm-up.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "CommandLine.h"
#include "Commands.h"
#include "game/app/GameSession.h"
#include "game/app/SavedData.h"
#include "game/characters/Character.h"
#include "game/round/CoreController.h"
#include "platform/core/Log.h"

namespace Skirmish {
namespace {

constexpr const char* kDescription =
    "Loads the game scene headless and warms the round controller up at each level index in\n"
    "turn, printing one JSON line per warm-up to stdout:\n"
    "  {\"levelIdx\":L,\"seed\":X,\"sections\":[\"name\",...]}\n"
    "where seed is the seed that warm-up used and sections the level's section templates in\n"
    "play order. When the progression rebuilds the same teams on a retry (sameTeamIfRetry), each\n"
    "line also carries \"aiTemplates\":[\"name\",...], the character templates drawn for the\n"
    "computer-controlled characters in creation order. The log goes to stderr.\n";

constexpr const char* kFooter =
    "The global options --assets DIR (read editor data from DIR), --data-dir DIR and --verbose\n"
    "apply (by default a fresh temporary data folder).";

struct Options {
    bool seeded = false;
    int seed = 0;
    std::vector<long long> warmups{0};
};

bool ParseWarmups(const std::string& text, std::vector<long long>& out) {
    const auto outside = [](long long levelIdx) {
        return levelIdx < 0 || levelIdx > SavedData::kMaxLevelIdx;
    };
    return ParseIntegerList(text, out) && !out.empty() && std::none_of(out.begin(), out.end(), outside);
}

int RunLevels(const Options& o);

}  // namespace

std::function<int()> DefineLevels(CLI::App& command) {
    auto o = std::make_shared<Options>();
    // The summary stays the command's description, as the program's help lists it.
    command.footer(std::string(kDescription) + "\n" + kFooter);
    AddSeed(command, o->seed, o->seeded,
            "the system's millisecond tick count reads S, so every generator the\n"
            "round seeds from the clock starts from S (default: the real clock)");
    AddValue(
        command, "--warmups", "LIST", [o](const std::string& v) { return ParseWarmups(v, o->warmups); },
        "--warmups needs level indices from 0 to " + std::to_string(SavedData::kMaxLevelIdx) +
            ", such as 0,0,1",
        "level indices from 0 to " + std::to_string(SavedData::kMaxLevelIdx) +
            ", comma separated (default: 0)");
    return [o] { return RunLevels(*o); };
}

namespace {

/// Counts the log's errors while alive: a failing hook is logged, not thrown, and a broken scene
/// must fail the tool.
class ErrorCount {
public:
    ErrorCount()
        : previous_(Engine::Log::SetSink([this](const Engine::LogEntry& e) {
              if (e.level == Engine::LogLevel::Error) ++errors_;
              Engine::Log::StderrSink(e);
          })) {}
    ~ErrorCount() { Engine::Log::SetSink(std::move(previous_)); }
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;

    size_t Errors() const { return errors_; }

private:
    size_t errors_ = 0;
    Engine::Log::Sink previous_;
};

/// The line of one warm-up: its seed, the sections in play order and, when a retry rebuilds the
/// same teams, the computer's characters.
nlohmann::ordered_json WarmupLine(const CoreController& controller, long long levelIdx) {
    nlohmann::ordered_json line;
    line["levelIdx"] = levelIdx;
    line["seed"] = controller.CurrentSeed();
    line["sections"] = nlohmann::ordered_json::array();
    for (const auto& section : controller.CurrentLevelTemplates())
        line["sections"].push_back(section ? section->GetObjectName() : std::string());
    // Only then are the computer's characters part of what the seed decides.
    const ProgressionDef* progression = controller.def ? controller.def->GetProgression() : nullptr;
    if (progression && progression->sameTeamIfRetry) {
        line["aiTemplates"] = nlohmann::ordered_json::array();
        const auto& all = controller.AllCharacters();
        for (size_t i = 1; i < all.size(); ++i)
            line["aiTemplates"].push_back(all[i] ? all[i]->GetObjectName() : std::string());
    }
    return line;
}

int RunLevels(const Options& o) {
    try {
        GameSessionSettings settings = ChosenSession();
        settings.throwAwayTag = "levels";
        // --seed sets the tick count alone, as its help says; the global random draw keeps its own
        // start.
        if (o.seeded) settings.seed = o.seed;
        settings.seedsRandom = false;
        GameSession session(settings);
        const ErrorCount log;
        session.Load();
        CoreController& controller = session.Core();
        for (long long levelIdx : o.warmups) {
            const size_t before = log.Errors();
            controller.Warmup(levelIdx);
            if (log.Errors() != before)
                throw std::runtime_error("the warm-up of level " + std::to_string(levelIdx) + " failed");
            std::printf("%s\n", WarmupLine(controller, levelIdx).dump().c_str());
        }
        std::fflush(stdout);
        session.Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skirmish levels: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace Skirmish
