// AudioSource playback on real time, the listener and the mixer's exposed parameters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Drives audio playback through small worlds stepped by hand and checks mixer lookups directly,
// without a world. A playback test makes a silent clip, gives the source a raw pointer to it,
// calls Play() and reads IsPlaying() and time() between frames. The clip's owning pointer is a
// local of the test, so it must outlive the stepping. The frame of 0.125 s is a power of two, so
// sums of frames are exact in floating point and the end of a clip can be pinned to one particular
// frame.
constexpr double kFrame = 0.125;

struct PlaybackCase {
    const char* name;
    double timeScale;
    float clipSeconds;
    float pitch;
    bool loop;
    int framesPlaying;  // frames of 0.125 s after Play() during which it still plays
};

class AudioPlayback : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(AudioPlayback, LastsTheClipLengthOverPitchInRealTime) {
    const PlaybackCase& c = GetParam();
    TestWorld world;
    auto clip = AudioClip::CreateSilence("tone", c.clipSeconds, 1, 8000);
    auto* source = world.Make("sfx")->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->pitch = c.pitch;
    source->loop = c.loop;
    world.runtime().SetTimeScale(c.timeScale);
    source->Play();
    // A one-shot row plays through 3 frames, 0.375 s, and must end in the fourth, which reaches
    // 0.5 s exactly.
    for (int i = 0; i < c.framesPlaying; ++i) {
        world.Step(kFrame);
        ASSERT_TRUE(source->IsPlaying()) << "stopped after frame " << i + 1;
    }
    world.Step(kFrame);
    // The loop flag doubles as the expectation: a one-shot has ended by now, while the looping row
    // still plays after 11 frames, 1.375 s into a 0.25 s clip.
    EXPECT_EQ(source->IsPlaying(), c.loop);
}

// Clip length over pitch comes to 0.5 s in each one-shot row, so any influence of the time scale
// would show as a different frame count. The row names become part of the test names, so they keep
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlayback,
    ::testing::Values(PlaybackCase{"normal", 1.0, 0.5f, 1.0f, false, 3},       // ends at 0.5 s
                      PlaybackCase{"frozen_game", 0.0, 0.5f, 1.0f, false, 3},  // real time runs on
                      PlaybackCase{"nearly_frozen", 0.0001, 0.5f, 1.0f, false, 3},
                      PlaybackCase{"double_pitch", 0.0, 1.0f, 2.0f, false, 3},  // 1 s at pitch 2: 0.5 s
                      PlaybackCase{"half_pitch", 1.0, 0.25f, 0.5f, false, 3},   // 0.25 s at pitch 0.5
                      PlaybackCase{"looping", 0.0, 0.25f, 1.0f, true, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSource, TheFrameOfPlayDoesNotCount) {
    Journal journal;
    TestWorld world;
    auto clip = AudioClip::CreateSilence("tone", 0.25f, 1, 8000);
    SceneObject* o = world.Make("sfx");
    auto* source = o->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->playOnAwake = false;
    auto* probe = o->AddComponent<Probe>(journal, "p");
    // Play() is called from inside the second frame's update, so the rest of that frame must not
    // advance the position.
    probe->onUpdate = [&] {
        if (world.runtime().FrameCount() == 2) source->Play();
    };
    world.Steps(2, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
    // The second counted frame reaches 0.25 s, the clip's full length, and playback ends.
    world.Step(kFrame);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSource, LoopWrapsThePosition) {
    TestWorld world;
    auto clip = AudioClip::CreateSilence("loop", 0.5f, 1, 8000);
    auto* source = world.Make("music")->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->loop = true;
    source->Play();
    world.Steps(5, kFrame);  // 0.625 s into a 0.5 s clip
    EXPECT_TRUE(source->IsPlaying());
    // One wrap has happened: 0.625 - 0.5 leaves 0.125.
    EXPECT_NEAR(source->time(), 0.125f, 1e-6f);
}

TEST(AudioSource, PlayOnAwakeStopOnDisableAndNoClip) {
    TestWorld world;
    auto clip = AudioClip::CreateSilence("tone", 1.0f, 1, 8000);
    SceneObject* o = world.Make("sfx");
    // The object is inactive while the source is set up, so the clip is already assigned when
    // activation triggers playOnAwake.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->clip = clip.get();
    EXPECT_FALSE(source->IsPlaying());
    o->SetActive(true);  // enabled with playOnAwake: it plays
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_THAT(world.runtime().GetService<AudioSystem>().PlayingSources(), ElementsAre(source));
    o->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Deactivating also takes the source off the system's list, not just off the playing ones.
    EXPECT_TRUE(world.runtime().GetService<AudioSystem>().Sources().empty());

    // Play() on an inactive source is refused with a warning that names the object.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning,
                                     "AudioSource: cannot play 'sfx': the source is disabled or inactive"));

    auto* silent = world.Make("silent")->AddComponent<AudioSource>();
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying());  // no clip, nothing to play
}

