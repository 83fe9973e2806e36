/*
 * Plays effects in two stages: PlayInstance runs on the template, which stays untouched, and takes
 * an instance from the pools; PlayInternal then runs on that instance and starts its parts. The
 * caller gets the instance back and can stop its particles through it.
 */
#include "toolkit/fx/FX.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Vantu::Toolkit {

void FX::Methods(Engine::MethodList<FX>& m) {
    m("PlayNow", &FX::PlayNow);
    m("PlayParticles", &FX::PlayParticles);
    m("StopParticles", &FX::StopParticles);
}

FX* FX::PlayInstance(Engine::Transform* spawnerObj, Engine::Transform* otherParent) const {
    // The fallbacks chain: with no arguments, both spawner and parent become defaultSpawningCont.
    // With only otherParent given, the spawner is still defaultSpawningCont, so the instance sits
    // under one object and is placed at another.
    Engine::Transform* spawner = spawnerObj ? spawnerObj : defaultSpawningCont.Get();
    Engine::Transform* parent = otherParent ? otherParent : spawner;
    FX* instance = Pooling::PoolsManager::InstantiateTemplate(*this, parent, Engine::Vector3::Zero(),
                                                              Engine::Quaternion(0, 0, 0, 0), false);
    instance->GetSceneObject().SetActive(true);
    instance->PlayInternal();
    // A parent without a spawner (one given as otherParent alone) has no placement to copy: the
    // instance stays at the parent's origin.
    if (parent && spawner)
        instance->GetTransform().SetPositionAndRotation(spawner->Position(), spawner->Rotation());
    return instance;
}

FX* FX::TryPlayInstance(const FX* fx, Engine::Transform* spawnerObj, Engine::Transform* otherParent) {
    return fx ? fx->PlayInstance(spawnerObj, otherParent) : nullptr;
}

void FX::PlayNow() { PlayInstance(nullptr, nullptr); }

void FX::PlayInternal() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Play");
    PlayParticles();
    // The sound is played with this instance's transform, and the returned player is kept so that
    // SfxInstance can reach it.
    sfxInstance_ = soundFx.Play(&GetTransform());
    if (cameraTrigger.empty()) return;
    // The camera part is optional: without a main camera, or without a receiver on it, the trigger
    // is dropped silently and the other parts still play.
    if (Engine::Camera* camera = Engine::Camera::Main())
        if (auto* receiver = camera->GetComponent<FXCamAnimator>()) receiver->Trigger(cameraTrigger);
}

void FX::PlayParticles() {
    if (Engine::ParticleSystem* p = particles.Get()) p->Play();
    for (const Engine::Ref<Engine::ParticleSystem>& entry : particlesArray)
        if (Engine::ParticleSystem* p = entry.Get()) p->Play();
}

void FX::StopParticles() {
    if (Engine::ParticleSystem* p = particles.Get()) p->Stop();
    for (const Engine::Ref<Engine::ParticleSystem>& entry : particlesArray)
        if (Engine::ParticleSystem* p = entry.Get()) p->Stop();
}

}  // namespace Vantu::Toolkit
