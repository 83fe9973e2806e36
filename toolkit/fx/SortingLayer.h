#pragma once
// SortingLayer: sets the render order of its object's renderer (a mesh drawn among sprites and
// particles), at creation and whenever Apply is called after editing the settings.

#include <string>

#include "platform/scene/Behaviour.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class SortingLayer : public Engine::Behaviour {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    template <class V>
    static void Fields(V& v) {
        v("SortingLayerName", &SortingLayer::SortingLayerName);
        v("SortingOrder", &SortingLayer::SortingOrder);
    }
    /// Calls that data may bind: Apply.
    static void Methods(Engine::MethodList<SortingLayer>& m);

    /// Gives the renderer of the same object these settings. Throws std::runtime_error when the
    /// object has no renderer.
    void Apply();

protected:
    void Awake() override { Apply(); }
};

}  // namespace Vantu::Toolkit
