#pragma once
// UiMesh: what a graphic gives the frontend to draw, as coloured, textured triangles.
//
// Positions are in the graphic's own rectangle space (canvas units, relative to its pivot, y up;
// the frontend maps them through the object's Transform to screen pixels). Texture coordinates
// run from (0, 0) at the picture's bottom-left corner to (1, 1) at its top-right one; a graphic
// without a texture is filled with its vertex colours. Colours are the graphic's own, before the
// canvas groups' alpha (Graphic::GroupState) is applied.

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace Engine {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
    friend bool operator==(const UiVertex&, const UiVertex&) = default;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    /// Three indices into vertices per triangle, counter-clockwise.
    std::vector<uint16_t> indices;

    /// Empties the mesh, keeping its storage for the next build.
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace Engine
