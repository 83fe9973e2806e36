#pragma once
// TypeRegistry: component and asset types by name, with factories, their field lists (read,
// write, copy) and the methods that data may call by name.
//
// The registry is process-wide, unlike a run's services: types are knowledge every run shares.
// Register each type once, at start-up, from the registration function of its layer:
//     registry.Register<Rigidbody>("Rigidbody");
// A type that owns objects other fields may point at lists them for copies with
//     void CopyOwned(const T& original, RemapContext& remap);
// A type lists methods callable from data (buttons, events, animation events) with
//     static void Methods(MethodList<Player>& m) { m("StartGame", &Player::StartGame); }
// methods take no argument or one bool, int, float or string; an answer they return is dropped.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/PersistentCall.h"
#include "platform/data/FieldIO.h"
#include "platform/data/FieldLookup.h"
#include "platform/scene/Component.h"

namespace Engine {

/// One method callable from data.
struct BoundMethod {
    PersistentArgumentMode parameter = PersistentArgumentMode::Void;
    std::function<void(Object&, const PersistentArgument&)> call;
};

template <class T>
class MethodList {
public:
    explicit MethodList(std::unordered_map<std::string, BoundMethod>& out) : out_(out) {}

    /// A method's answer, if it has one, is dropped: a button only needs the call (a store page
    /// opener answering whether it found a page can still be bound).
    template <class U, class R>
    requires std::is_base_of_v<U, T>
    void operator()(const std::string& name, R (U::*method)()) {
        Add(name, PersistentArgumentMode::Void, [method](T& t, const PersistentArgument&) { (t.*method)(); });
    }
    template <class U, class R, class A>
    requires std::is_base_of_v<U, T>
    void operator()(const std::string& name, R (U::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Arg, bool>)
            Add(name, PersistentArgumentMode::Bool,
                [method](T& t, const PersistentArgument& a) { (t.*method)(a.boolArgument); });
        else if constexpr (std::is_same_v<Arg, int>)
            Add(name, PersistentArgumentMode::Int,
                [method](T& t, const PersistentArgument& a) { (t.*method)(a.intArgument); });
        else if constexpr (std::is_same_v<Arg, float>)
            Add(name, PersistentArgumentMode::Float,
                [method](T& t, const PersistentArgument& a) { (t.*method)(a.floatArgument); });
        else if constexpr (std::is_same_v<Arg, std::string>)
            Add(name, PersistentArgumentMode::String,
                [method](T& t, const PersistentArgument& a) { (t.*method)(a.stringArgument); });
        else
            static_assert(sizeof(Arg) == 0, "data may pass only a bool, int, float or string");
    }

private:
    template <class F>
    void Add(const std::string& name, PersistentArgumentMode mode, F f) {
        out_[name] =
            BoundMethod{mode, [f](Object& o, const PersistentArgument& a) { f(static_cast<T&>(o), a); }};
    }
    std::unordered_map<std::string, BoundMethod>& out_;
};

struct TypeInfo {
    enum class Kind { Component, Asset };

    std::string name;
    std::type_index type = typeid(void);
    Kind kind = Kind::Component;
    std::function<std::unique_ptr<Object>()> create;
    /// Reads the type's fields from a JSON object (unknown members are errors).
    std::function<void(Object&, const Json&, ReadContext&)> read;
    /// Writes the type's fields as a JSON object, in list order.
    std::function<Json(const Object&, WriteContext&)> write;
    /// Copies every field of one instance into another, remapping references.
    std::function<void(const Object&, Object&, const RemapContext&)> copy;
    /// Set for types that own objects references may point at (a renderer's material copies):
    /// gives the new instance its own copies of them and maps the originals to those copies,
    /// before any field of the tree is copied.
    std::function<void(const Object&, Object&, RemapContext&)> copyOwned;
    std::unordered_map<std::string, BoundMethod> methods;
    /// Finds a field by its data name, a part of it or a nested field ("color.a", see
    /// FieldLookup.h); object, when given, must be of this type and gets the value's address.
    std::function<FieldRef(Object* object, std::string_view path)> findField;

    [[nodiscard]] const BoundMethod* FindMethod(const std::string& method) const {
        auto it = methods.find(method);
        return it == methods.end() ? nullptr : &it->second;
    }
};

class TypeRegistry {
public:
    /// The process-wide registry. It starts empty: Engine::StartPlatform registers the engine's
    /// own types (platform/startup/PlatformStartup.h).
    static TypeRegistry& Instance();

    template <class T>
    TypeInfo& Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
                      "only components and assets are registered");
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        info.kind = std::is_base_of_v<Component, T> ? TypeInfo::Kind::Component : TypeInfo::Kind::Asset;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Object>(new T()); };
        info.read = [](Object& o, const Json& j, ReadContext& ctx) {
            if constexpr (HasFields<T>) {
                ReadRecord(j, static_cast<T&>(o), ctx);
            } else if (!j.empty()) {
                ctx.Path().Fail("the type has no fields");
            }
        };
        info.write = [](const Object& o, WriteContext& ctx) -> Json {
            if constexpr (HasFields<T>)
                return WriteRecord(static_cast<const T&>(o), ctx);
            else
                return Json::object();
        };
        info.copy = [](const Object& from, Object& to, const RemapContext& ctx) {
            if constexpr (HasFields<T>) CopyRecord(static_cast<const T&>(from), static_cast<T&>(to), ctx);
        };
        info.findField = [](Object* o, std::string_view path) -> FieldRef {
            if constexpr (HasFields<T>)
                return FindField<T>(static_cast<T*>(o), path);
            else
                return {};
        };
        if constexpr (requires(T & to, const T& from, RemapContext& remap) { to.CopyOwned(from, remap); })
            info.copyOwned = [](const Object& from, Object& to, RemapContext& remap) {
                static_cast<T&>(to).CopyOwned(static_cast<const T&>(from), remap);
            };
        if constexpr (requires(MethodList<T> & m) { T::Methods(m); }) {
            MethodList<T> list(info.methods);
            T::Methods(list);
        }
        return Add(std::move(info));
    }

    /// The type registered under this name, or nullptr.
    [[nodiscard]] const TypeInfo* Find(const std::string& name) const;
    /// The registered type of an object's dynamic type, or nullptr.
    [[nodiscard]] const TypeInfo* Of(const Object& object) const;
    [[nodiscard]] const TypeInfo* Of(std::type_index type) const;
    /// Names of every registered type, sorted (for tools and messages).
    std::vector<std::string> Names() const;

    /// Calls a method listed for data on a component, or on the first component of an object that
    /// lists it. Logs an error when the argument kind does not fit. False when none lists it.
    [[nodiscard]] bool CallMethod(Object& target, const std::string& method,
                                  const PersistentArgument& argument) const;

private:
    TypeInfo& Add(TypeInfo info);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace Engine
