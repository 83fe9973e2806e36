#pragma once
// Base of everything with an identity: scene objects, components and assets.
//
// Every object gets an identity number when constructed: an int, unique for the run, never -1
// (numbers start at 1 and only grow). Objects also own a slot in a process-wide registry; a Ref
// remembers the slot and its generation, so it reads as empty once the object is gone, even
// when the slot has been reused by a newer object.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Identity number: unique for the run, never -1, stable for the object's lifetime.
    int GetInstanceID() const { return instanceId_; }
    /// The name; a component answers with its object's name.
    virtual const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Registry slot and generation; used by Ref for the alive test.
    uint32_t RegistrySlot() const { return slot_; }
    uint32_t RegistryGeneration() const { return generation_; }

    /// True while an object with this slot and generation exists. Inline: every Ref read asks.
    [[nodiscard]] static bool IsAlive(uint32_t slot, uint32_t generation) {
        // A slot's generation moves on when its object dies, so a match means the object lives.
        return slot < slotCount_ && generations_[slot] == generation;
    }
    /// Number of live objects (all kinds), for tests and leak checks.
    static size_t LiveCount();

private:
    // A view of the registry's generation table, refreshed whenever the table grows.
    static inline const uint32_t* generations_ = nullptr;
    static inline size_t slotCount_ = 0;

    std::string name_;
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

}  // namespace Engine
