#pragma once
// ShapeRenderer: a renderer drawn as a simple solid (box, sphere, capsule, cylinder or quad) in
// its object's space, tinted with its first material's colour.

#include "platform/core/Vector3.h"
#include "platform/render/Renderer.h"

namespace Engine {

/// The solids a ShapeRenderer can be.
enum class RenderShapeKind { Box, Sphere, Capsule, Cylinder, Quad };

/// A solid in the object's local space: size is the full extent along each axis (a sphere uses
/// x as its diameter; a capsule and a cylinder stand along y with x as diameter; a quad lies in
/// the x-y plane facing -z).
struct RenderShape {
    RenderShapeKind kind = RenderShapeKind::Box;
    Vector3 size = Vector3::One();
    /// Centre of the solid relative to the object.
    Vector3 offset = Vector3::Zero();

    template <class V>
    static void Fields(V& v) {
        v("kind", &RenderShape::kind);
        v("size", &RenderShape::size);
        v("offset", &RenderShape::offset);
    }
};

class ShapeRenderer : public Renderer {
public:
    RenderShape shape;

    template <class V>
    static void Fields(V& v) {
        Renderer::Fields(v);
        v("shape", &ShapeRenderer::shape);
    }
};

}  // namespace Engine
