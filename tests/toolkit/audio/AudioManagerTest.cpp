// The master and group switches, music playback and cross-fades.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AudioFxTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/PersistentCall.h"
#include "support/TestWorld.h"
#include "toolkit/audio/AudioManager.h"

namespace Vantu::Toolkit {
namespace {

using Engine::AudioClip;
using Engine::AudioListener;
using Engine::AudioMixer;
using Engine::AudioSource;
using Engine::SceneObject;
using Engine::Testing::TestWorld;
using ::testing::HasSubstr;

// Drives an audio manager in a test world through its switches and its music calls, and reads the
// outcome back from the mixer, the listener and the sources themselves. A switch either enables
// the listener or writes a level to an exposed mixer parameter, 0 dB for on and -100 dB for off.
// Music goes through one current source, which a cross-fade replaces at once while the old one
// ramps down over the next frames. The fade tests therefore alternate between stepping the world
// and reading volumes. Frames of 0.25 s are exact in binary, so most expected levels are simple
// fractions.
constexpr double kFrame = 0.25;

// Builds a manager with its listener on one object and a mixer with two groups. Tracks are made on
// objects of their own, so deactivating the manager's object leaves them active.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer.AddGroup("SFX");
        mixer.AddGroup("Music");
        // Both parameters start at -20 dB, a level that no switch writes, so a test can tell an
        // untouched parameter from one switched on or off.
        mixer.ExposeParameter("sfxVol", -20.0f, "SFX");
        mixer.ExposeParameter("musicVol", -20.0f, "Music");
        SceneObject* o = world.Make("Audio");
        listener = o->AddComponent<AudioListener>();
        manager = o->AddComponent<AudioManager>();
        manager->mixer = &mixer;
        manager->listener = listener;
        manager->sfxVolumeParamName = "sfxVol";
        manager->musicVolumeParamName = "musicVol";
    }

    /// A looping track that only plays when asked.
    AudioSource* Track(const std::string& name) {
        // The source must not start by itself, or a test could not tell what the manager started.
        // Looping keeps the clip's end from stopping a track in the middle of a test.
        auto* s = world.Make(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->clip = theme.get();
        return s;
    }
    // The level starts at 1, which no test expects, and a parameter the mixer does not know is
    // reported by name.
    float Decibels(const char* param) const {
        float db = 1.0f;
        EXPECT_TRUE(mixer.GetFloat(param, db)) << param;
        return db;
    }
    // Asks the audio system which listener it uses, so a test sees the effect of the switch and
    // not just the enabled flag.
    bool ListenerHeard() {
        return world.runtime().GetService<Engine::AudioSystem>().ActiveListener() == listener;
    }

    // The mixer and the clip are declared before the world and so destroyed after it: the sources
    // and the manager that refer to them go first.
    AudioMixer mixer{"MainMixer"};
    std::unique_ptr<AudioClip> theme = AudioClip::CreateSilence("Theme", 30.0f, 1, 8000);
    TestWorld world;
    AudioListener* listener = nullptr;
    AudioManager* manager = nullptr;
};

// ---- Switches ----------------------------------------------------------------------------------

struct SwitchCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores. The same holds for the other case tables.
    const char* name;
    bool master, sfx, music;
};

class AudioManagerSetup : public AudioManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

