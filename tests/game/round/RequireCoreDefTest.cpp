// Components that cannot work without the definitions say so in the one phrasing of required
// settings, naming their own type and object.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "game/GameTypes.h"
#include "game/characters/AI.h"
#include "game/characters/HealingBehaviour.h"
#include "game/characters/TeamHandler.h"
#include "game/round/CoreDef.h"
#include "game/round/CoreDefProvider.h"
#include "support/TestWorld.h"

namespace {

using Engine::SceneObject;
using Engine::Testing::TestWorld;

// Checks how components behave when the provider above them has no definitions, and that they get
// the provider's own CoreDef when it has one. Each case pairs a function that adds one component
// type with the full error it must give, so a single test body serves them all. The scene has the
// same shape throughout: a provider on "Arena" and the component on its child "Unit". The last
// test makes sure that a failed SetTeam does not change the team index.
struct LookupCase {
    const char* name;
    std::function<CoreBehaviour*(SceneObject&)> add;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LookupCase. It prints a case by its name.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class RequireCoreDefMissing : public ::testing::TestWithParam<LookupCase> {};

TEST_P(RequireCoreDefMissing, NamesTheComponent) {
    EnsureGameTypes();
    TestWorld world;
    SceneObject* arena = world.Make("Arena");
    arena->AddComponent<CoreDefProvider>();  // no coreDef
    // The unit is a child of the arena, so a provider is found and the error can only be about its
    // empty coreDef.
    CoreBehaviour* component = GetParam().add(*world.Make("Unit", arena));
    try {
        component->RequireCoreDef();
        FAIL() << "no error without definitions";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().expected);
    }
}

// The case names become part of the test names, so they have to be unique and made of characters
// GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(
    Users, RequireCoreDefMissing,
    ::testing::Values(LookupCase{"TeamHandler", [](SceneObject& o) { return o.AddComponent<TeamHandler>(); },
                                 "TeamHandler on 'Unit': its CoreDefProvider has no coreDef"},
                      LookupCase{"HealingBehaviour",
                                 [](SceneObject& o) { return o.AddComponent<HealingBehaviour>(); },
                                 "HealingBehaviour on 'Unit': its CoreDefProvider has no coreDef"},
                      LookupCase{"AI", [](SceneObject& o) { return o.AddComponent<AI>(); },
                                 "AI on 'Unit': its CoreDefProvider has no coreDef"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

TEST(RequireCoreDef, ReturnsTheProvidersDefinitions) {
    EnsureGameTypes();
    TestWorld world;
    CoreDef def;
    SceneObject* arena = world.Make("Arena");
    arena->AddComponent<CoreDefProvider>()->coreDef = &def;
    TeamHandler* team = world.Make("Unit", arena)->AddComponent<TeamHandler>();
    // The address must match, so the returned reference is to the provider's own object and not to
    // a copy.
    EXPECT_EQ(&team->RequireCoreDef(), &def);
}

// The team is set where the error used to be raised: a failed SetTeam leaves no team behind.
TEST(RequireCoreDef, SetTeamWithoutDefinitionsKeepsNoTeam) {
    EnsureGameTypes();
    TestWorld world;
    SceneObject* arena = world.Make("Arena");
    arena->AddComponent<CoreDefProvider>();
    TeamHandler* team = world.Make("Unit", arena)->AddComponent<TeamHandler>();
    EXPECT_THROW(team->SetTeam(0), std::runtime_error);
    // The index -1 stands for no team, while 0 is a real one, so a half-finished SetTeam(0) would
    // show here.
    EXPECT_EQ(team->TeamIdx(), -1);
}

}  // namespace
