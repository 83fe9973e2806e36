#pragma once
// Asset: base of every shared, read-only piece of editor data (definitions, materials, clips,
// animator controllers, templates). Assets are loaded and owned by the asset database and are
// never destroyed while it lives; components hold them through Ref<T>.
//
// Each asset type lists its editable fields once:
//     template <class V> static void Fields(V& v) { Base::Fields(v); v("colour", &Paint::colour); ... }
// and that list drives reading from JSON, writing, copying and dumps.

#include <string>

#include "platform/core/Object.h"

namespace Engine {

class Asset : public Object {
public:
    Asset() = default;
    ~Asset() override = default;

    /// Path under the assets folder it was loaded from ("materials/Red.json"); empty for assets
    /// made in code.
    const std::string& GetAssetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

    template <class V>
    static void Fields(V&) {}

private:
    std::string assetPath_;
};

}  // namespace Engine
