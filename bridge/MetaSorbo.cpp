/*
 * Passes each publisher operation on to the adapter held in source and supplies the fallback
 * answer when there is none. Each forwarding method asks Source() for the target, giving its own
 * name for the error text, then calls the same operation through ISorbo; no result is kept here.
 * LogError is a separate, static route: it starts from the registered instance, so the adapter can
 * report unsupported operations without holding a pointer to its facade.
 */
#include "bridge/MetaSorbo.h"

#include <typeinfo>
#include <utility>

#include "platform/core/Log.h"
#include "platform/data/RequiredSetting.h"
#include "toolkit/singletons/TypeNames.h"

namespace Vantu {

void MetaSorbo::LogError(std::string_view error) {
    const MetaSorbo* meta = Instance().Get();
    const SorboBridge::VantuSorboAdapter* adapter = meta ? meta->source.Get() : nullptr;
    // typeid on the dereferenced pointer yields the dynamic type, so a class derived from the
    // adapter is logged under its own name; the null test has to come first because typeid throws
    // on a dereferenced null.
    const std::string owner =
        adapter ? Toolkit::DottedTypeName(typeid(*adapter)) : Toolkit::FullTypeName<MetaSorbo>();
    Engine::Log::Error(owner + " : " + std::string(error));
}

ISorbo* MetaSorbo::Source(std::string_view operation) const {
    // The reference is resolved on each call, so a source destroyed since the last one is noticed
    // here and not used.
    if (SorboBridge::VantuSorboAdapter* adapter = source.Get()) return adapter;
    Engine::Log::Error(
        Engine::DescribeComponent(*this) + ": source is not set (" + std::string(operation) + ")", this);
    return nullptr;
}

std::vector<std::string> MetaSorbo::GetAbTests() {
    if (ISorbo* s = Source("GetAbTests")) return s->GetAbTests();
    return {};
}

std::string MetaSorbo::GetPlayerCohort() {
    if (ISorbo* s = Source("GetPlayerCohort")) return s->GetPlayerCohort();
    return {};
}

void MetaSorbo::SetPlayerCohort(const std::string& cohortName) {
    if (ISorbo* s = Source("SetPlayerCohort")) s->SetPlayerCohort(cohortName);
}

bool MetaSorbo::IsRewardedVideoAvailable() {
    if (ISorbo* s = Source("IsRewardedVideoAvailable")) return s->IsRewardedVideoAvailable();
    return false;
}

void MetaSorbo::ShowRewardedVideo(std::function<void(bool)> callback,
                                  const std::optional<std::string>& rewardedType) {
    // The callback is moved only in the branch that has a source, so the other branch still holds
    // it; the test there matters because calling an empty std::function throws.
    if (ISorbo* s = Source("ShowRewardedVideo")) {
        s->ShowRewardedVideo(std::move(callback), rewardedType);
    } else if (callback) {
        callback(false);
    }
}

void MetaSorbo::ShowInterstitial(std::function<void()> onComplete) {
    if (ISorbo* s = Source("ShowInterstitial")) {
        s->ShowInterstitial(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void MetaSorbo::OnGameStarted(const std::string& levelNumber) {
    if (ISorbo* s = Source("OnGameStarted")) s->OnGameStarted(levelNumber);
}

void MetaSorbo::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) {
    if (ISorbo* s = Source("OnGameFinished")) s->OnGameFinished(levelComplete, score, levelNumber);
}

bool MetaSorbo::IsPremium() {
    if (ISorbo* s = Source("IsPremium")) return s->IsPremium();
    return false;
}

void MetaSorbo::RestorePurchases() {
    if (ISorbo* s = Source("RestorePurchases")) s->RestorePurchases();
}

void MetaSorbo::RequestGdprApplicability(std::function<void(bool)> callback) {
    if (ISorbo* s = Source("RequestGdprApplicability")) {
        s->RequestGdprApplicability(std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

void MetaSorbo::ShowGDPRSettings() {
    if (ISorbo* s = Source("ShowGDPRSettings")) s->ShowGDPRSettings();
}

void MetaSorbo::ShowGDPRBanner() {
    if (ISorbo* s = Source("ShowGDPRBanner")) s->ShowGDPRBanner();
}

void MetaSorbo::ShowBanner() {
    if (ISorbo* s = Source("ShowBanner")) s->ShowBanner();
}

void MetaSorbo::ShowCrossPromo() {
    if (ISorbo* s = Source("ShowCrossPromo")) s->ShowCrossPromo();
}

void MetaSorbo::HideCrossPromo() {
    if (ISorbo* s = Source("HideCrossPromo")) s->HideCrossPromo();
}

bool MetaSorbo::IsIapReady() {
    if (ISorbo* s = Source("IsIapReady")) return s->IsIapReady();
    return false;
}

// Without a source the listener is dropped, neither kept nor called, and setting a source later
// does not add it.
void MetaSorbo::AddListenerIapUpdated(std::function<void()> callback) {
    if (ISorbo* s = Source("AddListenerIapUpdated")) s->AddListenerIapUpdated(std::move(callback));
}

void MetaSorbo::DebugSetPremium(bool newIsPremium) {
    if (ISorbo* s = Source("DebugSetPremium")) s->DebugSetPremium(newIsPremium);
}

void MetaSorbo::PurchasePremium() {
    if (ISorbo* s = Source("PurchasePremium")) s->PurchasePremium();
}

}  // namespace Vantu
