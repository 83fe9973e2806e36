/*
 * Turns a sprite, a colour and the fill settings into the vertices and indices of mesh_.
 * UpdateGeometry takes a snapshot of the inputs, compares it with the one behind the current mesh
 * and calls Build only when they differ; Mesh goes through the same check before it returns the
 * reference. Build clears the mesh, fits the drawn area and hands it with a matching texture
 * rectangle to AddQuad or AddRadial, which append to mesh_.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// A point of the square [-1, 1] x [-1, 1] mapped into a rectangle.
Vector2 FromSquare(Vector2 p, const Rect& r) {
    // -1 lands on r.x, 0 on the middle and 1 on r.x + r.width. Positions and texture coordinates
    // both go through here, so they stay in step.
    return {r.x + (p.x + 1.0f) * 0.5f * r.width, r.y + (p.y + 1.0f) * 0.5f * r.height};
}

// Where the ray from the centre at angle degrees (counter-clockwise from +x) leaves the square.
Vector2 SquareEdgeAt(float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    Vector2 d(std::cos(radians), std::sin(radians));
    // Sweeps start and end on the axes often: keep those points exact.
    if (std::fabs(d.x) < 1e-6f) d.x = 0.0f;
    if (std::fabs(d.y) < 1e-6f) d.y = 0.0f;
    // Dividing by the larger component puts the point on an edge: 30 degrees gives (0.866, 0.5),
    // which becomes (1, 0.577).
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its argument, hence the correction below: -135 becomes 225.
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

}  // namespace

Image::Inputs Image::CurrentInputs() const {
    Inputs in;
    in.rect = CurrentRect();
    in.color = color;
    in.sprite = sprite.Get();
    // The size is kept beside the pointer, so a sprite that changes size at the same address still
    // causes a rebuild.
    in.spriteSize = in.sprite ? in.sprite->Size() : Vector2();
    in.type = type;
    in.fillMethod = fillMethod;
    in.fillAmount = fillAmount;
    in.fillOrigin = fillOrigin;
    in.fillClockwise = fillClockwise;
    in.preserveAspect = preserveAspect;
    return in;
}

void Image::UpdateGeometry() {
    const Inputs in = CurrentInputs();
    // hasBuilt_ forces the first build, even if the inputs happen to equal a default Inputs.
    if (hasBuilt_ && in == built_) return;
    Build(in);
    built_ = in;
    hasBuilt_ = true;
    ++buildCount_;
}

const UiMesh& Image::Mesh() {
    UpdateGeometry();
    return mesh_;
}

void Image::SetNativeSize() {
    if (const Sprite* s = sprite.Get()) GetRectTransform().SetSizeDelta(s->Size());
}

float Image::PreferredWidth() { return sprite ? sprite->Size().x : 0.0f; }
float Image::PreferredHeight() { return sprite ? sprite->Size().y : 0.0f; }

void Image::Build(const Inputs& in) {
    // Cleared before the early return for an empty fill, which therefore leaves no triangles of
    // the previous build.
    mesh_.Clear();
    Rect area = in.rect;
    if (in.preserveAspect && in.spriteSize.x > 0.0f && in.spriteSize.y > 0.0f && area.width > 0.0f &&
        area.height > 0.0f) {
        const float spriteRatio = in.spriteSize.x / in.spriteSize.y;
        const Vector2 pivot = GetRectTransform().Pivot();
        // An area wider than the sprite loses width, otherwise height. A 200 x 100 area with a
        // square sprite becomes 100 wide, and a pivot of 0.5 moves x by half of the 100 left over.
        if (area.width / area.height > spriteRatio) {
            const float width = area.height * spriteRatio;
            area.x += (area.width - width) * pivot.x;
            area.width = width;
        } else {
            const float height = area.width / spriteRatio;
            area.y += (area.height - height) * pivot.y;
            area.height = height;
        }
    }
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    // A full fill takes the plain quad whatever the method, so AddRadial only gets sweeps below
    // 360 degrees.
    if (in.type == Type::Simple || in.fillAmount >= 1.0f) {
        AddQuad(area, uv, in.color);
        return;
    }
    const float f = std::max(in.fillAmount, 0.0f);
    if (f <= 0.0f) return;
    // Horizontal and vertical fills keep the part f of one axis, from its near or far end.
    auto cut = [f, farSide = in.fillOrigin == 1](float& start, float& length, float& uvStart,
                                                 float& uvLength) {
        // The start must move before length is scaled, as the shift needs the full length. With f
        // = 0.25 and length 200 the far side starts 150 further on and keeps 50, with texture
        // coordinates from 0.75 to 1.
        if (farSide) {
            start += length * (1.0f - f);
            uvStart += 1.0f - f;
        }
        length *= f;
        uvLength = f;
    };
    switch (in.fillMethod) {
        case FillMethod::Horizontal:
            cut(area.x, area.width, uv.x, uv.width);
            AddQuad(area, uv, in.color);
            break;
        case FillMethod::Vertical:
            cut(area.y, area.height, uv.y, uv.height);
            AddQuad(area, uv, in.color);
            break;
        case FillMethod::Radial360:
            AddRadial(area, uv, in);
            break;
    }
}

void Image::AddQuad(Rect area, Rect uv, Color c) {
    const auto base = static_cast<uint16_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({{area.xMin(), area.yMin()}, {uv.xMin(), uv.yMin()}, c});
    mesh_.vertices.push_back({{area.xMin(), area.yMax()}, {uv.xMin(), uv.yMax()}, c});
    mesh_.vertices.push_back({{area.xMax(), area.yMax()}, {uv.xMax(), uv.yMax()}, c});
    mesh_.vertices.push_back({{area.xMax(), area.yMin()}, {uv.xMax(), uv.yMin()}, c});
    // Corners run bottom left, top left, top right, bottom right; both triangles are
    // counter-clockwise with y up.
    for (uint16_t i : {0, 3, 2, 0, 2, 1}) mesh_.indices.push_back(static_cast<uint16_t>(base + i));
}

void Image::AddRadial(Rect area, Rect uv, const Inputs& in) {
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    static constexpr float kCornerAngle[4] = {45.0f, 135.0f, 225.0f, 315.0f};
    const float start = kOriginAngle[std::clamp(in.fillOrigin, 0, 3)];
    const float sweep = in.fillAmount * 360.0f;
    const float direction = in.fillClockwise ? -1.0f : 1.0f;

    // The fan's rim: the start, the corners passed on the way (in sweep order), the end.
    std::array<float, 4> passed{};
    size_t passedCount = 0;
    for (float corner : kCornerAngle) {
        // Angle travelled from the start to this corner in the sweep's direction. A clockwise half
        // from the bottom (start -90, sweep 180) gets 225, 135, 45 and 315, and keeps 135 and 45.
        // These come out of order, hence the sort below.
        const float along = Wrap360((corner - start) * direction);
        // The strict comparison leaves out a corner exactly at the end (a fill of 0.125 ends on
        // one), since the end point is added anyway and would otherwise make an empty triangle.
        if (along > 0.0f && along < sweep) passed[passedCount++] = along;
    }
    for (size_t i = 1; i < passedCount; ++i)  // insertion sort of at most four angles
        for (size_t k = i; k > 0 && passed[k - 1] > passed[k]; --k) std::swap(passed[k - 1], passed[k]);

    auto add = [&](Vector2 square) {
        mesh_.vertices.push_back({FromSquare(square, area), FromSquare(square, uv), in.color});
    };
    add(Vector2::Zero());
    add(SquareEdgeAt(start));
    for (size_t i = 0; i < passedCount; ++i) add(SquareEdgeAt(start + direction * passed[i]));
    add(SquareEdgeAt(start + direction * sweep));
    // Counts the centre too. The indices are absolute, with the centre at 0, so mesh_ must be
    // empty on entry, as Build ensures. The half sweep above has 5 vertices and gives 3 triangles.
    const auto rim = static_cast<uint16_t>(mesh_.vertices.size());
    for (uint16_t i = 1; i + 1 < rim; ++i) {
        // Clockwise sweeps run the rim the other way round: keep every triangle counter-clockwise.
        const uint16_t a = in.fillClockwise ? static_cast<uint16_t>(i + 1) : i;
        const uint16_t b = in.fillClockwise ? i : static_cast<uint16_t>(i + 1);
        mesh_.indices.push_back(0);
        mesh_.indices.push_back(a);
        mesh_.indices.push_back(b);
    }
}

}  // namespace Engine
