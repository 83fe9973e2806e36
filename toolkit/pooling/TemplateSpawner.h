#pragma once

#include "platform/scene/SceneObject.h"
#include "toolkit/pooling/GenericTemplateSpawner.h"

namespace Vantu::Toolkit {

/// A spawner of plain scene-object templates.
class TemplateSpawner : public GenericTemplateSpawner<Engine::SceneObject> {
public:
    /// Spawns root's spawner, then, recursively, each spawner on root's active descendants other
    /// than root itself (found before any spawning).
    static void RecursiveSpawn(Engine::SceneObject& root);
};

template <class T>
void GenericTemplateSpawner<T>::RecursiveSpawn() {
    TemplateSpawner::RecursiveSpawn(GetSceneObject());
}

}  // namespace Vantu::Toolkit
