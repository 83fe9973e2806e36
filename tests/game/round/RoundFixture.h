#pragma once
// Definitions and section templates built in code for the round tests.

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/round/CoreDef.h"
#include "game/round/Section.h"
#include "support/TestWorld.h"

namespace RoundTesting {

/// A progression whose section templates are detached objects made here.
struct Progression {
    CoreDef def;
    ProgressionDef progression;
    std::vector<std::unique_ptr<Engine::SceneObject>> templates;

    Progression() { def.SetProgression(&progression); }

    /// A section template with a difficulty, added to the pool unless told otherwise.
    Section* AddSection(const std::string& name, int difficulty, bool inPool = true) {
        templates.push_back(Engine::SceneObject::CreateDetached(name));
        Section* s = templates.back()->AddComponent<Section>();
        s->difficulty = difficulty;
        if (inPool) progression.sections.emplace_back(s);
        return s;
    }
    LevelDef& AddLevel(int levelCount, int sectionCount, std::vector<int> diffs = {},
                       std::vector<int> altDiffs = {}) {
        LevelDef level;
        level.levelCount = levelCount;
        level.sectionCount = sectionCount;
        for (int d : diffs) level.randomDiffPool.push_back({d, 1});
        for (int d : altDiffs) level.randomDiffPoolAlt.push_back({d, 1});
        progression.levels.push_back(level);
        return progression.levels.back();
    }
};

inline std::vector<std::string> Names(const std::vector<Engine::Ref<Section>>& sections) {
    std::vector<std::string> names;
    for (const auto& s : sections) names.push_back(s ? s->GetObjectName() : "<none>");
    return names;
}

}  // namespace RoundTesting
