// The mix the frontend sends to the sound device, computed without one.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/AudioOutput.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace {

// Mixes one playing source into a buffer and checks the samples. The clip rate and the mix rate
// are both 100, so at pitch 1 each output frame moves one sample along the ramp, and a value tells
// which sample was read. Tests set the source up first, then call Mix, which fills out with 10
// frames of two interleaved channels: frame i is at 2 * i and 2 * i + 1.
struct MixFixture : ::testing::Test {
    Engine::Testing::TestWorld world;
    // A ramp at 100 samples per second: sample i is i / 100, so the mix shows where it read.
    std::unique_ptr<Engine::AudioClip> ramp;
    Engine::AudioSource* source = nullptr;
    std::vector<float> out;

    void SetUp() override {
        std::vector<float> samples(100);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 100.0f;
        ramp = Engine::AudioClip::Create("ramp", samples, 1, 100);
        source = world.Make("Speaker")->AddComponent<Engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = ramp.get();
        source->Play();
    }
    void Mix(bool listening = true) { Frontend::AudioOutput::Mix({source}, listening, 100, 10, out); }
};

TEST_F(MixFixture, ReadsFromThePlaybackPositionAtThePitchAndVolume) {
    source->SetTime(0.2f);
    source->volume = 0.5f;
    source->pitch = 2.0f;
    Mix();
    ASSERT_EQ(out.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        // Time 0.2 is sample 20 and pitch 2 steps two samples a frame: frame 3 reads sample 26,
        // halved to 0.13.
        const float expected = 0.5f * static_cast<float>(20 + 2 * i) / 100.0f;
        EXPECT_NEAR(out[static_cast<size_t>(2 * i)], expected, 1e-5f) << "frame " << i;
        EXPECT_NEAR(out[static_cast<size_t>(2 * i + 1)], expected, 1e-5f) << "frame " << i;
    }
}

TEST_F(MixFixture, MixerGroupDecibelsScaleTheSource) {
    Engine::AudioMixer mixer;
    Engine::AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    mixer.ExposeParameter("sfxVolume", -20.0f, "SFX");
    source->outputAudioMixerGroup = &sfx;
    source->SetTime(0.5f);
    Mix();
    // -20 dB is a gain of 10^(-20/20) = 0.1, so sample 50 comes out as 0.05.
    EXPECT_NEAR(out[0], 0.5f * 0.1f, 1e-4f);
}

TEST_F(MixFixture, SilentWithoutAListenerMutedOrStopped) {
    source->SetTime(0.5f);
    for (int c = 0; c < 3; ++c) {
        if (c == 1) source->mute = true;
        // Unmuted again, so that only the stop can explain the silence.
        if (c == 2) {
            source->mute = false;
            source->Stop();
        }
        Mix(c != 0);
        for (float s : out) EXPECT_EQ(s, 0.0f) << "case " << c;
    }
}

TEST_F(MixFixture, AClipThatEndsStopsUnlessItLoops) {
    source->SetTime(0.955f);  // between samples, away from rounding
    Mix();
    // Frame 4 reads at 99.5, still inside the 100 samples; frame 5, at 100.5, is past the end.
    EXPECT_GT(out[2 * 4], 0.9f);
    EXPECT_EQ(out[2 * 5], 0.0f);
    source->loop = true;
    // Mixing does not move the source's own time, so this starts at 95.5 again.
    Mix();
    EXPECT_NEAR(out[2 * 5], 0.0f, 1e-5f);  // wrapped to the start of the ramp
    EXPECT_NEAR(out[2 * 6], 0.01f, 1e-5f);
}

}  // namespace
