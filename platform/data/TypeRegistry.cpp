/*
 * Maps type names and C++ types to the same TypeInfo records, and uses those records to turn a
 * method name found in data into a real call. byName_ owns each record while byType_ only points
 * at it, so Add fills both and nothing here removes an entry. The first call of Instance also
 * installs Dispatch, through which persistent calls come back into CallMethod.
 */
#include "platform/data/TypeRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace Engine {
namespace {

bool Dispatch(Object& target, const std::string& method, const PersistentArgument& argument) {
    return TypeRegistry::Instance().CallMethod(target, method, argument);
}

const char* ModeName(PersistentArgumentMode mode) {
    switch (mode) {
        case PersistentArgumentMode::Void:
            return "no argument";
        case PersistentArgumentMode::Bool:
            return "a bool";
        case PersistentArgumentMode::Int:
            return "an int";
        case PersistentArgumentMode::Float:
            return "a float";
        case PersistentArgumentMode::String:
            return "a string";
        case PersistentArgumentMode::EventDefined:
            return "the event's argument";
    }
    return "?";
}

}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    // Never deleted, so the records stay usable while other static objects are being destroyed at
    // exit.
    static TypeRegistry* registry = [] {
        auto* r = new TypeRegistry();
        SetPersistentCallDispatcher(&Dispatch);
        return r;
    }();
    return *registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Checked before either map changes, so a duplicate name throws and leaves the registry as it
    // was.
    if (byName_.count(info.name))
        throw std::logic_error("TypeRegistry: '" + info.name + "' is registered twice");
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    // The record lives on the heap, so this pointer stays good when the owner moves into byName_
    // and when that map rehashes.
    TypeInfo* raw = owned.get();
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(owned);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Of(const Object& object) const { return Of(std::type_index(typeid(object))); }

const TypeInfo* TypeRegistry::Of(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

bool TypeRegistry::CallMethod(Object& target, const std::string& method,
                              const PersistentArgument& argument) const {
    Object* receiver = nullptr;
    const BoundMethod* bound = nullptr;
    // A scene object stands for its components: they are asked in order, and the first whose type
    // lists the method becomes the receiver. Unregistered component types are passed over. Other
    // targets must list the method themselves.
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        for (const auto& c : object->Components()) {
            const TypeInfo* info = Of(*c);
            if (info && (bound = info->FindMethod(method))) {
                receiver = c.get();
                break;
            }
        }
    } else if (const TypeInfo* info = Of(target)) {
        bound = info->FindMethod(method);
        receiver = &target;
    }
    if (!bound) return false;
    // The stored call reads only the argument member matching its parameter, so a differing mode
    // is logged instead of called.
    if (bound->parameter != argument.mode) {
        Log::Error("Bound call '" + method + "' takes " + ModeName(bound->parameter) + " but was given " +
                       ModeName(argument.mode),
                   receiver);
        // True because the name was found; false is kept for a method that no candidate lists.
        return true;
    }
    bound->call(*receiver, argument);
    return true;
}

}  // namespace Engine
