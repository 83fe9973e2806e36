#pragma once
// Renderer: something the frontend draws, with materials and a sorting layer. Its enabled flag is
// whether it is drawn. No drawing happens here; the frontend reads enabled renderers from the
// RenderWorld.
//
// Materials: sharedMaterials is the list drawn, one entry per slot. Reading GetMaterial() or
// Materials() gives this renderer copies of its shared materials, made on the first read of
// each slot, owned by the renderer and drawn from then on; changing them leaves every other
// renderer alone. Assigning a material (SetMaterial, SetSharedMaterial) draws that material
// itself. Copies live as long as the renderer, so a copy read once can be assigned back later.
// A copy of the renderer's object (Instantiate) gets copies of its own of those materials, with
// the same values: a copy never draws a material that its original frees.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class RemapContext;
class RenderWorld;

class Renderer : public Behaviour {
public:
    Renderer() = default;
    ~Renderer() override;

    /// The materials drawn, one per slot.
    std::vector<Ref<Material>> sharedMaterials;
    /// Sorting layer by name; the frontend orders layers, then sortingOrder within a layer.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    template <class V>
    static void Fields(V& v) {
        v("sharedMaterials", &Renderer::sharedMaterials);
        v("sortingLayerName", &Renderer::sortingLayerName);
        v("sortingOrder", &Renderer::sortingOrder);
    }

    /// The material of the first slot as drawn (a copy once one was made); empty without one.
    Ref<Material> GetSharedMaterial() const;
    /// Draws material in the first slot (adding the slot when there is none).
    void SetSharedMaterial(Material* material);
    /// The first slot's material as this renderer's own copy, made on first read; empty when the
    /// slot is empty.
    Ref<Material> GetMaterial();
    /// Draws material in the first slot as given, without copying it.
    void SetMaterial(Material* material);
    /// Every slot as this renderer's own copy (made on first read); empty slots stay empty.
    std::vector<Ref<Material>> Materials();
    /// True when material is one of the copies this renderer owns.
    [[nodiscard]] bool OwnsMaterial(const Material* material) const;

    /// Colour of the first slot's material, white without one (what the frontend tints with).
    Color MainColor() const;

    /// Copying (Instantiate): copies original's own materials for this renderer and maps each of
    /// original's to this one's, so references inside the copied tree follow.
    void CopyOwned(const Renderer& original, RemapContext& remap);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Material> OwnCopy(size_t slot);

    std::vector<std::unique_ptr<Material>> copies_;
    RenderWorld* world_ = nullptr;
};

}  // namespace Engine
