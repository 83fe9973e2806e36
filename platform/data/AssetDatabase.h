#pragma once
// AssetDatabase: editor data by path under one assets folder (JSON definition assets, templates,
// scene files, and other files such as sounds through loaders by extension).
//
// - Loads on first request and caches; an asset or template is never reloaded or freed while the
//   database lives, so Refs to it stay valid.
// - Resolves references between files as it reads them; a missing file, a file of the wrong
//   type and a reference cycle (a.json -> b.json -> a.json) are DataErrors naming the files.
// - A file that fails to load leaves nothing behind: no half-read asset reaches the cache.
// - Paths are relative to the folder and may not leave it (no absolute paths, no "..").
// - Built-in resources are assets under "resources/", loaded by name.
//
// File forms: {"type": "CoreDef", "fields": {...}} for a definition asset, {"template": node}
// for a template, {"scene": [node, ...]} for a scene; a node is
// {"name", "id", "active", "position", "rotation", "scale", "components": [{"type", "id",
// "enabled", "fields"}], "children": [node, ...]}, every member optional but "type".

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldIO.h"

namespace Engine {

class Runtime;
class SceneObject;

class AssetDatabase {
public:
    /// Makes a loader for files with an extension (".wav"): bytes and path in, asset out.
    using Loader = std::function<std::unique_ptr<Asset>(const std::vector<unsigned char>& bytes,
                                                        const std::string& path)>;

    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// The current run's database of its assets folder (see SetDefaultRoot), made on first use
    /// and kept, with everything it loaded, until the run ends. Throws std::logic_error when no
    /// run exists: a tool without a run makes its own database.
    static AssetDatabase& Default();
    /// Sets the current run's default folder (the program's --assets DIR) and drops the run's
    /// default database; the next Default() reads the new folder. Throws without a run.
    static void SetDefaultRoot(std::filesystem::path root);
    /// The current run's default folder: BuiltInRoot() unless set. Throws without a run.
    static std::filesystem::path DefaultRoot();
    /// The assets folder the program was built with (the repository's assets/).
    static std::filesystem::path BuiltInRoot();

    const std::filesystem::path& Root() const { return root_; }

    /// The asset at path, loaded on first use.
    Asset& LoadAsset(const std::string& path);
    /// The asset at path as a T; a DataError when the file holds another type.
    template <class T>
    T& Load(const std::string& path) {
        Asset& asset = LoadAsset(path);
        if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
        throw DataError(path, {}, "holds another type of asset than the one asked for");
    }
    /// A built-in resource: the asset at "resources/<name>.json".
    Asset& LoadResource(const std::string& name);
    /// The root object of the template at path (detached: never in a scene, never ticked).
    SceneObject& LoadTemplate(const std::string& path);
    /// Reads a scene file into fresh detached trees (not cached: each call makes new objects).
    [[nodiscard]] std::vector<std::unique_ptr<SceneObject>> ReadScene(const std::string& path);
    /// Reads a scene file and attaches its roots to the runtime: every creation hook runs, then
    /// the start hooks on the first frame.
    std::vector<SceneObject*> LoadScene(const std::string& path, Runtime& runtime);

    /// Adds an in-memory file that shadows the folder at path (tools, tests, fuzzing).
    void AddFile(const std::string& path, std::string contents);

    /// Adds an asset made in code under a path (tests, built-in defaults).
    Asset& Add(const std::string& path, std::unique_ptr<Asset> asset);
    /// The path an asset or template root was loaded from, or empty.
    std::string PathOf(const Object* object) const;
    /// True when a file exists at path under the folder.
    [[nodiscard]] bool Exists(const std::string& path) const;
    [[nodiscard]] std::string ReadText(const std::string& path) const;
    [[nodiscard]] std::vector<unsigned char> ReadBytes(const std::string& path) const;

    /// Registers how files with an extension become assets (".wav" gives an AudioClip). The
    /// loaders, like the type registry, are type knowledge registered once at start-up and shared
    /// by every database and every run; what was loaded belongs to one database.
    static void RegisterLoader(const std::string& extension, Loader loader);

private:
    std::filesystem::path Resolve(const std::string& path) const;
    [[nodiscard]] Json ParseFile(const std::string& path) const;
    void EnterLoad(const std::string& path);

    std::filesystem::path root_;
    std::unordered_map<std::string, std::string> memoryFiles_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    std::unordered_map<std::string, std::unique_ptr<SceneObject>> templates_;
    std::unordered_map<const Object*, std::string> paths_;
    std::vector<std::string> loading_;
};

}  // namespace Engine
