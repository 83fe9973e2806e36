#pragma once
// Material: how a renderer's surface looks. Only the colour matters to the frontend.
// Materials are assets and shared between renderers; a renderer that needs its own makes a copy
// (Renderer::GetMaterial, Renderer::Materials) so that changing it leaves the others alone.

#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"

namespace Engine {

class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::White()) : color(color) {
        SetName(std::move(name));
    }

    /// Main colour.
    Color color = Color::White();

    template <class V>
    static void Fields(V& v) {
        Asset::Fields(v);
        v("color", &Material::color);
    }

    /// A new, independent material with the same settings, named "<name> (Instance)".
    [[nodiscard]] std::unique_ptr<Material> Clone() const;
};

}  // namespace Engine
