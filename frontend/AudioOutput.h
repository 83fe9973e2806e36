#pragma once
// AudioOutput: the scene's playing audio sources mixed to the default SDL audio device. Each
// frame the frontend queues the next frame's worth of sound: every playing, unmuted source from
// its playback position, at its pitch, times its volume and its mixer group's gain; nothing at
// all while no audio listener is enabled (the game's sound switch turns its listener off).

#include <SDL.h>

#include <vector>

namespace Engine {
class AudioSource;
class Runtime;
}  // namespace Engine

namespace Frontend {

class AudioOutput {
public:
    /// Opens the default output device for runtime; throws std::runtime_error when there is none.
    explicit AudioOutput(Engine::Runtime& runtime);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Queues seconds of sound from where the sources are now.
    void Queue(double seconds);

    /// Mixes sources (listening: an enabled listener exists) into stereo as interleaved left and
    /// right samples at rate per second, for frames sample frames; the samples are added, then
    /// clamped to [-1, 1].
    static void Mix(const std::vector<Engine::AudioSource*>& sources, bool listening, int rate, int frames,
                    std::vector<float>& stereo);

private:
    Engine::Runtime& runtime_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    std::vector<float> buffer_;
};

}  // namespace Frontend
