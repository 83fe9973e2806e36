/*
 * Deep-copies a scene object tree in two passes that share one RemapContext. CloneStructure builds
 * the objects and components and records each original with its copy; CopyTree then runs the field
 * copies, which need that map complete. The public functions differ in what follows: CopyDetached
 * hands the tree to the caller, while Instantiate and InstantiateComponent attach it to a runtime
 * they look up before copying.
 */
#include "platform/data/Instantiate.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace Engine {
namespace {

// Work left for the second pass. The pointers own nothing: from belongs to the original tree and
// to belongs to the copy, so both trees must stay alive until the fields are copied.
struct ComponentPair {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

// First pass: the tree, its components and the old-to-new map; no field is copied yet.
SceneObject* CloneStructure(const SceneObject& from, Transform* parent, std::unique_ptr<SceneObject>* rootOut,
                            RemapContext& remap, std::vector<ComponentPair>& pairs) {
    SceneObject* to = nullptr;
    if (parent) {
        to = SceneObject::Create(from.GetName(), parent);
    } else {
        *rootOut = SceneObject::CreateDetached(from.GetName());
        to = rootOut->get();
    }
    to->SetActive(from.ActiveSelf());
    const Transform& ft = from.GetTransform();
    Transform& tt = to->GetTransform();
    tt.SetLocalPosition(ft.LocalPosition());
    tt.SetLocalRotation(ft.LocalRotation());
    tt.SetLocalScale(ft.LocalScale());
    remap.Map()[&from] = to;
    remap.Map()[&ft] = &tt;

    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const auto& c : from.Components()) {
        // The new object already has its own transform, filled in and mapped above; cloning this
        // one would add a second.
        if (c.get() == &ft) continue;
        const TypeInfo* type = registry.Of(*c);
        // Throwing here drops the partly built copy, because CopyTree's local root owns it.
        if (!type || !type->create)
            throw std::logic_error(
                "Instantiate: '" + from.GetName() +
                "' has a component of a type that is not registered, so it cannot be copied");
        auto* made = static_cast<Component*>(type->create().release());
        // Ownership passes to the new object; made stays usable as a plain pointer for the steps
        // below.
        to->AddComponent(std::unique_ptr<Component>(made));
        if (auto* fb = c->AsBehaviour()) static_cast<Behaviour*>(made)->SetEnabled(fb->IsEnabled());
        remap.Map()[c.get()] = made;
        // Runs in the first pass, so whatever it enters in the map is there before any field is
        // copied.
        if (type->copyOwned) type->copyOwned(*c, *made, remap);
        pairs.push_back({c.get(), made, type});
    }
    // Children get a non-null parent, so the null rootOut is never dereferenced.
    for (int i = 0; i < from.ChildCount(); ++i)
        CloneStructure(from.ChildObject(i), &tt, nullptr, remap, pairs);
    return to;
}

std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, RemapContext& remap) {
    std::unique_ptr<SceneObject> root;
    std::vector<ComponentPair> pairs;
    remap.Map().reserve(64);
    CloneStructure(original, nullptr, &root, remap, pairs);
    // Must wait for the whole tree: a field of the first object may refer to a component of the
    // last child, whose copy did not exist earlier.
    for (const ComponentPair& p : pairs) p.type->copy(*p.from, *p.to, remap);
    return root;
}

}  // namespace

std::unique_ptr<SceneObject> CopyDetached(const SceneObject& original) {
    RemapContext remap;
    return CopyTree(original, remap);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    // A given parent alone decides the runtime. If its object has none, the call throws and does
    // not fall back to the current one.
    Runtime* runtime = parent ? parent->GetSceneObject().GetRuntime() : Runtime::Current();
    if (!runtime) throw std::logic_error("Instantiate: no scene to put the copy in");
    RemapContext remap;
    std::unique_ptr<SceneObject> copy = CopyTree(original, remap);
    return runtime->Attach(std::move(copy), parent);
}

namespace data_detail {
Component* InstantiateComponent(const Component& component, Transform* parent) {
    Runtime* runtime = parent ? parent->GetSceneObject().GetRuntime() : Runtime::Current();
    if (!runtime) throw std::logic_error("Instantiate: no scene to put the copy in");
    RemapContext remap;
    std::unique_ptr<SceneObject> copy = CopyTree(component.GetSceneObject(), remap);
    // The lookup works for a Transform too, since the first pass maps transforms separately from
    // the other components.
    auto* counterpart = static_cast<Component*>(remap.CopyOf(&component));
    runtime->Attach(std::move(copy), parent);
    return counterpart;
}
}  // namespace data_detail

}  // namespace Engine
