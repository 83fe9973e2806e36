/*
 * Converts between JSON nodes and scene object trees. For reading, TreeReader builds objects and
 * components depth first, collects their ids and queues each "fields" member; ReadFields then
 * fills the queued components, so it must follow the last ReadNode. For writing, AssignIds names
 * the whole tree before WriteNode recurses through it, so a reference can point forward as well as
 * back. A DataPath follows the position in the input, and the pushes and pops must balance for
 * messages to name the right member.
 */
#include "platform/data/ObjectTree.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Engine {
namespace {

// One component whose fields wait for the second pass. The fields pointer refers into the caller's
// JSON, which must therefore stay alive and unchanged until ReadFields has run.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* fields;
    std::string where;  // member path of the component, for messages
};

// One reader serves one set of ids: trees read through the same instance can refer to each other,
// and an id used twice among them is an error.
class TreeReader {
public:
    TreeReader(DataPath& path, AssetDatabase* database) : path_(path), ctx_(path, database) {}

    // Returns the new tree for a root. For a child the result is null, because the object was
    // created under its parent and is not the caller's to own.
    std::unique_ptr<SceneObject> ReadNode(const Json& node, Transform* parent) {
        using data_detail::CheckOnly;
        CheckOnly(node, {"name", "id", "active", "position", "rotation", "scale", "components", "children"},
                  ctx_);
        std::string name = "Object";
        Member(node, "name", name);
        std::unique_ptr<SceneObject> owned;
        SceneObject* object = nullptr;
        if (parent) {
            object = SceneObject::Create(name, parent);
        } else {
            owned = SceneObject::CreateDetached(name);
            object = owned.get();
        }
        // This and the placement values below are defaults that stay in force when the node leaves
        // the member out.
        bool active = true;
        Member(node, "active", active);
        object->SetActive(active);
        Transform& t = object->GetTransform();
        Vector3 position = Vector3::Zero(), scale = Vector3::One();
        Quaternion rotation = Quaternion::Identity();
        Member(node, "position", position);
        Member(node, "rotation", rotation);
        Member(node, "scale", scale);
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);  // the all-zero rotation of data means none
        t.SetLocalScale(scale);
        // Ids are registered while building, so that they are complete before any field is read.
        if (auto it = node.find("id"); it != node.end()) RegisterId(*it, object);

        if (auto it = node.find("components"); it != node.end()) {
            path_.Push("components");
            // The check comes before the loop because a JSON object has a size too, yet cannot be
            // read by index.
            if (!it->is_array()) path_.Fail("expected an array, found " + data_detail::KindName(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                PushComponent(i, (*it)[i]);
                ReadComponent((*it)[i], *object);
                path_.Pop();
            }
            path_.Pop();
        }
        if (auto it = node.find("children"); it != node.end()) {
            path_.Push("children");
            if (!it->is_array()) path_.Fail("expected an array, found " + data_detail::KindName(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                path_.PushIndex(i);
                // The null result is dropped on purpose; the child already hangs under t.
                ReadNode((*it)[i], &t);
                path_.Pop();
            }
            path_.Pop();
        }
        return owned;
    }

    /// Second pass: fields, now that every id of the file is known.
    void ReadFields() {
        for (const PendingFields& p : pending_) {
            // By now path_ has been popped back, so each entry gets a fresh path starting from the
            // position saved when it was queued. Errors then still name the component.
            DataPath fieldPath(path_.File());
            fieldPath.Push(p.where);
            // Passes on the ids gathered by the first pass, which lets references to objects and
            // components of the same input resolve.
            ReadContext fieldCtx(fieldPath, ctx_.Database(), &ctx_.LocalIds());
            p.type->read(*p.component, *p.fields, fieldCtx);
        }
    }

private:
    // Reads an optional member: when it is absent, out keeps the value the caller put there. The
    // name is pushed first so that a failure inside ReadValue reports it.
    template <class T>
    void Member(const Json& node, const char* name, T& out) {
        auto it = node.find(name);
        if (it == node.end()) return;
        path_.Push(name);
        ReadValue(*it, out, ctx_);
        path_.Pop();
    }

    /// "components[9] (ProjectileLauncher)": an index alone says little in a long list. An
    /// unknown type is left to the error that names it.
    void PushComponent(size_t index, const Json& node) {
        std::string segment = "[" + std::to_string(index) + "]";
        if (node.is_object())
            if (auto type = node.find("type"); type != node.end() && type->is_string())
                if (const TypeInfo* info = TypeRegistry::Instance().Find(type->get<std::string>());
                    info && info->kind == TypeInfo::Kind::Component)
                    segment += " (" + info->name + ")";
        path_.Push(segment);
    }

    void RegisterId(const Json& id, Object* target) {
        path_.Push("id");
        if (!id.is_string()) path_.Fail("expected a string, found " + data_detail::KindName(id));
        const std::string key = id.get<std::string>();
        // emplace leaves an existing entry alone and reports false, so a repeated id fails instead
        // of silently redirecting earlier references.
        if (!ctx_.LocalIds().emplace(key, target).second) path_.Fail("duplicate id '" + key + "'");
        path_.Pop();
    }

    // Creates the component and applies "enabled" and "id" at once, but only queues "fields". Each
    // Fail must end the call by throwing, since the lines after it use what was just checked.
    void ReadComponent(const Json& node, SceneObject& object) {
        data_detail::CheckOnly(node, {"type", "id", "enabled", "fields"}, ctx_);
        auto typeIt = node.find("type");
        if (typeIt == node.end() || !typeIt->is_string()) path_.Fail("a component needs a \"type\" string");
        const std::string typeName = typeIt->get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || type->kind != TypeInfo::Kind::Component)
            path_.Fail("unknown component type '" + typeName + "'");
        if (!type->create) path_.Fail("component type '" + typeName + "' cannot be made from data");
        std::unique_ptr<Object> made = type->create();
        auto* component = static_cast<Component*>(made.release());
        object.AddComponent(std::unique_ptr<Component>(component));
        // For a component that is not a Behaviour, "enabled": true is accepted as having no
        // effect, while false is an error because it could not be honoured.
        if (auto it = node.find("enabled"); it != node.end()) {
            bool enabled = true;
            path_.Push("enabled");
            ReadValue(*it, enabled, ctx_);
            path_.Pop();
            if (auto* behaviour = component->AsBehaviour())
                behaviour->SetEnabled(enabled);
            else if (!enabled)
                path_.Fail("'" + typeName + "' has no enabled flag");
        }
        if (auto it = node.find("id"); it != node.end()) RegisterId(*it, component);
        if (auto it = node.find("fields"); it != node.end()) {
            path_.Push("fields");
            // Saves the path as text while "fields" is still pushed, because path_ moves on before
            // the entry is used.
            pending_.push_back({component, type, &*it, path_.Text()});
            path_.Pop();
        }
    }

