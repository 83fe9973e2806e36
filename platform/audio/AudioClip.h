#pragma once
// AudioClip: a sound as sample data, loaded from a WAV file or made in code. Samples are floats in
// [-1, 1], interleaved by channel (left, right, left, ...).
//
// WAV reading walks the RIFF chunks itself: PCM 8-bit (unsigned) and 16-bit, and 32-bit IEEE
// float (also inside a WAVE_FORMAT_EXTENSIBLE header), one or two channels. Anything else, and
// any file that is truncated or malformed, is refused with a std::runtime_error naming the file.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace Engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;

    /// Reads a WAV file; the clip is named after the file without its folder and extension.
    [[nodiscard]] static std::unique_ptr<AudioClip> LoadWav(const std::string& path);
    /// Reads WAV bytes; sourceName names the data in error messages and is the clip's name.
    [[nodiscard]] static std::unique_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes,
                                                            const std::string& sourceName);
    /// Silence of a given length (rounded to whole samples).
    [[nodiscard]] static std::unique_ptr<AudioClip> CreateSilence(std::string name, float lengthSeconds,
                                                                  int channels = 1, int frequency = 44100);
    /// A clip from interleaved samples. Throws std::invalid_argument for channels or frequency
    /// below 1, or a sample count that is not a multiple of channels.
    [[nodiscard]] static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved,
                                                           int channels, int frequency);

    /// Duration in seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }
    /// Samples per channel.
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    /// Samples per second per channel.
    int frequency() const { return frequency_; }
    /// All samples, interleaved by channel.
    const std::vector<float>& Data() const { return data_; }

private:
    std::vector<float> data_;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace Engine
