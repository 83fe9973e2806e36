#pragma once
// The four uses of a type's field list (see FieldList.h): reading JSON, writing JSON, copying
// with reference remapping, and a readable dump. A type lists its fields once:
//     template <class V> static void Fields(V& v) { Base::Fields(v); v("speed", &Mover::speed); ... }
// A number field (or list of numbers) may declare its valid range beside it, once:
//     v("sectionCount", &LevelDef::sectionCount, Limits{1, 1000});
// which the JSON reader enforces and the other uses ignore (see Limits.h).
// Field kinds: bool, integers (int, int64_t), float, double, std::string, enums (as integers),
// Vector2/Vector3/Quaternion/Color, nested records (anything with Fields), std::vector of these,
// Ref<T> to assets, templates, objects and components, and Event<...> (its calls bound in data).
//
// JSON forms: vectors {"x":..,"y":..,"z":..}, quaternions {"x","y","z","w"}, colours
// {"r","g","b","a"}; an asset reference is its path ("materials/Red.json"); a reference to another
// template is {"template": "templates/Bullet.json"} (its root object, or the root's component of
// the field's type); a reference inside the same file is {"ref": "localId"} (an object id gives
// the object, or its component of the field's type; a component id gives that component);
// null is no reference. Absent members keep their defaults; unknown members and members of the
// wrong kind are errors. A record with AfterRead() has it called once its members are read (a
// serialisable dictionary rebuilds its map there); an exception from it is an error at its path.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/FieldList.h"
#include "platform/core/PersistentCall.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/data/DataError.h"
#include "platform/data/Limits.h"

namespace Engine {

class SceneObject;
class Component;
class AssetDatabase;

using Json = nlohmann::ordered_json;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

/// Where a value being read lives, for error messages: file and member path.
class DataPath {
public:
    explicit DataPath(std::string file) : file_(std::move(file)) {}
    void Push(std::string_view member) { stack_.emplace_back(member); }
    void PushIndex(size_t index) { stack_.push_back("[" + std::to_string(index) + "]"); }
    void Pop() { stack_.pop_back(); }
    const std::string& File() const { return file_; }
    std::string Text() const;
    /// Throws DataError naming the file and the current member path.
    [[noreturn]] void Fail(const std::string& what) const;
    /// The same for a reference that failed to load with inner: what, then inner's message; inner
    /// stays reachable as the error's Inner().
    [[noreturn]] void Fail(const std::string& what, const DataError& inner) const;

private:
    std::string file_;
    std::vector<std::string> stack_;
};

/// Resolves references while reading: local ids of the file, other files through the database.
class ReadContext {
public:
    using IdMap = std::unordered_map<std::string, Object*>;
    /// ids: the local ids to resolve against (shared by the readers of one file), or its own.
    ReadContext(DataPath& path, AssetDatabase* database, IdMap* ids = nullptr)
        : path_(path), database_(database), localIds_(ids ? ids : &ownIds_) {}
    DataPath& Path() { return path_; }
    AssetDatabase* Database() const { return database_; }
    /// Local ids of the file being read (objects and components).
    IdMap& LocalIds() { return *localIds_; }

