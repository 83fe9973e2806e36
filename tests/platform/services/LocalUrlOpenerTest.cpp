// The desktop's URL opener: every address is recorded and logged; only an opener made with a
// system handler hands addresses on, and a run's default one never does.
#include "platform/services/LocalUrlOpener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/services/UrlOpener.h"

namespace {

using Engine::LocalUrlOpener;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::UrlOpener;
using Engine::UrlRequest;

TEST(LocalUrlOpenerTest, ARunsDefaultOpenerRecordsAndWarnsButHandsNothingOn) {
    Engine::Runtime run;
    LogCapture log;
    // Addresses are opened through the interface, while the record of them is read from the
    // concrete type. The assertion keeps a failed cast from being dereferenced below.
    auto* local = dynamic_cast<LocalUrlOpener*>(&UrlOpener::Current());
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->HandsToSystem());
    UrlOpener::Current().OpenURL("https://store.example/rate?id=1");
    UrlOpener::Current().OpenURL("https://store.example/rate?id=2");
    // A request holds the address, whether it was handed on, and the reason of a failure. Not
    // handing on is no failure, so the reason stays empty although a warning is logged.
    EXPECT_EQ(local->Requests(), (std::vector<UrlRequest>{{"https://store.example/rate?id=1", false, ""},
                                                          {"https://store.example/rate?id=2", false, ""}}));
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{
            "URL not opened (handing addresses to the system is off): https://store.example/rate?id=1",
            "URL not opened (handing addresses to the system is off): https://store.example/rate?id=2"}));
    // Info is the level of an address that was opened, so none may appear here.
    EXPECT_EQ(log.Count(LogLevel::Info), 0u);
}

TEST(LocalUrlOpenerTest, WithASystemOpenerEveryAddressIsHandedOnAndItsOutcomeLogged) {
    struct Case {
        const char* name;
        // Plays the system: the return value tells whether the address was taken, and the argument
        // can carry a reason out.
        std::function<bool(std::string&)> system;
        LogLevel level;
        std::string text;
        // The reason expected in the recorded request: the handler's own text, a default one if it
        // refuses silently, or the exception's what(). It is empty on success.
        std::string failure;
    };
    const std::string url = "market://details?id=x";
    const Case cases[] = {
        {"opened", [](std::string&) { return true; }, LogLevel::Info, "Opening URL " + url, ""},
        {"opened, a stale reason dropped",
         [](std::string& failure) {
             // The return value decides, so a reason written beside true must reach neither the
             // log nor the request.
             failure = "ignored";
             return true;
         },
         LogLevel::Info, "Opening URL " + url, ""},
        {"refused with a reason",
         [](std::string& failure) {
             failure = "no handler for market:";
             return false;
         },
         LogLevel::Warning,
         "Opening URL " + url + " failed: no handler for market:", "no handler for market:"},
        {"refused without one", [](std::string&) { return false; }, LogLevel::Warning,
         "Opening URL " + url + " failed: the system refused it", "the system refused it"},
        {"threw", [](std::string&) -> bool { throw std::runtime_error("no browser"); }, LogLevel::Warning,
         "Opening URL " + url + " failed: no browser", "no browser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run for each case, so that an opener installed by one case is gone before the next.
        Engine::Runtime run;
        LogCapture log;
        std::vector<std::string> handed;
        auto opener = std::make_unique<LocalUrlOpener>([&](const std::string& address, std::string& failure) {
            handed.push_back(address);
            return c.system(failure);
        });
        // Taken before the move, which leaves the pointer null; the object itself stays where it
        // is, now owned by the current-opener setting.
        LocalUrlOpener& local = *opener;
        UrlOpener::SetCurrent(std::move(opener));
        EXPECT_TRUE(local.HandsToSystem());
        // In the last case the handler throws, and the exception has to end inside OpenURL as a
        // failure text.
        EXPECT_NO_THROW(UrlOpener::Current().OpenURL(url));
        EXPECT_EQ(handed, std::vector<std::string>{url});
        // The flag is true even for a refusal or a throw: it tells that the address was passed on,
        // not that it opened.
        EXPECT_EQ(local.Requests(), (std::vector<UrlRequest>{{url, true, c.failure}}));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, c.level);
        EXPECT_EQ(log.Entries()[0].text, c.text);
    }
}

TEST(LocalUrlOpenerTest, AnInstalledOpenerEndsWithItsRun) {
    {
        Engine::Runtime first;
        UrlOpener::SetCurrent(
            std::make_unique<LocalUrlOpener>([](const std::string&, std::string&) { return true; }));
        EXPECT_TRUE(dynamic_cast<LocalUrlOpener&>(UrlOpener::Current()).HandsToSystem());
        UrlOpener::SetCurrent(nullptr);  // back to a fresh default one
        EXPECT_FALSE(dynamic_cast<LocalUrlOpener&>(UrlOpener::Current()).HandsToSystem());
        // Installed again so that the run ends with a handing opener in place; otherwise the check
        // in the next run would pass even if openers outlived their run.
        UrlOpener::SetCurrent(
            std::make_unique<LocalUrlOpener>([](const std::string&, std::string&) { return true; }));
    }
    Engine::Runtime next;
    EXPECT_FALSE(dynamic_cast<LocalUrlOpener&>(UrlOpener::Current()).HandsToSystem());
}

}  // namespace
