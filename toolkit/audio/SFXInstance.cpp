#include "toolkit/audio/SFXInstance.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Runtime.h"
#include "toolkit/singletons/ComponentsUtils.h"

namespace Vantu::Toolkit {

void SFXInstance::Methods(Engine::MethodList<SFXInstance>& m) {
    m("RisingPitchShiftingSemiTone", &SFXInstance::RisingPitchShiftingSemiTone);
}

void SFXInstance::Awake() {
    // Without a source nothing plays (and an instance that ends itself goes at its first frame);
    // SFX::Play refuses such a template with its own message.
    (void)ComponentsUtils::GetRequiredComponent(*this, audioSource);
}

void SFXInstance::Update() {
    if (!autoDestroyOnEnd) return;
    const Engine::AudioSource* source = audioSource.Get();
    if (!source || !source->IsPlaying()) DestroySelf();
}

void SFXInstance::OnDisable() {
    if (autoDestroyOnEnd) DestroySelf();
}

void SFXInstance::DestroySelf() {
    // The disable hook also runs while the object is being destroyed; asking twice is pointless.
    if (!GetSceneObject().IsDestroying()) Engine::Destroy(&GetSceneObject());
}

void SFXInstance::RisingPitchShiftingSemiTone(int semitoneCount) {
    Engine::AudioSource* source = audioSource.Get();
    if (!source)
        throw std::runtime_error("SFXInstance: " + GetObjectName() +
                                 " has no audio source to shift the pitch of");
    source->pitch = static_cast<float>(std::pow(1.06, semitoneCount));
}

void SFXInstance::RisingPitchShiftingScale(std::span<const int> scale, int count) {
    if (scale.empty() && count > 0)
        throw std::invalid_argument("SFXInstance.RisingPitchShiftingScale: the scale is empty");
    int semitones = 0;
    for (int i = 0; i < count; ++i) semitones += scale[static_cast<size_t>(i) % scale.size()];
    RisingPitchShiftingSemiTone(semitones);
}

}  // namespace Vantu::Toolkit
