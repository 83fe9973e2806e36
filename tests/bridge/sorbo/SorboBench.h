#pragma once
// A scene holding the facade as the game places it: MetaSorbo, its adapter, the ads controller
// over a provider the test drives, the interstitial frequency manager, the cohort provider, with
// preferences and analytics of the run kept in memory.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/MetaSorbo.h"
#include "bridge/VantuSorboAdapter.h"
#include "bridge/ads/VantuAdsController.h"
#include "bridge/ads/VantuAdsFrequenciesManager.h"
#include "bridge/ads/VantuSorboDef.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/storage/PreferencesStore.h"
#include "support/TestWorld.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Vantu::SorboBridge::Testing {

/// Parts joined with commas.
inline std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

inline std::string Bool(bool value) { return value ? "true" : "false"; }

/// A callback taking a bool that writes each answer into out as "cb(true)" or "cb(false)".
inline std::function<void(bool)> Into(std::string& out) {
    return [&out](bool value) { out += value ? "cb(true)" : "cb(false)"; };
}

/// The run's preferences, in memory.
class MemoryPreferences : public Engine::PreferencesStore {
public:
    std::map<std::string, std::string> values;

protected:
    std::optional<std::string> Find(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void Store(const std::string& key, const std::string& value) override { values[key] = value; }
    void Erase(const std::string& key) override { values.erase(key); }
    void EraseAll() override { values.clear(); }
};

/// A provider whose readiness the test sets; it keeps each show request's callback until the test
/// ends the ad.
class ScriptedProvider : public Ads::VantuIAdsProvider {
public:
    bool interstitialReady = true;
    bool rewardedReady = true;
    std::vector<std::string> calls;
    std::vector<Ads::AdCallback> pending;

    bool InterstitialReady() override { return interstitialReady; }
    void ShowInterstitialAd(Ads::AdCallback callback) override {
        calls.emplace_back("ShowInterstitialAd");
        pending.push_back(std::move(callback));
    }
    bool RewardedReady() override { return rewardedReady; }
    void ShowRewardedAd(Ads::AdCallback callback) override {
        calls.emplace_back("ShowRewardedAd");
        pending.push_back(std::move(callback));
    }
    bool BannerReady() override { return true; }
    void ShowBanner() override { calls.emplace_back("ShowBanner"); }
    void HideBanner() override { calls.emplace_back("HideBanner"); }

    /// Ends every ad being shown with result.
    void End(Ads::AdResult result) {
        std::vector<Ads::AdCallback> ending;
        ending.swap(pending);
        for (Ads::AdCallback& callback : ending) callback(result);
    }
};

/// Which of the adapter's references are set.
struct AdapterRefs {
    bool cohorts = true;
    bool ads = true;
    bool frequencies = true;
};

class SorboBench {
public:
    static constexpr const char* kAdapterName = "Sorbo";

    Engine::Testing::TestWorld world;
    MemoryPreferences* prefs = nullptr;
    Engine::LocalAnalyticsService* analytics = nullptr;
    std::unique_ptr<Ads::VantuSorboDef> sorboDef = std::make_unique<Ads::VantuSorboDef>();
    std::unique_ptr<Toolkit::ABTests::ABCohortsDef> cohortsDef =
        std::make_unique<Toolkit::ABTests::ABCohortsDef>();
    ScriptedProvider* provider = nullptr;
    Ads::VantuAdsController* ads = nullptr;
    Ads::VantuAdsFrequenciesManager* frequencies = nullptr;
    Toolkit::ABTests::ToolkitABCohortProvider* cohorts = nullptr;
    VantuSorboAdapter* adapter = nullptr;
    MetaSorbo* meta = nullptr;

    /// Interstitials every 3 games or 60 s of game time; cohorts A and B beside the control one.
    explicit SorboBench(AdapterRefs refs = {}) {
        auto store = std::make_unique<MemoryPreferences>();
        prefs = store.get();
        Engine::PreferencesStore::SetCurrent(std::move(store));
        auto service = std::make_unique<Engine::LocalAnalyticsService>(
            Engine::LocalAnalyticsSettings{"analytics.jsonl", {}, false});
        analytics = service.get();
        Engine::AnalyticsService::SetCurrent(std::move(service));
        sorboDef->maxNoAdsGames = 3;
        sorboDef->minDelayBetweenAds = 60.0f;
        cohortsDef->cohortPercentageChance = 0.25f;
        cohortsDef->cohorts = {"A", "B"};

        provider = world.Make("Provider")->AddComponent<ScriptedProvider>();
        ads = world.Make("Ads")->AddComponent<Ads::VantuAdsController>();
        ads->provider = provider;
        frequencies = world.Make("Frequencies")->AddComponent<Ads::VantuAdsFrequenciesManager>();
        frequencies->vantuSorboDef = sorboDef.get();
        cohorts = world.Make("Cohorts")->AddComponent<Toolkit::ABTests::ToolkitABCohortProvider>();
        cohorts->cohortsDef = cohortsDef.get();

        // Set as a scene file sets them: before the creation hooks run.
        auto sorbo = Engine::SceneObject::CreateDetached(kAdapterName);
        adapter = sorbo->AddComponent<VantuSorboAdapter>();
        if (refs.cohorts) adapter->cohortProvider = cohorts;
        if (refs.ads) adapter->vantuAdsController = ads;
        if (refs.frequencies) adapter->vantuAdsFrequenciesManager = frequencies;
        meta = sorbo->AddComponent<MetaSorbo>();
        meta->source = adapter;
        world.runtime().Attach(std::move(sorbo));
        world.Step(0.25);  // the start hooks
    }

    /// The progression events the analytics service received, as "status name[ score]".
    std::vector<std::string> Progressions() const {
        std::vector<std::string> out;
        for (const Engine::AnalyticsEvent& e : analytics->Events()) {
            if (e.event != "progression") continue;
            std::string line = std::string(Engine::ProgressionStatusName(e.status)) + " " + e.progression;
            if (e.score) line += " " + std::to_string(*e.score);
            out.push_back(line);
        }
        return out;
    }
    /// Information lines the adapter logged about itself.
    std::vector<std::string> AdapterInfos() {
        std::vector<std::string> out;
        for (const Engine::LogEntry& e : world.log().Entries())
            if (e.level == Engine::LogLevel::Info && e.contextName == kAdapterName) out.push_back(e.text);
        return out;
    }
};

inline ISorbo& Sorbo(ISorbo& sorbo) { return sorbo; }
inline ISorbo& Sorbo(SorboBench& bench) { return *bench.adapter; }

/// An operation without arguments asked of an ISorbo (what Self leads to): "" when it returns
/// nothing, else its bool as text.
template <class Self>
std::function<std::string(Self&)> Ask(void (ISorbo::*op)()) {
    return [op](Self& self) {
        (Sorbo(self).*op)();
        return std::string();
    };
}
template <class Self>
std::function<std::string(Self&)> Ask(bool (ISorbo::*op)()) {
    return [op](Self& self) { return Bool((Sorbo(self).*op)()); };
}

}  // namespace Vantu::SorboBridge::Testing
