// MetaSorbo hands every operation to its source unchanged, and without a source still answers
// each one at once (a screen waits on that answer) with an error naming the operation.
#include "bridge/MetaSorbo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "tests/bridge/sorbo/SorboBench.h"

namespace {

using Engine::LogLevel;
using Engine::Testing::TestWorld;
using Vantu::ISorbo;
using Vantu::MetaSorbo;
using Vantu::SorboBridge::VantuSorboAdapter;
using Vantu::SorboBridge::Testing::Ask;
using Vantu::SorboBridge::Testing::Into;
using Vantu::SorboBridge::Testing::Join;

/// An adapter that records each operation with its arguments and answers from a script.
class RecordingAdapter : public VantuSorboAdapter {
public:
    // One line per call in call order, the name followed by its arguments. The forwarding test
    // compares the whole vector, so a call made twice fails as much as a wrong argument.
    std::vector<std::string> calls;

    std::vector<std::string> GetAbTests() override {
        Record("GetAbTests");
        return std::vector<std::string>{"Control", "A"};
    }
    std::string GetPlayerCohort() override {
        Record("GetPlayerCohort");
        return "A";
    }
    void SetPlayerCohort(const std::string& cohortName) override { Record("SetPlayerCohort " + cohortName); }
    bool IsRewardedVideoAvailable() override {
        Record("IsRewardedVideoAvailable");
        return true;
    }
    void ShowRewardedVideo(std::function<void(bool)> callback,
                           const std::optional<std::string>& type) override {
        // An absent type is written as "(none)", which keeps it apart from a type passed as an
        // empty string.
        Record("ShowRewardedVideo " + type.value_or("(none)"));
        // Answers inside the call, since the table's lambdas return their string right after it.
        // The value is true because a facade without a source answers false, so the two cannot be
        // mistaken for each other.
        callback(true);
    }
    void ShowInterstitial(std::function<void()> onComplete) override {
        Record("ShowInterstitial");
        onComplete();
    }
    void OnGameStarted(const std::string& level) override { Record("OnGameStarted " + level); }
    void OnGameFinished(bool complete, float score, const std::string& level) override {
        // std::to_string prints the bool as an integer and the float with six decimals, so (true,
        // 12.5f, "7") becomes "OnGameFinished 1 12.500000 7".
        Record("OnGameFinished " + std::to_string(complete) + " " + std::to_string(score) + " " + level);
    }
    bool IsPremium() override {
        Record("IsPremium");
        return true;
    }
    void RestorePurchases() override { Record("RestorePurchases"); }
    void RequestGdprApplicability(std::function<void(bool)> callback) override {
        Record("RequestGdprApplicability");
        callback(true);
    }
    void ShowGDPRSettings() override { Record("ShowGDPRSettings"); }
    void ShowGDPRBanner() override { Record("ShowGDPRBanner"); }
    void ShowBanner() override { Record("ShowBanner"); }
    void ShowCrossPromo() override { Record("ShowCrossPromo"); }
    void HideCrossPromo() override { Record("HideCrossPromo"); }
    bool IsIapReady() override {
        Record("IsIapReady");
        return true;
    }
    void AddListenerIapUpdated(std::function<void()> callback) override {
        Record("AddListenerIapUpdated");
        // Calls back at once to prove that the listener itself was handed over; without a source
        // the facade leaves it uncalled.
        callback();
    }
    void DebugSetPremium(bool value) override { Record("DebugSetPremium " + std::to_string(value)); }
    void PurchasePremium() override { Record("PurchasePremium"); }

protected:
    // Replaces the adapter's own hook, which logs an error when cohortProvider is unset, as it is
    // on this recorder.
    void Awake() override {}  // nothing to set up

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
};

/// One operation asked of the facade; the answer as text: a returned value, plus "cb(<bool>)" or
/// "done" for each call of the callback.
struct Operation {
    // Serves as the trace label and, up to its first space, as the operation name expected in the
    // error, so extra words may follow only after a space.
    const char* name;
    std::function<std::string(ISorbo&)> ask;
    const char* forwarded;       // the call the source receives
    const char* answer;          // what the recording source's answer comes back as
    const char* answerNoSource;  // what the facade answers by itself
};

// Built on the first call and shared by both table tests. The lambdas capture nothing and get the
// facade as an argument, so a row can be asked again of a facade in another state.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> ops = {
        {"GetAbTests", [](ISorbo& s) { return Join(s.GetAbTests()); }, "GetAbTests", "Control,A", ""},
        {"GetPlayerCohort", [](ISorbo& s) { return s.GetPlayerCohort(); }, "GetPlayerCohort", "A", ""},
        {"SetPlayerCohort",
         [](ISorbo& s) {
             s.SetPlayerCohort("B");
             return std::string();
         },
         "SetPlayerCohort B", "", ""},
        {"IsRewardedVideoAvailable", Ask<ISorbo>(&ISorbo::IsRewardedVideoAvailable),
         "IsRewardedVideoAvailable", "true", "false"},
        {"ShowRewardedVideo",
         [](ISorbo& s) {
             // The callback writes into this local and the lambda returns it straight after the
             // call. An answer arriving later would be absent from the result and would write to a
             // string that no longer exists, so callbacks here must run before the operation
             // returns.
             std::string out;
             s.ShowRewardedVideo(Into(out), "revive");
             return out;
         },
         "ShowRewardedVideo revive", "cb(true)", "cb(false)"},
        {"ShowRewardedVideo without a type",
         [](ISorbo& s) {
             std::string out;
             // Leaving the type out must reach the source as an empty optional, not as an empty
             // string.
             s.ShowRewardedVideo(Into(out));
             return out;
         },
         "ShowRewardedVideo (none)", "cb(true)", "cb(false)"},
        {"ShowInterstitial",
         [](ISorbo& s) {
             std::string out;
             // The completion carries no result, so the answer is "done" with a source or without
             // one: the caller has to be able to go on in both cases.
             s.ShowInterstitial([&out] { out += "done"; });
             return out;
         },
         "ShowInterstitial", "done", "done"},
        {"OnGameStarted",
         [](ISorbo& s) {
             s.OnGameStarted("7");
             return std::string();
         },
         "OnGameStarted 7", "", ""},
        {"OnGameFinished",
         [](ISorbo& s) {
             s.OnGameFinished(true, 12.5f, "7");
             return std::string();
         },
         "OnGameFinished 1 12.500000 7", "", ""},
        {"IsPremium", Ask<ISorbo>(&ISorbo::IsPremium), "IsPremium", "true", "false"},
        {"RestorePurchases", Ask<ISorbo>(&ISorbo::RestorePurchases), "RestorePurchases", "", ""},
        {"RequestGdprApplicability",
         [](ISorbo& s) {
             std::string out;
             s.RequestGdprApplicability(Into(out));
             return out;
         },
         "RequestGdprApplicability", "cb(true)", "cb(false)"},
        {"ShowGDPRSettings", Ask<ISorbo>(&ISorbo::ShowGDPRSettings), "ShowGDPRSettings", "", ""},
        {"ShowGDPRBanner", Ask<ISorbo>(&ISorbo::ShowGDPRBanner), "ShowGDPRBanner", "", ""},
        {"ShowBanner", Ask<ISorbo>(&ISorbo::ShowBanner), "ShowBanner", "", ""},
        {"ShowCrossPromo", Ask<ISorbo>(&ISorbo::ShowCrossPromo), "ShowCrossPromo", "", ""},
        {"HideCrossPromo", Ask<ISorbo>(&ISorbo::HideCrossPromo), "HideCrossPromo", "", ""},
        {"IsIapReady", Ask<ISorbo>(&ISorbo::IsIapReady), "IsIapReady", "true", "false"},
        {"AddListenerIapUpdated",
         [](ISorbo& s) {
             std::string out;
             // The one callback that stays uncalled without a source: it announces an update,
             // which is not an answer somebody waits for, so the expected text is empty.
             s.AddListenerIapUpdated([&out] { out += "done"; });
             return out;
         },
         "AddListenerIapUpdated", "done", ""},
        {"DebugSetPremium",
         [](ISorbo& s) {
             s.DebugSetPremium(true);
             return std::string();
         },
         "DebugSetPremium 1", "", ""},
        {"PurchasePremium", Ask<ISorbo>(&ISorbo::PurchasePremium), "PurchasePremium", "", ""},
    };
    return ops;
}

