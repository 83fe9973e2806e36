#pragma once
// AppSettings: the scene's one settings singleton. It applies the player's vibration and audio
// switches, kept in the saved record, to the haptics front and the audio manager, and stores
// them back when the player changes them. One audio switch drives both music and sound effects.
// Without an audio manager the audio switch is still kept and saved.

#include "game/app/SavedDataController.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/singletons/UniqueInstance.h"

namespace Engine {
template <class T>
class MethodList;
}

class AppSettings : public Vantu::Toolkit::UniqueInstance<AppSettings> {
public:
    Engine::Ref<SavedDataController> savedDataController;

    template <class V>
    static void Fields(V& v) {
        v("savedDataController", &AppSettings::savedDataController);
        v("audioManager", &AppSettings::audioManager);
    }
    /// Calls that data may bind (the settings toggles): SetVibrationsEnabled, SetAudioEnabled.
    static void Methods(Engine::MethodList<AppSettings>& m);

    /// The saved vibration switch.
    [[nodiscard]] bool VibrationsEnabled();
    /// Sets the haptics front's switch, stores the value in the saved record and saves it.
    void SetVibrationsEnabled(bool enabled);
    /// The saved audio switch.
    [[nodiscard]] bool AudioEnabled();
    /// Sets the music and effects switches (when an audio manager is set), stores the value in
    /// the saved record and saves it.
    void SetAudioEnabled(bool enabled);

    /// The audio manager the switch drives, or nullptr.
    Vantu::Toolkit::AudioManager* GetAudioManager() const { return audioManager.Get(); }
    void SetAudioManager(Vantu::Toolkit::AudioManager* manager) { audioManager = manager; }

protected:
    /// Applies both saved switches (reading the saved record, which loads it on first use).
    /// Throws std::runtime_error when savedDataController is not set.
    void AwakeInstance() override;

private:
    SavedDataController& Store();
    void ApplyAudio(bool enabled);

    Engine::Ref<Vantu::Toolkit::AudioManager> audioManager;
};
