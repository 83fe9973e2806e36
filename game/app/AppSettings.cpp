/*
 * Carries the player's vibration and audio switches between the saved record and the toolkit
 * managers. On creation the saved values are applied; each setter applies the new value, then
 * stores and saves it.
 */
#include "game/app/AppSettings.h"

#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"
#include "toolkit/vibration/VibrationManager.h"

void AppSettings::Methods(Engine::MethodList<AppSettings>& m) {
    m("SetVibrationsEnabled", &AppSettings::SetVibrationsEnabled);
    m("SetAudioEnabled", &AppSettings::SetAudioEnabled);
}

SavedDataController& AppSettings::Store() {
    return Engine::RequireSetting(*this, "savedDataController", savedDataController);
}

void AppSettings::AwakeInstance() {
    Vantu::Toolkit::VibrationManager::Enabled = VibrationsEnabled();
    // Uses ApplyAudio rather than SetAudioEnabled, so applying the saved value does not write the
    // record again.
    ApplyAudio(AudioEnabled());
}

void AppSettings::ApplyAudio(bool enabled) {
    // The audio manager is optional; without one, the setter still goes on to save the switch.
    if (Vantu::Toolkit::AudioManager* audio = audioManager.Get()) {
        audio->SetSFXEnabled(enabled);
        audio->SetMusicEnabled(enabled);
    }
}

bool AppSettings::VibrationsEnabled() { return Store().SavedData().vibrationEnabled; }

void AppSettings::SetVibrationsEnabled(bool enabled) {
    Vantu::Toolkit::VibrationManager::Enabled = enabled;
    SavedDataController& store = Store();
    store.SavedData().vibrationEnabled = enabled;
    store.SaveData();
}

bool AppSettings::AudioEnabled() { return Store().SavedData().audioEnabled; }

void AppSettings::SetAudioEnabled(bool enabled) {
    ApplyAudio(enabled);
    SavedDataController& store = Store();
    store.SavedData().audioEnabled = enabled;
    store.SaveData();
}
