/*
 * Hands each object an identity number and a slot in a shared generation table. The destructor
 * advances the slot's generation and frees it for reuse, which is what makes older slot and
 * generation pairs stop matching. Nothing here takes a lock.
 */
#include "platform/core/Object.h"

#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

struct Registry {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    int nextId = 1;
};

Registry& GetRegistry() {
    static Registry* registry = new Registry();  // never destroyed: objects may outlive statics
    return *registry;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)) {
    Registry& r = GetRegistry();
    // Checked before the increment, because overflowing a signed int is undefined.
    if (r.nextId == std::numeric_limits<int>::max())
        throw std::runtime_error("Object: identity numbers exhausted");
    instanceId_ = r.nextId++;
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.generations.size());
        r.generations.push_back(1);
        // Growing may move the table, so IsAlive's view is refreshed here; reusing a slot leaves
        // it in place.
        generations_ = r.generations.data();
        slotCount_ = r.generations.size();
    }
    generation_ = r.generations[slot_];
    ++r.live;
}

Object::~Object() {
    Registry& r = GetRegistry();
    // Generation 0 is never handed out, so a default Ref can never match a live slot.
    uint32_t next = r.generations[slot_] + 1;
    // For example, 1 becomes 2, so a Ref holding 1 reads as empty.
    r.generations[slot_] = next == 0 ? 1 : next;
    r.freeSlots.push_back(slot_);
    --r.live;
}

size_t Object::LiveCount() { return GetRegistry().live; }

}  // namespace Engine
