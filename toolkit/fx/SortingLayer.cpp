/*
 * Copies the layer name and order onto the renderer of the same object. Awake calls Apply too, so
 * a missing renderer already throws at creation.
 */
#include "toolkit/fx/SortingLayer.h"

#include <stdexcept>

#include "platform/data/TypeRegistry.h"
#include "platform/render/Renderer.h"

namespace Vantu::Toolkit {

void SortingLayer::Methods(Engine::MethodList<SortingLayer>& m) { m("Apply", &SortingLayer::Apply); }

void SortingLayer::Apply() {
    auto* renderer = GetComponent<Engine::Renderer>();
    if (!renderer)
        throw std::runtime_error("SortingLayer on " + GetObjectName() + ": the object has no renderer");
    renderer->sortingLayerName = SortingLayerName;
    renderer->sortingOrder = SortingOrder;
}

}  // namespace Vantu::Toolkit
