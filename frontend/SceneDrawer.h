#pragma once
// SceneDrawer: draws what the RenderWorld holds through a camera's projection onto an SDL
// renderer: shape renderers as shaded solids (the ground first, then the rest far to near),
// trails as tapering ribbons and particles as small diamonds.

#include <SDL.h>

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Engine {
class Camera;
class RenderWorld;
class ShapeRenderer;
}  // namespace Engine

namespace Frontend {

class SceneDrawer {
public:
    /// Draws world through camera into viewport (renderer pixels), moved by shake pixels.
    void Draw(SDL_Renderer* renderer, const Engine::RenderWorld& world, const Engine::Camera& camera,
              const SDL_Rect& viewport, Engine::Vector2 shake);

    /// Where world lands in viewport pixels (top-left origin); false when it is behind the near
    /// plane.
    static bool Project(const Engine::Camera& camera, const SDL_Rect& viewport, Engine::Vector3 world,
                        SDL_FPoint& pixel);

private:
    struct Face {
        int first = 0;  // into points_
        int count = 0;
        Engine::Color color;
    };
    // Two batches: opaque solids drawn without blending (the software renderer fills those much
    // faster), then everything translucent over them.
    struct Batch {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    struct Item {
        int pass = 1;  // 0: lies on the ground, drawn first
        float order = 0.0f;
        int firstFace = 0;
        int faceCount = 0;
    };

    void AddShape(const Engine::ShapeRenderer& shape);
    void AddPolygon(const Engine::Vector3* points, int count, Engine::Color color, Engine::Vector3 centre,
                    bool twoSided);
    /// An object's placement with its scale folded into the axes.
    struct Basis {
        Engine::Vector3 origin, right, up, forward;
        Engine::Vector3 operator()(Engine::Vector3 local) const {
            return origin + right * local.x + up * local.y + forward * local.z;
        }
    };
    /// A solid of revolution around the local y axis through centre: rings of (radius, height).
    void AddLathe(const Basis& basis, Engine::Vector3 centre, const float* radii, const float* heights,
                  int rings, Engine::Color color);
    void EmitPolygon(const Engine::Vector3* points, int count, SDL_Color color);
    void EmitQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color);
    void DrawTrails(const Engine::RenderWorld& world);
    void DrawParticles(const Engine::RenderWorld& world);
    static void Flush(SDL_Renderer* renderer, Batch& batch, SDL_BlendMode mode);
    float PixelsPerUnit(Engine::Vector3 world) const;

    const Engine::Camera* camera_ = nullptr;
    SDL_Rect viewport_{};
    Engine::Vector2 shake_;
    Engine::Vector3 cameraPos_;
    Engine::Vector3 cameraForward_;
    float near_ = 0.3f;

    std::vector<Engine::Vector3> points_;
    std::vector<Face> faces_;
    std::vector<Item> items_;
    std::vector<int> order_;
    Batch opaque_;
    Batch blended_;
    std::vector<Engine::Vector3> clip_;
};

}  // namespace Frontend
