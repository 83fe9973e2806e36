/*
 * Does the untemplated half of field reading and writing: it builds the error text and turns
 * references between data files into object pointers and back. The templated readers in the header
 * push member names onto a DataPath as they descend, so a failure raised anywhere below them can
 * name the member at fault. References to other files go through the AssetDatabase, while those
 * inside a file are looked up in the context's id map, which must already hold the target. Writing
 * reverses this by asking first the local ids, then the database, for a name.
 */
#include "platform/data/FieldIO.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Engine {

namespace {

/// The shortest text that reads back as value, whole numbers in full ("100000", "0.5", "1e+30").
std::string ShortestText(double value) {
    char text[64];
    // Plain to_chars picks the shorter form, which would print 100000 as "1e+05", so whole numbers
    // below 1e15 are forced to fixed notation. The bound also keeps the fixed text to 15 digits
    // and a sign, well inside the buffer.
    const bool whole = std::trunc(value) == value && std::abs(value) < 1e15;
    const auto result = whole ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                              : std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string Limits::Text() const {
    // With min 0 excluded and max 1 this gives "0 < value <= 1"; the upper bound is always
    // inclusive.
    return ShortestText(min) + (minExcluded ? " < " : " <= ") + "value <= " + ShortestText(max);
}

std::string DataPath::Text() const {
    std::string text;
    for (const std::string& part : stack_) {
        // An index attaches to the member before it without a dot: "fields", "teams", "[2]",
        // "material" become "fields.teams[2].material".
        if (!text.empty() && part.front() != '[') text += '.';
        text += part;
    }
    return text;
}

void DataPath::Fail(const std::string& what) const { throw DataError(file_, Text(), what); }

void DataPath::Fail(const std::string& what, const DataError& inner) const {
    // No separator is added here, so callers end what with ": ".
    throw DataError(file_, Text(), what + inner.what(), inner);
}

Asset* ReadContext::ResolveAsset(const std::string& assetPath) {
    if (!database_)
        path_.Fail("asset reference '" + assetPath + "' cannot be resolved here (no asset database)");
    try {
        // The database keeps ownership; the caller gets a plain pointer.
        return &database_->LoadAsset(assetPath);
    } catch (const DataError& e) {
        // Rethrowing from here adds the referring file and member, so nested failures form a chain
        // from the first file read down to the faulty one.
        path_.Fail("asset reference failed: ", e);
    }
}

SceneObject* ReadContext::ResolveTemplate(const std::string& templatePath) {
    if (!database_)
        path_.Fail("template reference '" + templatePath + "' cannot be resolved here (no asset database)");
    try {
        return &database_->LoadTemplate(templatePath);
    } catch (const DataError& e) {
        path_.Fail("template reference failed: ", e);
    }
}

namespace data_detail {

std::string KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

std::string TypeName(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Instance().Of(type)) return info->name;
    // Types data never names (Transform, SceneObject) go by their class name, without namespaces.
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

Object* ResolveReference(const Json& j, ReadContext& ctx, bool wantsAsset, bool wantsSceneObject,
                         const std::function<Object*(SceneObject&)>& componentOf, std::type_index type) {
    if (j.is_null()) return nullptr;
    if (wantsAsset) {
        if (!j.is_string())
            ctx.Path().Fail("expected an asset path (a string) or null, found " + KindName(j));
        return ctx.ResolveAsset(j.get<std::string>());
    }
    // Exactly one member is allowed, so an object with both "ref" and "template" is refused, and
    // the first value below is certain to belong to the accepted key.
    if (!j.is_object() || j.size() != 1 || !(j.contains("ref") || j.contains("template")))
        ctx.Path().Fail("expected {\"ref\": id}, {\"template\": path} or null, found " + KindName(j));
    const Json& value = j.begin().value();
    if (!value.is_string()) ctx.Path().Fail("the reference must be a string, found " + KindName(value));
    const std::string key = value.get<std::string>();

    Object* target = nullptr;
    if (j.contains("template")) {
        target = ctx.ResolveTemplate(key);
    } else {
        auto it = ctx.LocalIds().find(key);
        if (it == ctx.LocalIds().end())
            ctx.Path().Fail("dangling reference: no object or component has id '" + key + "'");
        target = it->second;
    }
    // An object found for a component field is narrowed to its matching component. A component
    // named directly by id skips this step, and ReadValue checks its type afterwards.
    if (auto* object = dynamic_cast<SceneObject*>(target); object && !wantsSceneObject) {
        Object* component = componentOf(*object);
        if (!component)
            ctx.Path().Fail("'" + key + "' has no component of the member's type (" + TypeName(type) + ")");
        return component;
    }
    return target;
}

}  // namespace data_detail

Json WriteContext::ReferenceTo(const Object* target) const {
    if (!target) return nullptr;
    // Local ids come first, so a target inside the written tree stays a reference within the file
    // even if the database also has a path for it.
    if (auto it = localIds_.find(target); it != localIds_.end()) return Json{{"ref", it->second}};
    if (database) {
        const std::string path = database->PathOf(target);
        if (!path.empty()) {
            if (dynamic_cast<const Asset*>(target)) return path;
            return Json{{"template", path}};
        }
        // A component of a template root is written as the template; reading gives it back.
        if (auto* c = dynamic_cast<const Component*>(target)) {
            const std::string rootPath = database->PathOf(&c->GetSceneObject());
            if (!rootPath.empty()) return Json{{"template", rootPath}};
        }
    }
    return nullptr;  // outside the tree and not an asset: the data cannot name it
}

}  // namespace Engine
