// The main of every test program. The engine's types are registered before the first test, as
// a program does at start-up, so a test may load engine types from data whatever order the
// tests run in (--gtest_shuffle). Done here rather than in TestWorld because many tests load
// data without a test world.
#include <gtest/gtest.h>

#include "platform/startup/PlatformStartup.h"

int main(int argc, char** argv) {
    Engine::StartPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
