// One-shot sound players: what Play makes, how players end, and the pitch shifts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "AudioFxTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"
#include "toolkit/audio/SFX.h"
#include "toolkit/audio/SFXInstance.h"

namespace Vantu::Toolkit {
namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::Testing::TestWorld;
using ::testing::HasSubstr;

// Plays one-shot sounds from an SFX description and follows the player objects it makes. Play
// builds a player, either a plain one or a copy of a custom template, puts it under the given
// parent and starts its sound; the player then watches its own source and may remove itself once
// nothing is heard. The pitch tests skip playback and read the source's pitch after a shift. Clips
// last 0.5 s and a frame 0.125 s, so a sound takes exactly four frames.
constexpr double kFrame = 0.125;

// Registers the component types before each test, as templates are copied through them. The holder
// stands away from the origin, so a player placed at the parent can be told from one placed at the
// world's origin.
class SFXTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::EnsureAudioFxTypes();
        holder = world.Make("Holder");
        holder->GetTransform().SetPosition({3, 0, 1});
    }

    /// A detached player template with its own source (volume 0.5, plays when enabled).
    SFXInstance* CustomTemplate(AudioClip* ownClip, bool withSource = true) {
        // The vector owns the template, which lives outside the scene and must outlast the copies
        // made from it in a test. Further templates may move the pointers in the vector, but not
        // the object behind root.
        templates.push_back(SceneObject::CreateDetached("Custom"));
        SceneObject* root = templates.back().get();
        // An odd place on purpose: a copy that kept the template's position would be found at (9,
        // 9, 9) instead of at its parent.
        root->GetTransform().SetLocalPosition({9, 9, 9});
        if (withSource) {
            auto* s = root->AddComponent<AudioSource>();
            s->clip = ownClip;
            s->volume = 0.5f;
        }
        return root->AddComponent<SFXInstance>();  // audioSource left empty: filled at creation
    }
    // A player made without a parent becomes a root, so this count shows objects that looking at
    // the holder's children would miss.
    size_t RootCount() { return world.runtime().Roots().size(); }

    std::unique_ptr<AudioClip> beep = AudioClip::CreateSilence("Beep", 0.5f, 1, 8000);
    std::unique_ptr<AudioClip> chime = AudioClip::CreateSilence("Chime", 0.5f, 1, 8000);
    Engine::AudioMixer mixer{"Mixer"};
    // Refers to a group inside the mixer, so the mixer has to be declared first.
    Engine::AudioMixerGroup& effects = mixer.AddGroup("SFX");
    TestWorld world;
    std::vector<std::unique_ptr<SceneObject>> templates;
    SceneObject* holder = nullptr;
};

// ---- Play --------------------------------------------------------------------------------------