TEST(AudioSource, StopRewinds) {
    TestWorld world;
    auto clip = AudioClip::CreateSilence("tone", 1.0f, 1, 8000);
    auto* source = world.Make("sfx")->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->Play();
    world.Steps(2, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST(AudioListener, IsListedWhileEnabled) {
    TestWorld world;
    auto* listener = world.Make("ears")->AddComponent<AudioListener>();
    AudioSystem& audio = world.runtime().GetService<AudioSystem>();
    // The listener is registered as soon as it is added; no frame has to run first.
    EXPECT_EQ(audio.ActiveListener(), listener);
    listener->SetEnabled(false);
    EXPECT_EQ(audio.ActiveListener(), nullptr);
}

TEST(AudioMixer, ExposedParametersAreReadAndWrittenByName) {
    AudioMixer mixer("Main");
    // Parameters name their group by string, so they can be exposed before that group is added.
    mixer.ExposeParameter("sfxVolume", 0.0f, "SFX");
    mixer.ExposeParameter("musicVolume", 0.0f, "Music");
    mixer.AddGroup("SFX");
    mixer.AddGroup("Music");

    EXPECT_TRUE(mixer.SetFloat("sfxVolume", -100.0f));
    float db = 123.0f;
    EXPECT_TRUE(mixer.GetFloat("sfxVolume", db));
    EXPECT_FLOAT_EQ(db, -100.0f);
    EXPECT_TRUE(mixer.GetFloat("musicVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);

    EXPECT_FALSE(mixer.SetFloat("masterVolume", -10.0f));
    // The marker value 7 shows that a failed read leaves the output argument untouched.
    db = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("masterVolume", db));
    EXPECT_FLOAT_EQ(db, 7.0f);
}

TEST(AudioMixer, GroupsAndTheirGains) {
    AudioMixer mixer("Main");
    AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    AudioMixerGroup& music = mixer.AddGroup("Music");
    // Adding an existing name returns the same group, compared here by address.
    EXPECT_EQ(&mixer.AddGroup("SFX"), &sfx);
    EXPECT_EQ(mixer.FindGroup("Music"), &music);
    EXPECT_EQ(mixer.FindGroup("Voice"), nullptr);
    EXPECT_EQ(&sfx.audioMixer(), &mixer);
    // "Music" contains only a lower-case s, so it must not match.
    EXPECT_THAT(mixer.FindMatchingGroups("S"), ElementsAre(&sfx));

    mixer.ExposeParameter("sfxVolume", -20.0f, "SFX");
    // Exposed without a group, this parameter applies to the whole mix. It is about -6.02 dB, a
    // gain of 0.5; the -20 dB above is a gain of 0.1, and the two multiply to 0.05.
    mixer.ExposeParameter("master", 20.0f * std::log10(0.5f));
    EXPECT_NEAR(mixer.GroupGain(&sfx), 0.05f, 1e-5f);  // 0.1 from its own volume, 0.5 from the mix
    EXPECT_NEAR(mixer.GroupGain(&music), 0.5f, 1e-5f);
    // A null group yields the gain of the mix alone.
    EXPECT_NEAR(mixer.GroupGain(nullptr), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace Engine::Testing
