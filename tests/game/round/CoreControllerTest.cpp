// The round controller: seed chain, warm-up and clean-up, states, events and durations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../characters/CombatFixture.h"
#include "CoreControllerProbe.h"
#include "RoundFixture.h"
#include "game/characters/Character.h"
#include "game/round/CoreController.h"
#include "game/round/CoreDefProvider.h"
#include "game/round/SpawnPosition.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Clock.h"
#include "toolkit/pooling/PoolsManager.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Testing::TestWorld;
using RoundTesting::Names;
using RoundTesting::Progression;
using ::testing::ElementsAre;
using Vantu::Toolkit::Pooling::PooledObject;
using Vantu::Toolkit::Pooling::PoolsManager;

// The tick count the clock reports, and so the seed of the first generator; a fixed value makes
// the whole seed chain repeatable.
constexpr int kTickSeed = 12345;

// SetUp builds the progression but no controller: a test first changes p as it needs and then
// calls MakeController, because the creation hook already reads the definition.
class CoreControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A round must be fightable to warm up: one fighter a team, the teams out of each
        // other's reach, so that only the controller's own steps happen.
        playerCharacter = combat.characterTemplate;
        p.def.teams = combat.def.teams;
        p.def.charactersCommon.charactersTemplates.emplace_back(playerCharacter);
        // i % 2 gives three sections 0 and three sections 1. A level takes three of the six, so
        // others are left when the previous level's sections must be avoided.
        for (int i = 0; i < 6; ++i) {
            Section* s = p.AddSection("S" + std::to_string(i), i % 2);
            s->maxTeamCount = 2;
            s->maxTeamSize = 1;
            SceneObject* floor = SceneObject::Create("Floor", &s->GetTransform());
            floor->AddComponent<Engine::BoxCollider>()->size = {10, 1, 10};
            for (int team = 0; team < 2; ++team) {
                SceneObject* spawn = SceneObject::Create("Spawn" + std::to_string(team), &s->GetTransform());
                spawn->GetTransform().SetLocalPosition({0, 0, 200.0f * static_cast<float>(team)});
                spawn->AddComponent<SpawnPosition>()->teamIdx = team;
            }
        }
        p.AddLevel(1, 3, {0, 1});
        p.AddLevel(1, 3, {1, 0});
        p.AddLevel(10, 2, {0});
    }

    /// The scene as the game scene file lays it out: provider, round controller, containers.
    CoreController* MakeController() {
        SceneObject* provider = world.Make("Core");
        provider->AddComponent<CoreDefProvider>()->coreDef = &p.def;
        SceneObject* round = world.Make("Round", provider);
        // Kept inactive while it is wired, so that the creation hook runs at SetActive(true), with
        // def, scoreController and dynamicCont in place.
        round->SetActive(false);
        dynamicCont = world.Make("Dynamic", round);
        auto* controller = round->AddComponent<CoreController>();
        controller->def = &p.def;
        controller->scoreController = round->AddComponent<ScoreController>();
        controller->dynamicCont = &dynamicCont->GetTransform();
        round->SetActive(true);
        return controller;
    }
    // Declared before combat and so destroyed after it: the controller in that world keeps a
    // pointer to p.def.
    Progression p;
    // The world, its pools and the character template.
    CombatTesting::CombatScene combat{2};
    TestWorld& world = combat.world;
    Engine::ScopedClockOverride clock{[] { return int64_t{kTickSeed}; }};  // on the world's run
    Character* playerCharacter = nullptr;
    SceneObject* dynamicCont = nullptr;
};

// The creation seed is the first number of a generator seeded with the ticks. No state is entered
// until Warmup.
TEST_F(CoreControllerTest, CreationDrawsTheFirstSeedAndEntersNoState) {
    CoreController* c = MakeController();
    Vantu::Toolkit::Random::SubtractiveRandom fromTicks(kTickSeed);
    EXPECT_EQ(c->CurrentSeed(), fromTicks.Next());
    EXPECT_EQ(c->GameStateMachine().CurrentState(), nullptr);
    EXPECT_EQ(c->CurrentPlayerTemplate(), playerCharacter);
    EXPECT_EQ(c->GetCurrentInputsListener(), nullptr);
    EXPECT_EQ(c->CurrentLevelIdx(), 0);
}