    Asset* ResolveAsset(const std::string& assetPath);
    SceneObject* ResolveTemplate(const std::string& templatePath);

private:
    DataPath& path_;
    AssetDatabase* database_;
    IdMap ownIds_;
    IdMap* localIds_;
};

/// Names what references point to while writing.
class WriteContext {
public:
    /// Local ids of the tree being written; references to these become {"ref": id}.
    std::unordered_map<const Object*, std::string>& LocalIds() { return localIds_; }
    /// Returns the reference form of target: a local id, an asset path or a template path.
    Json ReferenceTo(const Object* target) const;
    AssetDatabase* database = nullptr;

private:
    std::unordered_map<const Object*, std::string> localIds_;
};

/// Old-to-new map used when copying a tree: references to mapped objects point to the copies.
class RemapContext {
public:
    std::unordered_map<const Object*, Object*>& Map() { return map_; }
    /// The copy made of original, or nullptr when original is outside the copied tree.
    [[nodiscard]] Object* CopyOf(const Object* original) const {
        if (!original) return nullptr;
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

namespace data_detail {

// Ref<T> resolution is implemented once per target kind, outside the templates.
Object* ResolveReference(const Json& j, ReadContext& ctx, bool wantsAsset, bool wantsSceneObject,
                         const std::function<Object*(SceneObject&)>& componentOf, std::type_index type);
std::string KindName(const Json& j);
/// The name a member's target type goes by in messages: its registered name, else its class name.
std::string TypeName(std::type_index type);

template <class T>
Object* ComponentOf(SceneObject& object);

}  // namespace data_detail

// ---- Reading ----------------------------------------------------------------------------------

template <class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx);

/// Reads the members of a record through its field list; unknown members are errors.
template <class T>
void ReadRecord(const Json& j, T& record, ReadContext& ctx);

class JsonFieldReader {
public:
    JsonFieldReader(const Json& object, ReadContext& ctx) : object_(object), ctx_(ctx) {}
    template <class T>
    void operator()(const char* name, T& value) {
        seen_.push_back(name);
        auto it = object_.find(name);
        if (it == object_.end()) return;  // absent members keep their defaults
        ctx_.Path().Push(name);
        ReadValue(*it, value, ctx_);
        ctx_.Path().Pop();
    }
    /// The same, refusing a number outside limits; the field keeps its value when refused.
    template <class T>
    void operator()(const char* name, T& value, const Limits& limits);
    /// Throws on a member that the field list does not name.
    void CheckUnknown() const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const char* n : seen_) known = known || it.key() == n;
            if (!known) ctx_.Path().Fail("unknown member '" + it.key() + "'");
        }
    }

private:
    const Json& object_;
    ReadContext& ctx_;
    std::vector<const char*> seen_;
};

template <class T>
void ReadRecord(const Json& j, T& record, ReadContext& ctx) {
    if (!j.is_object()) ctx.Path().Fail("expected an object, found " + data_detail::KindName(j));
    JsonFieldReader reader(j, ctx);
    VisitFields(record, reader);
    reader.CheckUnknown();
    // A record keeping a working form beside its stored one (a map kept as two lists) builds it
    // now; what it refuses fails the read at the record's path.
    if constexpr (requires { record.AfterRead(); }) {
        try {
            record.AfterRead();
        } catch (const DataError&) {
            throw;
        } catch (const std::exception& e) {
            ctx.Path().Fail(e.what());
        }
    }
}

