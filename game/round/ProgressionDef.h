#pragma once
// Levels and the section templates every level is assembled from.

#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "toolkit/random/RandomPoolElement.h"

class Section;

/// A weighted difficulty: element is a difficulty value compared with Section::difficulty.
using DifficultyPoolElem = Vantu::Toolkit::Random::RandomPoolElement<int>;

/// One entry of the levels list: how many consecutive level indices it covers and how their
/// sections are chosen.
struct LevelDef {
    int levelCount = 0;
    int sectionCount = 0;
    std::vector<DifficultyPoolElem> randomDiffPool;
    std::vector<DifficultyPoolElem> randomDiffPoolAlt;
    std::vector<Engine::Ref<Section>> forcedSections;

    template <class V>
    static void Fields(V& v) {
        v("levelCount", &LevelDef::levelCount, Engine::Limits{0, 1000000});
        // Every section of a level is drawn and listed at each warm-up.
        v("sectionCount", &LevelDef::sectionCount, Engine::Limits{1, 1000});
        v("randomDiffPool", &LevelDef::randomDiffPool);
        v("randomDiffPoolAlt", &LevelDef::randomDiffPoolAlt);
        v("forcedSections", &LevelDef::forcedSections);
    }
};

class ProgressionDef : public Engine::Asset {
public:
    bool replaySameLevelsAfterGameOver = true;
    bool removePreviousSectionsForNextGame = false;
    bool sameTeamIfRetry = false;
    std::vector<LevelDef> levels;
    Engine::Ref<Section> initialSection;
    Engine::Ref<Section> finalSection;
    std::vector<Engine::Ref<Section>> sections;
    /// Editor tooling only.
    std::vector<std::string> sectionDirs{"templates/sections"};

    template <class V>
    static void Fields(V& v) {
        v("replaySameLevelsAfterGameOver", &ProgressionDef::replaySameLevelsAfterGameOver);
        v("removePreviousSectionsForNextGame", &ProgressionDef::removePreviousSectionsForNextGame);
        v("sameTeamIfRetry", &ProgressionDef::sameTeamIfRetry);
        v("levels", &ProgressionDef::levels);
        v("initialSection", &ProgressionDef::initialSection);
        v("finalSection", &ProgressionDef::finalSection);
        v("sections", &ProgressionDef::sections);
        v("sectionDirs", &ProgressionDef::sectionDirs);
    }
};
