// Required settings: the error names the component's type, its object and the field, in one
// phrasing, and a set reference comes back as its target.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "DataTypes.h"
#include "platform/data/RequiredSetting.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

// Never registered: named by its class, without the namespaces.
class UnlistedHolder : public Component {
public:
    Ref<SceneObject> target;
};

// What a case hands to the test: the component the error must name and the reference to check. The
// two travel apart, so a case can pass a null reference without first clearing a field of the
// component.
struct Wiring {
    Component* owner = nullptr;
    Ref<SceneObject> ref;
};

// The objects are built by a function because the rows exist before any test runs, while the
// objects need the world that the test body makes.
struct MissingCase {
    const char* name;
    std::function<Wiring(TestWorld&)> build;
    const char* field;
    const char* expected;
};

// gtest picks this up by argument type, so a failure shows the case's name instead of the raw
// bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class RequiredSettingMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(RequiredSettingMissing, NamesTypeObjectAndField) {
    RegisterDataTestTypes();
    TestWorld world;
    // Built only after registration, since the expected texts use the registered name "TestHolder"
    // and not the class name Holder.
    const Wiring w = GetParam().build(world);
    try {
        RequireSetting(*w.owner, GetParam().field, w.ref);
        FAIL() << "no error for an empty reference";
    } catch (const std::runtime_error& e) {
        // The whole text is compared, not a part of it, so a change in the shared phrasing breaks
        // every case.
        EXPECT_EQ(std::string(e.what()), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredSettingMissing,
    ::testing::Values(MissingCase{"NeverSet",
                                  [](TestWorld& world) {
                                      return Wiring{world.Make("Turret")->AddComponent<Holder>(), nullptr};
                                  },
                                  "targetObject", "TestHolder on 'Turret': targetObject is not set"},
                      MissingCase{"TargetDestroyed",
                                  [](TestWorld& world) {
                                      Holder* holder = world.Make("Turret")->AddComponent<Holder>();
                                      SceneObject* barrel = world.Make("Barrel");
                                      holder->targetObject = barrel;
                                      // Destroyed at once, so the field was set but its target is
                                      // gone by the time it is checked. It must read exactly as a
                                      // field that was never set.
                                      DestroyImmediate(barrel);
                                      return Wiring{holder, holder->targetObject};
                                  },
                                  "targetObject", "TestHolder on 'Turret': targetObject is not set"},
                      MissingCase{
                          "UnregisteredType",
                          [](TestWorld& world) {
                              return Wiring{world.Make("Crate")->AddComponent<UnlistedHolder>(), nullptr};
                          },
                          "target", "UnlistedHolder on 'Crate': target is not set"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

TEST(RequiredSetting, ReturnsTheTargetWhenSet) {
    RegisterDataTestTypes();
    TestWorld world;
    Holder* holder = world.Make("Turret")->AddComponent<Holder>();
    SceneObject* barrel = world.Make("Barrel");
    holder->targetObject = barrel;
    // Comparing addresses shows that the result is the barrel itself and not a copy.
    EXPECT_EQ(&RequireSetting(*holder, "targetObject", holder->targetObject), barrel);
}

TEST(RequiredSetting, OtherSettingErrorsNameTheComponentAlike) {
    RegisterDataTestTypes();
    TestWorld world;
    Holder* holder = world.Make("Turret")->AddComponent<Holder>();
    EXPECT_EQ(DescribeComponent(*holder), "TestHolder on 'Turret'");
    try {
        // Here the caller supplies the whole text after the colon; the part before it must match
        // DescribeComponent.
        ThrowSettingError(*holder, "its peer has no barrel");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "TestHolder on 'Turret': its peer has no barrel");
    }
}

}  // namespace
}  // namespace Engine::Testing
