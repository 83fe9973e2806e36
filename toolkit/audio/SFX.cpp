/*
 * Turns a sound description into a playing object. Play has Instanciate make and place a player,
 * makes sure it has an audio source, applies the description's clip and group, names the object
 * and starts the sound.
 */
#include "toolkit/audio/SFX.h"

#include <stdexcept>
#include <string>

#include "platform/data/Instantiate.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/singletons/ComponentsUtils.h"

namespace Vantu::Toolkit {

SFXInstance* SFX::Play(Engine::Transform* parent) const {
    if (!customTemplate && !clip) return nullptr;
    SFXInstance* player = Instanciate(parent);
    // An inactive custom template gives a copy whose creation hook has not run yet.
    if (!ComponentsUtils::GetRequiredComponent(*player, player->audioSource)) {
        // The name is copied first because the error message needs it after the object is
        // destroyed.
        const std::string name = player->GetObjectName();
        Engine::DestroyImmediate(&player->GetSceneObject());
        throw std::runtime_error("SFX: the player template " + name + " has no audio source");
    }
    Engine::AudioSource* source = player->audioSource.Get();
    // Only settings that are present override the source, so a template's own clip and group
    // survive empty ones.
    if (clip) source->clip = clip;
    if (group) source->outputAudioMixerGroup = group;
    // Read back after the override, so the object is named after the clip that really plays.
    const Engine::AudioClip* playing = source->clip.Get();
    player->GetSceneObject().SetName(playing ? "SFX_" + playing->GetName() : std::string("SFX_noclip"));
    source->Play();
    return player;
}

SFXInstance* SFX::Instanciate(Engine::Transform* parent) const {
    SFXInstance* player =
        customTemplate ? Engine::Instantiate(*customTemplate, parent) : createDefaultInstance();
    Engine::Transform& placement = player->GetTransform();
    // A default player is created at the root and still has to be moved under parent.
    if (placement.GetParent() != parent) placement.SetParent(parent, false);
    placement.SetLocalPosition(Engine::Vector3::Zero());
    return player;
}

SFXInstance* SFX::createDefaultInstance() {
    Engine::SceneObject* object = Engine::SceneObject::Create("SFX");
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->spatialBlend = 0.0f;
    source->playOnAwake = true;
    auto* player = object->AddComponent<SFXInstance>();
    player->autoDestroyOnEnd = true;
    player->audioSource = source;
    return player;
}

}  // namespace Vantu::Toolkit
