/*
 * Ties a renderer to the RenderWorld while it is enabled and manages the materials in its slots.
 * Reads through GetMaterial and Materials pass through OwnCopy, which swaps a shared material for
 * a clone kept in copies_; the shared getter and setters never clone.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/data/FieldIO.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Runtime.h"

namespace Engine {

Renderer::~Renderer() {
    // The world holds a raw pointer, so a renderer destroyed without a prior OnDisable still has
    // to leave the list.
    if (world_) world_->RemoveRenderer(*this);
}

void Renderer::OnEnable() {
    if (Runtime* rt = GetSceneObject().GetRuntime()) {
        world_ = &rt->GetService<RenderWorld>();
        world_->AddRenderer(*this);
    }
}

void Renderer::OnDisable() {
    if (world_) world_->RemoveRenderer(*this);
    world_ = nullptr;
}

Ref<Material> Renderer::GetSharedMaterial() const {
    return sharedMaterials.empty() ? Ref<Material>() : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(material);
    else
        sharedMaterials.front() = material;
}

void Renderer::SetMaterial(Material* material) { SetSharedMaterial(material); }

bool Renderer::OwnsMaterial(const Material* material) const {
    return material && std::any_of(copies_.begin(), copies_.end(),
                                   [&](const std::unique_ptr<Material>& m) { return m.get() == material; });
}

// The clone replaces the slot's entry, so a second read finds an owned material and returns it
// unchanged. Cloning goes by slot: if slots 0 and 1 both hold M, Materials() makes two separate
// clones.
Ref<Material> Renderer::OwnCopy(size_t slot) {
    Material* current = sharedMaterials[slot].Get();
    if (!current || OwnsMaterial(current)) return current;
    copies_.push_back(current->Clone());
    sharedMaterials[slot] = copies_.back().get();
    return sharedMaterials[slot];
}

Ref<Material> Renderer::GetMaterial() { return sharedMaterials.empty() ? Ref<Material>() : OwnCopy(0); }

std::vector<Ref<Material>> Renderer::Materials() {
    std::vector<Ref<Material>> out;
    out.reserve(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(OwnCopy(i));
    return out;
}

void Renderer::CopyOwned(const Renderer& original, RemapContext& remap) {
    for (const std::unique_ptr<Material>& theirs : original.copies_) {
        std::unique_ptr<Material> mine = theirs->Clone();
        mine->SetName(theirs->GetName());
        // The key is the original's copy and the value this renderer's, so a slot that refers to
        // the former can be redirected to the latter.
        remap.Map()[theirs.get()] = mine.get();
        copies_.push_back(std::move(mine));
    }
}

Color Renderer::MainColor() const {
    const Material* m = GetSharedMaterial().Get();
    return m ? m->color : Color::White();
}

}  // namespace Engine
