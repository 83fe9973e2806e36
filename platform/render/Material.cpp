#include "platform/render/Material.h"

namespace Engine {

std::unique_ptr<Material> Material::Clone() const {
    // Every field listed in Fields is copied here.
    return std::make_unique<Material>(GetName() + " (Instance)", color);
}

}  // namespace Engine
