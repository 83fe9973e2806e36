/*
 * Averages two world positions once per Place call: x values 2 and 6 give 4. Later moves of either
 * object are not followed.
 */
#include "toolkit/fx/PlaceBetween.h"

#include "platform/data/TypeRegistry.h"

namespace Vantu::Toolkit {

void PlaceBetween::Methods(Engine::MethodList<PlaceBetween>& m) { m("Place", &PlaceBetween::Place); }

void PlaceBetween::Place() {
    const Engine::Transform* a = obj1.Get();
    const Engine::Transform* b = obj2.Get();
    if (a && b) GetTransform().SetPosition((a->Position() + b->Position()) * 0.5f);
}

}  // namespace Vantu::Toolkit