// The rows mix the three arguments so that swapping two of them in Setup would fail at least one
// row; sfx_only and music_only tell the two groups apart.
TEST_P(AudioManagerSetup, EachArgumentDrivesItsOwnSwitch) {
    const SwitchCase& c = GetParam();
    manager->Setup(c.master, c.sfx, c.music);
    EXPECT_EQ(listener->IsEnabled(), c.master);
    EXPECT_EQ(ListenerHeard(), c.master);
    EXPECT_FLOAT_EQ(Decibels("sfxVol"), c.sfx ? 0.0f : -100.0f);
    EXPECT_FLOAT_EQ(Decibels("musicVol"), c.music ? 0.0f : -100.0f);
    // Checks the level that reaches the group, not just the parameter. Gain is 10^(dB / 20), so 0
    // dB gives 1 and -100 dB gives 0.00001; the tolerance is small enough to tell that from zero.
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("SFX")), c.sfx ? 1.0f : 1e-5f, 1e-7f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioManagerSetup,
                         ::testing::Values(SwitchCase{"all_on", true, true, true},
                                           SwitchCase{"all_off", false, false, false},
                                           SwitchCase{"master_off", false, true, true},
                                           SwitchCase{"sfx_only", true, true, false},
                                           SwitchCase{"music_only", true, false, true},
                                           SwitchCase{"groups_on_master_off", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes one switch at a time and reads the others after it. The master switch works on the
// listener alone, so the group levels stay at 0 dB while it is off, and a group can be switched in
// the meantime.
TEST_F(AudioManagerTest, SwitchesAreIndependentOfEachOther) {
    manager->Setup(true, true, true);
    manager->SetMasterEnabled(false);
    EXPECT_FALSE(listener->IsEnabled());
    EXPECT_FLOAT_EQ(Decibels("sfxVol"), 0.0f);
    EXPECT_FLOAT_EQ(Decibels("musicVol"), 0.0f);

    manager->SetSFXEnabled(false);
    EXPECT_FLOAT_EQ(Decibels("sfxVol"), -100.0f);
    EXPECT_FLOAT_EQ(Decibels("musicVol"), 0.0f);
    EXPECT_FALSE(listener->IsEnabled());

    manager->SetMasterEnabled(true);
    manager->SetMusicEnabled(false);
    EXPECT_TRUE(listener->IsEnabled());
    EXPECT_FLOAT_EQ(Decibels("sfxVol"), -100.0f);
    EXPECT_FLOAT_EQ(Decibels("musicVol"), -100.0f);

    // The general form takes the parameter's name directly, and changes that one parameter only.
    manager->SetGroupEnabled("sfxVol", true);
    EXPECT_FLOAT_EQ(Decibels("sfxVol"), 0.0f);
    EXPECT_FLOAT_EQ(Decibels("musicVol"), -100.0f);
}

// The two kinds of missing setup are treated differently: without a listener the master switch
// does nothing, while a group switch without a mixer, or with a name the mixer does not have,
// throws.
TEST_F(AudioManagerTest, MissingListenerIsSkippedMissingMixerOrParameterIsAFault) {
    manager->listener.Reset();
    EXPECT_NO_THROW(manager->SetMasterEnabled(false));
    // Only the manager's reference was dropped; the component is still there and must not have
    // been switched off.
    EXPECT_TRUE(listener->IsEnabled());

    manager->sfxVolumeParamName = "sfxVolume";  // a typo in the settings
    try {
        manager->SetSFXEnabled(false);
        ADD_FAILURE() << "an unknown parameter must throw";
    } catch (const std::runtime_error& e) {
        // The message has to name both the mixer and the parameter, so that the wrong setting can
        // be found from the log.
        EXPECT_THAT(e.what(), HasSubstr("MainMixer"));
        EXPECT_THAT(e.what(), HasSubstr("'sfxVolume'"));
    }
    manager->mixer.Reset();
    EXPECT_THROW(manager->SetMusicEnabled(true), std::runtime_error);
    // Read from the fixture's own mixer, which the manager no longer refers to: still the starting
    // level.
    EXPECT_FLOAT_EQ(Decibels("musicVol"), -20.0f);
}

TEST_F(AudioManagerTest, SwitchesCanBeBoundInData) {
    // The call finds its method by name, which needs the manager's type in the registry first.
    Testing::EnsureAudioFxTypes();
    Engine::PersistentCall toggle{manager, "SetSFXEnabled", {}};
    toggle.argument.mode = Engine::PersistentArgumentMode::Bool;
    toggle.argument.boolArgument = false;
    toggle.Invoke();
    EXPECT_FLOAT_EQ(Decibels("sfxVol"), -100.0f);
    // The argument stays false from the first call, so the same binding now switches the master
    // off.
    toggle.methodName = "SetMasterEnabled";
    toggle.Invoke();
    EXPECT_FALSE(listener->IsEnabled());
    EXPECT_TRUE(world.Errors().empty());
}

// ---- Music -------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, PlayMusicReplacesTheCurrentTrackAtFullLevel) {
    // The volume of 0.2 is set beforehand to show that PlayMusic overwrites it with 1.
    AudioSource* a = Track("A");
    AudioSource* b = Track("B");
    a->volume = 0.2f;
    manager->PlayMusic(a);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FLOAT_EQ(a->volume, 1.0f);
    EXPECT_EQ(manager->currentMusicSource.Get(), a);

    manager->PlayMusic(b);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_EQ(manager->currentMusicSource.Get(), b);

    // The check for null has to come before the current track is stopped, or a bad call would
    // leave silence.
    EXPECT_THROW(manager->PlayMusic(nullptr), std::invalid_argument);
    EXPECT_TRUE(b->IsPlaying());

    manager->StopCurrentMusic();
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_FALSE(manager->currentMusicSource.WasSet());
    // Stopping with no music left is allowed and does nothing.
    EXPECT_NO_THROW(manager->StopCurrentMusic());
}

struct FadeCase {
    const char* name;
    // Length in game seconds, while delta below is the real length of one frame. The fade moves by
    // delta * timeScale / duration each frame.
    float duration;
    double delta;
    double timeScale;
    /// The incoming volume right after the call, then after each frame while the fade runs; the
    /// outgoing one is 1 minus it. Empty: the fade ends within the call.
    std::vector<float> ramp;
    /// The incoming volume once the fade has ended.
    float finalVolume;
};

// Neither 0 nor 1, so a fade that never writes the volume can be told from one that starts or ends
// it.
constexpr float kPreset = 0.3f;  // the incoming source's volume before the fade

class AudioManagerFade : public AudioManagerTest, public ::testing::WithParamInterface<FadeCase> {};

// Checks the levels before the first frame and after each one that leaves the fade running, then
// lets one last frame end it. The outgoing track has to keep playing until that frame and stop in
// it.
TEST_P(AudioManagerFade, RampsOnGameTimeThenStopsTheOutgoingTrack) {
    const FadeCase& c = GetParam();
    AudioSource* a = Track("A");
    AudioSource* b = Track("B");
    world.runtime().SetTimeScale(c.timeScale);
    manager->PlayMusic(a);
    b->volume = kPreset;

    manager->CrossFadeMusic(b, c.duration);
    EXPECT_EQ(manager->currentMusicSource.Get(), b);  // current at once
    EXPECT_TRUE(b->IsPlaying());
    for (size_t i = 0; i < c.ramp.size(); ++i) {
        // The first entry is the state right after the call, so no frame is run for it.
        if (i > 0) world.Step(c.delta);
        ASSERT_TRUE(manager->IsCrossFading()) << "step " << i;
        EXPECT_TRUE(a->IsPlaying()) << "step " << i;
        EXPECT_NEAR(b->volume, c.ramp[i], 1e-5f) << "step " << i;
        EXPECT_NEAR(a->volume, 1.0f - c.ramp[i], 1e-5f) << "step " << i;
    }
    // An empty ramp means the call itself ended the fade, so there is no last frame to run.
    if (!c.ramp.empty()) world.Step(c.delta);
    EXPECT_FALSE(manager->IsCrossFading());
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_NEAR(b->volume, c.finalVolume, 1e-6f);
    EXPECT_EQ(manager->currentMusicSource.Get(), b);
}

// At half speed a frame adds 0.25 * 0.5 / 1 = 0.125, which takes eight frames instead of four.
// With steps of 0.3 the fourth frame would reach 1.2, and 0.25 / 0.1 would give 2.5 in a single
// frame; both must end at exactly 1. A length of zero or less swaps the tracks at once and leaves
// the incoming volume at its preset.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioManagerFade,
    ::testing::Values(FadeCase{"quarter_steps", 1.0f, kFrame, 1.0, {0.0f, 0.25f, 0.5f, 0.75f}, 1.0f},
                      // Game time, not real time: half speed doubles the frames.
                      FadeCase{"half_speed",
                               1.0f,
                               kFrame,
                               0.5,
                               {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f},
                               1.0f},
                      // Uneven end: the last step (0.9) falls short; the fade still ends at full level.
                      FadeCase{"last_step_short", 1.0f, 0.3, 1.0, {0.0f, 0.3f, 0.6f, 0.9f}, 1.0f},
                      // One frame longer than the whole fade: not left silent.
                      FadeCase{"frame_longer_than_fade", 0.1f, kFrame, 1.0, {0.0f}, 1.0f},
                      FadeCase{"zero_duration", 0.0f, kFrame, 1.0, {}, kPreset},
                      FadeCase{"negative_duration", -1.0f, kFrame, 1.0, {}, kPreset}),
    [](const auto& info) { return std::string(info.param.name); });

