/*
 * Draws the 3D scene as flat-shaded 2D triangles, with painter's order standing in for a depth
 * buffer. Draw stores the camera and viewport for its helpers, then AddShape turns each shape into
 * world-space faces that AddPolygon culls, clips to the near plane and shades. The resulting items
 * are sorted and EmitPolygon projects their faces into an opaque or a blended batch, which Flush
 * sends to SDL. Ground items go out first, then solids, with trails and particles in the last
 * blended batch. Points, faces and items refer to one another by index, since their vectors grow
 * while shapes are added.
 */
#include "frontend/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Transform.h"

namespace Frontend {
namespace {

using Engine::Color;
using Engine::Vector3;

constexpr int kSegments = 16;
// Light from above, a little from the camera's side, so walls facing the player read lighter
// than their sides and the top of every solid is the brightest.
const Vector3 kLight = Vector3(-0.35f, 1.0f, -0.55f).Normalized();
// Anything whose top is this close to y = 0 lies on the ground and is drawn before the rest.
constexpr float kGroundTop = 0.06f;

// Clamped first, because a value outside 0 to 1 would wrap in the Uint8 cast. Rounding is to
// nearest, so 0.5 gives 128 and an alpha of 0.999 becomes 255, which EmitPolygon treats as opaque.
SDL_Color ToSdl(Color c) {
    auto u8 = [](float v) { return static_cast<Uint8>(std::lround(Engine::Mathf::Clamp01(v) * 255.0f)); };
    return SDL_Color{u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// Brightness runs from 0.55 for a face turned away from the light to 1.0 for one facing it, given
// a unit normal. A level top face has a dot product of about 0.84 and gets 0.55 + 0.45 * 0.84 =
// 0.93. Alpha is left alone, so shading cannot change the batch.
Color Shade(Color c, Vector3 normal) {
    const float light = 0.55f + 0.45f * std::max(0.0f, Vector3::Dot(normal, kLight));
    return Color(c.r * light, c.g * light, c.b * light, c.a);
}

// Sums over all edges rather than crossing two of them, so a repeated corner or nearly collinear
// edges at one corner do not spoil the result. The sign follows the winding; AddPolygon settles
// which way is out.
Vector3 Newell(const Vector3* p, int n) {
    Vector3 normal = Vector3::Zero();
    for (int i = 0; i < n; ++i) {
        const Vector3 a = p[i], b = p[(i + 1) % n];
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    return normal.Normalized();
}

}  // namespace

bool SceneDrawer::Project(const Engine::Camera& camera, const SDL_Rect& viewport, Vector3 world,
                          SDL_FPoint& pixel) {
    const Vector3 v = camera.WorldToViewportPoint(world);
    // A point nearer than the near plane has no usable pixel; the output is then left as it was.
    if (v.z < camera.nearClipPlane) return false;
    pixel.x = static_cast<float>(viewport.x) + v.x * static_cast<float>(viewport.w);
    // Viewport y grows upward and window y downward, hence 1 - v.y: in a viewport 800 high
    // starting at 0, v.y = 0.25 lands on pixel row 600.
    pixel.y = static_cast<float>(viewport.y) + (1.0f - v.y) * static_cast<float>(viewport.h);
    return true;
}

float SceneDrawer::PixelsPerUnit(Vector3 world) const {
    // Depth is held at the near distance or beyond, so a point at or behind the eye cannot give a
    // zero or negative height to divide by. With a viewport 800 pixels high and a frustum 20 units
    // high at that depth, one unit is 40 pixels.
    const float depth = std::max(near_, Vector3::Dot(world - cameraPos_, cameraForward_));
    return static_cast<float>(viewport_.h) / camera_->FrustumHeightAtDepth(depth);
}

void SceneDrawer::Draw(SDL_Renderer* renderer, const Engine::RenderWorld& world, const Engine::Camera& camera,
                       const SDL_Rect& viewport, Engine::Vector2 shake) {
    // Set before any shape is added: culling, clipping, projection and sizes all read these
    // members instead of taking the camera as an argument.
    camera_ = &camera;
    viewport_ = viewport;
    shake_ = shake;
    const Engine::Transform& eye = camera.GetTransform();
    cameraPos_ = eye.Position();
    cameraForward_ = eye.Forward();
    near_ = camera.nearClipPlane;

    const SDL_Color bg = ToSdl(camera.backgroundColor);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer, &viewport);

    // Clearing keeps the allocated memory, so later frames of similar size need no new buffers.
    points_.clear();
    faces_.clear();
    items_.clear();
    for (const Engine::Renderer* r : world.Renderers())
        if (auto* shape = dynamic_cast<const Engine::ShapeRenderer*>(r)) AddShape(*shape);
    order_.resize(items_.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Painter's order: the ground by height, then solids far to near. Each solid is convex and
    // culled by its faces, so it needs no order within itself.
    // Ties keep the enabling order (std::sort with the index as last key: stable without the
    // buffer std::stable_sort allocates every frame).
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        const Item& p = items_[static_cast<size_t>(a)];
        const Item& q = items_[static_cast<size_t>(b)];
        if (p.pass != q.pass) return p.pass < q.pass;
        // The two passes sort in opposite directions: ground tops at 0.01 and 0.03 draw in that
        // order, while solids at depths 5 and 12 draw 12 first.
        if (p.order != q.order) return p.pass == 0 ? p.order < q.order : p.order > q.order;
        return a < b;
    });
    // The ground first, flushed on its own: a translucent marker on the floor must lie under
    // the solids standing on it, not over them.
    size_t next = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (Batch* batch : {&opaque_, &blended_}) {
            batch->vertices.clear();
            batch->indices.clear();
        }
        // next carries over between passes. The sort put the ground items in front, so the first
        // item of another pass ends this one, and the second pass resumes exactly there.
        for (; next < order_.size(); ++next) {
            const Item& item = items_[static_cast<size_t>(order_[next])];
            if (item.pass != pass) break;
            for (int f = item.firstFace; f < item.firstFace + item.faceCount; ++f) {
                const Face& face = faces_[static_cast<size_t>(f)];
                EmitPolygon(&points_[static_cast<size_t>(face.first)], face.count, ToSdl(face.color));
            }
        }
        // Added after the solids' faces, so in the blended batch they come last and show over the
        // whole scene.
        if (pass == 1) {
            DrawTrails(world);
            DrawParticles(world);
        }
        // Opaque triangles of a pass are sent before its translucent ones; the painter's order
        // holds within each batch.
        Flush(renderer, opaque_, SDL_BLENDMODE_NONE);
        Flush(renderer, blended_, SDL_BLENDMODE_BLEND);
    }
    // Flush returns early on an empty batch, so the mode is set here to leave the renderer
    // blending in every case.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Notes where the shape's faces begin, lets the case for its kind append them, then makes one
// sortable item of that range. The faces of one item must therefore stay contiguous.
void SceneDrawer::AddShape(const Engine::ShapeRenderer& renderer) {
    const Engine::Transform& t = renderer.GetTransform();
    const Engine::Quaternion rotation = t.Rotation();
    const Vector3 scale = t.LossyScale();
    // The axes carry rotation and scale, so the cases below can build their corners in the shape's
    // own units.
    const Basis basis{t.Position(), rotation * Vector3::Right() * scale.x, rotation * Vector3::Up() * scale.y,
                      rotation * Vector3::Forward() * scale.z};
    const Engine::RenderShape& shape = renderer.shape;
    const Vector3 size = shape.size;
    const Vector3 centre = basis(shape.offset);
    const Color color = renderer.MainColor();

    Item item;
    item.firstFace = static_cast<int>(faces_.size());
    const Vector3 o = shape.offset;
    const float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
    switch (shape.kind) {
        case Engine::RenderShapeKind::Box: {
            Vector3 c[8];
            // The bits of i choose the signs of x, y and z in turn: corner 5 is binary 101, so
            // (+hx, -hy, +hz).
            for (int i = 0; i < 8; ++i)
                c[i] = basis(o + Vector3(i & 1 ? hx : -hx, i & 2 ? hy : -hy, i & 4 ? hz : -hz));
            // Neighbours in a row differ in one bit, so each row walks round its face's edge
            // instead of crossing it. The winding need not match between rows, because AddPolygon
            // orients the normal itself.
            static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
            for (const auto& f : kFaces) {
                const Vector3 quad[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
                AddPolygon(quad, 4, color, centre, false);
            }
            break;
        }
        case Engine::RenderShapeKind::Quad: {
            const Vector3 quad[4] = {basis(o + Vector3(-hx, -hy, 0)), basis(o + Vector3(hx, -hy, 0)),
                                     basis(o + Vector3(hx, hy, 0)), basis(o + Vector3(-hx, hy, 0))};
            // The quad's middle coincides with centre, so there is no outward side to find;
            // twoSided keeps it visible from both directions.
            AddPolygon(quad, 4, color, centre, true);
            break;
        }
        case Engine::RenderShapeKind::Cylinder: {
            // The zero radii at each end collapse to the axis at the same height as the rim, which
            // makes the two flat lids. Radius comes from size.x and height from size.y.
            const float radii[4] = {0, hx, hx, 0};
            const float heights[4] = {-hy, -hy, hy, hy};
            AddLathe(basis, o, radii, heights, 4, color);
            break;
        }
        case Engine::RenderShapeKind::Sphere:
        case Engine::RenderShapeKind::Capsule: {
            // Hemispheres of a few rings each; a sphere is a capsule whose straight part is empty.
            constexpr int kCap = 4;
            const float r = hx;
            const float straight =
                shape.kind == Engine::RenderShapeKind::Sphere ? 0.0f : std::max(0.0f, hy - r);
            float radii[2 * kCap + 2], heights[2 * kCap + 2];
            // i = 0 is the bottom pole and i = 4 the equator; each ring is mirrored into index 9 -
            // i. With r = 1 and no straight part, i = 2 is at 45 degrees: radius 0.71 at height
            // -0.71, and ring 7 the same radius at +0.71.
            for (int i = 0; i <= kCap; ++i) {
                const float a = Engine::Mathf::PI * 0.5f * static_cast<float>(kCap - i) / kCap;
                radii[i] = r * std::cos(a);
                heights[i] = -straight - r * std::sin(a);
                radii[2 * kCap + 1 - i] = radii[i];
                heights[2 * kCap + 1 - i] = straight + r * std::sin(a);
            }
            AddLathe(basis, o, radii, heights, 2 * kCap + 2, color);
            if (shape.kind == Engine::RenderShapeKind::Capsule) {
                // Facing mark: a light wedge on the top pointing along the object's forward axis.
                const float top = straight + r * 1.02f;
                const Vector3 wedge[3] = {basis(o + Vector3(-r * 0.45f, top, r * 0.05f)),
                                          basis(o + Vector3(0, top, r * 0.95f)),
                                          basis(o + Vector3(r * 0.45f, top, r * 0.05f))};
                const Color mark = Color::Lerp(color, Color::White(), 0.75f);
                // Appended directly, not through AddPolygon, so the mark is neither culled,
                // clipped nor shaded; EmitPolygon drops it whole if a corner is too near. Coming
                // after the body's faces and sharing their alpha, it lands in the same batch and
                // draws over them.
                const size_t first = points_.size();
                points_.insert(points_.end(), wedge, wedge + 3);
                faces_.push_back(Face{static_cast<int>(first), 3, Color(mark.r, mark.g, mark.b, color.a)});
            }
            break;
        }
    }
    item.faceCount = static_cast<int>(faces_.size()) - item.firstFace;
    // Everything was culled or clipped away, so there is nothing to sort.
    if (item.faceCount == 0) return;
    // The height is taken from the faces that were kept, in world space: a floor plate reaching
    // 0.05 goes into the ground pass, a crate reaching 1 into the solids.
    float top = -1e30f;
    for (int f = item.firstFace; f < item.firstFace + item.faceCount; ++f) {
        const Face& face = faces_[static_cast<size_t>(f)];
        for (int k = 0; k < face.count; ++k)
            top = std::max(top, points_[static_cast<size_t>(face.first + k)].y);
    }
    item.pass = top <= kGroundTop ? 0 : 1;
    // order holds a height in pass 0 and a depth along the view in pass 1, which is why the
    // comparison in Draw reverses between them.
    item.order = item.pass == 0 ? top : Vector3::Dot(centre - cameraPos_, cameraForward_);
    items_.push_back(item);
}

// Builds a solid of revolution round the local y axis by joining consecutive rings of 16 points,
// listed from bottom to top. Two ring buffers are enough: odd and even rings alternate, and
// filling a new one overwrites the ring no longer needed.
void SceneDrawer::AddLathe(const Basis& basis, Vector3 centre, const float* radii, const float* heights,
                           int rings, Color color) {
    const Vector3 worldCentre = basis(centre);
    Vector3 ring[2][kSegments];
    auto fill = [&](Vector3* out, int i) {
        for (int s = 0; s < kSegments; ++s) {
            const float a = 2.0f * Engine::Mathf::PI * static_cast<float>(s) / kSegments;
            out[s] = basis(centre + Vector3(radii[i] * std::cos(a), heights[i], radii[i] * std::sin(a)));
        }
    };
    fill(ring[0], 0);
    // An end ring with a real radius is closed by one 16-sided lid; one at a pole needs none,
    // since the triangles there meet in a point.
    if (radii[0] > 0) AddPolygon(ring[0], kSegments, color, worldCentre, false);
    for (int i = 1; i < rings; ++i) {
        Vector3* lower = ring[(i - 1) & 1];
        Vector3* upper = ring[i & 1];
        fill(upper, i);
        for (int s = 0; s < kSegments; ++s) {
            // The last segment joins back to point 0, closing the ring.
            const int n = (s + 1) % kSegments;
            const Vector3 quad[4] = {lower[s], lower[n], upper[n], upper[s]};
            // At a pole all points of the ring coincide, so a quad would have two equal corners;
            // the triangle leaves one of them out.
            if (radii[i - 1] <= 0) {
                const Vector3 tri[3] = {lower[s], upper[n], upper[s]};
                AddPolygon(tri, 3, color, worldCentre, false);
            } else if (radii[i] <= 0) {
                const Vector3 tri[3] = {lower[s], lower[n], upper[s]};
                AddPolygon(tri, 3, color, worldCentre, false);
            } else {
                AddPolygon(quad, 4, color, worldCentre, false);
            }
        }
    }
    if (radii[rings - 1] > 0) AddPolygon(ring[(rings - 1) & 1], kSegments, color, worldCentre, false);
}

// Expects a convex polygon, and for a solid a centre inside it. A face that is turned away from
// the camera or wholly before the near plane adds nothing, so callers have to compare the face
// count instead of assuming one face per call.
void SceneDrawer::AddPolygon(const Vector3* p, int count, Color color, Vector3 centre, bool twoSided) {
    Vector3 mid = Vector3::Zero();
    for (int i = 0; i < count; ++i) mid = mid + p[i];
    mid = mid / static_cast<float>(count);
    Vector3 normal = Newell(p, count);
    // The outward side is the one away from the solid's centre, whatever the winding of p.
    if (Vector3::Dot(normal, mid - centre) < 0) normal = -normal;
    // Tested from the polygon's middle to the eye, not along the view direction, so perspective is
    // respected. A two-sided polygon turns its normal to the viewer and is lit from that side.
    if (Vector3::Dot(normal, cameraPos_ - mid) <= 0) {
        if (!twoSided) return;
        normal = -normal;
    }
    // Clip against the near plane in world space, so a solid reaching behind the camera still
    // draws the part in front of it.
    clip_.clear();
    for (int i = 0; i < count; ++i) {
        const Vector3 a = p[i], b = p[(i + 1) % count];
        const float da = Vector3::Dot(a - cameraPos_, cameraForward_) - near_;
        const float db = Vector3::Dot(b - cameraPos_, cameraForward_) - near_;
        if (da >= 0) clip_.push_back(a);
        // An edge that crosses the plane adds the crossing point: with da = 3 and db = -1 it lies
        // 3 / 4 of the way from a to b. The signs differ here, so the divisor is never zero. A
        // quad that loses one corner comes out with five points.
        if ((da >= 0) != (db >= 0)) clip_.push_back(Vector3::LerpUnclamped(a, b, da / (da - db)));
    }
    if (clip_.size() < 3) return;
    const size_t first = points_.size();
    points_.insert(points_.end(), clip_.begin(), clip_.end());
    faces_.push_back(Face{static_cast<int>(first), static_cast<int>(clip_.size()), Shade(color, normal)});
}

// Appends a triangle fan from the first point, which suits only convex polygons: four points give
// (0, 1, 2) and (0, 2, 3).
void SceneDrawer::EmitPolygon(const Vector3* points, int count, SDL_Color color) {
    Batch& batch = color.a == 255 ? opaque_ : blended_;
    std::vector<SDL_Vertex>& vertices = batch.vertices;
    std::vector<int>& indices = batch.indices;
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i) {
        SDL_FPoint at;
        if (!Project(*camera_, viewport_, points[i], at)) {
            // Clipping keeps points in front; only rounding can land here. Drop the polygon.
            vertices.resize(static_cast<size_t>(base));
            return;
        }
        vertices.push_back(SDL_Vertex{{at.x + shake_.x, at.y + shake_.y}, color, {0, 0}});
    }
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
}

// Takes the corners in order round the edge; the two triangles share the diagonal from a to c. It
// writes to the blended batch even when the colour is opaque.
void SceneDrawer::EmitQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color) {
    std::vector<SDL_Vertex>& vertices = blended_.vertices;
    std::vector<int>& indices = blended_.indices;
    const int base = static_cast<int>(vertices.size());
    for (SDL_FPoint p : {a, b, c, d})
        vertices.push_back(SDL_Vertex{{p.x + shake_.x, p.y + shake_.y}, color, {0, 0}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SceneDrawer::DrawTrails(const Engine::RenderWorld& world) {
    std::vector<SDL_Vertex>& vertices = blended_.vertices;
    std::vector<int>& indices = blended_.indices;
    std::vector<SDL_FPoint> at;
    std::vector<float> half;
    std::vector<SDL_Color> colors;
    for (const Engine::TrailRenderer* trail : world.Trails()) {
        const std::vector<Engine::TrailPoint> points = trail->Points();
        if (points.size() < 2) continue;
        at.clear();
        half.clear();
        colors.clear();
        // The floor keeps a trail with zero time from dividing by zero below.
        const float life = std::max(1e-4f, trail->time);
        for (const Engine::TrailPoint& p : points) {
            SDL_FPoint px;
            if (!Project(*camera_, viewport_, p.position, px)) continue;
            // Points less than a pixel from the last kept one are dropped, as so short a segment
            // has no dependable direction.
            if (!at.empty() && std::abs(px.x - at.back().x) + std::abs(px.y - at.back().y) < 1.0f) continue;
            // With time 2, a point of age 0.5 has t = 0.25; widths going from 0.4 to 0 give 0.3
            // there, and at 40 pixels a unit half of it is 6 pixels. The 0.75 minimum keeps a
            // distant trail at least 1.5 pixels wide.
            const float t = Engine::Mathf::Clamp01(p.age / life);
            const float width = Engine::Mathf::Lerp(trail->startWidth, trail->endWidth, t);
            at.push_back(px);
            half.push_back(std::max(0.75f, 0.5f * width * PixelsPerUnit(p.position)));
            colors.push_back(ToSdl(trail->colorGradient.Evaluate(t) * trail->MainColor()));
        }
        // One strip with two vertices per point, each across the mean direction of its two
        // segments: neighbouring segments share their edge, so a translucent ribbon is not drawn
        // twice where they meet.
        const size_t n = at.size();
        // Skipped points can leave fewer than two, too few for a segment.
        if (n < 2) continue;
        const int base = static_cast<int>(vertices.size());
        for (size_t k = 0; k < n; ++k) {
            // The first and last points have one neighbour and use themselves as the other, so
            // their edge is square to their single segment.
            const SDL_FPoint from = at[k > 0 ? k - 1 : k], to = at[k + 1 < n ? k + 1 : k];
            float dx = to.x - from.x, dy = to.y - from.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            // Neighbours can coincide where a trail doubles back on itself; a fixed direction then
            // avoids dividing by zero.
            if (len > 1e-4f) {
                dx /= len;
                dy /= len;
            } else {
                dx = 1;
                dy = 0;
            }
            const float nx = -dy * half[k], ny = dx * half[k];
            vertices.push_back(
                SDL_Vertex{{at[k].x + nx + shake_.x, at[k].y + ny + shake_.y}, colors[k], {0, 0}});
            vertices.push_back(
                SDL_Vertex{{at[k].x - nx + shake_.x, at[k].y - ny + shake_.y}, colors[k], {0, 0}});
        }
        for (int k = 0; k + 1 < static_cast<int>(n); ++k) {
            // Point k owns vertices base + 2k and base + 2k + 1, one on each side, so each pair of
            // points forms a quad of two triangles, and n points give n - 1 quads.
            const int v = base + 2 * k;
            indices.insert(indices.end(), {v, v + 2, v + 3, v, v + 3, v + 1});
        }
    }
}

void SceneDrawer::DrawParticles(const Engine::RenderWorld& world) {
    for (const Engine::ParticleSystem* system : world.ParticleSystems()) {
        for (const Engine::Particle& p : system->Particles()) {
            SDL_FPoint c;
            if (!Project(*camera_, viewport_, p.position, c)) continue;
            // r is half the diagonal of the diamond drawn below, at least one pixel so that far
            // particles do not vanish.
            const float r = std::max(1.0f, 0.5f * p.size * PixelsPerUnit(p.position));
            // Fades linearly with age: 1 second into a lifetime of 4 leaves 0.75 of the alpha. A
            // lifetime of zero or less means no fade and no division.
            const float fade = p.lifetime > 0 ? 1.0f - Engine::Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
            Color color = p.color;
            color.a *= fade;
            EmitQuad({c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, ToSdl(color));
        }
    }
}

void SceneDrawer::Flush(SDL_Renderer* renderer, Batch& batch, SDL_BlendMode mode) {
    // Many frames have no translucent ground, and an empty batch costs no draw call. SDL draws the
    // triangles in index order, which carries the painter's order to the screen.
    if (batch.indices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, nullptr, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
}

}  // namespace Frontend
