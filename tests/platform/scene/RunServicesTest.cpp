// The services a run owns: what one run leaves in its preferences, analytics, data folder, asset
// database, clock or substitute phones is not seen by a run made while it lives or after it ends;
// the run's services outlive its scene's destroy hooks; without a run their facades refuse.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/android/AndroidDevice.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/android/DeviceKind.h"
#include "platform/data/AssetDatabase.h"
#include "platform/ios/IosTapticPlugin.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Runtime.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/SocialService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"
#include "support/Probe.h"

namespace Engine {
namespace {

// Nothing here may reach a real folder: every path is one that does not exist.
constexpr const char* kElsewhere = "/nonexistent-skirmish/elsewhere";

/// Preferences in memory; on destruction it hands what it held to the test.
class MemoryPreferences : public PreferencesStore {
public:
    explicit MemoryPreferences(std::function<void(const std::map<std::string, std::string>&)> onGone = {})
        : onGone_(std::move(onGone)) {}
    ~MemoryPreferences() override {
        // The check is needed because calling an empty std::function throws, and no callback is
        // the default. The values are still intact here, as members are destroyed after this body,
        // but the receiver must copy them.
        if (onGone_) onGone_(values_);
    }

protected:
    std::optional<std::string> Find(const std::string& key) override {
        auto it = values_.find(key);
        // A missing key gives nullopt, which keeps it apart from a key stored with an empty
        // string.
        return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void Store(const std::string& key, const std::string& value) override { values_[key] = value; }
    void Erase(const std::string& key) override { values_.erase(key); }
    void EraseAll() override { values_.clear(); }

private:
    std::function<void(const std::map<std::string, std::string>&)> onGone_;
    std::map<std::string, std::string> values_;
};

// Follows the chain an app uses on Android: player class, current activity, vibrator service,
// vibrate. The device kind is held in a local so that it covers the whole chain. The duration is
// 64-bit because Java's vibrate takes a long.
void VibrateThroughTheBridge() {
    const ScopedDeviceKind android(DeviceKind::Android);
    AndroidJavaClass(AndroidDevice::kPlayerClass)
        .GetStatic<AndroidJavaObject>("currentActivity")
        .Call<AndroidJavaObject>("getSystemService", "vibrator")
        .Call("vibrate", int64_t{100});
}

// One kind of state that a run can leave behind. Neither function captures anything: both look up
// the current run's service when called, so the same pair can be used against several runs in
// turn.
struct Leftover {
    const char* name;
    std::function<void()> leave;  // run in the first run
    std::function<bool()> fresh;  // true while the current run shows nothing of it
};

const std::vector<Leftover>& Leftovers() {
    static const std::vector<Leftover> cases = {
        {"an installed preferences store",
         [] {
             PreferencesStore::SetCurrent(std::make_unique<MemoryPreferences>());
             PreferencesStore::Current().SetString("cohort", "B");
         },
         [] { return dynamic_cast<MemoryPreferences*>(&PreferencesStore::Current()) == nullptr; }},
        {"analytics records",
         [] {
             // In memory only, so that nothing is written to a data folder.
             AnalyticsService::SetCurrent(std::make_unique<LocalAnalyticsService>(
                 LocalAnalyticsSettings{"analytics.jsonl", {}, false}));
             AnalyticsService::Current().ConfigureBuild("1.0");
         },
         [] {
             auto* local = dynamic_cast<LocalAnalyticsService*>(&AnalyticsService::Current());
             // An empty event list alone isn't enough. The installed service has file writing
             // turned off, so requiring it on also detects that the service itself was replaced.
             return local && local->Events().empty() && local->Settings().writeFile;
         }},
        {"an initialised social service", [] { SocialService::Current().Initialize(); },
         [] { return !SocialService::Current().IsInitialized(); }},
        {"a data folder", [] { DataFolder::Set(kElsewhere); }, [] { return !DataFolder::IsSet(); }},
        {"an asset database root", [] { AssetDatabase::SetDefaultRoot(kElsewhere); },
         [] { return AssetDatabase::DefaultRoot() != kElsewhere; }},
        {"a file of the default asset database", [] { AssetDatabase::Default().AddFile("left.json", "{}"); },
         [] { return !AssetDatabase::Default().Exists("left.json"); }},
        {"a clock override", [] { Clock::SetSource([] { return int64_t{5}; }); },
         [] { return Clock::TickCountMs() != 5; }},
        {"a vibration of the Android phone", [] { VibrateThroughTheBridge(); },
         [] {
             // The bridge call leaves two traces, a recorded call and a vibration, and both must
             // be absent for the phone to count as fresh.
             return AndroidDevice::Instance().Calls().empty() &&
                    AndroidDevice::Instance().RecentVibrations().empty();
         }},
        {"a taptic call of the iPhone",
         [] {
             const ScopedDeviceKind ios(DeviceKind::Ios);
             IosTapticPlugin::_nexoTapticImpact(2);
         },
         [] {
             return IosTapticPlugin::Instance().Calls().empty() &&
                    IosTapticPlugin::Instance().RecentHaptics().empty();
         }},
    };
    return cases;
}

TEST(RunServicesTest, WhatOneRunLeavesNoOtherRunSees) {
    for (const Leftover& c : Leftovers()) {
        SCOPED_TRACE(c.name);
        // Held by pointer so that it can be ended in the middle of the test, before the third run
        // is made.
        auto first = std::make_unique<Runtime>();
        EXPECT_TRUE(c.fresh()) << "a new run starts fresh";
        c.leave();
        // Guards the case itself: if the check reported fresh whatever happened, the assertions on
        // the other runs would prove nothing.
        EXPECT_FALSE(c.fresh()) << "the case leaves something behind";
        {
            // The newest run becomes the current one, so the check now looks at this run's
            // services. When the block ends, the first run is current again and must still show
            // what was left in it.
            Runtime second;
            EXPECT_TRUE(c.fresh()) << "a run made while the first lives";
        }
        EXPECT_FALSE(c.fresh()) << "the first run keeps its own once the second ends";
        first.reset();
        Runtime third;
        EXPECT_TRUE(c.fresh()) << "a run made after the first ended";
    }
}

TEST(RunServicesTest, ServicesOutliveTheScenesDestroyHooks) {
    Testing::Journal journal;
    // These locals stand outside the block because the store writes to them from its destructor,
    // while the run is ending.
    std::map<std::string, std::string> keptAtTheEnd;
    bool storeGone = false;
    {
        Runtime run;
        PreferencesStore::SetCurrent(
            std::make_unique<MemoryPreferences>([&](const std::map<std::string, std::string>& values) {
                // A copy is taken, since the map passed in dies together with the store.
                keptAtTheEnd = values;
                storeGone = true;
            }));
        SceneObject* saver = SceneObject::Create("Saver");
        // The hook fires while the run is being destroyed. It needs the preferences store and the
        // data folder to work at that moment, so the scene has to go before the services.
        saver->AddComponent<Testing::Probe>(journal, "saver")->onDestroy = [&] {
            EXPECT_FALSE(storeGone) << "the store went before the scene";
            PreferencesStore::Current().SetString("saved", "on destroy");
            DataFolder::Set(kElsewhere);
            EXPECT_EQ(DataFolder::Get(), kElsewhere);
        };
    }
    // Shows that the hook really ran. Without this count, its inner expectations could be skipped
    // and the test would still pass.
    EXPECT_EQ(journal.Count("saver:OnDestroy"), 1u);
    EXPECT_TRUE(storeGone) << "the run's store ends with the run";
    EXPECT_EQ(keptAtTheEnd, (std::map<std::string, std::string>{{"saved", "on destroy"}}))
        << "the destroy hook reached the run's own store";
}

TEST(RunServicesTest, WithoutARunEveryFacadeRefusesNamingItsService) {
    struct Case {
        const char* service;
        std::function<void()> use;
    };
    // Each entry pairs a facade call with the words its error message must begin with. Setters are
    // listed next to getters because they too need a run to write to.
    const Case cases[] = {
        {"The preferences store", [] { PreferencesStore::Current(); }},
        {"The preferences store", [] { PreferencesStore::SetCurrent(nullptr); }},
        {"The analytics service", [] { AnalyticsService::Current(); }},
        {"The social service", [] { SocialService::Current(); }},
        {"The data folder", [] { DataFolder::Get(); }},
        {"The data folder", [] { DataFolder::Set(kElsewhere); }},
        {"The default asset database", [] { AssetDatabase::Default(); }},
        {"The default asset database", [] { AssetDatabase::SetDefaultRoot(kElsewhere); }},
        {"The clock's source", [] { Clock::SetSource([] { return int64_t{1}; }); }},
        {"The Android device", [] { AndroidDevice::Instance(); }},
        {"The iOS taptic plugin", [] { IosTapticPlugin::Instance(); }},
    };
    // With a run still current the calls would succeed and change its state, so the test stops
    // here instead of going on.
    ASSERT_EQ(Runtime::Current(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        try {
            c.use();
            // Reached only when the call returned normally, which is the failure being looked for.
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& e) {
            // Searching backwards from position 0 can match only at the very start, so the result
            // is 0 exactly when the message begins with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.service) + " belongs to a run", 0), 0u)
                << e.what();
        }
    }
}

TEST(RunServicesTest, RunsEndingOutOfOrderLeaveTheLaterOneCurrent) {
    auto first = std::make_unique<Runtime>();
    auto second = std::make_unique<Runtime>();
    SocialService::Current().Initialize();  // the second run's
    // The older run ends while the newer one is current. That must neither change the current run
    // nor touch its services, so the social service stays initialised.
    first.reset();
    EXPECT_EQ(Runtime::Current(), second.get());
    EXPECT_TRUE(SocialService::Current().IsInitialized());
    // Ending the last run must not restore the one that was current before it, because that run is
    // already gone and the pointer would dangle.
    second.reset();
    EXPECT_EQ(Runtime::Current(), nullptr) << "no run is left pointing at the first";
}

TEST(RunServicesTest, ASlotIsMadeOnceAndBelongsToItsRun) {
    struct Counter : RunService {
        int value = 0;
    };
    Runtime outer;
    // FindSlot only looks and gives null until something has asked for the slot, while Slot
    // creates the service on first use.
    EXPECT_EQ(outer.FindSlot<Counter>(), nullptr);
    ++outer.Slot<Counter>().value;
    ++outer.Slot<Counter>().value;
    // Both increments must land on the same object. Were the slot made anew on each call, the
    // value here would be 0.
    EXPECT_EQ(outer.Slot<Counter>().value, 2);
    ASSERT_NE(outer.FindSlot<Counter>(), nullptr);
    Runtime inner;
    // The outer run's counter stands at 2, yet the inner run finds no slot and then gets one of
    // its own starting at 0.
    EXPECT_EQ(inner.FindSlot<Counter>(), nullptr);
    EXPECT_EQ(inner.Slot<Counter>().value, 0);
}

}  // namespace
}  // namespace Engine
