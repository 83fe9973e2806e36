// The shipped scene's publisher facade: one MetaSorbo over its adapter, the cohort kept in the
// run's preferences, a rewarded video watched through the ads substitute, and no interstitial
// before the delay has gone by.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/MetaSorbo.h"
#include "bridge/VantuSorboAdapter.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/game/scenario/GameSceneFixture.h"

namespace {

using ScenarioTesting::GameScene;
using Vantu::MetaSorbo;

TEST(GameSceneFacade, TheFacadeReachesTheScenesAdsAndCohorts) {
    GameScene scene(7);
    const auto meta = MetaSorbo::Instance();
    ASSERT_TRUE(meta);
    ASSERT_TRUE(meta->source);
    const auto& adapter = *meta->source;
    EXPECT_TRUE(adapter.cohortProvider && adapter.vantuAdsController && adapter.vantuAdsFrequenciesManager);

    const std::vector<std::string> cohorts = meta->GetAbTests();
    EXPECT_EQ(cohorts, (std::vector<std::string>{"Control", "A"}));
    const std::string cohort = meta->GetPlayerCohort();
    EXPECT_NE(std::find(cohorts.begin(), cohorts.end(), cohort), cohorts.end()) << cohort;
    EXPECT_EQ(Engine::PreferencesStore::Current().GetString(
                  Vantu::SorboBridge::VantuSorboAdapter::CURRENT_COHORT_SAVE_KEY),
              cohort);

    // Too soon after the start for an interstitial: the screen moves on at once.
    int completed = 0;
    meta->ShowInterstitial([&completed] { ++completed; });
    EXPECT_EQ(completed, 1);

    // The substitute initialises, then fills the rewarded placement once it is asked about.
    EXPECT_FALSE(meta->IsRewardedVideoAvailable());
    for (int i = 0; i < 180 && !meta->IsRewardedVideoAvailable(); ++i) scene.Step();
    ASSERT_TRUE(meta->IsRewardedVideoAvailable());
    std::vector<bool> answers;
    meta->ShowRewardedVideo([&answers](bool watched) { answers.push_back(watched); });
    for (int i = 0; i < 600 && answers.empty(); ++i) scene.Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(adapter.vantuAdsFrequenciesManager->timeSinceLastAd,
              static_cast<float>(Engine::Time::GameTime()))
        << "a watched video restarts the interstitial delay";
    EXPECT_TRUE(scene.Errors().empty());
}

}  // namespace
