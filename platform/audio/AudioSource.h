#pragma once
// AudioSource: plays a clip. Playback runs on real time, so sounds go on while the game is frozen:
// a sound lasts its clip's length divided by pitch, then stops unless it loops. The AudioSystem
// advances playing sources once per frame, starting with the frame after Play(). Headless runs
// play nothing audible; the frontend reads the playing sources from the AudioSystem.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    Ref<AudioClip> clip;
    /// Group the sound plays into; empty plays straight to the listener.
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    /// Loudness factor [0, 1].
    float volume = 1.0f;
    /// Playback speed factor (and pitch) [>= 0]; 2 plays twice as fast.
    float pitch = 1.0f;
    /// 0 plays as plain stereo, 1 fully positioned in 3D at the object.
    float spatialBlend = 0.0f;
    /// Play whenever the source is enabled.
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;

    template <class V>
    static void Fields(V& v) {
        v("clip", &AudioSource::clip);
        v("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
        v("volume", &AudioSource::volume);
        v("pitch", &AudioSource::pitch);
        v("spatialBlend", &AudioSource::spatialBlend);
        v("playOnAwake", &AudioSource::playOnAwake);
        v("loop", &AudioSource::loop);
        v("mute", &AudioSource::mute);
    }

    /// Plays the clip from the start (restarting it when already playing). Without a clip nothing
    /// plays; on a disabled or inactive source a warning is logged and nothing plays.
    void Play();
    /// Stops and rewinds.
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    /// Playback position in seconds of the clip.
    float time() const { return static_cast<float>(position_); }
    /// Moves the playback position (clamped to the clip).
    void SetTime(float seconds);

    /// Moves playback on by realDelta seconds; the AudioSystem calls this once per frame.
    void Advance(double realDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    double position_ = 0.0;  // seconds of the clip
    bool playing_ = false;
    int startFrame_ = -1;  // frame of the last Play(): that frame's delta came before the sound began
    AudioSystem* system_ = nullptr;
};

}  // namespace Engine
