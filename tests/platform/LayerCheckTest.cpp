// scripts/check-layers (run by scripts/test before the build): the real tree passes, and small
// trees with one include against the layer order fail, naming the file, the line and the include.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include "support/RunProgram.h"

namespace Engine::Testing {
namespace {

// Runs the layer script as a separate process on a folder and judges it by its exit code and its
// output. CheckLayers is the one way in, for the real tree and for the small ones that ScratchTree
// writes to disk from a map of paths to texts. An accepted tree must give exit code 0 and no
// output at all; a refused one must give 1 and a message containing the expected text. The real
// tree is found one level above the test data folder, whose path the build passes in as a macro.
const std::string kSourceRoot = std::string(SKIRMISH_TEST_DATA_DIR) + "/..";

// The error stream is merged into the output, so an empty result means that the script was silent
// on both. The single quotes keep a path with spaces in one piece.
ProgramRun CheckLayers(const std::filesystem::path& root) {
    return RunShell("bash '" + kSourceRoot + "/scripts/check-layers' '" + root.string() + "' 2>&1");
}

// A source tree of a few files in a fresh temporary folder, removed afterwards.
class ScratchTree {
public:
    // Takes paths relative to the new root, each with the full text of its file. Parent folders
    // are made as needed, so a case names files alone, and two files may share a folder.
    explicit ScratchTree(const std::map<std::string, std::string>& files) {
        // mkdtemp writes the unique name over the six X characters in place, so the pattern has to
        // be a writable string and must end with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "skirmish-layers-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((root_ / path).parent_path());
            // The stream is a temporary that closes at the end of this statement, so the text is
            // on disk before the script starts reading.
            std::ofstream(root_ / path) << text;
        }
    }
    ~ScratchTree() {
        // The overload with an error code does not throw on a file system error, as an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The object owns its folder. A copy would delete the same folder a second time, or while the
    // other object still needs it.
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

TEST(LayerCheck, TheSourceTreeKeepsTheOrder) {
    const ProgramRun run = CheckLayers(kSourceRoot);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The exit code alone would let a stray notice through; an accepted tree must print nothing.
    EXPECT_EQ(run.out, "");
}

// Includes that point down, and the folders the order does not bind.
TEST(LayerCheck, IncludesDownTheOrderPass) {
    // The included headers need not exist in the tree: platform/scene/Runtime.h is named but not
    // written, since the check goes by the path in the include. "Local.h" names no layer and
    // passes. The Box2D header is accepted inside platform/physics, startup may include the areas
    // below it, and tests may include apps.
    const ScratchTree tree({
        {"platform/core/Asset.h", "#pragma once\n#include <string>\n"},
        {"platform/data/AssetDatabase.h",
         "#include \"platform/core/Asset.h\"\n#include \"platform/scene/Runtime.h\"\n"},
        {"platform/render/Material.cpp",
         "#include \"platform/data/AssetDatabase.h\"\n#include \"Local.h\"\n"},
        {"platform/physics/PhysicsWorldImpl.h", "#include <box2d/box2d.h>\n"},
        {"platform/physics/PhysicsWorld.cpp", "#include \"platform/physics/PhysicsWorldImpl.h\"\n"},
        {"platform/startup/PlatformStartup.cpp", "#include \"platform/audio/AudioTypes.h\"\n"},
        // Audio reaches core through data; every area present has its library.
        {"platform/CMakeLists.txt",
         "platform_area(core)\n"
         "platform_area(scene core)\n"
         "platform_area(data scene core)\n"
         "platform_area(physics data)\n"
         "platform_area(render data)\n"
         "platform_area(audio data)\n"
         "platform_area(startup audio render physics)\n"},
        {"platform/audio/AudioTypes.cpp",
         "#include \"platform/core/Log.h\"\n#include \"platform/data/TypeRegistry.h\"\n"},
        {"toolkit/fx/FX.cpp", "#include \"platform/startup/PlatformStartup.h\"\n"},
        {"game/round/Section.cpp", "#include \"toolkit/fx/FX.h\"\n#include \"bridge/Bridge.h\"\n"},
        {"apps/skirmish/main.cpp", "#include \"frontend/GameWindow.h\"\n#include \"game/GameTypes.h\"\n"},
        {"tests/game/AnyTest.cpp",
         "#include \"apps/skirmish/AssetCheck.h\"\n#include \"platform/data/Limits.h\"\n"},
    });
    const ProgramRun run = CheckLayers(tree.Root());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "");
}

// One tree that must be refused. It often takes a single file; more are given where the fault lies
// between them, such as a library list and a source file.
struct BadInclude {
    const char* name;
    std::map<std::string, std::string> files;
    std::string message;  // what the check must say
};
// Without this, GoogleTest would show a failing row as raw bytes, since it cannot print the struct
// by itself.
void PrintTo(const BadInclude& c, std::ostream* os) { *os << c.name; }

class LayerCheckRefuses : public ::testing::TestWithParam<BadInclude> {};

TEST_P(LayerCheckRefuses, NamingTheFileAndTheInclude) {
    const BadInclude& c = GetParam();
    const ScratchTree tree(c.files);
    const ProgramRun run = CheckLayers(tree.Root());
    // Exactly 1, not just any failure: bash ends with 127 when it cannot find the script, and that
    // must not count as a refusal.
    EXPECT_EQ(run.exitCode, 1) << run.out;
    // The message is searched for as a part of the output, so a row may give just its beginning,
    // up to the offending include.
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerCheckRefuses,
    ::testing::Values(
        BadInclude{
            "data_includes_an_area_above_it",
            {{"platform/data/PlatformTypes.cpp",
              "#include \"platform/data/TypeRegistry.h\"\n#include \"platform/render/Camera.h\"\n"}},
            "platform/data/PlatformTypes.cpp:2: includes \"platform/render/Camera.h\": platform/data may not "
            "include platform/render"},
        BadInclude{"core_includes_scene",
                   {{"platform/core/Asset.h", "#pragma once\n  #  include \"platform/scene/Component.h\"\n"}},
                   "platform/core/Asset.h:2: includes \"platform/scene/Component.h\""},
        BadInclude{"physics_includes_navigation",
                   {{"platform/physics/Collider.h", "#include \"platform/navigation/NavMesh.h\"\n"}},
                   "platform/physics/Collider.h:1: includes \"platform/navigation/NavMesh.h\""},
        BadInclude{"an_area_includes_the_startup",
                   {{"platform/audio/AudioClip.cpp", "#include \"platform/startup/PlatformStartup.h\"\n"}},
                   "platform/audio/AudioClip.cpp:1: includes \"platform/startup/PlatformStartup.h\""},
        BadInclude{"platform_includes_the_toolkit",
                   {{"platform/scene/Runtime.cpp", "#include \"toolkit/fsm/FSM.h\"\n"}},
                   "platform/scene/Runtime.cpp:1: includes \"toolkit/fsm/FSM.h\""},
        BadInclude{"toolkit_includes_the_game",
                   {{"toolkit/pooling/Pool.cpp", "#include \"game/round/Section.h\"\n"}},
                   "toolkit/pooling/Pool.cpp:1: includes \"game/round/Section.h\""},
        BadInclude{"bridge_includes_the_game",
                   {{"bridge/Ads.cpp", "#include \"game/app/AppController.h\"\n"}},
                   "bridge/Ads.cpp:1: includes \"game/app/AppController.h\""},
        BadInclude{"frontend_and_game_are_side_by_side",
                   {{"frontend/SceneDrawer.cpp", "#include \"game/characters/Character.h\"\n"}},
                   "frontend/SceneDrawer.cpp:1: includes \"game/characters/Character.h\""},
        BadInclude{"game_includes_apps",
                   {{"game/app/Shell.cpp", "#include \"apps/skirmish/Commands.h\"\n"}},
                   "game/app/Shell.cpp:1: includes \"apps/skirmish/Commands.h\""},
        BadInclude{"an_area_without_a_place", {{"platform/widgets/Canvas.cpp", "\n"}}, "platform/widgets"},
        BadInclude{
            "box2d_outside_physics",
            {{"platform/navigation/NavMeshSurface.cpp", "#include <box2d/box2d.h>\n"}},
            "platform/navigation/NavMeshSurface.cpp:1: includes <box2d/box2d.h>: only platform/physics"},
        BadInclude{"detour_in_a_test",
                   {{"tests/platform/navigation/QueryTest.cpp", "#include <DetourNavMeshQuery.h>\n"}},
                   "tests/platform/navigation/QueryTest.cpp:1: includes <DetourNavMeshQuery.h>"},
        BadInclude{
            "a_public_header_reaches_detour",
            {{"platform/navigation/NavMeshDetour.h", "#include <DetourNavMesh.h>\n"},
             {"platform/navigation/NavMeshData.h", "\n#include \"platform/navigation/NavMeshDetour.h\"\n"}},
            "platform/navigation/NavMeshData.h:2: includes \"platform/navigation/NavMeshDetour.h\""},
        BadInclude{"an_area_links_one_above_it",
                   {{"platform/CMakeLists.txt",
                     "platform_area(core)\nplatform_area(data core)\nplatform_area(physics data)\n"
                     "platform_area(scene physics core)\n"}},
                   "platform/CMakeLists.txt:4: platform_scene links platform_physics, which is not below it"},
        BadInclude{"an_area_includes_one_it_does_not_link",
                   {{"platform/CMakeLists.txt",
                     "platform_area(core)\nplatform_area(scene core)\nplatform_area(data core)\n"},
                    {"platform/data/TypeRegistry.cpp",
                     "#include \"platform/core/Log.h\"\n#include \"platform/scene/Component.h\"\n"}},
                   "platform/data/TypeRegistry.cpp:2: includes \"platform/scene/Component.h\": platform_data "
                   "does not link "
                   "platform_scene"},
        BadInclude{
            "an_area_without_a_library",
            {{"platform/CMakeLists.txt", "platform_area(core)\n"}, {"platform/scene/Runtime.cpp", "\n"}},
            "platform/scene: no platform_area(scene ...) library"},
        BadInclude{"another_layer_reaches_box2d",
                   {{"platform/physics/PhysicsWorldImpl.h", "#include <box2d/box2d.h>\n"},
                    {"game/characters/Mover.cpp", "#include \"platform/physics/PhysicsWorldImpl.h\"\n"}},
                   "game/characters/Mover.cpp:1: includes \"platform/physics/PhysicsWorldImpl.h\""}),
    [](const ::testing::TestParamInfo<BadInclude>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