namespace data_detail {
inline double ReadNumber(const Json& j, ReadContext& ctx) {
    if (!j.is_number()) ctx.Path().Fail("expected a number, found " + KindName(j));
    return j.get<double>();
}
/// "a 32-bit integer", "an unsigned 8-bit integer", for messages.
template <class I>
std::string IntegerKind() {
    const std::string bits = std::to_string(sizeof(I) * 8) + "-bit integer";
    return std::is_signed_v<I> ? "a " + bits : "an unsigned " + bits;
}
template <class I>
[[noreturn]] void FailIntegerRange(const Json& j, ReadContext& ctx) {
    ctx.Path().Fail(j.dump() + " is out of range for " + IntegerKind<I>() + " (" +
                    std::to_string(std::numeric_limits<I>::min()) +
                    " <= value <= " + std::to_string(std::numeric_limits<I>::max()) + ")");
}
template <class I>
I ReadInteger(const Json& j, ReadContext& ctx) {
    if (j.is_number_float()) {
        // A whole number too long for the file's integers arrives as a float ("1e+20").
        const double d = j.get<double>();
        if (std::trunc(d) == d && (d < static_cast<double>(std::numeric_limits<I>::min()) ||
                                   d > static_cast<double>(std::numeric_limits<I>::max())))
            FailIntegerRange<I>(j, ctx);
        ctx.Path().Fail("expected an integer, found " + j.dump());
    }
    if (!j.is_number_integer()) ctx.Path().Fail("expected an integer, found " + KindName(j));
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) FailIntegerRange<I>(j, ctx);
        return static_cast<I>(u);
    }
    const auto v = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<I>) {
        if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            FailIntegerRange<I>(j, ctx);
    } else {
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<I>::max()))
            FailIntegerRange<I>(j, ctx);
    }
    return static_cast<I>(v);
}
template <class F>
F ReadFloating(const Json& j, ReadContext& ctx) {
    const double d = ReadNumber(j, ctx);
    // Converting a double beyond a float's range is undefined, and an infinity is no setting.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<F>::max()))
        ctx.Path().Fail(j.dump() + " is out of range for a " +
                        (sizeof(F) == sizeof(float) ? "float" : "double"));
    return static_cast<F>(d);
}
/// Throws when the number j (or any number of the list j) is outside limits.
template <class T>
void CheckLimits(const Json& j, const Limits& limits, ReadContext& ctx) {
    if constexpr (IsVector<T>::value) {
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Path().PushIndex(i);
            CheckLimits<typename T::value_type>(j[i], limits, ctx);
            ctx.Path().Pop();
        }
    } else {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>,
                      "limits are declared on number fields and lists of numbers");
        if (!limits.Contains(j.get<double>()))
            ctx.Path().Fail(j.dump() + " is out of range (" + limits.Text() + ")");
    }
}
inline float Member(const Json& j, const char* name, float fallback, ReadContext& ctx) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    ctx.Path().Push(name);
    const float v = ReadFloating<float>(*it, ctx);
    ctx.Path().Pop();
    return v;
}
inline void CheckOnly(const Json& j, std::initializer_list<const char*> names, ReadContext& ctx) {
    if (!j.is_object()) ctx.Path().Fail("expected an object, found " + KindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* n : names) known = known || it.key() == n;
        if (!known) ctx.Path().Fail("unknown member '" + it.key() + "'");
    }
}
}  // namespace data_detail

template <class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx) {
    using namespace data_detail;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.Path().Fail("expected a bool (true or false), found " + KindName(j));
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(j, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = ReadFloating<T>(j, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, ctx));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ctx.Path().Fail("expected a string, found " + KindName(j));
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        CheckOnly(j, {"x", "y"}, ctx);
        out = Vector2(Member(j, "x", out.x, ctx), Member(j, "y", out.y, ctx));
    } else if constexpr (std::is_same_v<T, Vector3>) {
        CheckOnly(j, {"x", "y", "z"}, ctx);
        out = Vector3(Member(j, "x", out.x, ctx), Member(j, "y", out.y, ctx), Member(j, "z", out.z, ctx));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        CheckOnly(j, {"x", "y", "z", "w"}, ctx);
        out = Quaternion(Member(j, "x", out.x, ctx), Member(j, "y", out.y, ctx), Member(j, "z", out.z, ctx),
                         Member(j, "w", out.w, ctx));
    } else if constexpr (std::is_same_v<T, Color>) {
        CheckOnly(j, {"r", "g", "b", "a"}, ctx);
        out = Color(Member(j, "r", out.r, ctx), Member(j, "g", out.g, ctx), Member(j, "b", out.b, ctx),
                    Member(j, "a", out.a, ctx));
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) ctx.Path().Fail("expected an array, found " + KindName(j));
        T items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Path().PushIndex(i);
            ReadValue(j[i], items[i], ctx);
            ctx.Path().Pop();
        }
        out = std::move(items);
    } else if constexpr (IsEvent<T>::value) {
        ReadValue(j, out.PersistentCalls(), ctx);
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(out.Get())>;
        constexpr bool wantsAsset = std::is_base_of_v<Asset, Target>;
        constexpr bool wantsObject = std::is_same_v<Target, SceneObject> || std::is_same_v<Target, Object>;
        Object* resolved =
            ResolveReference(j, ctx, wantsAsset, wantsObject, &ComponentOf<Target>, typeid(Target));
        if (!resolved) {
            out = T();
        } else if (auto* typed = dynamic_cast<Target*>(resolved)) {
            out = T(typed);
        } else {
            ctx.Path().Fail("the reference does not name an object of the member's type (" +
                            TypeName(typeid(Target)) + ")");
        }
    } else if constexpr (HasFields<T>) {
        ReadRecord(j, out, ctx);
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be listed as a field");
    }
}

