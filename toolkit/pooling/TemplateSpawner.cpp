#include "toolkit/pooling/TemplateSpawner.h"

namespace Vantu::Toolkit {

void TemplateSpawner::RecursiveSpawn(Engine::SceneObject& root) {
    TemplateSpawner* own = root.GetComponent<TemplateSpawner>();
    if (own) own->Spawn();
    std::vector<Engine::Ref<TemplateSpawner>> below;
    for (TemplateSpawner* s : root.GetComponentsInChildren<TemplateSpawner>())
        if (s != own) below.emplace_back(s);
    for (const auto& ref : below)
        if (TemplateSpawner* s = ref.Get()) RecursiveSpawn(s->GetSceneObject());
}

}  // namespace Vantu::Toolkit
