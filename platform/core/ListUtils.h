#pragma once
// Small helpers for the registration lists that engine services keep (renderers, sources, ...).

#include <algorithm>
#include <vector>

namespace Engine {

/// Appends &item unless the list holds it already.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

/// Removes every entry that is &item.
template <class T>
void RemoveAll(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace Engine
