#pragma once
// Image: a sprite (or a plain colour without one) over the object's rectangle.
//
// Simple draws the sprite over the whole rectangle. Filled draws the part fillAmount of it:
// Horizontal from the left (fillOrigin 0) or the right (1), Vertical from the bottom (0) or the
// top (1), Radial360 a sweep around the centre that starts at the bottom (fillOrigin 0), right (1),
// top (2) or left (3) and turns clockwise or not. The sweep's angle is taken over the sprite as a
// square (the picture's own proportions), so a quarter covers exactly one quadrant whatever the
// rectangle's shape; a fill of 0 draws nothing and a fill of 1 the whole picture.
// preserveAspect shrinks the drawn area to the sprite's proportions inside the rectangle, placed by
// the pivot as the rectangle is.
//
// Geometry (Mesh()) is at most one quad for Simple, Horizontal and Vertical, and a fan of at most
// five triangles for Radial360; it is rebuilt only when an input changed, into the same storage.

#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMesh.h"

namespace Engine {

class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    /// The picture; none draws the rectangle in the colour.
    Ref<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Part drawn when Filled [0, 1].
    float fillAmount = 1.0f;
    /// Where the fill starts (see above) [0, 3].
    int fillOrigin = 0;
    /// Direction of a radial fill.
    bool fillClockwise = true;
    bool preserveAspect = false;

    template <class V>
    static void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", &Image::sprite);
        v("type", &Image::type);
        v("fillMethod", &Image::fillMethod);
        v("fillAmount", &Image::fillAmount, Limits{0, 1});
        v("fillOrigin", &Image::fillOrigin, Limits{0, 3});
        v("fillClockwise", &Image::fillClockwise);
        v("preserveAspect", &Image::preserveAspect);
    }

    /// The triangles to draw, up to date.
    const UiMesh& Mesh();
    /// How many times the mesh was built (a rebuild happens only when an input changed).
    int BuildCount() const { return buildCount_; }
    /// Sizes the rectangle to the sprite's size (nothing without a sprite).
    void SetNativeSize();

    void UpdateGeometry() override;
    float PreferredWidth() override;
    float PreferredHeight() override;

private:
    // Everything the mesh depends on.
    struct Inputs {
        Rect rect;
        Color color;
        const Sprite* sprite = nullptr;
        Vector2 spriteSize;
        Type type = Type::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        float fillAmount = 0.0f;
        int fillOrigin = 0;
        bool fillClockwise = false;
        bool preserveAspect = false;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    Inputs CurrentInputs() const;
    void Build(const Inputs& in);
    void AddQuad(Rect area, Rect uv, Color color);
    void AddRadial(Rect area, Rect uv, const Inputs& in);

    UiMesh mesh_;
    Inputs built_;
    bool hasBuilt_ = false;
    int buildCount_ = 0;
};

}  // namespace Engine
