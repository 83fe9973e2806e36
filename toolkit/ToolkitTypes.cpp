/*
 * Binds the toolkit's component and asset classes to the type names by which data refers to them,
 * so that a scene file naming "VibrationManager" can be turned into an object of that class.
 * EnsureToolkitTypes is the usual way in: it brings the platform up first and then runs the
 * registration once against the process-wide registry. RegisterToolkitTypes does the listing
 * itself and works on whichever registry it is given. Code that loads toolkit data has to make
 * that call before the load.
 */
#include "toolkit/ToolkitTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/startup/PlatformStartup.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"
#include "toolkit/ads/AdsController.h"
#include "toolkit/ads/FakeAdsProvider.h"
#include "toolkit/ads/NexoMonetV3AdsProvider.h"
#include "toolkit/ads/UIFakeVideoAd.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/SFXInstance.h"
#include "toolkit/device/DirectoryTextureImportConf.h"
#include "toolkit/device/FpsCounter.h"
#include "toolkit/device/PauseController.h"
#include "toolkit/device/ScreenAutorotation.h"
#include "toolkit/fx/DisableOnStart.h"
#include "toolkit/fx/FX.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/fx/FacingCamera.h"
#include "toolkit/fx/PlaceBetween.h"
#include "toolkit/fx/SortingLayer.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizedText.h"
#include "toolkit/pooling/DelayedDestroy.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/pooling/TemplateSpawner.h"
#include "toolkit/rating/RatingConf.h"
#include "toolkit/rating/RatingManager.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIAlignToWorldPosition.h"
#include "toolkit/ui/UIAlignToWorldTarget.h"
#include "toolkit/ui/UIDebugToggle.h"
#include "toolkit/ui/UIHoldButton.h"
#include "toolkit/ui/UIIncrementableCounter.h"
#include "toolkit/ui/UIIncrementableGauge.h"
#include "toolkit/ui/UIInputBlocker.h"
#include "toolkit/ui/UIMenuBase.h"
#include "toolkit/ui/UIMenusController.h"
#include "toolkit/ui/UIMoveToTarget.h"
#include "toolkit/ui/UINonDrawingGraphic.h"
#include "toolkit/ui/UIToggleOffGraphic.h"
#include "toolkit/ui/UITouchable.h"
#include "toolkit/version/VersionData.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Vantu::Toolkit {

// The string is the name that data carries in its "type" entry, while the template argument is the
// C++ class. The names leave out the namespace, so Pooling::PoolsManager is plain "PoolsManager"
// and UI::UIHoldButton is "UIHoldButton". A class can therefore be renamed or moved to another
// namespace freely, but changing its string breaks the data that uses it. There is no guard
// against repetition here: a second call with the same registry registers every type again.
void RegisterToolkitTypes(Engine::TypeRegistry& registry) {
    registry.Register<Pooling::PoolsManager>("PoolsManager");
    registry.Register<Pooling::PooledObject>("PooledObject");
    registry.Register<DelayedDestroy>("DelayedDestroy");
    registry.Register<TemplateSpawner>("TemplateSpawner");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<SFXInstance>("SFXInstance");
    registry.Register<FX>("FX");
    registry.Register<FXCamAnimator>("FXCamAnimator");
    registry.Register<FacingCamera>("FacingCamera");
    registry.Register<SortingLayer>("SortingLayer");
    registry.Register<PlaceBetween>("PlaceBetween");
    registry.Register<DisableOnStart>("DisableOnStart");
    // The log switch test loads a scene with this exact type name and sets LogEnabled through the
    // component's fields.
    registry.Register<VibrationManager>("VibrationManager");
    registry.Register<VersionData>("VersionData");
    registry.Register<UIInputBlocker>("UIInputBlocker");
    registry.Register<UIAlignToWorldPosition>("UIAlignToWorldPosition");
    registry.Register<UIAlignToWorldTarget>("UIAlignToWorldTarget");
    registry.Register<UIToggleOffGraphic>("UIToggleOffGraphic");
    registry.Register<UI::UIHoldButton>("UIHoldButton");
    registry.Register<UI::UIDebugToggle>("UIDebugToggle");
    registry.Register<UI::UIIncrementableGauge>("UIIncrementableGauge");
    registry.Register<UI::UITouchable>("UITouchable");
    registry.Register<UI::UIMoveToTarget>("UIMoveToTarget");
    registry.Register<TextWrapper>("TextWrapper");
    registry.Register<UINonDrawingGraphic>("UINonDrawingGraphic");
    // Assets and components go through the same call: this type and ABFeaturesDef derive from
    // Engine::Asset, while ABFeaturesController below is a scene-wide single instance that refers
    // to an ABFeaturesDef.
    registry.Register<ABTests::ABCohortsDef>("ABCohortsDef");
    registry.Register<ABTests::ABFeaturesDef>("ABFeaturesDef");
    registry.Register<ABTests::ToolkitABCohortProvider>("ToolkitABCohortProvider");
    registry.Register<ABTests::ABFeaturesController>("ABFeaturesController");
    registry.Register<RatingConf>("RatingConf");
    registry.Register<RatingManager>("RatingManager");
    registry.Register<UI::UIMenuBase>("UIMenuBase");
    registry.Register<UI::UIMenusController>("UIMenusController");
    registry.Register<ScreenAutorotation>("ScreenAutorotation");
    registry.Register<PauseController>("PauseController");
    registry.Register<FpsCounter>("FpsCounter");
    registry.Register<DirectoryTextureImportConf>("DirectoryTextureImportConf");
    registry.Register<Localization::LocaleDef>("LocaleDef");
    registry.Register<Localization::LocalesList>("LocalesList");
    registry.Register<Localization::LocalizationManager>("LocalizationManager");
    registry.Register<Localization::LocalizedText>("LocalizedText");
    registry.Register<UI::UIIncrementableCounter>("UIIncrementableCounter");
    registry.Register<Ads::AdsController>("AdsController");
    registry.Register<Ads::FakeAdsProvider>("FakeAdsProvider");
    registry.Register<Ads::NexoMonetV3AdsProvider>("NexoMonetV3AdsProvider");
    registry.Register<Ads::UIFakeVideoAd>("UIFakeVideoAd");
}

void EnsureToolkitTypes() {
    Engine::StartPlatform();  // toolkit types hold engine ones (renderers, clips, bodies)
    // The initializer of a function-local static runs once, and C++ makes other threads wait for
    // it, so repeated or simultaneous calls register the types a single time. The comma expression
    // is there only to give the void call a value to store. If registration throws, the static
    // stays uninitialized and the next call tries again. StartPlatform stands outside this guard
    // and is called each time.
    static const bool registered = (RegisterToolkitTypes(Engine::TypeRegistry::Instance()), true);
    (void)registered;
}

}  // namespace Vantu::Toolkit
