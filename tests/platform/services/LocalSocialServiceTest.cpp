// The social substitute: initialisation is logged and observable.
#include "platform/services/LocalSocialService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"

namespace {

using Engine::LocalSocialService;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SocialService;

TEST(LocalSocialServiceTest, InitialisingIsLoggedAndCounted) {
    Engine::Runtime run;  // with a fresh service of its own
    // The capture has to exist before Initialize runs, since both log texts are read back from it.
    LogCapture log;
    SocialService& social = SocialService::Current();
    EXPECT_FALSE(social.IsInitialized());
    social.Initialize();
    EXPECT_TRUE(social.IsInitialized());
    // A second call is not refused: it raises the count to 2 and logs its own text.
    social.Initialize();
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Social service initialised", "Social service initialised again"}));
    // The count is read from the concrete class; the assertion stops the test before a null
    // pointer is used.
    auto* local = dynamic_cast<LocalSocialService*>(&social);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->InitializeCount(), 2);
}

}  // namespace
