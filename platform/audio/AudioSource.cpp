/*
 * Keeps the playback position of a clip and moves it on by real time and pitch; the samples
 * themselves are not touched here. Enabling registers the source with the audio system and may
 * start it, disabling stops and removes it. Advance ends or wraps the sound when the position
 * reaches the clip's length.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

// Playback position is a sum of frame deltas; this stops a sound that rounding leaves a hair short.
constexpr double kEndSlack = 1e-9;

}  // namespace

AudioSource::~AudioSource() {
    if (system_) system_->RemoveSource(*this);
}

void AudioSource::OnEnable() {
    if (Runtime* rt = GetSceneObject().GetRuntime()) {
        system_ = &rt->GetService<AudioSystem>();
        system_->AddSource(*this);
    }
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->RemoveSource(*this);
    system_ = nullptr;
}

void AudioSource::Play() {
    Runtime* rt = GetSceneObject().GetRuntime();
    if (!rt || !IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play '" + GetObjectName() + "': the source is disabled or inactive",
                     this);
        return;
    }
    if (!system_) {  // called from a neighbour's hook before this source's own enable hook ran
        system_ = &rt->GetService<AudioSystem>();
        system_->AddSource(*this);
    }
    // Playing again restarts from the beginning; without a clip the source stays stopped.
    position_ = 0.0;
    playing_ = clip.Get() != nullptr;
    startFrame_ = rt->FrameCount();
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0.0;
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = clip.Get();
    double length = c ? c->length() : 0.0;
    // Without a clip the length is 0, so the position becomes 0.
    position_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

void AudioSource::Advance(double realDelta) {
    if (!playing_) return;
    const AudioClip* c = clip.Get();
    if (!c) {  // the clip went away under the sound
        Stop();
        return;
    }
    const Runtime* rt = GetSceneObject().GetRuntime();
    // The frame in which Play ran adds nothing, so the sound is still at its start for that frame.
    if (rt && rt->FrameCount() == startFrame_) return;
    double length = c->length();
    // A negative delta or pitch counts as 0, so the position never runs backwards here.
    position_ += std::max(0.0, realDelta) * std::max(0.0, static_cast<double>(pitch));
    if (position_ + kEndSlack < length) return;
    if (loop && length > 0.0) {
        // Keeps the overshoot so loops stay in time: 2.3 in a 2-second clip goes on at 0.3. A
        // position a hair below the length comes through fmod unchanged, and the next line turns
        // it into 0.
        position_ = std::fmod(position_, length);
        if (position_ + kEndSlack >= length) position_ = 0.0;
        return;
    }
    Stop();
}

}  // namespace Engine
