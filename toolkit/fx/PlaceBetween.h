#pragma once
// PlaceBetween: puts its object halfway between two others, on request.

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class PlaceBetween : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> obj1;
    Engine::Ref<Engine::Transform> obj2;

    template <class V>
    static void Fields(V& v) {
        v("obj1", &PlaceBetween::obj1);
        v("obj2", &PlaceBetween::obj2);
    }
    /// Calls that data may bind: Place.
    static void Methods(Engine::MethodList<PlaceBetween>& m);

    /// Moves to the midpoint of obj1's and obj2's world positions; nothing moves unless both are set.
    void Place();
};

}  // namespace Vantu::Toolkit
