#include "toolkit/pooling/TemplateSpawner.h"

namespace Vantu::Toolkit {

void TemplateSpawner::RecursiveSpawn(Engine::SceneObject& root) {
    // Gathered before the root spawns: spawners inside the fresh content already spawned as the
    // content was created, and going through them again would spawn them twice. Every spawner on
    // the root is left out, or a root carrying two would recurse on itself for ever.
    std::vector<Engine::Ref<TemplateSpawner>> below;
    for (TemplateSpawner* s : root.GetComponentsInChildren<TemplateSpawner>())
        if (&s->GetSceneObject() != &root) below.emplace_back(s);
    // Only the first spawner on the root spawns: each Spawn cleans every child, so a second one
    // would only throw the first one's copy away.
    if (TemplateSpawner* own = root.GetComponent<TemplateSpawner>()) own->Spawn();
    for (const auto& ref : below)
        if (TemplateSpawner* s = ref.Get()) RecursiveSpawn(s->GetSceneObject());
}

}  // namespace Vantu::Toolkit
