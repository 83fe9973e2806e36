/*
 * Builds clips from WAV bytes, float samples or silence, all ending in Create, which checks the
 * channel layout and fills in the clip. LoadWav reads a whole file and hands it to FromWav, which
 * first walks the chunks to note the format and where the data lies, then checks the format, and
 * only then converts the samples. The byte readers do no bounds checks, so their callers must
 * first prove that the bytes are there. Bad WAV data raises std::runtime_error, bad arguments to
 * Create std::invalid_argument.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Reads little-endian whatever the host's byte order: bytes 0x34, 0x12 give 0x1234.
uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Each byte is widened to uint32_t before its shift; as an int, a byte of 0x80 or more shifted by
// 24 would run into the sign bit.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Compares exactly four bytes and no terminator, which is why "fmt " is passed with its trailing
// space.
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// Bytes outside printable ASCII become '?', so a corrupt tag cannot put control characters into an
// error message.
std::string TagText(std::span<const uint8_t> b, size_t at) {
    std::string text;
    for (size_t i = 0; i < 4; ++i) {
        char c = static_cast<char>(b[at + i]);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw std::runtime_error("AudioClip: '" + source + "' " + what);
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, const std::string& sourceName) {
    // Does not return, since Fail throws; the code after each check relies on that.
    auto fail = [&](const std::string& what) { Fail(sourceName, what); };
    if (bytes.size() < 12) fail("is too short to be a WAV file");
    if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) fail("is not a WAV file (no RIFF/WAVE header)");
    // The RIFF size leaves out its own tag and size field, 8 bytes together: a stored 36 means 44
    // bytes in all. The sum is 64-bit so that a size near the 32-bit limit cannot wrap. Bytes
    // after end are ignored.
    uint64_t end = static_cast<uint64_t>(U32(bytes, 4)) + 8;
    if (end > bytes.size())
        fail("is truncated: its header announces " + std::to_string(end) + " bytes, it has " +
             std::to_string(bytes.size()));

    Format format;
    bool haveFormat = false;
    size_t dataAt = 0;
    size_t dataSize = 0;
    bool haveData = false;
    uint64_t pos = 12;
    // A chunk header takes 8 bytes; a shorter tail is ignored.
    while (pos + 8 <= end) {
        uint64_t size = U32(bytes, pos + 4);
        uint64_t body = pos + 8;
        // The loop condition guarantees body <= end, so the subtraction cannot underflow. This
        // check covers the reads inside the chunk and, later, those of the samples.
        if (size > end - body) fail("is truncated: chunk '" + TagText(bytes, pos) + "' runs past the end");
        if (Tag(bytes, pos, "fmt ")) {
            if (size < 16) fail("has a fmt chunk shorter than 16 bytes");
            format.code = U16(bytes, body);
            format.channels = U16(bytes, body + 2);
            format.frequency = static_cast<int>(U32(bytes, body + 4));
            format.blockAlign = U16(bytes, body + 12);
            format.bits = U16(bytes, body + 14);
            if (format.code == kFormatExtensible) {
                if (size < 40) fail("has an extensible fmt chunk shorter than 40 bytes");
                format.code = U16(bytes, body + 24);  // the sub-format GUID starts with the plain code
            }
            haveFormat = true;
        } else if (Tag(bytes, pos, "data")) {
            if (!haveFormat) fail("has its data chunk before its fmt chunk");
            dataAt = static_cast<size_t>(body);
            dataSize = static_cast<size_t>(size);
            haveData = true;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. If the final padding byte
        // is absent, pos passes end and the loop just stops.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) fail("has no fmt chunk");
    if (!haveData) fail("has no data chunk");
    if (format.channels != 1 && format.channels != 2)
        fail("has " + std::to_string(format.channels) + " channels (1 or 2 are supported)");
    if (format.frequency <= 0) fail("has a sample rate of 0");
    bool pcm = format.code == kFormatPcm && (format.bits == 8 || format.bits == 16);
    bool ieee = format.code == kFormatFloat && format.bits == 32;
    if (!pcm && !ieee)
        fail("uses an unsupported sample format (code " + std::to_string(format.code) + ", " +
             std::to_string(format.bits) + " bits; PCM 8/16-bit and 32-bit float are supported)");
    int bytesPerSample = format.bits / 8;
    // The conversion below steps by bytesPerSample alone, so frames must hold no padding: 16-bit
    // stereo needs 2 * 2 = 4. Passing this also means blockAlign is not zero for the modulus that
    // follows.
    if (format.blockAlign != format.channels * bytesPerSample)
        fail("has a block alignment that does not fit its format");
    if (dataSize % static_cast<size_t>(format.blockAlign) != 0)
        fail("has a data chunk that is not a whole number of sample frames");

    size_t count = dataSize / static_cast<size_t>(bytesPerSample);
    std::vector<float> samples(count);
    const uint8_t* data = bytes.data() + dataAt;
    for (size_t i = 0; i < count; ++i) {
        if (format.bits == 8) {
            // 0 becomes -1, 128 becomes 0 and 255 about 0.992.
            samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        } else if (format.bits == 16) {
            // The cast restores the sign, so 0xFFFF is -1. Dividing by 32768 maps the lowest value
            // to exactly -1 and the highest, 32767, to just under 1.
            auto value = static_cast<int16_t>(U16(bytes, dataAt + 2 * i));
            samples[i] = static_cast<float>(value) / 32768.0f;
        } else {
            uint32_t raw = U32(bytes, dataAt + 4 * i);  // assembled little-endian, then reinterpreted
            std::memcpy(&samples[i], &raw, sizeof(float));
        }
    }
    return Create(sourceName, std::move(samples), format.channels, format.frequency);
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("AudioClip: cannot open '" + path + "'");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("AudioClip: cannot read '" + path + "'");
    auto clip = FromWav(bytes, path);
    // FromWav named the clip after the whole path; "sounds/hit.wav" now becomes "hit".
    clip->SetName(std::filesystem::path(path).stem().string());
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    if (channels < 1) throw std::invalid_argument("AudioClip '" + name + "': channels must be at least 1");
    if (frequency < 1) throw std::invalid_argument("AudioClip '" + name + "': frequency must be at least 1");
    // Must follow the check on channels, which is the divisor. An empty vector passes and gives a
    // clip of length 0.
    if (interleaved.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip '" + name +
                                    "': the sample count is not a multiple of channels");
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    // Counts frames, not floats: 6 values in 2 channels give 3.
    clip->samples_ = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_ = std::move(interleaved);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::CreateSilence(std::string name, float lengthSeconds, int channels,
                                                    int frequency) {
    size_t frames = 0;
    // Invalid channels or frequency leave frames at 0 and are refused by Create; a length that is
    // not positive gives an empty clip. Half a second at 44100 gives 22050 frames.
    if (channels >= 1 && frequency >= 1 && lengthSeconds > 0.0f)
        frames = static_cast<size_t>(std::llround(static_cast<double>(lengthSeconds) * frequency));
    // The max keeps a negative channel count from turning into a huge size before Create can
    // refuse it.
    std::vector<float> silence(frames * static_cast<size_t>(std::max(channels, 1)), 0.0f);
    return Create(std::move(name), std::move(silence), channels, frequency);
}

}  // namespace Engine
