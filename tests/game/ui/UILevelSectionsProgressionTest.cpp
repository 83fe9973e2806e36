// The level progress bar: the current level's marker, one marker per section of the level (the
// last with the next level's number), and their states as the round completes and advances its
// sections; rebuilt from the current section at each showing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/UILevelSectionsProgression.h"
#include "platform/animation/AnimatorController.h"
#include "platform/ui/Text.h"
#include "tests/game/app/AppFixture.h"
#include "tests/game/round/CoreControllerProbe.h"

namespace {

using Engine::SceneObject;

/// The application around a level of three sections, and the progress bar's objects.
struct ProgressScene : AppTesting::AppScene {
    Engine::AnimatorController markerAnimation{"Marker"};
    std::unique_ptr<SceneObject> markerTemplateRoot;
    UILevelSectionsProgression* progress = nullptr;
    UISection* start = nullptr;
    SceneObject* cont = nullptr;

    ProgressScene() {
        AddSection("Duel2", 2, 1);
        AddSection("Duel3", 2, 1);
        for (LevelDef& level : progression.levels) level.sectionCount = 3;
        markerAnimation.parameters.push_back({"Current", Engine::AnimatorControllerParameterType::Bool});
        markerAnimation.parameters.push_back({"Complete", Engine::AnimatorControllerParameterType::Bool});
        markerAnimation.states = {{"Plain", 1.0f, true, {}, {}}};

        markerTemplateRoot = SceneObject::CreateDetached("Marker");
        MakeMarker(*markerTemplateRoot);
        SceneObject* bar = world.Make("Progress");
        bar->SetActive(false);
        progress = bar->AddComponent<UILevelSectionsProgression>();
        SceneObject* startObject = world.Make("Start", bar);
        start = MakeMarker(*startObject);
        cont = world.Make("Sections", bar);
        progress->startSection = start;
        progress->sectionTemplate = markerTemplateRoot->GetComponent<UISection>();
        progress->sectionsCont = &cont->GetTransform();
        bar->SetActive(true);
    }

    /// A marker: its animator, and a hidden level number written through a wrapper.
    UISection* MakeMarker(SceneObject& o) {
        auto* marker = o.AddComponent<UISection>();
        auto* animator = o.AddComponent<Engine::Animator>();
        animator->controller = &markerAnimation;
        SceneObject* levelCont = SceneObject::Create("Level", &o.GetTransform());
        levelCont->SetActive(false);
        auto* text = levelCont->AddComponent<Engine::Text>();
        auto* wrapper = o.AddComponent<TextWrapper>();
        wrapper->autoFind = false;
        wrapper->uiTexts = {text};
        marker->anim = animator;
        marker->levelTxt = wrapper;
        marker->levelCont = levelCont;
        return marker;
    }

    /// Each marker as "text:state", the level's start first: state c (current), x (complete),
    /// cx (both) or - (neither); the text is "" while its number is hidden.
    std::vector<std::string> Markers() const {
        std::vector<std::string> out;
        auto describe = [](const UISection& m) {
            const bool current = m.anim->GetBool("Current"), complete = m.anim->GetBool("Complete");
            const std::string state = std::string(current ? "c" : "") + (complete ? "x" : "");
            const std::string text =
                m.levelCont->ActiveSelf() ? m.levelCont->GetComponent<Engine::Text>()->text : "";
            return text + ":" + (state.empty() ? "-" : state);
        };
        out.push_back(describe(*start));
        for (const auto& m : progress->sections) out.push_back(m ? describe(*m) : "<gone>");
        return out;
    }

    void CompleteSection() {
        CoreControllerProbe::EndSection(*core);
        journal.clear();
    }
    /// Past the section's ending (0.5 s) into the next one, then past the transition (1 s).
    void Advance() {
        world.Steps(26, 0.02);
        world.Steps(51, 0.02);
    }
};

using Markers = std::vector<std::string>;

TEST(UILevelSectionsProgression, ALevelOfThreeSectionsShowsFourMarkersThroughItsSections) {
    ProgressScene s;
    s.Launch();
    s.app->DebugNextLevel();  // saved level index 1: level 2, the next one 3
    ASSERT_EQ(s.core->CurrentLevelIdx(), 1);
    ASSERT_EQ(s.core->CurrentLevelTemplates().size(), 3u);
    s.progress->Setup(*s.app);
    s.progress->InitSections();
    EXPECT_EQ(s.cont->GetTransform().ChildCount(), 3);
    EXPECT_EQ(s.Markers(), (Markers{"2:x", ":c", ":-", "3:-"}));

    s.Play();
    s.CompleteSection();
    EXPECT_EQ(s.Markers(), (Markers{"2:x", ":cx", ":-", "3:-"}));
    s.Advance();
    EXPECT_EQ(s.core->CurrentSectionIndex(), 1);
    EXPECT_EQ(s.Markers(), (Markers{"2:x", ":x", ":c", "3:-"}));
    s.CompleteSection();
    EXPECT_EQ(s.Markers(), (Markers{"2:x", ":x", ":cx", "3:-"}));
    s.Advance();
    EXPECT_EQ(s.Markers(), (Markers{"2:x", ":x", ":x", "3:c"}))
        << "the third is current once the index advances";

    // A rebuild (the in-game screen shown again, after a revive) starts from the current section;
    // the old markers are hidden at once and gone at the end of the frame.
    const std::vector<Engine::Ref<UISection>> before = s.progress->sections;
    s.progress->InitSections();
    EXPECT_EQ(s.Markers(), (Markers{"2:x", ":x", ":x", "3:c"}));
    for (const auto& old : before) EXPECT_FALSE(old->GetSceneObject().ActiveSelf());
    s.world.Step();
    for (const auto& old : before) EXPECT_FALSE(old) << "destroyed";
    EXPECT_EQ(s.cont->GetTransform().ChildCount(), 3);

    s.CompleteSection();
    s.world.Steps(26, 0.02);
    EXPECT_EQ(s.core->GameStateMachine().CurrentState(), &s.core->GS_WON);
    EXPECT_EQ(s.Markers(), (Markers{"2:x", ":x", ":x", "3:x"}))
        << "after the last: none current, all complete";
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UILevelSectionsProgression, ASectionMarkerWritesItsLevelInDecimalAndShowsItsContainer) {
    ProgressScene s;
    UISection& marker = *s.start;
    marker.SetLevel(int64_t{2147483648});
    EXPECT_TRUE(marker.levelCont->ActiveSelf());
    EXPECT_EQ(marker.levelCont->GetComponent<Engine::Text>()->text, "2147483648");
    EXPECT_EQ(marker.levelTxt->text(), "2147483648");
}

TEST(UILevelSectionsProgression, InitSectionsBeforeSetupNamesWhatIsMissing) {
    ProgressScene s;
    s.Launch();
    try {
        s.progress->InitSections();
        ADD_FAILURE() << "expected a set-up error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("appController"), std::string::npos) << e.what();
    }
}

}  // namespace
