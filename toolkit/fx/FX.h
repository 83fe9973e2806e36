#pragma once
// FX: a one-shot effect template bundling an optional animator, particle systems, a sound and an
// optional trigger for the main camera's FXCamAnimator. Playing it takes an instance from the
// object pools, places it at a spawner and starts every part at once.
//
// The effect never ends or goes back to its pool by itself: the template decides, for instance
// with a DelayedDestroy. Going back to the pool deactivates the instance, which stops its
// particles and destroys the sound player left under it.

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "toolkit/audio/SFX.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class FX : public Engine::Behaviour {
public:
    /// Receives the trigger "Play" when the effect plays.
    Engine::Ref<Engine::Animator> animator;
    /// Played and stopped together, after particles.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particlesArray;
    /// Played and stopped first.
    Engine::Ref<Engine::ParticleSystem> particles;
    /// Played with the effect; nothing plays when it has neither clip nor custom template.
    SFX soundFx;
    /// Trigger sent to the main camera's FXCamAnimator; empty sends none.
    std::string cameraTrigger;
    /// Spawner used when the caller gives none.
    Engine::Ref<Engine::Transform> defaultSpawningCont;

    template <class V>
    static void Fields(V& v) {
        v("animator", &FX::animator);
        v("particlesArray", &FX::particlesArray);
        v("particles", &FX::particles);
        v("soundFx", &FX::soundFx);
        v("cameraTrigger", &FX::cameraTrigger);
        v("defaultSpawningCont", &FX::defaultSpawningCont);
    }
    /// Calls that data may bind: PlayNow, PlayParticles and StopParticles.
    static void Methods(Engine::MethodList<FX>& m);

    /// Run-time: the sound player of the last play (empty once it has ended).
    Engine::Ref<SFXInstance> SfxInstance() const { return sfxInstance_; }
    void SetSfxInstance(Engine::Ref<SFXInstance> instance) { sfxInstance_ = instance; }

    /// Called on a template: a playing instance from the pools. The spawner defaults to
    /// defaultSpawningCont and the parent to the spawner; the instance sits under the parent
    /// and, when both exist, at the spawner's world position and rotation. With neither it is a
    /// root at the world origin.
    FX* PlayInstance(Engine::Transform* spawnerObj = nullptr, Engine::Transform* otherParent = nullptr) const;
    /// PlayInstance of fx; nullptr, and nothing done, without a template.
    static FX* TryPlayInstance(const FX* fx, Engine::Transform* spawnerObj = nullptr,
                               Engine::Transform* otherParent = nullptr);
    /// PlayInstance with neither spawner nor parent.
    void PlayNow();
    /// Starts the parts of this instance: animator trigger, particles, sound, camera trigger.
    void PlayInternal();
    /// Plays particles, then each of particlesArray in order (empty entries are skipped).
    void PlayParticles();
    /// Stops them in the same order; live particles fade out on their own.
    void StopParticles();

private:
    Engine::Ref<SFXInstance> sfxInstance_;
};

}  // namespace Vantu::Toolkit
