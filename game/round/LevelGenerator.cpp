/*
 * Builds a level by putting the optional fixed first and last sections around a middle part. The
 * middle is the caller's forced list, else the level entry's own forced list, else a series of
 * draws. The draws of one level share a local pool: DrawSection takes its pick out of it and
 * refills it when a difficulty runs out. Since they also share the caller's generator, their order
 * is part of the result.
 */
#include "game/round/LevelGenerator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/round/DefinitionNames.h"
#include "platform/core/Log.h"
#include "toolkit/random/RandomExtensions.h"
#include "toolkit/random/RandomPoolUtils.h"

using Vantu::Toolkit::Random::RandomExtensions;
using Vantu::Toolkit::Random::RandomPoolUtils;

namespace {

// Adds to out without clearing it, skips unset references and keeps the order of from, so equal
// pools give equal candidate lists.
void AppendWithDifficulty(const LevelGenerator::SectionList& from, int diff,
                          LevelGenerator::SectionList& out) {
    for (const Engine::Ref<Section>& s : from)
        if (s && s->difficulty == diff) out.push_back(s);
}

}  // namespace

LevelGenerator::SectionList LevelGenerator::GenerateLevel(const CoreDef& def, int64_t levelIdx,
                                                          Random& random, const SectionList* forceLevel,
                                                          const SectionList* previousSections) {
    const ProgressionDef& progression = def.RequireProgression();
    SectionList level;
    if (progression.initialSection) level.push_back(progression.initialSection);
    // With a forced list GetLevelSectionList is not called, so levelIdx is not looked up and
    // random does not advance.
    if (forceLevel && !forceLevel->empty()) {
        level.insert(level.end(), forceLevel->begin(), forceLevel->end());
    } else {
        const SectionList middle = GetLevelSectionList(def, levelIdx, random, previousSections);
        level.insert(level.end(), middle.begin(), middle.end());
    }
    if (progression.finalSection) level.push_back(progression.finalSection);
    return level;
}

LevelGenerator::SectionList LevelGenerator::GetLevelSectionList(const CoreDef& def, int64_t levelIdx,
                                                                Random& random,
                                                                const SectionList* sectionsToAvoid) {
    const LevelDef& level = def.GetLevel(levelIdx);
    // The entry's fixed list is returned whole: sectionCount, sectionsToAvoid and the generator
    // play no part in it.
    if (!level.forcedSections.empty()) return level.forcedSections;
    const ProgressionDef& progression = def.RequireProgression();

    // A copy, because the draws erase from it and refill it while the definition has to stay
    // unchanged.
    SectionList pool = progression.sections;
    if (sectionsToAvoid) {
        // Avoiding is a preference, not a guarantee: a refill in DrawSection takes from
        // progression.sections, which still holds the sections removed here.
        pool.erase(std::remove_if(pool.begin(), pool.end(),
                                  [&](const Engine::Ref<Section>& s) {
                                      return std::find(sectionsToAvoid->begin(), sectionsToAvoid->end(), s) !=
                                             sectionsToAvoid->end();
                                  }),
                   pool.end());
    }
    // sectionCount includes the fixed sections. With a count of 5 and both set, index runs from 1
    // to 3, giving three draws; with a count of 1 and both set, end is 0 and nothing is drawn.
    const int first = progression.initialSection ? 1 : 0;
    const int end = level.sectionCount - (progression.finalSection ? 1 : 0);
    SectionList drawn;
    for (int index = first; index < end; ++index)
        drawn.push_back(DrawSection(level, def, index, levelIdx, pool, random));
    return drawn;
}

Engine::Ref<Section> LevelGenerator::DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                                 int64_t levelIdx, SectionList& currentSectionsPool,
                                                 Random& random) {
    const ProgressionDef& progression = coreDef.RequireProgression();
    // Odd positions use the alternate pool if it has entries. Positions count the initial section,
    // so the first draw is at 1 when there is one and at 0 otherwise.
    const std::vector<DifficultyPoolElem>& diffPool =
        (index % 2 != 0 && !level.randomDiffPoolAlt.empty()) ? level.randomDiffPoolAlt : level.randomDiffPool;
    const int diff = RandomPoolUtils::DrawElementFromPool(random, diffPool);

    SectionList candidates;
    AppendWithDifficulty(currentSectionsPool, diff, candidates);
    if (candidates.empty()) {
        Engine::Log::Info("No more section with diff " + std::to_string(diff));
        AppendWithDifficulty(progression.sections, diff, candidates);
        if (!candidates.empty()) {
            // The whole difficulty goes back into the pool, so the next draws of it work through
            // the refilled sections before another refill.
            currentSectionsPool.insert(currentSectionsPool.end(), candidates.begin(), candidates.end());
        } else {
            Engine::Log::Warning("No section with difficulty " + std::to_string(diff) +
                                 " found, referenced in level " + std::to_string(levelIdx) +
                                 ". Will use random other difficulty");
            candidates = progression.sections;
        }
    }
    if (candidates.empty())
        throw std::out_of_range(DefinitionName(progression, "ProgressionDef") +
                                ": ProgressionDef.sections is empty: level index " +
                                std::to_string(levelIdx) + " draws a section and there is none to draw");
    Engine::Ref<Section> result = RandomExtensions::ListElem(random, candidates);
    // After the fallback to all sections the pick may already have left the pool, and erasing
    // end() is undefined. One occurrence is erased, so a section listed twice can be drawn twice
    // before a refill.
    if (auto it = std::find(currentSectionsPool.begin(), currentSectionsPool.end(), result);
        it != currentSectionsPool.end())
        currentSectionsPool.erase(it);
    return result;
}
