#include "toolkit/audio/AudioManager.h"

#include <stdexcept>

#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Time.h"

namespace Vantu::Toolkit {

using Engine::AudioSource;
using Engine::Ref;

namespace {
constexpr float kGroupOnDecibels = 0.0f;
constexpr float kGroupOffDecibels = -100.0f;
}  // namespace

void AudioManager::Methods(Engine::MethodList<AudioManager>& m) {
    m("SetMasterEnabled", &AudioManager::SetMasterEnabled);
    m("SetMusicEnabled", &AudioManager::SetMusicEnabled);
    m("SetSFXEnabled", &AudioManager::SetSFXEnabled);
    m("StopCurrentMusic", &AudioManager::StopCurrentMusic);
    m("StopCrossFade", &AudioManager::StopCrossFade);
}

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
    SetMasterEnabled(masterEnabled);
    SetMusicEnabled(musicEnabled);
    SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
    if (Engine::AudioListener* l = listener.Get()) l->SetEnabled(enabled);
}

void AudioManager::SetMusicEnabled(bool enabled) { SetGroupEnabled(musicVolumeParamName, enabled); }

void AudioManager::SetSFXEnabled(bool enabled) { SetGroupEnabled(sfxVolumeParamName, enabled); }

void AudioManager::SetGroupEnabled(const std::string& paramName, bool enabled) {
    Engine::AudioMixer& m = Engine::RequireSetting(*this, "mixer", mixer);
    if (!m.SetFloat(paramName, enabled ? kGroupOnDecibels : kGroupOffDecibels))
        throw std::runtime_error("AudioManager on " + GetObjectName() + ": the mixer " + m.GetName() +
                                 " has no exposed parameter '" + paramName + "'");
}

void AudioManager::StopCurrentMusic() {
    if (AudioSource* current = currentMusicSource.Get()) current->Stop();
    currentMusicSource.Reset();
}

void AudioManager::PlayMusic(AudioSource* source) {
    if (!source) throw std::invalid_argument("AudioManager.PlayMusic: no source given");
    StopCrossFade();
    StopCurrentMusic();
    source->volume = 1.0f;
    source->Play();
    currentMusicSource = source;
}

void AudioManager::CrossFadeMusic(AudioSource* newSource, float duration) {
    StopCrossFade();
    Ref<AudioSource> previous = currentMusicSource;
    // Fading a source into itself would end by stopping it: there is nothing to fade out.
    if (previous == newSource) previous.Reset();
    fadingOutSource_ = previous;
    currentMusicSource = newSource;
    // Runs up to its first wait at once; with no duration it ends there and the handle is empty.
    crossFadeRoutine_ = StartRoutine(CrossFade(previous, Ref<AudioSource>(newSource), duration));
}

void AudioManager::StopCrossFade() {
    if (!crossFadeRoutine_) return;
    StopRoutine(crossFadeRoutine_);
    crossFadeRoutine_ = {};
    if (AudioSource* outgoing = fadingOutSource_.Get()) outgoing->Stop();
    fadingOutSource_.Reset();
}

void AudioManager::OnDisable() {
    // Deactivation and destruction have already stopped the routine; disabling alone leaves it.
    if (IsDestroying() || !GetSceneObject().ActiveInHierarchy()) StopCrossFade();
}

Engine::Routine AudioManager::CrossFade(Ref<AudioSource> previous, Ref<AudioSource> next, float duration) {
    if (AudioSource* n = next.Get()) n->Play();
    // A source that an interrupted fade left part-way down ramps from that level, not from full.
    const float previousStart = previous ? previous->volume : 1.0f;
    float t = 0.0f;
    while (t < duration) {
        if (AudioSource* p = previous.Get()) p->volume = previousStart * (1.0f - t / duration);
        if (AudioSource* n = next.Get()) n->volume = t / duration;
        co_await Engine::WaitForEndOfFrame();
        t += Engine::Time::DeltaTime();
    }
    // The last step lands short of the end (by up to a whole frame, and at 0 when one frame is
    // longer than the fade): finish at full level.
    if (duration > 0.0f)
        if (AudioSource* n = next.Get()) n->volume = 1.0f;
    if (AudioSource* p = previous.Get()) p->Stop();
    fadingOutSource_.Reset();
    crossFadeRoutine_ = {};
}

}  // namespace Vantu::Toolkit