// GoogleTest builds a new fixture for each test, so a test starts with its own world and one
// facade. The members are initialised in the order declared: world has to stay above meta, which
// is made in it.
class MetaSorboTest : public ::testing::Test {
protected:
    TestWorld world;
    // The object's name is part of the expected error text, "MetaSorbo on 'Facade': ...". The
    // pointer must not be used once a test has destroyed that object.
    MetaSorbo* meta = world.Make("Facade")->AddComponent<MetaSorbo>();
};

TEST_F(MetaSorboTest, EveryOperationGoesToTheSourceWithItsArgumentsAndAnswer) {
    auto* source = world.Make("Source")->AddComponent<RecordingAdapter>();
    meta->source = source;
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        // Calls and log are emptied before each operation, so the exact comparisons below see what
        // this one operation did and nothing from the row before.
        source->calls.clear();
        world.log().Clear();
        EXPECT_EQ(op.ask(*meta), op.answer);
        EXPECT_EQ(source->calls, std::vector<std::string>{op.forwarded});
        EXPECT_TRUE(world.log().Texts().empty());
    }
}

// A source that was never set and one whose object has been destroyed must look the same to the
// caller, so the whole table runs once for each.
TEST_F(MetaSorboTest, WithoutASourceEveryOperationAnswersAtOnceAndLogsAnError) {
    auto* gone = world.Make("Gone")->AddComponent<RecordingAdapter>();
    // The order matters: the pass with no source has to come first, because the second pass sets
    // one and it stays set.
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "source destroyed" : "source never set");
        if (destroyed) {
            meta->source = gone;
            // Destroyed after it was assigned, so the facade is left holding a reference to a dead
            // component. From here on gone must not be dereferenced.
            world.runtime().DestroyImmediate(&gone->GetSceneObject());
        }
        for (const Operation& op : Operations()) {
            SCOPED_TRACE(op.name);
            world.log().Clear();
            EXPECT_EQ(op.ask(*meta), op.answerNoSource);
            // The operation's own name: "... (GetAbTests)", not a longer name starting with it.
            const std::string bare = std::string(op.name).substr(0, std::string(op.name).find(' '));
            // "ShowRewardedVideo without a type" is cut to "ShowRewardedVideo". A name with no
            // space makes find return npos, and substr then keeps all of it.
            EXPECT_EQ(world.log().Texts(LogLevel::Error),
                      std::vector<std::string>{"MetaSorbo on 'Facade': source is not set (" + bare + ")"});
            // The error must be the single line logged, with nothing at another level beside it.
            EXPECT_EQ(world.log().Texts().size(), 1u);
        }
    }
}