    DataPath& path_;
    ReadContext ctx_;
    std::vector<PendingFields> pending_;
};

// Gives out ids in visiting order: the first object is "o0", its components at index 1 and 2 are
// "o0c1" and "o0c2", and the next object is "o1". The loop starts at 1 because it counts on the
// transform being at index 0.
void AssignIds(const SceneObject& root, WriteContext& ctx) {
    int next = 0;
    root.VisitSubtree([&](SceneObject& o) {
        const std::string id = "o" + std::to_string(next++);
        ctx.LocalIds()[&o] = id;
        // A transform is not listed among the components: it is named by its object's id.
        ctx.LocalIds()[&o.GetTransform()] = id;
        for (size_t i = 1; i < o.Components().size(); ++i)
            ctx.LocalIds()[o.Components()[i].get()] = id + "c" + std::to_string(i);
    });
}

// Needs the ids from AssignIds for the whole tree, as both the "id" members and the field writers
// take them from ctx.
Json WriteNode(const SceneObject& object, WriteContext& ctx) {
    Json node = Json::object();
    node["name"] = object.GetName();
    node["id"] = ctx.LocalIds()[&object];
    node["active"] = object.ActiveSelf();
    const Transform& t = object.GetTransform();
    node["position"] = WriteValue(t.LocalPosition(), ctx);
    node["rotation"] = WriteValue(t.LocalRotation(), ctx);
    node["scale"] = WriteValue(t.LocalScale(), ctx);
    Json components = Json::array();
    for (const auto& c : object.Components()) {
        // The transform is already written as position, rotation and scale, and the reader creates
        // one with each object.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* type = TypeRegistry::Instance().Of(*c);
        if (!type)
            throw DataError("'" + object.GetName() +
                            "': a component of an unregistered type cannot be written");
        Json entry = Json::object();
        entry["type"] = type->name;
        entry["id"] = ctx.LocalIds()[c.get()];
        if (auto* b = c->AsBehaviour()) entry["enabled"] = b->IsEnabled();
        entry["fields"] = type->write(*c, ctx);
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (int i = 0; i < object.ChildCount(); ++i) children.push_back(WriteNode(object.ChildObject(i), ctx));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

std::vector<std::unique_ptr<SceneObject>> ReadObjectTrees(const Json& nodes, DataPath& path,
                                                          AssetDatabase* database) {
    if (!nodes.is_array()) path.Fail("expected an array of objects, found " + data_detail::KindName(nodes));
    TreeReader reader(path, database);
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (size_t i = 0; i < nodes.size(); ++i) {
        path.PushIndex(i);
        roots.push_back(reader.ReadNode(nodes[i], nullptr));
        path.Pop();
    }
    // Runs after the last root, so a field in the first tree can refer to an id in a later one.
    reader.ReadFields();
    return roots;
}

std::unique_ptr<SceneObject> ReadObjectTree(const Json& node, DataPath& path, AssetDatabase* database) {
    TreeReader reader(path, database);
    std::unique_ptr<SceneObject> root = reader.ReadNode(node, nullptr);
    reader.ReadFields();
    return root;
}

Json WriteObjectTree(const SceneObject& root, AssetDatabase* database) {
    WriteContext ctx;
    ctx.database = database;
    AssignIds(root, ctx);
    return WriteNode(root, ctx);
}

std::string DumpObjectTree(const SceneObject& root, AssetDatabase* database) {
    // The argument 2 indents each nesting level by two spaces.
    return WriteObjectTree(root, database).dump(2);
}

}  // namespace Engine
