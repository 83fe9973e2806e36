#pragma once
// AudioManager: the master switch (the scene's audio listener), the effects and music switches
// (exposed volume parameters of the mixer) and the music now playing, with cross-fades.
//
// A cross-fade ramps the outgoing source down and the incoming one up over `duration` seconds of
// game time, a step at the end of each frame, then stops the outgoing source and leaves the
// incoming one at full level. The incoming source is the current music from the moment the fade
// is asked for. A fade cut short (StopCrossFade, PlayMusic or another CrossFadeMusic) stops the
// source it was fading out, so no forgotten track plays on underneath; the incoming source keeps
// the level it had reached, and a new fade ramps it down from there. Deactivating or destroying
// the manager's object cuts a fade short the same way; disabling the component does not.

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class AudioManager : public Engine::Behaviour {
public:
    /// The mixer whose exposed parameters the group switches set.
    Engine::Ref<Engine::AudioMixer> mixer;
    /// The scene's listener; the master switch enables or disables it.
    Engine::Ref<Engine::AudioListener> listener;
    /// Names of the mixer's exposed volume parameters of the effects and music groups.
    std::string sfxVolumeParamName;
    std::string musicVolumeParamName;

    template <class V>
    static void Fields(V& v) {
        v("mixer", &AudioManager::mixer);
        v("listener", &AudioManager::listener);
        v("sfxVolumeParamName", &AudioManager::sfxVolumeParamName);
        v("musicVolumeParamName", &AudioManager::musicVolumeParamName);
    }
    /// Calls that data may bind: the switches, StopCurrentMusic and StopCrossFade.
    static void Methods(Engine::MethodList<AudioManager>& m);

    /// Run-time: the music playing (or fading in), or empty.
    Engine::Ref<Engine::AudioSource> currentMusicSource;

    /// The master switch, then the music group, then the effects group.
    void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
    /// Enables or disables the listener; nothing happens without one.
    void SetMasterEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    /// Sets the exposed parameter to 0 dB (full level) or -100 dB (silent). Throws
    /// std::runtime_error when no mixer is set or the mixer does not expose paramName.
    void SetGroupEnabled(const std::string& paramName, bool enabled);

    /// Ends any fade and the current music, then plays source at full level as the current
    /// music. Throws std::invalid_argument for a null source.
    void PlayMusic(Engine::AudioSource* source);
    /// Ends any fade, then fades from the current music to newSource (which may be null: a fade
    /// out), which becomes the current music at once. A duration of 0 or less stops the current
    /// music at once and leaves newSource's volume as it was.
    void CrossFadeMusic(Engine::AudioSource* newSource, float duration);
    /// Stops and forgets the current music.
    void StopCurrentMusic();
    /// Ends a running fade early (see above); nothing happens when none runs.
    void StopCrossFade();
    /// True while a cross-fade runs.
    [[nodiscard]] bool IsCrossFading() const { return static_cast<bool>(crossFadeRoutine_); }

protected:
    void OnDisable() override;

private:
    Engine::Routine CrossFade(Engine::Ref<Engine::AudioSource> previous,
                              Engine::Ref<Engine::AudioSource> next, float duration);

    Engine::RoutineHandle crossFadeRoutine_;
    Engine::Ref<Engine::AudioSource> fadingOutSource_;
};

}  // namespace Vantu::Toolkit
