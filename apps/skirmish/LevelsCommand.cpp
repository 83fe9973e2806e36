// skirmish levels: prints the levels a seed gives, one JSON line per warm-up.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "CommandLine.h"
#include "Commands.h"
#include "ThrowAwayDataFolder.h"
#include "game/GameTypes.h"
#include "game/app/SavedData.h"
#include "game/characters/Character.h"
#include "game/round/CoreController.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Runtime.h"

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

int RunLevels(const Options& o) {
    const bool seeded = o.seeded;
    const int seed = o.seed;
    const std::vector<long long>& warmups = o.warmups;
    try {
        EnsureGameTypes();
        const ThrowAwayDataFolder dataFolder(
            "levels");  // outlives the runtime, whose teardown may still save
        Engine::Runtime runtime;
        UseChosenFolders();
        if (seeded) Engine::Clock::SetSource([seed] { return static_cast<int64_t>(seed); });
        // A failing hook is logged, not thrown: count errors so a broken scene fails the tool.
        size_t errors = 0;
        Engine::Log::Sink previous = Engine::Log::SetSink([&errors](const Engine::LogEntry& e) {
            if (e.level == Engine::LogLevel::Error) ++errors;
            Engine::Log::StderrSink(e);
        });
        const auto roots = Engine::AssetDatabase::Default().LoadScene("scenes/Game.json", runtime);
        CoreController* controller = nullptr;
        for (Engine::SceneObject* root : roots)
            if (!controller) controller = root->GetComponentInChildren<CoreController>(true);
        if (!controller) throw std::runtime_error("scenes/Game.json: no CoreController in the scene");
        for (long long levelIdx : warmups) {
            const size_t before = errors;
            controller->Warmup(levelIdx);
            if (errors != before)
                throw std::runtime_error("the warm-up of level " + std::to_string(levelIdx) + " failed");
            nlohmann::ordered_json line;
            line["levelIdx"] = levelIdx;
            line["seed"] = controller->CurrentSeed();
            line["sections"] = nlohmann::ordered_json::array();
            for (const auto& section : controller->CurrentLevelTemplates())
                line["sections"].push_back(section ? section->GetObjectName() : std::string());
            // Only then are the computer's characters part of what the seed decides.
            const ProgressionDef* progression = controller->def ? controller->def->GetProgression() : nullptr;
            if (progression && progression->sameTeamIfRetry) {
                line["aiTemplates"] = nlohmann::ordered_json::array();
                const auto& all = controller->AllCharacters();
                for (size_t i = 1; i < all.size(); ++i)
                    line["aiTemplates"].push_back(all[i] ? all[i]->GetObjectName() : std::string());
            }
            std::printf("%s\n", line.dump().c_str());
        }
        std::fflush(stdout);
        runtime.NotifyQuit();
        Engine::Log::SetSink(std::move(previous));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skirmish levels: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace Skirmish