// One frame brings the fade to 0.25, the five frozen ones add nothing, and three more complete it.
// Counting the frozen frames would have ended it early.
TEST_F(AudioManagerTest, FadeHoldsWhileGameTimeIsFrozen) {
    AudioSource* a = Track("A");
    AudioSource* b = Track("B");
    manager->PlayMusic(a);
    manager->CrossFadeMusic(b, 1.0f);
    world.Step(kFrame);
    world.runtime().SetTimeScale(0.0);
    world.Steps(5, kFrame);
    EXPECT_TRUE(manager->IsCrossFading());
    EXPECT_FLOAT_EQ(b->volume, 0.25f);
    world.runtime().SetTimeScale(1.0);
    world.Steps(3, kFrame);
    EXPECT_FALSE(manager->IsCrossFading());
    EXPECT_FALSE(a->IsPlaying());
}

// Either end of a fade may be absent. Each frame is half of the 0.5 s, so the levels pass through
// 0.5 and the second frame ends the fade.
TEST_F(AudioManagerTest, FadeWithAMissingEndTouchesOnlyThePresentOne) {
    AudioSource* a = Track("A");
    // Fade in from silence: nothing to fade out.
    manager->CrossFadeMusic(a, 0.5f);
    EXPECT_FLOAT_EQ(a->volume, 0.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(a->volume, 0.5f);
    world.Step(kFrame);
    EXPECT_FALSE(manager->IsCrossFading());
    EXPECT_FLOAT_EQ(a->volume, 1.0f);
    EXPECT_TRUE(a->IsPlaying());

    // Fade out to nothing: the current music ends and none is left.
    manager->CrossFadeMusic(nullptr, 0.5f);
    // There is no current music from the moment of the call, although the old track is still heard
    // while it fades.
    EXPECT_FALSE(manager->currentMusicSource.WasSet());
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(a->volume, 0.5f);
    world.Step(kFrame);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(manager->IsCrossFading());
}

// The same source would be both the outgoing and the incoming end. Stopping the outgoing one when
// the 0.5 s are over would silence the music, so the third frame checks beyond the end.
TEST_F(AudioManagerTest, FadeIntoTheCurrentTrackKeepsItPlaying) {
    AudioSource* a = Track("A");
    manager->PlayMusic(a);
    manager->CrossFadeMusic(a, 0.5f);
    world.Steps(3, kFrame);
    EXPECT_FALSE(manager->IsCrossFading());
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FLOAT_EQ(a->volume, 1.0f);
    EXPECT_EQ(manager->currentMusicSource.Get(), a);
}

// The second fade takes over b at the level it had reached: it falls from 0.5 and not from 1, by
// 0.5 / 4 = 0.125 a frame, while c rises by 0.25. Starting b from full level would make it jump.
TEST_F(AudioManagerTest, FadeStartedDuringAFadeRampsTheIncomingTrackDownFromWhereItGot) {
    AudioSource* a = Track("A");
    AudioSource* b = Track("B");
    AudioSource* c = Track("C");
    manager->PlayMusic(a);
    manager->CrossFadeMusic(b, 1.0f);
    world.Steps(2, kFrame);  // a 0.5, b 0.5

    manager->CrossFadeMusic(c, 1.0f);
    EXPECT_FALSE(a->IsPlaying());  // the first fade's outgoing track does not play on, forgotten
    EXPECT_EQ(manager->currentMusicSource.Get(), c);
    const std::vector<float> outgoing = {0.5f, 0.375f, 0.25f, 0.125f};
    for (size_t i = 0; i < outgoing.size(); ++i) {
        if (i > 0) world.Step(kFrame);
        EXPECT_NEAR(b->volume, outgoing[i], 1e-6f) << "step " << i;
        EXPECT_NEAR(c->volume, 0.25f * static_cast<float>(i), 1e-6f) << "step " << i;
        EXPECT_TRUE(b->IsPlaying()) << "step " << i;
    }
    world.Step(kFrame);
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_FLOAT_EQ(c->volume, 1.0f);
}

// One way of ending a fade early and what it leaves behind. The extra source is used only by the
// row that starts another track.
struct CutCase {
    const char* name;
    std::function<void(AudioManager&, AudioSource& other)> cut;
    bool incomingPlays;  // the fade's incoming track after the cut
    bool otherIsCurrent;
};

class AudioManagerCut : public AudioManagerTest, public ::testing::WithParamInterface<CutCase> {};

// Cuts the fade halfway, with both tracks at 0.5. The outgoing track stops whichever way the fade
// is cut; the incoming one plays on at the level it had reached, unless another track replaces it.
TEST_P(AudioManagerCut, CuttingAFadeShortStopsItsOutgoingTrackAndFreezesTheRest) {
    const CutCase& c = GetParam();
    AudioSource* a = Track("A");
    AudioSource* b = Track("B");
    AudioSource* other = Track("Other");
    manager->PlayMusic(a);
    manager->CrossFadeMusic(b, 1.0f);
    world.Steps(2, kFrame);

    c.cut(*manager, *other);
    EXPECT_FALSE(manager->IsCrossFading());
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(b->IsPlaying(), c.incomingPlays);
    EXPECT_EQ(manager->currentMusicSource.Get(), c.otherIsCurrent ? other : b);
    // Read after the cut and not assumed, because only the lack of further change matters here.
    const float reached = b->volume;
    world.Steps(4, kFrame);  // nothing ramps any more
    EXPECT_FLOAT_EQ(b->volume, reached);
    // The stopped track keeps its half level; cutting a fade does not restore it. PlayMusic sets
    // full level when a track is started again.
    EXPECT_FLOAT_EQ(a->volume, 0.5f);
    EXPECT_EQ(b->IsPlaying(), c.incomingPlays);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioManagerCut,
    ::testing::Values(
        CutCase{"StopCrossFade", [](AudioManager& m, AudioSource&) { m.StopCrossFade(); }, true, false},
        CutCase{"PlayMusic", [](AudioManager& m, AudioSource& o) { m.PlayMusic(&o); }, false, true},
        CutCase{"ManagerDeactivated",
                [](AudioManager& m, AudioSource&) { m.GetSceneObject().SetActive(false); }, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike deactivating the manager's object, disabling just the component does not end a fade: two
// frames of 0.25 s still complete the 0.5 s.
TEST_F(AudioManagerTest, DisablingTheManagerLetsTheFadeRunOn) {
    AudioSource* a = Track("A");
    AudioSource* b = Track("B");
    manager->PlayMusic(a);
    manager->CrossFadeMusic(b, 0.5f);
    manager->SetEnabled(false);
    world.Steps(2, kFrame);
    EXPECT_FALSE(manager->IsCrossFading());
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FLOAT_EQ(b->volume, 1.0f);
}

}  // namespace
}  // namespace Vantu::Toolkit
