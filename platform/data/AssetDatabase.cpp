/*
 * Turns relative asset paths into objects and owns the results. A path is checked, its bytes come
 * from memory or disk, and they are then parsed as JSON or handed to a registered loader. Assets
 * and templates are cached, so repeated loads return the same object, while a scene is read anew
 * on each call. The readers receive this database, so one load can start another; all loads share
 * one stack of paths in progress, which exposes cycles. The default database belongs to the
 * current run, but the loader table serves the whole process.
 */
#include "platform/data/AssetDatabase.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/ObjectTree.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Runtime.h"

#ifndef SKIRMISH_DEFAULT_ASSETS_DIR
#define SKIRMISH_DEFAULT_ASSETS_DIR "assets"
#endif

namespace Engine {
namespace {

// The run's default database and its folder.
struct DefaultSlot : RunService {
    std::filesystem::path root = AssetDatabase::BuiltInRoot();
    // Null until Default() first needs it, and again after SetDefaultRoot().
    std::unique_ptr<AssetDatabase> database;
};

DefaultSlot& CurrentDefault() {
    return Runtime::RequireCurrent("The default asset database").Slot<DefaultSlot>();
}

// Process-wide on purpose: type knowledge, registered once, not state of a run.
std::unordered_map<std::string, AssetDatabase::Loader>& Loaders() {
    static std::unordered_map<std::string, AssetDatabase::Loader> loaders;
    return loaders;
}

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Default() {
    DefaultSlot& slot = CurrentDefault();
    if (!slot.database) slot.database = std::make_unique<AssetDatabase>(slot.root);
    return *slot.database;
}

void AssetDatabase::SetDefaultRoot(std::filesystem::path root) {
    DefaultSlot& slot = CurrentDefault();
    slot.root = std::move(root);
    // The old database took its own copy of the root, so it must be dropped for the new one to
    // count. Its cached assets and templates die with it, so references to them must not be kept
    // across this call.
    slot.database.reset();
}

std::filesystem::path AssetDatabase::DefaultRoot() { return CurrentDefault().root; }

std::filesystem::path AssetDatabase::BuiltInRoot() { return SKIRMISH_DEFAULT_ASSETS_DIR; }

void AssetDatabase::RegisterLoader(const std::string& extension, Loader loader) {
    // The key includes the dot, as extension() returns it, and case matters. A second registration
    // for an extension replaces the first; LoadAsset handles ".json" itself and never looks it up
    // here.
    Loaders()[extension] = std::move(loader);
}

std::filesystem::path AssetDatabase::Resolve(const std::string& path) const {
    const std::filesystem::path relative(path);
    if (path.empty()) throw DataError("an empty asset path");
    if (relative.is_absolute()) throw DataError(path, {}, "asset paths are relative to the assets folder");
    // The test is per path component: "a/../b" is refused even though it stays inside the folder,
    // while "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") throw DataError(path, {}, "asset paths may not leave the assets folder");
    return root_ / relative;
}

void AssetDatabase::AddFile(const std::string& path, std::string contents) {
    Resolve(path);  // the same rules as for files on disk
    // The key is the exact text given. Adding a path again replaces its contents, but an asset
    // already cached from it stays as it was.
    memoryFiles_[path] = std::move(contents);
}

bool AssetDatabase::Exists(const std::string& path) const {
    if (memoryFiles_.count(path)) return true;
    try {
        return std::filesystem::is_regular_file(Resolve(path));
    } catch (const DataError&) {
        return false;
    }
}

std::vector<unsigned char> AssetDatabase::ReadBytes(const std::string& path) const {
    // Resolving first makes a bad path fail as such. A memory file then hides a disk file of the
    // same path.
    const std::filesystem::path full = Resolve(path);
    if (auto it = memoryFiles_.find(path); it != memoryFiles_.end())
        return std::vector<unsigned char>(it->second.begin(), it->second.end());
    std::ifstream in(full, std::ios::binary);
    if (!in) throw DataError(path, {}, "missing file (looked in " + root_.string() + ")");
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string AssetDatabase::ReadText(const std::string& path) const {
    const std::vector<unsigned char> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

Json AssetDatabase::ParseFile(const std::string& path) const {
    const std::string text = ReadText(path);
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Not only syntax errors: a number too large for any type is an out_of_range.
        throw DataError(path, {}, std::string("malformed JSON: ") + e.what());
    }
}

// Works on exact path text. With a, b and c in progress, entering b matches at index 1 and reports
// "b -> c -> b".
void AssetDatabase::EnterLoad(const std::string& path) {
    for (size_t i = 0; i < loading_.size(); ++i) {
        if (loading_[i] != path) continue;
        std::string chain;
        for (size_t k = i; k < loading_.size(); ++k) chain += loading_[k] + " -> ";
        throw DataError(path, {}, "reference cycle: " + chain + path);
    }
    // The caller's LoadScope removes this entry, so the scope must be created before this call to
    // record the size without it.
    loading_.push_back(path);
}

namespace {
// Keeps the loading stack right when a load throws.
struct LoadScope {
    std::vector<std::string>& stack;
    size_t size;
    ~LoadScope() { stack.resize(size); }
};
}  // namespace

Asset& AssetDatabase::LoadAsset(const std::string& path) {
    // Finished assets return before the cycle check, so many files may refer to the same one.
    if (auto it = assets_.find(path); it != assets_.end()) return *it->second;
    LoadScope scope{loading_, loading_.size()};
    EnterLoad(path);

    const std::string extension = std::filesystem::path(path).extension().string();
    std::unique_ptr<Asset> asset;
    if (extension != ".json") {
        auto loader = Loaders().find(extension);
        if (loader == Loaders().end())
            throw DataError(path, {}, "no loader for files of type '" + extension + "'");
        asset = loader->second(ReadBytes(path), path);
        if (!asset) throw DataError(path, {}, "the loader made no asset");
    } else {
        const Json file = ParseFile(path);
        DataPath where(path);
        // The code below relies on Fail not returning: later lines use values that these checks
        // have just validated.
        if (!file.is_object()) where.Fail("expected an object with \"type\" and \"fields\"");
        if (file.contains("template") || file.contains("scene"))
            where.Fail("holds a template or scene, not an asset");
        ReadContext topCtx(where, this);
        data_detail::CheckOnly(file, {"type", "fields"}, topCtx);
        auto typeIt = file.find("type");
        if (typeIt == file.end() || !typeIt->is_string()) where.Fail("an asset needs a \"type\" string");
        const std::string typeName = typeIt->get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || type->kind != TypeInfo::Kind::Asset) where.Fail("unknown asset type '" + typeName + "'");
        if (!type->create) where.Fail("asset type '" + typeName + "' cannot be made from data");
        // The kind check above is what justifies this downcast; ownership passes from the created
        // object to asset.
        asset.reset(static_cast<Asset*>(type->create().release()));
        // "fields" is optional; without it the asset keeps the values it was created with.
        if (auto fields = file.find("fields"); fields != file.end()) {
            where.Push("fields");
            ReadContext ctx(where, this);
            type->read(*asset, *fields, ctx);
        }
    }
    asset->SetAssetPath(path);
    // Runs after the fields are read, so a name from the data wins. Otherwise
    // "resources/sword.json" is named "sword".
    if (asset->GetName().empty()) asset->SetName(std::filesystem::path(path).stem().string());
    Asset& stored = *asset;
    paths_[asset.get()] = path;
    // Cached only once complete, so a load that failed while reading is tried afresh next time.
    // The map owns the object through a pointer, so the returned reference survives later
    // insertions.
    assets_[path] = std::move(asset);
    return stored;
}

Asset& AssetDatabase::LoadResource(const std::string& name) {
    return LoadAsset("resources/" + name + ".json");
}

SceneObject& AssetDatabase::LoadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return *it->second;
    LoadScope scope{loading_, loading_.size()};
    EnterLoad(path);
    const Json file = ParseFile(path);
    DataPath where(path);
    if (!file.is_object() || !file.contains("template") || file.size() != 1)
        where.Fail("expected an object with one member, \"template\"");
    where.Push("template");
    std::unique_ptr<SceneObject> root = ReadObjectTree(file["template"], where, this);
    SceneObject& stored = *root;
    // Only the root is recorded, so PathOf gives an empty string for the template's children.
    paths_[root.get()] = path;
    templates_[path] = std::move(root);
    return stored;
}

std::vector<std::unique_ptr<SceneObject>> AssetDatabase::ReadScene(const std::string& path) {
    LoadScope scope{loading_, loading_.size()};
    EnterLoad(path);
    const Json file = ParseFile(path);
    DataPath where(path);
    if (!file.is_object() || !file.contains("scene") || file.size() != 1)
        where.Fail("expected an object with one member, \"scene\"");
    where.Push("scene");
    return ReadObjectTrees(file["scene"], where, this);
}

std::vector<SceneObject*> AssetDatabase::LoadScene(const std::string& path, Runtime& runtime) {
    // The whole scene is read before anything is attached, so a malformed file leaves the runtime
    // untouched.
    auto roots = ReadScene(path);
    Log::Info("Loaded scene " + path);
    return runtime.AttachRoots(std::move(roots));
}

Asset& AssetDatabase::Add(const std::string& path, std::unique_ptr<Asset> asset) {
    if (!asset) throw std::invalid_argument("AssetDatabase::Add: no asset");
    // Replacing an entry would destroy an asset that callers may still hold by reference.
    if (assets_.count(path)) throw std::invalid_argument("AssetDatabase::Add: '" + path + "' exists already");
    asset->SetAssetPath(path);
    Asset& stored = *asset;
    paths_[asset.get()] = path;
    assets_[path] = std::move(asset);
    return stored;
}

std::string AssetDatabase::PathOf(const Object* object) const {
    // Looks up the address without dereferencing it, so null or an unknown object simply gives an
    // empty string.
    auto it = paths_.find(object);
    return it == paths_.end() ? std::string() : it->second;
}

}  // namespace Engine