TEST_F(MetaSorboTest, TheFirstFacadeStaysTheInstance) {
    EXPECT_EQ(MetaSorbo::Instance().Get(), meta);
    auto* second = world.Make("Second")->AddComponent<MetaSorbo>();
    // The log was not cleared before, so this also shows that the first facade raised no such
    // warning.
    EXPECT_EQ(world.log().Texts(LogLevel::Warning),
              std::vector<std::string>{"There is more than one instance of type Vantu.MetaSorbo"});
    EXPECT_EQ(MetaSorbo::Instance().Get(), meta);
    EXPECT_TRUE(second->IsAwake()) << "the newer one stays in the scene";
}

// LogError is static and picks its prefix on each call: the type of the instance's source if it
// has one, else MetaSorbo's own type, which is also used when there is no instance.
TEST_F(MetaSorboTest, LogErrorNamesTheInstancesSource) {
    // This plain adapter has no cohortProvider and reports that when created, so the log is
    // cleared after it and before the messages under test.
    auto* adapter = world.Make("Adapter")->AddComponent<VantuSorboAdapter>();
    world.log().Clear();
    MetaSorbo::LogError("no source yet");
    meta->source = adapter;
    MetaSorbo::LogError("it failed");
    // Another facade's source does not count: only the instance's.
    auto* second = world.Make("Second")->AddComponent<MetaSorbo>();
    // The recorder's empty Awake keeps its creation from adding an error to the list compared at
    // the end.
    second->source = world.Make("Recorder")->AddComponent<RecordingAdapter>();
    MetaSorbo::LogError("still the first");
    // The second facade is still in the scene with a source, yet the next message falls back to
    // "Vantu.MetaSorbo": it does not take over as the instance.
    world.runtime().DestroyImmediate(&meta->GetSceneObject());
    MetaSorbo::LogError("no instance");
    EXPECT_EQ(world.log().Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Vantu.MetaSorbo : no source yet", "Vantu.SorboBridge.VantuSorboAdapter : it failed",
                  "Vantu.SorboBridge.VantuSorboAdapter : still the first", "Vantu.MetaSorbo : no instance"}));
}

}  // namespace
