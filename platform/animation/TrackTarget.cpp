/*
 * Turns a track's type and field names into one of four ways to write a float, then finds the
 * object or component that receives it. Describe must succeed before Bind, because Bind and Write
 * both switch on the sink it stored; Write also needs the axis from Describe or the pointer from
 * Bind. Describing again leaves the old binding in place, so Bind has to follow it. Targets are
 * held through Refs and tested before each write.
 */
#include "platform/animation/TrackTarget.h"

#include <typeindex>
#include <utility>

#include "platform/animation/AnimationClip.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Engine {
namespace {

// The Transform's axes as tracks name them; written through its setters so world values follow.
float Vector3::*AxisOf(std::string_view part) {
    if (part == "x") return &Vector3::x;
    if (part == "y") return &Vector3::y;
    if (part == "z") return &Vector3::z;
    return nullptr;
}

}  // namespace

std::string TrackTarget::Describe(const PropertyTrack& track, std::string* member) {
    auto fail = [&](const char* at, std::string why) {
        if (member) *member = at;
        return why;
    };
    type_ = nullptr;
    axis_ = nullptr;
    field_.clear();
    if (track.type == "SceneObject") {
        if (track.field != "active")
            return fail("field", "a SceneObject track animates 'active', not '" + track.field + "'");
        sink_ = Sink::Active;
        return {};
    }
    if (track.type == "Transform") {
        const std::pair<const char*, Sink> vectors[] = {{"localPosition", Sink::LocalPosition},
                                                        {"localScale", Sink::LocalScale}};
        for (auto [name, sink] : vectors) {
            const std::string_view prefix(name);
            std::string_view field(track.field);
            // substr clamps to the string's end, so a field shorter than the prefix simply
            // compares unequal.
            if (field.substr(0, prefix.size()) != prefix) continue;
            // Needs a dot and at least one character after it. "localScale.y" has a prefix of 10
            // characters, the dot at index 10 and "y" left for AxisOf; "localScale" and
            // "localScale." leave axis_ null and end in the error below.
            if (field.size() > prefix.size() + 1 && field[prefix.size()] == '.')
                axis_ = AxisOf(field.substr(prefix.size() + 1));
            if (!axis_) break;
            sink_ = sink;
            return {};
        }
        return fail("field",
                    "a Transform track animates localPosition.x, .y, .z or localScale.x, .y, .z, not '" +
                        track.field + "'");
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(track.type);
    if (!type || type->kind != TypeInfo::Kind::Component)
        return fail("type", "'" + track.type + "' is no component type");
    // No object exists yet, so the lookup gets null and only the field's kind is used here; Bind
    // repeats it with a real component to get the address.
    FieldRef found = type->findField(nullptr, track.field);
    if (!found.Found()) return fail("field", track.type + " has no field '" + track.field + "'");
    if (found.kind != FieldKind::Float) {
        std::string why =
            track.type + "." + track.field + " is " + FieldKindName(found.kind) + ", not a float";
        if (found.kind == FieldKind::Vector2 || found.kind == FieldKind::Vector3 ||
            found.kind == FieldKind::Color)
            why += found.kind == FieldKind::Color ? " (animate one of .r, .g, .b, .a)"
                                                  : " (animate one of its axes, .x, .y...)";
        return fail("field", why);
    }
    sink_ = Sink::Field;
    type_ = type;
    field_ = track.field;
    return {};
}

// The old binding is cleared first, so after a failed call IsBound is false and Write does
// nothing.
TrackTarget::BindResult TrackTarget::Bind(SceneObject& root, std::string_view path) {
    object_ = nullptr;
    component_ = nullptr;
    value_ = nullptr;
    SceneObject* object = &root;
    if (!path.empty()) {
        Transform* found = root.GetTransform().Find(path);
        if (!found) return BindResult::NoObject;
        object = &found->GetSceneObject();
    }
    switch (sink_) {
        case Sink::Active:
            object_ = object;
            return BindResult::Bound;
        case Sink::LocalPosition:
        case Sink::LocalScale:
            component_ = &object->GetTransform();
            return BindResult::Bound;
        case Sink::Field:
            break;
    }
    for (const auto& c : object->Components()) {
        // The type must match exactly: a component of a class derived from type_ is passed over,
        // as is one being destroyed. The first match wins.
        if (c->IsDestroying() || std::type_index(typeid(*c)) != type_->type) continue;
        float* value = type_->findField(c.get(), field_).AsFloat();
        if (!value) continue;
        component_ = c.get();
        value_ = value;
        return BindResult::Bound;
    }
    return BindResult::NoComponent;
}

bool TrackTarget::IsBound() const {
    return sink_ == Sink::Active ? object_.Get() != nullptr : component_.Get() != nullptr;
}

void TrackTarget::Write(float value) const {
    switch (sink_) {
        case Sink::Field:
            // value_ points into the component, so the Ref must be tested before the store; the
            // pointer dangles once the component is gone.
            if (component_.Get()) *value_ = value;
            return;
        case Sink::LocalPosition:
        case Sink::LocalScale:
            if (Component* c = component_.Get()) {
                auto& t = static_cast<Transform&>(*c);
                // The whole vector is read, one axis replaced and the result set back, so separate
                // tracks for x, y and z keep each other's values: (1, 2, 3) with axis y and value
                // 5 becomes (1, 5, 3).
                Vector3 v = sink_ == Sink::LocalPosition ? t.LocalPosition() : t.LocalScale();
                v.*axis_ = value;
                if (sink_ == Sink::LocalPosition)
                    t.SetLocalPosition(v);
                else
                    t.SetLocalScale(v);
            }
            return;
        case Sink::Active:
            if (SceneObject* o = object_.Get()) {
                // Exactly 0.5 counts as off. SetActive is called only on a change, so a steady
                // track does not run its hooks at every sample.
                const bool active = value > 0.5f;
                if (o->ActiveSelf() != active) o->SetActive(active);
            }
            return;
    }
}

}  // namespace Engine
