#pragma once
// UILevelSectionsProgression: the level progress bar of the in-game screen. startSection shows
// the current level's number (complete); then one marker per section of the level, copied from
// sectionTemplate under sectionsCont, the last one with the next level's number. A marker is
// current while its section is fought and complete once it is over; the round's section events
// keep them so.

#include <vector>

#include "game/app/AppController.h"
#include "game/ui/UISection.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class UILevelSectionsProgression : public Engine::Behaviour {
public:
    /// The marker of the current level.
    Engine::Ref<UISection> startSection;
    /// Copied once per section of the level.
    Engine::Ref<UISection> sectionTemplate;
    /// Holds the section markers.
    Engine::Ref<Engine::Transform> sectionsCont;

    template <class V>
    static void Fields(V& v) {
        v("startSection", &UILevelSectionsProgression::startSection);
        v("sectionTemplate", &UILevelSectionsProgression::sectionTemplate);
        v("sectionsCont", &UILevelSectionsProgression::sectionsCont);
    }

    /// The section markers, in the level's order.
    std::vector<Engine::Ref<UISection>> sections;
    Engine::Ref<AppController> appController;

    /// Keeps app and follows its round's section events; called once, by the in-game screen.
    void Setup(AppController& app);
    /// Rebuilds the markers for the round's level; at each showing of the in-game screen.
    /// Throws std::runtime_error naming what is missing: Setup not called, the app's round
    /// controller, sectionsCont, or sectionTemplate when the level has sections.
    void InitSections();
    /// Marks the markers before the current section complete, and the current section's
    /// current (and complete when currentComplete).
    void RefreshSections(bool currentComplete);

private:
    CoreController& Core();
};
