/*
 * Fills a type registry with the engine types that data may name, and teaches the asset database
 * to load sounds. It has to run before data is read: the tree reader looks component types up by
 * these names and rejects one it cannot find. The loader is registered with AssetDatabase itself,
 * not with the registry passed in.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiTypes.h"

namespace Engine {

// Every engine component and asset type that data files may name.
void RegisterPlatformTypes(TypeRegistry& registry) {
    // The string is what data files write as "type", and trees are written back with the
    // registered name, so changing one breaks existing files even if the class stays the same.
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<NavMeshSettings>("NavMeshSettings");
    registry.Register<NavMeshSurface>("NavMeshSurface");
    registry.Register<AnimatorController>("AnimatorController");
    registry.Register<Animator>("Animator");
    registry.Register<Material>("Material");
    registry.Register<ShapeRenderer>("ShapeRenderer");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Camera>("Camera");
    registry.Register<AudioClip>("AudioClip");
    registry.Register<AudioMixer>("AudioMixer");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    // Sounds are WAV files, not JSON: the database hands them to the clip reader.
    AssetDatabase::RegisterLoader(
        ".wav", [](const std::vector<unsigned char>& bytes, const std::string& path) {
            // The span only views the caller's bytes without copying them. The clip is handed back
            // as a pointer to its Asset base, the type this loader returns.
            return std::unique_ptr<Asset>(
                AudioClip::FromWav(std::span<const uint8_t>(bytes.data(), bytes.size()), path));
        });
    // UI types are listed in their own function but go into the same registry.
    RegisterUiTypes(registry);
}

}  // namespace Engine
