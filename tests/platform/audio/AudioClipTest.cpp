// AudioClip: WAV reading (formats, chunk walking) and refusal of broken files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/audio/AudioClip.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as RIFF files require whatever the host's byte order. The casts drop
// everything above bit 15, so 0xFFFE goes out as FE FF.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// The size field holds the unpadded length. An odd body gets one zero byte that the size doesn't
// count, since RIFF chunks start on even offsets: a 5-byte body declares 5 but takes up 6.
void PutChunk(Bytes& b, const char* tag, const Bytes& body) {
    PutTag(b, tag);
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// Builds the 16-byte basic fmt body: code at offset 0, channels at 2, rate at 4, bytes per second
// at 8, block alignment at 12, bits at 14. The two derived fields agree with the arguments: 8000
// Hz, 2 channels and 16 bits give 32000 and 4.
Bytes FmtBody(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes f;
    Put16(f, code);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<uint16_t>(channels * bits / 8));
    Put16(f, bits);
    return f;
}

// A RIFF/WAVE file of the given chunks (each already tagged and sized).
Bytes Riff(const Bytes& chunks) {
    Bytes b;
    PutTag(b, "RIFF");
    // The RIFF size counts the four bytes of "WAVE" and the chunks, but not the eight bytes of tag
    // and size before them.
    Put32(b, static_cast<uint32_t>(4 + chunks.size()));
    PutTag(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// The layout is fixed, and other tests depend on it: 12 bytes of RIFF header, 24 of fmt chunk,
// then the data tag at offset 36, its size at 40 and the samples from 44.
Bytes Pcm16Mono(const std::vector<int16_t>& samples, uint32_t rate = 8000) {
    Bytes data;
    for (int16_t s : samples) Put16(data, static_cast<uint16_t>(s));
    Bytes chunks;
    PutChunk(chunks, "fmt ", FmtBody(1, 1, rate, 16));
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

Bytes FloatStereo(const std::vector<float>& interleaved, uint32_t rate, bool extensible) {
    Bytes data;
    for (float f : interleaved) {
        uint32_t raw;
        // Copies the bit pattern rather than converting the value, so the samples should come back
        // exactly equal.
        std::memcpy(&raw, &f, 4);
        Put32(data, raw);
    }
    Bytes fmt = FmtBody(extensible ? 0xFFFE : 3, 2, rate, 32);
    // The extension brings the body from 16 to 40 bytes. Its declared 22 covers what follows the
    // size field: 2 for valid bits, 4 for the mask and 16 for the GUID.
    if (extensible) {
        Put16(fmt, 22);  // extension size
        Put16(fmt, 32);  // valid bits
        Put32(fmt, 3);   // speaker mask
        Put16(fmt, 3);   // sub-format GUID: IEEE float, then the fixed tail
        for (int i = 0; i < 14; ++i) fmt.push_back(static_cast<uint8_t>(i));
    }
    Bytes chunks;
    PutChunk(chunks, "fmt ", fmt);
    PutChunk(chunks, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});  // odd size: padded, then skipped
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

TEST(AudioClipWav, ReadsSixteenBitMono) {
    auto clip = AudioClip::FromWav(Pcm16Mono({0, 16384, -32768, 32767, -16384, 0, 0, 0}), "blip.wav");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 8);
    // 8 samples at 8000 Hz last 0.001 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.001f);
    ASSERT_EQ(clip->Data().size(), 8u);
    // Full scale is 32768, so 16384 reads as 0.5 and -32768 as exactly -1. The largest positive
    // value, 32767, falls just short of 1, hence the tolerance below.
    EXPECT_FLOAT_EQ(clip->Data()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Data()[2], -1.0f);
    EXPECT_NEAR(clip->Data()[3], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(clip->Data()[4], -0.5f);
}

TEST(AudioClipWav, ReadsFloatStereoPlainAndExtensible) {
    std::vector<float> samples{0.25f, -0.25f, 1.0f, -1.0f, 0.5f, 0.125f};
    for (bool extensible : {false, true}) {
        SCOPED_TRACE(extensible ? "extensible" : "plain");
        auto clip = AudioClip::FromWav(FloatStereo(samples, 48000, extensible), "shot.wav");
        EXPECT_EQ(clip->channels(), 2);
        // samples() counts per channel: six interleaved floats make three stereo frames.
        EXPECT_EQ(clip->samples(), 3);
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_EQ(clip->Data(), samples);  // interleaved left, right
    }
}

// Eight-bit WAV samples are unsigned with silence at 128. Taking off 128 and dividing by 128 turns
// 0 into -1, 192 into 0.5 and 255 into about 0.992, which is why that check allows 0.01.
TEST(AudioClipWav, ReadsEightBitAsUnsigned) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FmtBody(1, 1, 11025, 8));
    PutChunk(chunks, "data", Bytes{128, 255, 0, 192});
    auto clip = AudioClip::FromWav(Riff(chunks), "click.wav");
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->Data()[0], 0.0f);
    EXPECT_NEAR(clip->Data()[1], 1.0f, 1e-2f);
    EXPECT_FLOAT_EQ(clip->Data()[2], -1.0f);
    EXPECT_FLOAT_EQ(clip->Data()[3], 0.5f);
}

