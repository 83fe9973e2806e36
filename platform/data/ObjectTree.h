#pragma once
// Object trees as data: reading nodes into detached scene objects (two passes: every object and
// component first, then their fields, so references inside the file can point anywhere in it)
// and writing trees back.

#include <memory>
#include <vector>

#include "platform/data/FieldIO.h"

namespace Engine {

class SceneObject;
class AssetDatabase;

/// Reads nodes into detached trees. Throws DataError (naming file and member path) and then
/// leaves nothing behind.
[[nodiscard]] std::vector<std::unique_ptr<SceneObject>> ReadObjectTrees(const Json& nodes, DataPath& path,
                                                                        AssetDatabase* database);
/// Reads one node into a detached tree.
[[nodiscard]] std::unique_ptr<SceneObject> ReadObjectTree(const Json& node, DataPath& path,
                                                          AssetDatabase* database);
/// Writes a tree as a node; references inside it become local ids, others asset/template paths.
[[nodiscard]] Json WriteObjectTree(const SceneObject& root, AssetDatabase* database);
/// A readable dump of a tree with every component's fields, for debugging.
[[nodiscard]] std::string DumpObjectTree(const SceneObject& root, AssetDatabase* database = nullptr);

}  // namespace Engine
