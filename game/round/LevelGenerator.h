#pragma once
// LevelGenerator: assembles a level, an ordered list of section templates, from the progression
// with the round's seeded generator: an optional fixed first section, then a fixed list or
// sections drawn one by one by weighted difficulty without repetition, then an optional fixed
// last section. Per drawn section it takes one number for the difficulty and one for the pick
// (none when only one section fits), and nothing else: the same seed gives the same level.

#include <cstdint>
#include <vector>

#include "game/round/CoreDef.h"
#include "game/round/Section.h"
#include "toolkit/random/SubtractiveRandom.h"

class LevelGenerator {
public:
    using SectionList = std::vector<Engine::Ref<Section>>;
    using Random = Vantu::Toolkit::Random::SubtractiveRandom;

    /// The whole level in play order. forceLevel, when not empty, replaces every draw.
    static SectionList GenerateLevel(const CoreDef& def, int64_t levelIdx, Random& random,
                                     const SectionList* forceLevel, const SectionList* previousSections);
    /// The middle part of the level.
    static SectionList GetLevelSectionList(const CoreDef& def, int64_t levelIdx, Random& random,
                                           const SectionList* sectionsToAvoid);
    /// One drawn section for position index of the level; currentSectionsPool is modified.
    static Engine::Ref<Section> DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                            int64_t levelIdx, SectionList& currentSectionsPool,
                                            Random& random);
};
