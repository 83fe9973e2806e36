#pragma once
// SFXInstance: a one-shot sound player. With autoDestroyOnEnd it destroys its own object once the
// sound has ended, or as soon as it is disabled (its object, or a parent, deactivated), so a
// player left under a pooled effect never outlives the effect's use.
//
// Pitch rises by 1.06 per semitone, a touch sharper than the equal-tempered 2^(1/12) = 1.0595,
// on purpose: keep it, or every tuned pitch run changes; an octave comes out at 2.012, not 2.

#include <array>
#include <span>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class SFXInstance : public Engine::Behaviour {
public:
    /// Intervals in semitones of a major scale, one octave.
    static constexpr std::array<int, 7> majorScale{2, 2, 1, 2, 2, 2, 1};
    /// Up one octave of the major scale, then back down to the root.
    static constexpr std::array<int, 14> majorScaleMirrored{2, 2, 1, 2, 2, 2, 1, -1, -2, -2, -2, -1, -2, -2};
    /// Up the major scale to the seventh, then 13 down: each round starts two semitones below the
    /// last one.
    static constexpr std::array<int, 7> majorScaleLoop{2, 2, 1, 2, 2, 2, -13};
    /// Up to the fourth and back, the root again, then up to the fifth and back.
    static constexpr std::array<int, 10> test{2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

    /// Destroy the object when the sound ends or the player is disabled.
    bool autoDestroyOnEnd = true;
    /// The source played through; filled from the same object at creation when empty.
    Engine::Ref<Engine::AudioSource> audioSource;

    template <class V>
    static void Fields(V& v) {
        v("autoDestroyOnEnd", &SFXInstance::autoDestroyOnEnd);
        v("audioSource", &SFXInstance::audioSource);
    }
    /// Calls that data may bind: RisingPitchShiftingSemiTone.
    static void Methods(Engine::MethodList<SFXInstance>& m);

    /// Sets the source's pitch to 1.06^semitoneCount. Throws when the player has no source.
    void RisingPitchShiftingSemiTone(int semitoneCount);
    /// Shifts by the sum of scale[i % size] for i in [0, count): the count-th step along a
    /// repeating scale (count <= 0 gives the root). Throws std::invalid_argument for an empty
    /// scale with a positive count.
    void RisingPitchShiftingScale(std::span<const int> scale, int count);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void DestroySelf();
};

}  // namespace Vantu::Toolkit
