/*
 * Builds a row of section markers and keeps their state in step with the round. Setup has to come
 * first, since the other calls reach the round controller through appController. InitSections then
 * creates the markers, and the two section events only restyle the ones already there.
 */
#include "game/ui/UILevelSectionsProgression.h"

#include "game/round/CoreController.h"
#include "platform/data/Instantiate.h"
#include "platform/data/RequiredSetting.h"
#include "platform/scene/Runtime.h"
#include "toolkit/ui/UIUtils.h"

void UILevelSectionsProgression::Setup(AppController& app) {
    appController = &app;
    CoreController& core = Core();
    core.onSectionCompleted.AddListener(this,
                                        [](UILevelSectionsProgression& self) { self.RefreshSections(true); });
    core.onSectionChanged.AddListener(this,
                                      [](UILevelSectionsProgression& self) { self.RefreshSections(false); });
}

CoreController& UILevelSectionsProgression::Core() {
    AppController& app = Engine::RequireSetting(*this, "appController (Setup)", appController);
    return Engine::RequireSetting(app, "coreGame", app.coreGame);
}

void UILevelSectionsProgression::InitSections() {
    CoreController& core = Core();
    // Core() has already thrown if appController is unset, so it can be dereferenced here.
    const int64_t level = appController->GetPlayerLevel();
    if (UISection* start = startSection.Get()) {
        start->SetLevel(level + 1);
        start->Refresh(false, true);
    }
    Engine::Transform& cont = Engine::RequireSetting(*this, "sectionsCont", sectionsCont);
    Vantu::Toolkit::UIUtils::ClearChildren(cont);
    // The old references go with the old children, so that RefreshSections indexes only the new
    // markers.
    sections.clear();
    const size_t count = core.CurrentLevelTemplates().size();
    for (size_t i = 0; i < count; ++i) {
        UISection& original = Engine::RequireSetting(*this, "sectionTemplate", sectionTemplate);
        UISection* marker = Engine::Instantiate(original, &cont);
        // With a saved index of 4 and three sections, startSection shows 5 and the third marker
        // shows 6.
        if (i + 1 == count) marker->SetLevel(level + 2);
        sections.emplace_back(marker);
    }
    RefreshSections(false);
}

void UILevelSectionsProgression::RefreshSections(bool currentComplete) {
    const int current = Core().CurrentSectionIndex();
    for (size_t i = 0; i < sections.size(); ++i) {
        UISection* marker = sections[i].Get();
        if (!marker) continue;
        const int index = static_cast<int>(i);
        // With current 1 of three, marker 0 is complete, marker 1 is current and marker 2 is
        // neither.
        marker->Refresh(index == current, index < current || (index == current && currentComplete));
    }
}
