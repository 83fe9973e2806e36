/*
 * Connects the main menu's widgets to the saved settings, the application root and the round
 * controller. OnSetup loads the toggles, Show refreshes the texts and counters, and the remaining
 * calls pass the player's input on. A missing settings object or application root is logged and
 * that step is skipped, so the rest of the screen keeps working.
 */
#include "game/ui/UIMainMenu.h"

#include <exception>
#include <string>

#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/ui/UIScreenCalls.h"
#include "platform/core/Log.h"
#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"
#include "toolkit/version/VersionUtils.h"

void UIMainMenu::Methods(Engine::MethodList<UIMainMenu>& m) {
    UIMenuBase::Methods(m);
    m("StartGame", &UIMainMenu::StartGame);
    m("ChangeCharacter", &UIMainMenu::ChangeCharacter);
    m("ToggleVibrate", &UIMainMenu::ToggleVibrate);
    m("ToggleAudio", &UIMainMenu::ToggleAudio);
}

namespace {

/// The settings singleton, or nullptr after logging that operation went without it.
AppSettings* Settings(const UIMainMenu& menu, const char* operation) {
    if (AppSettings* settings = AppSettings::Instance().Get()) return settings;
    Engine::Log::Error(Engine::DescribeComponent(menu) + ": no AppSettings in the scene (" + operation + ")",
                       &menu);
    return nullptr;
}

}  // namespace

void UIMainMenu::OnSetup() {
    // A menu without toggles needs no settings, so their absence is not logged as an error.
    if (!vibrationToggle && !soundsToggle) return;
    AppSettings* settings = Settings(*this, "OnSetup");
    if (!settings) return;
    // With notice: a toggle bound to ToggleVibrate or ToggleAudio writes the same value back.
    if (Engine::Toggle* toggle = vibrationToggle.Get()) toggle->SetIsOn(settings->VibrationsEnabled());
    if (Engine::Toggle* toggle = soundsToggle.Get()) toggle->SetIsOn(settings->AudioEnabled());
}

void UIMainMenu::Show() {
    UIMenu::Show();
    if (TextWrapper* text = version.Get()) {
        // Shown from the application's leave event: a missing version record must not stop the
        // warm-up that follows it.
        try {
            // The catch covers this step alone, so a failure here still lets the counters and the
            // banner follow.
            text->text(Vantu::Toolkit::VersionUtils::GetVersionData().GetVersionLongName());
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::DescribeComponent(*this) + ": no version to show: " + e.what(), this);
        }
    }
    // The application root is looked up only when a counter will use it, which avoids a needless
    // error.
    if (bestScore || level) {
        if (AppController* app = UIScreenCalls::App(*this, "Show")) {
            if (auto* counter = bestScore.Get()) counter->Init(app->GetBestScore());
            if (auto* counter = level.Get()) counter->Init(app->GetPlayerLevel() + 1);
        }
    }
    // Outside the check above, so the banner is requested even without an application root.
    UIScreenCalls::ShowBanner();
}

void UIMainMenu::Hide() { UIMenu::Hide(); }

void UIMainMenu::StartGame() {
    if (AppController* app = UIScreenCalls::App(*this, "StartGame")) app->Go();
}

void UIMainMenu::ChangeCharacter(int dir) {
    AppController* app = UIScreenCalls::App(*this, "ChangeCharacter");
    if (!app) return;
    // Unlike a missing application root, which is logged and ignored, a missing round controller
    // throws here.
    Engine::RequireSetting(*app, "coreGame", app->coreGame).ChangePlayerCharacter(dir);
}

void UIMainMenu::ToggleVibrate(bool on) {
    if (AppSettings* settings = Settings(*this, "ToggleVibrate")) settings->SetVibrationsEnabled(on);
}

void UIMainMenu::ToggleAudio(bool on) {
    if (AppSettings* settings = Settings(*this, "ToggleAudio")) settings->SetAudioEnabled(on);
}