template <class T>
void JsonFieldReader::operator()(const char* name, T& value, const Limits& limits) {
    seen_.push_back(name);
    auto it = object_.find(name);
    if (it == object_.end()) return;
    ctx_.Path().Push(name);
    T read = value;
    ReadValue(*it, read, ctx_);
    data_detail::CheckLimits<T>(*it, limits, ctx_);
    value = std::move(read);
    ctx_.Path().Pop();
}

// ---- Writing ----------------------------------------------------------------------------------

template <class T>
Json WriteValue(const T& value, WriteContext& ctx);

class JsonFieldWriter {
public:
    JsonFieldWriter(Json& object, WriteContext& ctx) : object_(object), ctx_(ctx) {}
    template <class T>
    void operator()(const char* name, const T& value) {
        object_[name] = WriteValue(value, ctx_);
    }
    template <class T>
    void operator()(const char* name, const T& value, const Limits&) {
        (*this)(name, value);
    }

private:
    Json& object_;
    WriteContext& ctx_;
};

template <class T>
Json WriteRecord(const T& record, WriteContext& ctx) {
    Json out = Json::object();
    JsonFieldWriter writer(out, ctx);
    VisitFields(record, writer);
    return out;
}

template <class T>
Json WriteValue(const T& value, WriteContext& ctx) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Json{{"x", value.x}, {"y", value.y}};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}};
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json{{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}};
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(WriteValue(item, ctx));
        return out;
    } else if constexpr (IsEvent<T>::value) {
        return WriteValue(value.PersistentCalls(), ctx);
    } else if constexpr (IsRef<T>::value) {
        return ctx.ReferenceTo(value.Get());
    } else if constexpr (HasFields<T>) {
        return WriteRecord(value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be listed as a field");
    }
}

// ---- Copying ----------------------------------------------------------------------------------

template <class T>
void CopyRecord(const T& from, T& to, const RemapContext& ctx);

template <class T>
void CopyValue(const T& from, T& to, const RemapContext& ctx) {
    if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(from.Get())>;
        if (Object* copy = ctx.CopyOf(from.Get()))
            to = T(dynamic_cast<Target*>(copy));
        else
            to = from;  // outside the copied tree: kept as it is
    } else if constexpr (IsVector<T>::value) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) CopyValue(from[i], to[i], ctx);
    } else if constexpr (IsEvent<T>::value) {
        CopyValue(from.PersistentCalls(), to.PersistentCalls(), ctx);
    } else if constexpr (HasFields<T>) {
        CopyRecord(from, to, ctx);
    } else {
        to = from;
    }
}

/// Copies each listed field from one record into another of the same type.
template <class T>
class FieldCopier {
public:
    FieldCopier(const T& from, T& to, const RemapContext& ctx) : from_(from), to_(to), ctx_(ctx) {}
    template <class Owner, class F>
    requires std::is_base_of_v<Owner, T>
    void operator()(const char*, F Owner::*member) { CopyValue(from_.*member, to_.*member, ctx_); }
    template <class Owner, class F>
    requires std::is_base_of_v<Owner, T>
    void operator()(const char* name, F Owner::*member, const Limits&) { (*this)(name, member); }

private:
    const T& from_;
    T& to_;
    const RemapContext& ctx_;
};

/// Copies every listed field of from into to (same type), remapping references.
template <class T>
void CopyRecord(const T& from, T& to, const RemapContext& ctx) {
    FieldCopier<T> copier(from, to, ctx);
    T::Fields(copier);
}

// ---- Dumping ----------------------------------------------------------------------------------

/// A readable, indented dump of a record's fields, for debugging.
template <class T>
std::string DumpRecord(const T& record, WriteContext& ctx) {
    return WriteRecord(record, ctx).dump(2);
}

}  // namespace Engine

#include "platform/scene/SceneObject.h"

namespace Engine::data_detail {

template <class T>
Object* ComponentOf(SceneObject& object) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return object.GetComponent<T>();
    } else {
        return nullptr;
    }
}

}  // namespace Engine::data_detail
