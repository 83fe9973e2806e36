/*
 * Feeds SDL by pushing: Queue looks at how much sound the device still holds, mixes the next
 * stretch into a reused buffer and appends it. Mix is static and touches no device, so it depends
 * only on its arguments and the sources they point to. Source positions are read here and not
 * advanced, so the scene has to move them between calls. The constructor acquires the SDL
 * subsystem and then the device, and the destructor releases them in reverse.
 */
#include "frontend/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Runtime.h"

namespace Frontend {

AudioOutput::AudioOutput(Engine::Runtime& runtime) : runtime_(runtime) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio output (") + SDL_GetError() + ")");
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // With no changes allowed (the last argument), SDL converts to whatever the hardware uses, so
    // the mix can stay float stereo at rate_ and have needs no look.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // Copied before the subsystem is closed, since later SDL calls may replace the message.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio output (" + error + ")");
    }
    // SDL opens a device paused; without this call the queue would fill and nothing would be
    // heard.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Queue(double seconds) {
    // Keep at most a tenth of a second queued: a slow frame drops sound instead of letting it lag.
    const Uint32 queued = SDL_GetQueuedAudioSize(device_);
    // The limit at 48000 Hz is 4800 frames of two 4-byte samples, 38400 bytes.
    if (queued > static_cast<Uint32>(rate_ / 10) * 2 * sizeof(float)) return;
    const auto* system = runtime_.FindService<Engine::AudioSystem>();
    if (!system) return;
    // A sixtieth of a second gives 800 frames.
    const int frames = static_cast<int>(std::lround(seconds * rate_));
    if (frames <= 0) return;
    Mix(system->PlayingSources(), system->ActiveListener() != nullptr, rate_, frames, buffer_);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

void AudioOutput::Mix(const std::vector<Engine::AudioSource*>& sources, bool listening, int rate, int frames,
                      std::vector<float>& stereo) {
    // Filled with silence first, so a mix with no listener or no audible source still yields the
    // full length.
    stereo.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (!listening || rate <= 0) return;
    for (const Engine::AudioSource* source : sources) {
        const Engine::AudioClip* clip = source->clip.Get();
        if (!source->IsPlaying() || source->mute || !clip || clip->samples() == 0) continue;
        const Engine::AudioMixerGroup* group = source->outputAudioMixerGroup.Get();
        const float gain = source->volume * (group ? group->audioMixer().GroupGain(group) : 1.0f);
        if (gain <= 0.0f) continue;
        const std::vector<float>& data = clip->Data();
        const int channels = clip->channels();
        // Clip frames to advance per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output
        // advances 0.91875.
        const double step = static_cast<double>(source->pitch) * clip->frequency() / rate;
        double at = static_cast<double>(source->time()) * clip->frequency();
        const double length = clip->samples();
        for (int i = 0; i < frames; ++i, at += step) {
            if (at >= length) {
                if (!source->loop) break;
                // Keeps the fraction across the loop's seam: 1000.4 in a clip of 1000 frames
                // continues at 0.4.
                at = std::fmod(at, length);
            }
            // The position is cut to a whole frame, without interpolation, and scaled by the
            // channel count because the samples are interleaved.
            const size_t frame = static_cast<size_t>(at) * static_cast<size_t>(channels);
            const float left = data[frame];
            // A mono clip feeds both sides; channels beyond the second are not heard.
            const float right = channels > 1 ? data[frame + 1] : left;
            stereo[static_cast<size_t>(i) * 2] += left * gain;
            stereo[static_cast<size_t>(i) * 2 + 1] += right * gain;
        }
    }
    // Clamped only after all sources are added, so loud parts can still cancel one another in the
    // sum.
    for (float& s : stereo) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace Frontend
