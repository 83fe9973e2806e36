#pragma once
// Ref<T>: a reference to an Object that may outlive its target. It reads as empty once the
// target is destroyed (the alive test), including when the target's registry slot has since been
// reused. Dereferencing an empty Ref throws MissingReferenceError, which the runtime logs like
// any other failure of a hook, instead of touching freed memory.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace Engine {

/// Thrown when an empty or stale Ref is dereferenced.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)  // NOLINT(google-explicit-constructor): a Ref stands in for a pointer
        : ptr_(target),
          slot_(target ? target->RegistrySlot() : 0),
          generation_(target ? target->RegistryGeneration() : 0) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : Ref(static_cast<T*>(other.Get())) {}

    /// The target while it is alive, else nullptr.
    T* Get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    /// The alive test.
    explicit operator bool() const { return Get() != nullptr; }
    /// The target; throws MissingReferenceError when it is gone.
    T* operator->() const { return Require(); }
    T& operator*() const { return *Require(); }
    T* Require() const {
        T* target = Get();
        if (!target)
            throw MissingReferenceError(ptr_ ? "The referenced object has been destroyed"
                                             : "The reference has not been set");
        return target;
    }

    /// True when the Ref was set to an object, whether or not that object is still alive.
    [[nodiscard]] bool WasSet() const { return ptr_ != nullptr; }
    void Reset() { *this = Ref(); }

    /// The same target seen as another type (dynamic_cast); empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    /// Two Refs are equal when both are empty or both name the same live object.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
