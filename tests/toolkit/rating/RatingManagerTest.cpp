// The store rating prompt: the first entry for the running platform is opened through the run's
// URL opener, which on the desktop only records and logs it; no entry and no manager are errors.
#include "toolkit/rating/RatingManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/android/DeviceKind.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/services/LocalUrlOpener.h"
#include "platform/services/UrlOpener.h"
#include "support/TestWorld.h"
#include "toolkit/ToolkitTypes.h"

namespace Vantu::Toolkit {
namespace {

using Engine::DeviceKind;
using Engine::LocalUrlOpener;
using Engine::LogLevel;
using Engine::ScopedDeviceKind;
using Engine::UrlRequest;
using Engine::Testing::TestWorld;

// The tests compare the logged errors with these two texts in full, so a change of wording in
// RatingManager has to be repeated here.
constexpr const char* kNoConf = "OpenRating called but no conf defined for current platform.";
constexpr const char* kNoManager = "TryOpenRating but there is not RatingManager instance in the scene.";

/// The addresses the run's default opener was asked for.
std::vector<std::string> Requested() {
    std::vector<std::string> urls;
    // The cast to a reference throws std::bad_cast if another kind of opener is current, so the
    // test fails instead of reading the wrong object. Call this while the world under test is
    // alive, since the opener belongs to its run.
    for (const UrlRequest& r : dynamic_cast<LocalUrlOpener&>(Engine::UrlOpener::Current()).Requests()) {
        // Guards against a test run opening a real page on the machine it runs on.
        EXPECT_FALSE(r.handedToSystem) << r.url;
        urls.push_back(r.url);
    }
    return urls;
}

// The caller owns the conf and gives the manager only conf.get(), so the returned pointer has to
// be kept for as long as that manager may be asked.
std::unique_ptr<RatingConf> Conf(std::vector<RatingPlatformConf> entries) {
    auto conf = std::make_unique<RatingConf>();
    conf->platformsConf = std::move(entries);
    return conf;
}

TEST(RatingManagerTest, TheFirstEntryForTheRunningPlatformIsOpened) {
    // Android is listed twice with different addresses, so picking the last match, or opening
    // both, would show up in the recorded list.
    const auto conf = Conf({{DeviceKind::Android, "https://android.example/first"},
                            {DeviceKind::Ios, "https://ios.example/only"},
                            {DeviceKind::Android, "https://android.example/second"}});
    struct Case {
        DeviceKind device;
        bool opened;
        std::vector<std::string> urls;
    };
    // The conf has no Desktop entry, so that case expects false, no request and the kNoConf error.
    const Case cases[] = {
        {DeviceKind::Android, true, {"https://android.example/first"}},
        {DeviceKind::Ios, true, {"https://ios.example/only"}},
        {DeviceKind::Desktop, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Engine::DeviceKindName(c.device)));
        // A new world for each case starts with no recorded requests and no errors, which the
        // exact comparisons below depend on.
        TestWorld world;
        const ScopedDeviceKind device(c.device);
        auto* manager = world.Make("Rating")->AddComponent<RatingManager>();
        manager->conf = conf.get();
        EXPECT_EQ(manager->OpenRating(), c.opened);
        EXPECT_EQ(Requested(), c.urls);
        EXPECT_EQ(world.Errors(), c.opened ? std::vector<std::string>{} : std::vector<std::string>{kNoConf});
    }
}

TEST(RatingManagerTest, OnTheDesktopTheAddressIsOnlyRecordedAndLogged) {
    TestWorld world;
    const ScopedDeviceKind device(DeviceKind::Desktop);
    const auto conf = Conf({{DeviceKind::Desktop, "https://store.example/rate"}});
    auto* manager = world.Make("Rating")->AddComponent<RatingManager>();
    manager->conf = conf.get();
    // The static entry finds the manager by itself. It gives no result to check, so the test looks
    // at the recorded request and the log.
    RatingManager::TryOpenRating();
    EXPECT_EQ(Requested(), std::vector<std::string>{"https://store.example/rate"});
    EXPECT_EQ(world.log().Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "URL not opened (handing addresses to the system is off): https://store.example/rate"});
    EXPECT_TRUE(world.Errors().empty());
}