// The first Warmup(0) counts as a repeat of index 0 and so keeps the creation seed; the second
// keeps it too and gives the same three sections again.
TEST_F(CoreControllerTest, FirstWarmupAtZeroUsesTheCreationSeedAndRetriesRepeatTheLevel) {
    CoreController* c = MakeController();
    const int creationSeed = c->CurrentSeed();
    c->Warmup(0);
    EXPECT_EQ(c->CurrentSeed(), creationSeed);
    const auto first = Names(c->CurrentLevelTemplates());
    ASSERT_EQ(first.size(), 3u);
    c->Warmup(0);
    EXPECT_EQ(c->CurrentSeed(), creationSeed);
    EXPECT_EQ(Names(c->CurrentLevelTemplates()), first);
    EXPECT_EQ(c->GameStateMachine().CurrentState(), &c->GS_WARMUP);
}

// Index 1 differs from the current index 0, so a new seed is drawn. Level 0 used 3 * 2 = 6 numbers
// of its generator, which makes the seventh the seed of level 1.
TEST_F(CoreControllerTest, NewIndexDrawsTheNextSeedFromTheLevelBefore) {
    CoreController* c = MakeController();
    c->Warmup(0);
    // The chain: the level-0 generator, after its own draws, gives level 1 its seed.
    Vantu::Toolkit::Random::SubtractiveRandom level0(c->CurrentSeed());
    for (int i = 0; i < 6; ++i) level0.Next();  // three sections: difficulty and pick each
    c->Warmup(1);
    EXPECT_EQ(c->CurrentSeed(), level0.Next());
    EXPECT_EQ(c->CurrentLevelIdx(), 1);
}

TEST_F(CoreControllerTest, WithoutReplayARetryDrawsTheNextNumberOfTheRoundsGenerator) {
    p.progression.replaySameLevelsAfterGameOver = false;
    CoreController* c = MakeController();
    // The creation hook took the first number of the tick-seeded generator; the first warm-up at
    // index 0 is a retry and takes the second.
    Vantu::Toolkit::Random::SubtractiveRandom fromTicks(kTickSeed);
    // Not only a check: Next() uses up the first number, so that the comparison after Warmup(0)
    // gets the second.
    ASSERT_EQ(c->CurrentSeed(), fromTicks.Next());
    c->Warmup(0);
    EXPECT_EQ(c->CurrentSeed(), fromTicks.Next());

    // A later retry takes the next number of the attempt before, after that attempt's level draws.
    Vantu::Toolkit::Random::SubtractiveRandom attempt(c->CurrentSeed());
    // GenerateLevel draws from attempt and so moves it to where the controller's own generator
    // stands after building the same level. Without this call the Next() below would give the
    // wrong number.
    EXPECT_EQ(Names(LevelGenerator::GenerateLevel(p.def, 0, attempt, nullptr, nullptr)),
              Names(c->CurrentLevelTemplates()));
    c->Warmup(0);
    EXPECT_EQ(c->CurrentSeed(), attempt.Next());
}

// The list of sections to avoid changes only with the index. A retry of level 1 still avoids the
// sections of level 0, not its own, so the same seed picks the same level again.
TEST_F(CoreControllerTest, PreviousSectionsAreAvoidedAtANewIndexAndKeptForItsRetries) {
    p.progression.removePreviousSectionsForNextGame = true;
    CoreController* c = MakeController();
    c->Warmup(0);
    EXPECT_EQ(c->PreviousSectionsToRemove(), nullptr);  // no previous level yet
    // A copy, because Warmup(1) replaces the controller's current level.
    const auto level0 = c->CurrentLevelTemplates();
    c->Warmup(1);
    ASSERT_NE(c->PreviousSectionsToRemove(), nullptr);
    EXPECT_EQ(Names(*c->PreviousSectionsToRemove()), Names(level0));
    const auto level1 = Names(c->CurrentLevelTemplates());
    c->Warmup(1);
    EXPECT_EQ(Names(*c->PreviousSectionsToRemove()), Names(level0));
    EXPECT_EQ(Names(c->CurrentLevelTemplates()), level1);
}

