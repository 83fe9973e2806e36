#pragma once
// SerializableDictionary<K, V>: a hash map that also owns its stored form, two lists `keys` and
// `values` (what RecordJson writes and reads). The map is the working form; the lists are
// filled just before writing (BeforeWrite) and turned back into the map just after reading
// (AfterRead), and mean nothing in between.
//
// Iteration follows the order in which keys were first added (entries are never removed one by
// one), so a file lists its entries in that order and a load keeps it.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vantu::Toolkit {

/// Hashes keys through their GetHashCode() when they have one, else std::hash.
template <class K>
struct DictionaryHash {
    size_t operator()(const K& key) const {
        if constexpr (requires { key.GetHashCode(); }) {
            return static_cast<size_t>(key.GetHashCode());
        } else {
            return std::hash<K>{}(key);
        }
    }
};

template <class K, class V>
class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    /// Stored form: the keys, in iteration order.
    std::vector<K> keys;
    /// Stored form: the values, matching keys position by position.
    std::vector<V> values;

    template <class Vis>
    static void Fields(Vis& v) {
        v("keys", &SerializableDictionary::keys);
        v("values", &SerializableDictionary::values);
    }

    /// Fills keys and values from the map, in iteration order.
    void BeforeWrite() {
        keys.clear();
        values.clear();
        keys.reserve(entries_.size());
        values.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            keys.push_back(entry.first);
            values.push_back(entry.second);
        }
    }

    /// Rebuilds the map from keys and values, pair by pair in list order. Throws
    /// std::runtime_error when the lists differ in length or a key appears twice.
    void AfterRead() {
        Clear();
        if (keys.size() != values.size())
            throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                                     std::to_string(values.size()) +
                                     " values after deserialization. Make sure that both key and value types "
                                     "are serializable.");
        for (size_t i = 0; i < keys.size(); ++i) {
            if (ContainsKey(keys[i])) {
                Clear();
                throw std::runtime_error(
                    "key " + std::to_string(i) +
                    " repeats an earlier key after deserialization; every key must be unique.");
            }
            Add(keys[i], values[i]);
        }
    }

    /// Number of entries.
    size_t Count() const { return entries_.size(); }
    /// True when key has an entry.
    [[nodiscard]] bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    /// The value under key, or nullptr.
    [[nodiscard]] const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    /// The value under key, or nullptr (writable).
    [[nodiscard]] V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    /// Adds an entry at the end. Throws std::invalid_argument when key is already present.
    void Add(const K& key, V value) {
        if (ContainsKey(key))
            throw std::invalid_argument("SerializableDictionary::Add: the key is already present");
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    /// Sets the value under key, adding the entry at the end when missing.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            Add(key, std::move(value));
        }
    }
    /// Removes every entry (the stored lists are left alone).
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    /// The entries in iteration order.
    const std::vector<Entry>& Entries() const { return entries_; }
    /// Iteration over the entries, in order.
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t, DictionaryHash<K>> index_;
};

}  // namespace Vantu::Toolkit