// One refused input. The name becomes part of the test's name, so it must be unique and use only
// letters, digits and underscores; make builds the bytes when the test runs; message is a part of
// the expected error text.
struct BrokenCase {
    const char* name;
    std::function<Bytes()> make;
    const char* message;
};

class AudioClipRejects : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AudioClipRejects, MalformedFilesWithAMessageNamingTheFile) {
    try {
        (void)AudioClip::FromWav(GetParam().make(), "sounds/coin.wav");
        FAIL() << "expected the file to be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("'sounds/coin.wav'"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Cuts bytes off the end while the headers still declare the full size. The intact file is 56
// bytes, and cut must not exceed that or the subtraction wraps around.
Bytes Truncated(size_t cut) {
    Bytes b = Pcm16Mono({1, 2, 3, 4, 5, 6});
    b.resize(b.size() - cut);
    return b;
}

// Pairs a fmt body with eight zero data bytes. That isn't a whole number of 6-byte frames for
// three 16-bit channels, so that case also needs the channel count reported before the frame
// check.
Bytes WithFmt(const Bytes& fmt) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", fmt);
    PutChunk(chunks, "data", Bytes(8, 0));
    return Riff(chunks);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipRejects,
    ::testing::Values(
        BrokenCase{"empty", [] { return Bytes{}; }, "too short"},
        BrokenCase{"garbage",
                   [] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}; },
                   "not a WAV file"},
        BrokenCase{"truncated_data", [] { return Truncated(3); }, "truncated"},
        BrokenCase{"truncated_inside_a_chunk",
                   [] {
                       Bytes b = Pcm16Mono({1, 2});
                       // Offset 40 is the low byte of the data size, which was 4. The RIFF size
                       // still matches the 48-byte file, so only the chunk walk can notice.
                       b[40] = 200;  // the data chunk now claims more than the file holds
                       return b;
                   },
                   "chunk 'data' runs past the end"},
        BrokenCase{"no_data",
                   [] {
                       Bytes chunks;
                       PutChunk(chunks, "fmt ", FmtBody(1, 1, 8000, 16));
                       return Riff(chunks);
                   },
                   "no data chunk"},
        BrokenCase{"data_before_fmt",
                   [] {
                       Bytes chunks;
                       PutChunk(chunks, "data", Bytes(4, 0));
                       PutChunk(chunks, "fmt ", FmtBody(1, 1, 8000, 16));
                       return Riff(chunks);
                   },
                   "data chunk before its fmt chunk"},
        BrokenCase{"short_fmt", [] { return WithFmt(Bytes(10, 0)); }, "fmt chunk shorter than 16 bytes"},
        BrokenCase{"twenty_four_bits", [] { return WithFmt(FmtBody(1, 1, 8000, 24)); },
                   "unsupported sample format"},
        BrokenCase{"compressed", [] { return WithFmt(FmtBody(2, 1, 8000, 4)); }, "unsupported sample format"},
        BrokenCase{"three_channels", [] { return WithFmt(FmtBody(1, 3, 8000, 16)); }, "3 channels"},
        BrokenCase{"zero_rate", [] { return WithFmt(FmtBody(1, 1, 0, 16)); }, "sample rate of 0"},
        BrokenCase{"bad_block_align",
                   [] {
                       Bytes fmt = FmtBody(1, 2, 8000, 16);
                       // Offset 12 is the low byte of the block alignment, which should be 4 for
                       // two 16-bit channels.
                       fmt[12] = 3;
                       return WithFmt(fmt);
                   },
                   "block alignment"},
        BrokenCase{"partial_frame",
                   [] {
                       Bytes chunks;
                       PutChunk(chunks, "fmt ", FmtBody(1, 2, 8000, 16));
                       // Six bytes leave half a frame over.
                       PutChunk(chunks, "data", Bytes(6, 0));  // a frame is 4 bytes
                       return Riff(chunks);
                   },
                   "whole number of sample frames"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipWav, LoadsAFileAndNamesTheClipAfterIt) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "audio_clip_test";
    // Succeeds even if the directory is already there, and opening the stream below truncates an
    // old file.
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / "Hit_01.wav";
    Bytes bytes = Pcm16Mono(std::vector<int16_t>(800, 0));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadWav opens it. Binary mode prevents newline translation on Windows.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto clip = AudioClip::LoadWav(file.string());
    EXPECT_EQ(clip->GetName(), "Hit_01");
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);

    // Nothing creates this path, and the error must quote it in full.
    std::string missing = (dir / "nope.wav").string();
    try {
        (void)AudioClip::LoadWav(missing);
        FAIL() << "expected a missing file to be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(missing));
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioClip, SilenceMadeInCode) {
    auto clip = AudioClip::CreateSilence("gap", 0.5f, 2, 22050);
    // Half a second at 22050 Hz is 11025 frames, and two channels double that to 22050 stored
    // floats.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->Data().size(), 22050u);
    // Three floats can't be split evenly between two channels. Bad arguments raise
    // std::invalid_argument, which is not a std::runtime_error, the type expected for bad files.
    EXPECT_THROW(AudioClip::Create("bad", {0.0f, 0.0f, 0.0f}, 2, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip::CreateSilence("bad", 1.0f, 0), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