TEST_F(SFXTest, NothingToPlayMakesNothing) {
    // Neither a clip nor a template is set, so Play returns null, and it must do so before making
    // any object: both the roots and the holder's children are counted.
    const size_t roots = RootCount();
    SFX empty;
    EXPECT_EQ(empty.Play(&holder->GetTransform()), nullptr);
    EXPECT_EQ(empty.Play(nullptr), nullptr);
    EXPECT_EQ(RootCount(), roots);
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST_F(SFXTest, DefaultPlayerIsAPlainStereoSourceUnderTheParent) {
    // With no template the player is built from scratch, and its settings are the defaults a
    // caller relies on: a source without spatial blend, started as it becomes active, and removal
    // at the end.
    SFX sfx;
    sfx.clip = beep.get();
    sfx.group = &effects;
    SFXInstance* player = sfx.Play(&holder->GetTransform());
    ASSERT_NE(player, nullptr);
    SceneObject& object = player->GetSceneObject();
    EXPECT_EQ(object.GetName(), "SFX_Beep");
    EXPECT_EQ(object.ParentObject(), holder);
    EXPECT_TRUE(Testing::Near(player->GetTransform().Position(), Vector3(3, 0, 1)));
    EXPECT_TRUE(player->autoDestroyOnEnd);
    AudioSource* source = player->audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(&source->GetSceneObject(), &object);
    EXPECT_EQ(source->clip.Get(), beep.get());
    EXPECT_EQ(source->outputAudioMixerGroup.Get(), &effects);
    EXPECT_FLOAT_EQ(source->spatialBlend, 0.0f);
    EXPECT_TRUE(source->playOnAwake);
    EXPECT_TRUE(source->IsPlaying());

    SFXInstance* loose = sfx.Play(nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetSceneObject().ParentObject(), nullptr);
    // Without a parent the player lands at the origin as a root object.
    EXPECT_TRUE(Testing::Near(loose->GetTransform().Position(), Vector3::Zero()));
}

// Which clip the player uses when the description, the template, both or neither provide one.
struct CustomCase {
    const char* name;
    bool sfxClip;       // SFX.clip = Beep
    bool templateClip;  // the template's source has Chime
    const char* objectName;
    const char* playingClip;  // nullptr: nothing plays
};

class SFXCustom : public SFXTest, public ::testing::WithParamInterface<CustomCase> {};

// The clip of the description wins over the template's, and the object is named after whichever is
// used. Other settings of the template, such as its volume of 0.5, are kept.
TEST_P(SFXCustom, CustomTemplatePlaysTheEffectiveClipAndIsNamedAfterIt) {
    const CustomCase& c = GetParam();
    SFX sfx;
    sfx.customTemplate = CustomTemplate(c.templateClip ? chime.get() : nullptr);
    if (c.sfxClip) sfx.clip = beep.get();
    SFXInstance* player = sfx.Play(&holder->GetTransform());
    ASSERT_NE(player, nullptr);
    // The template is copied and not put into the scene itself, so it can be played again.
    EXPECT_NE(player, sfx.customTemplate.Get());
    EXPECT_EQ(player->GetSceneObject().GetName(), c.objectName);
    EXPECT_EQ(player->GetSceneObject().ParentObject(), holder);
    EXPECT_TRUE(Testing::Near(player->GetTransform().LocalPosition(), Vector3::Zero()));  // not (9, 9, 9)
    AudioSource* source = player->audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);  // the template's own settings are kept
    // The description has no group here, so the copy's source stays without one.
    EXPECT_EQ(source->outputAudioMixerGroup.Get(), nullptr);
    EXPECT_EQ(source->IsPlaying(), c.playingClip != nullptr);
    if (c.playingClip) {
        EXPECT_EQ(source->clip->GetName(), c.playingClip);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SFXCustom,
                         ::testing::Values(CustomCase{"own_clip", false, true, "SFX_Chime", "Chime"},
                                           CustomCase{"sfx_clip_wins", true, true, "SFX_Beep", "Beep"},
                                           CustomCase{"sfx_clip_only", true, false, "SFX_Beep", "Beep"},
                                           CustomCase{"no_clip", false, false, "SFX_noclip", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The template has no source to play the clip on. Play throws, and the copy it had already begun
// must not stay behind under the holder.
TEST_F(SFXTest, CustomTemplateWithoutASourceIsAFaultAndLeavesNothing) {
    SFX sfx;
    sfx.customTemplate = CustomTemplate(nullptr, false);
    sfx.clip = beep.get();
    try {
        sfx.Play(&holder->GetTransform());
        ADD_FAILURE() << "a player without a source must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("no audio source"));
    }
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST_F(SFXTest, InstanciateMakesAPlayerWithoutPlayingIt) {
    SFX sfx;
    sfx.customTemplate = CustomTemplate(chime.get());
    // Set inside the template on purpose: a copy that took the reference over as it is would
    // control the template's source and not its own.
    sfx.customTemplate->audioSource = sfx.customTemplate->GetComponent<AudioSource>();
    // Otherwise the copy's source would start by itself on becoming active, and the test could not
    // show that Instanciate leaves it silent.
    sfx.customTemplate->audioSource->playOnAwake = false;
    SFXInstance* player = sfx.Instanciate(&holder->GetTransform());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetSceneObject().ParentObject(), holder);
    EXPECT_TRUE(Testing::Near(player->GetTransform().LocalPosition(), Vector3::Zero()));
    // The reference inside the template points at the copy's own source.
    EXPECT_EQ(player->audioSource.Get(), player->GetComponent<AudioSource>());
    EXPECT_FALSE(player->audioSource->IsPlaying());
}

// ---- Lifecycle ---------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    bool autoDestroyOnEnd;
};

class SFXEnd : public SFXTest, public ::testing::WithParamInterface<EndCase> {};

// The player has to outlive its sound by one frame: it notices the end in the frame after the
// fourth. The limit of 100 frames keeps a sound that never ends from hanging the test.
TEST_P(SFXEnd, PlayerGoesTheFrameAfterItsSoundEndsOnlyWithAutoDestroy) {
    SFX sfx;
    sfx.clip = beep.get();  // 0.5 s
    SFXInstance* made = sfx.Play(&holder->GetTransform());
    // Set after Play has already started the sound, so the flag must be read when the sound ends
    // and not when the player is made.
    made->autoDestroyOnEnd = GetParam().autoDestroyOnEnd;
    Ref<SFXInstance> player(made);
    Ref<AudioSource> source(made->audioSource);
    int frames = 0;
    while (source->IsPlaying() && frames < 100) {
        world.Step(kFrame);
        ++frames;
        ASSERT_TRUE(player) << "gone while its sound still played, frame " << frames;
    }
    EXPECT_EQ(frames, 4);  // 0.5 s of real time
    // The frame in which the player sees that its source has stopped.
    world.Step(kFrame);
    EXPECT_EQ(static_cast<bool>(player), !GetParam().autoDestroyOnEnd);
}

// A sound cut off by its parent never reaches its end in the usual way, so players would pile up
// under a deactivated parent if they waited for it.
TEST_P(SFXEnd, PlayerUnderADeactivatedParentGoesOnlyWithAutoDestroy) {
    SFX sfx;
    sfx.clip = beep.get();
    SFXInstance* made = sfx.Play(&holder->GetTransform());
    made->autoDestroyOnEnd = GetParam().autoDestroyOnEnd;
    Ref<SFXInstance> player(made);
    world.Step(kFrame);
    holder->SetActive(false);
    EXPECT_TRUE(player);  // the destruction is deferred to the end of the frame
    world.Step(kFrame);
    EXPECT_EQ(static_cast<bool>(player), !GetParam().autoDestroyOnEnd);
    // Also checks that the object itself is gone from the holder, not just the component.
    EXPECT_EQ(holder->ChildCount(), GetParam().autoDestroyOnEnd ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SFXEnd,
                         ::testing::Values(EndCase{"auto_destroy", true}, EndCase{"kept", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The template's source has no clip and neither has the description, so nothing ever plays. The
// player still has to be made, and then to clean itself up instead of waiting for an end that
// cannot come.
TEST_F(SFXTest, PlayerWithNothingAudibleGoesAtItsFirstFrame) {
    SFX sfx;
    sfx.customTemplate = CustomTemplate(nullptr);
    Ref<SFXInstance> player(sfx.Play(&holder->GetTransform()));
    ASSERT_TRUE(player);
    world.Step(kFrame);
    EXPECT_FALSE(player);
    EXPECT_TRUE(world.Errors().empty());
}

// ---- Pitch -------------------------------------------------------------------------------------

class SFXPitchTest : public ::testing::Test {
protected:
    // Declared before the player, because members are initialised in order and the player is made
    // while the world exists.
    TestWorld world;
    SFXInstance* player = SFX::createDefaultInstance();
    float Pitch() const { return player->audioSource->pitch; }
};

struct SemitoneCase {
    int semitones;
    float pitch;
};

class SFXSemitone : public SFXPitchTest, public ::testing::WithParamInterface<SemitoneCase> {};

// The pitch is 1.06 to the power of the semitones, so going down divides: 1 / 1.06 = 0.9433962.
// The tolerance grows with the expected pitch, which keeps the check equally strict for high and
// low values.
TEST_P(SFXSemitone, PitchIsOnePointZeroSixPerSemitone) {
    player->RisingPitchShiftingSemiTone(GetParam().semitones);
    EXPECT_NEAR(Pitch(), GetParam().pitch, 1e-5f * GetParam().pitch);
}

INSTANTIATE_TEST_SUITE_P(Cases, SFXSemitone,
                         ::testing::Values(SemitoneCase{0, 1.0f}, SemitoneCase{1, 1.06f},
                                           SemitoneCase{2, 1.1236f}, SemitoneCase{-1, 0.9433962f},
                                           SemitoneCase{5, 1.3382256f},
                                           // An octave is a little more than double.
                                           SemitoneCase{12, 2.0121965f}, SemitoneCase{-12, 0.4969694f}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so -12 becomes down12
                             // and 12 becomes up12.
                             const int s = info.param.semitones;
                             return (s < 0 ? "down" : "up") + std::to_string(s < 0 ? -s : s);
                         });

struct ScaleCase {
    const char* name;
    // Only a view: the arrays are constants of SFXInstance, so they outlive the cases.
    std::span<const int> scale;
    int count;
    int semitones;
};

class SFXScale : public SFXPitchTest, public ::testing::WithParamInterface<ScaleCase> {};

// The count picks a step along the scale, and the semitones found there set the pitch. Past the
// end the scale starts over from where the last round finished.
TEST_P(SFXScale, StepsAlongARepeatingScale) {
    const ScaleCase& c = GetParam();
    player->audioSource->pitch = 0.25f;  // overwritten, not multiplied
    player->RisingPitchShiftingScale(c.scale, c.count);
    EXPECT_NEAR(Pitch(), std::pow(1.06f, static_cast<float>(c.semitones)), 1e-5f);
}

constexpr std::span<const int> kMajor(SFXInstance::majorScale);
constexpr std::span<const int> kMirrored(SFXInstance::majorScaleMirrored);
constexpr std::span<const int> kLoop(SFXInstance::majorScaleLoop);
constexpr std::span<const int> kTest(SFXInstance::test);

// A round of the major scale has 7 steps and rises by 12 semitones, so count 8 gives 12 + 2 = 14
// and 15 gives 24 + 2 = 26. The mirrored scale is back at 0 after 14 steps, so 16 falls on its
// second step, 4 semitones. A negative count stays at the start, and steps may go below it, as
// loop_jump does with -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SFXScale,
    ::testing::Values(
        ScaleCase{"major_0", kMajor, 0, 0}, ScaleCase{"major_1", kMajor, 1, 2},
        ScaleCase{"major_2", kMajor, 2, 4}, ScaleCase{"major_3", kMajor, 3, 5},
        ScaleCase{"major_4", kMajor, 4, 7}, ScaleCase{"major_5", kMajor, 5, 9},
        ScaleCase{"major_6", kMajor, 6, 11}, ScaleCase{"major_7", kMajor, 7, 12},
        ScaleCase{"major_8", kMajor, 8, 14}, ScaleCase{"major_15", kMajor, 15, 26},
        ScaleCase{"major_negative_count", kMajor, -3, 0}, ScaleCase{"mirrored_top", kMirrored, 7, 12},
        ScaleCase{"mirrored_down", kMirrored, 9, 9}, ScaleCase{"mirrored_back_home", kMirrored, 14, 0},
        ScaleCase{"mirrored_second_round", kMirrored, 16, 4}, ScaleCase{"loop_jump", kLoop, 7, -2},
        ScaleCase{"loop_second_round", kLoop, 9, 2}, ScaleCase{"test_dip", kTest, 4, 0},
        ScaleCase{"test_peak", kTest, 9, 7}, ScaleCase{"test_round", kTest, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The failed call must leave the pitch of 0.5 alone, so the scale is checked before anything is
// written. A count of 0 needs no entry of the scale and simply resets the pitch to 1.
TEST_F(SFXPitchTest, EmptyScaleOnlyFailsWhenAStepIsAskedFor) {
    player->audioSource->pitch = 0.5f;
    EXPECT_THROW(player->RisingPitchShiftingScale({}, 3), std::invalid_argument);
    EXPECT_FLOAT_EQ(Pitch(), 0.5f);
    player->RisingPitchShiftingScale({}, 0);
    EXPECT_FLOAT_EQ(Pitch(), 1.0f);
}

// The object's name has to be in the message, since many players may exist at once and the error
// alone would not tell which one lacks its source.
TEST_F(SFXPitchTest, PlayerWithoutASourceFailsWithItsName) {
    player->audioSource.Reset();
    player->GetSceneObject().SetName("SFX_Coin");
    try {
        player->RisingPitchShiftingSemiTone(2);
        ADD_FAILURE() << "shifting without a source must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("SFX_Coin"));
    }
}

}  // namespace
}  // namespace Vantu::Toolkit
