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
    void Fields(V& v) {
        v("levelCount", levelCount, Engine::Limits{0, 1000000});
        // Every section of a level is drawn and listed at each warm-up.
        v("sectionCount", sectionCount, Engine::Limits{1, 1000});
        v("randomDiffPool", randomDiffPool);
        v("randomDiffPoolAlt", randomDiffPoolAlt);
        v("forcedSections", forcedSections);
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
    void Fields(V& v) {
        v("replaySameLevelsAfterGameOver", replaySameLevelsAfterGameOver);
        v("removePreviousSectionsForNextGame", removePreviousSectionsForNextGame);
        v("sameTeamIfRetry", sameTeamIfRetry);
        v("levels", levels);
        v("initialSection", initialSection);
        v("finalSection", finalSection);
        v("sections", sections);
        v("sectionDirs", sectionDirs);
    }
};