// A second Warmup gives pooled objects back, destroys the rest of the old round, resets the time
// scale to 1 and builds three new children.
TEST_F(CoreControllerTest, WarmupRebuildsTheRoundUnderTheDynamicContainer) {
    CoreController* c = MakeController();
    std::vector<std::string> journal;
    c->onWarmup.AddListener([&] { journal.push_back("onWarmup"); });
    c->Warmup(0);
    ASSERT_EQ(dynamicCont->ChildCount(), 3);  // the section, then the player and the opponent
    Ref<Section> firstSection(c->CurrentSection());
    EXPECT_EQ(&firstSection->GetSceneObject(), &dynamicCont->ChildObject(0));
    EXPECT_TRUE(firstSection->Surface()->IsRegistered());

    // Things made for the round: a pooled object in use, and a plain object.
    std::unique_ptr<SceneObject> bulletTemplate = SceneObject::CreateDetached("Bullet");
    auto* marker = bulletTemplate->AddComponent<PooledObject>();
    // A plain pointer will do, since the object lives on in its pool and Used() tells that it was
    // given back. The stray object and the old section are destroyed, so they are watched through
    // Refs.
    PooledObject* bullet =
        PoolsManager::InstantiateTemplate(*marker, &dynamicCont->GetTransform(), {}, {}, true);
    Ref<SceneObject> stray(world.Make("Stray", dynamicCont));
    Engine::Time::SetTimeScale(0.0001f);
    c->Warmup(0);
    // The destroyed objects are checked only after a step, which completes their removal.
    world.Step();
    EXPECT_FALSE(bullet->Used());
    EXPECT_FALSE(stray);
    EXPECT_FALSE(firstSection);
    EXPECT_EQ(dynamicCont->ChildCount(), 3);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_THAT(journal, ElementsAre("onWarmup", "onWarmup"));
}

// Listeners of onGameStarted still see GS_WARMUP; GS_STARTED is current only after they have run.
TEST_F(CoreControllerTest, GoRaisesTheStartBeforeEnteringTheFight) {
    CoreController* c = MakeController();
    c->Warmup(0);
    GameStateType* stateWhenRaised = nullptr;
    c->onGameStarted.AddListener([&] { stateWhenRaised = c->GameStateMachine().CurrentState(); });
    c->Go();
    EXPECT_EQ(stateWhenRaised, &c->GS_WARMUP);
    EXPECT_EQ(c->GameStateMachine().CurrentState(), &c->GS_STARTED);
    EXPECT_EQ(c->TeamsData().size(), 2u);
}

// A phase ends on the first step that takes it past its duration: 25 * 0.02 = 0.5 s is not enough
// for the ending, the 26th step is; the transition of 1 s needs 51. After the last section there
// is no transition, only victory.
TEST_F(CoreControllerTest, SectionChainLastsStrictlyLongerThanItsDurationsAndEndsInVictory) {
    CoreController* c = MakeController();
    c->Warmup(0);
    c->Go();
    std::vector<int> changedAt;
    int won = 0;
    c->onSectionChanged.AddListener([&] { changedAt.push_back(c->CurrentSectionIndex()); });
    c->onGameWon.AddListener([&] { ++won; });
    const size_t count = c->CurrentLevelTemplates().size();
    for (size_t section = 0; section < count; ++section) {
        CoreControllerProbe::EndSection(*c);
        ASSERT_EQ(c->GameStateMachine().CurrentState(), &c->GS_SECTION_ENDING);
        world.Steps(25, 0.02);  // exactly 0.5 s: not more than the duration yet
        EXPECT_EQ(c->GameStateMachine().CurrentState(), &c->GS_SECTION_ENDING);
        world.Step(0.02);
        // The last ending leads to GS_WON. Leaving here also keeps the index section + 1 below
        // inside the level.
        if (section + 1 == count) break;
        ASSERT_EQ(c->GameStateMachine().CurrentState(), &c->GS_SECTION_TRANSTION);
        EXPECT_EQ(c->CurrentSection()->GetObjectName(), Names(c->CurrentLevelTemplates())[section + 1]);
        world.Steps(50, 0.02);  // exactly 1 s
        EXPECT_EQ(c->GameStateMachine().CurrentState(), &c->GS_SECTION_TRANSTION);
        world.Step(0.02);
        EXPECT_EQ(c->GameStateMachine().CurrentState(), &c->GS_STARTED);
    }
    EXPECT_EQ(c->GameStateMachine().CurrentState(), &c->GS_WON);
    // Three sections give three changes; the last moves the index to 3, one past the final
    // section.
    EXPECT_THAT(changedAt, ElementsAre(1, 2, 3));
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(world.log().Contains(Engine::LogLevel::Info, "VICTORY"));
    EXPECT_FALSE(c->LastGameWasLost());
}

// The templates are cleared before MakeController so that the creation hook meets the empty list.
// Its failure goes to the world's errors instead of leaving SetActive, so the controller is still
// returned and its states can be examined.
TEST_F(CoreControllerTest, EmptyCharacterTemplatesFailTheCreationHook) {
    p.def.charactersCommon.charactersTemplates.clear();
    CoreController* c = MakeController();
    EXPECT_THAT(
        world.Errors(),
        ElementsAre(
            "CoreDef: CoreDef.charactersCommon.charactersTemplates is empty: no character can be made"));
    EXPECT_NE(c->GS_WARMUP.startAction, nullptr);  // the states were made before the failure
}

}  // namespace