TEST(RatingManagerTest, TheStaticEntryNeedsALiveManager) {
    const ScopedDeviceKind device(DeviceKind::Android);
    const auto conf = Conf({{DeviceKind::Android, "https://android.example/rate"}});
    {
        // The inner block ends this world before the next one is made, so the second half starts
        // with no manager, request or error left over.
        TestWorld world;
        auto* manager = world.Make("Rating")->AddComponent<RatingManager>();
        manager->conf = conf.get();
        RatingManager::TryOpenRating();
        EXPECT_EQ(Requested(), std::vector<std::string>{"https://android.example/rate"});
        // Destroying the scene object takes its component with it, so the manager that had
        // registered is no longer alive.
        world.runtime().DestroyImmediate(&manager->GetSceneObject());
        RatingManager::TryOpenRating();  // the registered one is gone
        // Still the one request from before: the call without a manager added none, and it
        // reported the problem in the log instead of throwing.
        EXPECT_EQ(Requested().size(), 1u);
        EXPECT_EQ(world.Errors(), std::vector<std::string>{kNoManager});
    }
    TestWorld world;
    auto* first = world.Make("First")->AddComponent<RatingManager>();
    first->conf = conf.get();
    auto* second = world.Make("Second")->AddComponent<RatingManager>();
    RatingConf none;
    // An empty conf on the second manager tells the two apart: had it answered, there would be a
    // kNoConf error and no request.
    second->conf = &none;
    RatingManager::TryOpenRating();  // the first one created answers
    EXPECT_EQ(Requested(), std::vector<std::string>{"https://android.example/rate"});
    EXPECT_TRUE(world.Errors().empty());
    // Its answer is dropped: a missing entry is only the logged error.
    first->conf = &none;
    EXPECT_NO_THROW(RatingManager::TryOpenRating());
    // One error only: the false from OpenRating does not lead to a second message from
    // TryOpenRating.
    EXPECT_EQ(world.Errors(), std::vector<std::string>{kNoConf});
}

// A "rate us" button bound in data to OpenRating, which answers a bool: the answer is dropped and
// the click opens the page.
TEST(RatingManagerTest, AButtonBoundInDataOpensThePage) {
    // Has to come before the scene is loaded, because the JSON below refers to toolkit types by
    // name.
    Vantu::Toolkit::EnsureToolkitTypes();
    TestWorld world;
    const ScopedDeviceKind device(DeviceKind::Android);
    Engine::InputSystem& input = world.runtime().GetService<Engine::InputSystem>();
    input.SetScreenSize(1080, 1920);
    // The folder need not exist, since both files used here are supplied as text through AddFile.
    Engine::AssetDatabase assets("/nonexistent");
    // The platform is stored as a number. It has to match DeviceKind::Android, set above, or the
    // click would find no entry.
    assets.AddFile("defs/Rating.json", R"({"type": "RatingConf", "fields": {"platformsConf": [
        {"platform": 1, "ratingUrl": "https://android.example/rate"}]}})");
    // Components are tied together by id and ref: the button's onClick points at the component
    // with the id "rating", and its targetGraphic at the image beside it. The button has its
    // anchors and pivot at 0,0 and a size of 200 by 200, so the touch at 100,100 lands in its
    // middle.
    assets.AddFile("scenes/Rate.json", R"({"scene": [
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Rating", "components": [{"type": "RatingManager", "id": "rating",
                                           "fields": {"conf": "defs/Rating.json"}}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
          {"name": "RateUs", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
                                                 "pivot": {"x": 0, "y": 0}, "sizeDelta": {"x": 200, "y": 200}}},
            {"type": "Image", "id": "rateImage"},
            {"type": "Button", "fields": {"targetGraphic": {"ref": "rateImage"},
              "onClick": [{"target": {"ref": "rating"}, "methodName": "OpenRating"}]}}]}]}]})");
    assets.LoadScene("scenes/Rate.json", world.runtime());
    world.Step();
    // Loading the scene and running one step must not open anything; only the click may.
    EXPECT_TRUE(Requested().empty());
    input.TouchDown({100, 100});
    world.Step();
    // The press and the release get a step of their own, so the input system sees two separate
    // states and can make a click of them.
    input.TouchUp();
    world.Step();
    EXPECT_EQ(Requested(), std::vector<std::string>{"https://android.example/rate"});
    EXPECT_TRUE(world.Errors().empty());
}

TEST(RatingManagerTest, WithoutAConfTheAskFails) {
    TestWorld world;
    auto* manager = world.Make("Rating")->AddComponent<RatingManager>();
    // A plain try block rather than EXPECT_THROW, because the message is checked too: it has to
    // name the scene object, here 'Rating'. An exception of another type is not caught here and
    // fails the test.
    try {
        manager->OpenRating();
        ADD_FAILURE() << "no error without a conf";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "RatingManager on 'Rating': conf is not set");
    }
    EXPECT_TRUE(Requested().empty());
}

}  // namespace
}  // namespace Vantu::Toolkit
