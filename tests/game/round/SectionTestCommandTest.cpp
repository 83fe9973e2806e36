// A section's test command: the round restarts on that section alone, through the application
// root, on the root's next frame tick; a live section names its template; without a root nothing
// happens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../app/AppFixture.h"
#include "RoundFixture.h"
#include "platform/data/TypeRegistry.h"

namespace {

using AppTesting::AppScene;
using Engine::Ref;
using ::testing::ElementsAre;

/// A section template outside the progression: no draw can give it.
Section* AddSolo(RoundTesting::TeamsScene& s) {
    Section* solo = s.AddSection("Solo", 2, 1);
    s.progression.sections.pop_back();
    return solo;
}

TEST(SectionTestCommand, RestartsTheRoundOnTheTemplateAloneOnTheNextFrame) {
    AppScene s;
    Section* solo = AddSolo(s);
    s.Launch();
    ASSERT_THAT(RoundTesting::Names(s.core->CurrentLevelTemplates()), ElementsAre("Duel"));
    s.journal.clear();

    Section::TestSection(solo);
    EXPECT_TRUE(s.app->needRestart);
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP) << "nothing restarts before the root's frame tick";
    s.world.Step();
    EXPECT_THAT(s.journal, ElementsAre("onGameExited", "warmup 0"));
    EXPECT_EQ(s.State(), &s.core->GS_STARTED);
    ASSERT_EQ(s.core->CurrentLevelTemplates().size(), 1u);
    EXPECT_EQ(s.core->CurrentLevelTemplates().front().Get(), solo);
    EXPECT_EQ(s.core->CurrentSection()->GetObjectName(), "Solo");
    EXPECT_FALSE(s.app->needRestart);
    EXPECT_TRUE(s.core->debugForcedLevel.empty()) << "the forced level serves one warm-up";

    // The command as data calls it, on the live copy: the level is its template again, not the
    // copy the restart releases.
    Ref<Section> live = s.core->CurrentSection();
    ASSERT_NE(live.Get(), solo);
    EXPECT_EQ(live->SourceTemplate(), solo);
    s.journal.clear();
    ASSERT_TRUE(Engine::TypeRegistry::Instance().CallMethod(*live, "Test", Engine::PersistentArgument{}));
    s.world.Step();
    EXPECT_THAT(s.journal, ElementsAre("onGameExited", "warmup 0"));
    EXPECT_EQ(s.State(), &s.core->GS_STARTED);
    ASSERT_EQ(s.core->CurrentLevelTemplates().size(), 1u);
    EXPECT_EQ(s.core->CurrentLevelTemplates().front().Get(), solo);
    EXPECT_FALSE(live) << "the old live section was released";
    ASSERT_NE(s.core->CurrentSection(), nullptr);
    EXPECT_EQ(s.core->CurrentSection()->GetObjectName(), "Solo");

    // The next warm-up draws from the progression again.
    s.app->Quit();
    EXPECT_THAT(RoundTesting::Names(s.core->CurrentLevelTemplates()), ElementsAre("Duel"));
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(SectionTestCommand, WithoutAnApplicationRootDoesNothing) {
    RoundTesting::TeamsScene s(2);
    s.AddSection("Duel", 2, 1);
    Section* solo = AddSolo(s);
    s.MakeController();
    s.core->Warmup(0);
    s.world.Step();

    Section::TestSection(solo);
    s.core->CurrentSection()->Test();
    EXPECT_TRUE(s.core->debugForcedLevel.empty());
    s.world.Step();
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    s.core->Warmup(0);
    EXPECT_THAT(RoundTesting::Names(s.core->CurrentLevelTemplates()), ElementsAre("Duel"));
    EXPECT_TRUE(s.world.Errors().empty());
}

}  // namespace
