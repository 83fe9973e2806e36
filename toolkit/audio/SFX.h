#pragma once
// SFX: a sound-effect description embedded in other components' settings: a clip, an optional
// output group and an optional player template. Playing it makes a one-shot SFXInstance that
// cleans itself up when the sound ends.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"
#include "toolkit/audio/SFXInstance.h"

namespace Vantu::Toolkit {

struct SFX {
    /// Player to copy instead of the default one (its own clip plays when clip is empty).
    Engine::Ref<SFXInstance> customTemplate;
    Engine::Ref<Engine::AudioClip> clip;
    /// Output group given to the player's source; empty keeps the player's own.
    Engine::Ref<Engine::AudioMixerGroup> group;

    template <class V>
    static void Fields(V& v) {
        v("customTemplate", &SFX::customTemplate);
        v("clip", &SFX::clip);
        v("group", &SFX::group);
    }

    /// A playing player under parent, named "SFX_" + its clip's name ("SFX_noclip" without one);
    /// nullptr, and nothing made, when there is neither a clip nor a custom template. Throws
    /// std::runtime_error when the custom template's copy has no audio source.
    SFXInstance* Play(Engine::Transform* parent) const;
    /// A player (a copy of customTemplate, or a default one) under parent at local position zero;
    /// nothing is played yet.
    SFXInstance* Instanciate(Engine::Transform* parent) const;
    /// A new root object with a plain-stereo audio source that plays when enabled, and a player
    /// that destroys itself at the end of the sound.
    static SFXInstance* createDefaultInstance();
};

}  // namespace Vantu::Toolkit
