#pragma once
// Multicast callbacks for game code: CallbackList (plain) and Event (plain plus calls bound from
// data files).
//
// Dispatch rules, shared by both:
// - Event only: the calls bound in data run first (the data's persistent calls, then the bound
//   calls), then the listeners added by code. An event of one bool, int, float or string argument
//   hands it to the persistent calls bound to take the event's argument.
// - Listeners run in the order they were added, on the set present when Invoke started: a
//   listener added during a dispatch first runs on the next one.
// - Removal takes effect at once: a listener removed during a dispatch (by itself or by anyone
//   else) is not called again, not even later in that dispatch. A listener that removes itself
//   stays alive until its own call returns, so its captures remain usable.
// - A listener added with an owner (an Object: a component, a scene object) keeps the owner's
//   handle and is dropped once the owner is gone. The alive test runs before each call, so an
//   owner destroyed by an earlier listener of the same dispatch is not called either. The entry
//   itself is freed by the list's next add, removal, count or dispatch, which allocates nothing.
//   Such a listener may take the owner as its first argument instead of capturing a pointer.
// - Member listeners whose target is an Object are owned by that target. Other member listeners
//   hold a raw pointer to their target: remove them before the target dies.
// - A listener may destroy the list (or the object owning it) mid-dispatch; the remaining
//   listeners are then skipped and nothing touches the freed list.
// - An exception from a listener propagates to the caller of Invoke; later listeners of that
//   dispatch are not called, and the list stays intact.
// - Copying yields an empty list: listeners belong to their subscriber's lifetime, not to a copy.
//   Assignment makes the destination what construction from the source would (copy: empty,
//   move: the source's listeners). Moving leaves the source empty.
// - Single-threaded: use a list from one thread at a time.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/PersistentCall.h"
#include "platform/core/Ref.h"

namespace Engine {

/// Token for one added listener; valid tokens are never 0 and are unique in the process.
struct ListenerId {
    uint64_t value = 0;

    /// True for a token returned by a successful add.
    [[nodiscard]] bool IsValid() const { return value != 0; }
    friend bool operator==(ListenerId, ListenerId) = default;
};

template <class... Args>
class Event;

namespace detail {

/// Source of listener ids, shared by every list so an id never matches another list's entry.
inline std::atomic<uint64_t> nextListenerId{1};

inline constexpr size_t kMethodKeySize = 32;

/// Identifies a member listener: target address plus the member pointer's bytes.
struct MethodKey {
    const void* target = nullptr;
    std::array<unsigned char, kMethodKeySize> bytes{};

    bool operator==(const MethodKey&) const = default;
};

template <class Method>
MethodKey MakeMethodKey(const void* target, Method method) {
    static_assert(sizeof(Method) <= kMethodKeySize, "member function pointer does not fit MethodKey");
    MethodKey key;
    key.target = target;
    std::memcpy(key.bytes.data(), &method, sizeof(Method));
    return key;
}

/// The handle a member listener keeps of its target: only an Object target owns its listener.
template <class T>
Ref<const Object> OwnerOf(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return Ref<const Object>(target);
    } else {
        return {};
    }
}

/// Events whose one argument a call bound in data can take (PersistentCall.h).
template <class... Args>
inline constexpr bool kHandsOnArgument = false;
template <class A>
inline constexpr bool kHandsOnArgument<A> =
    std::is_same_v<std::decay_t<A>, bool> || std::is_same_v<std::decay_t<A>, int> ||
    std::is_same_v<std::decay_t<A>, float> || std::is_same_v<std::decay_t<A>, std::string>;

/// Callables that may be empty (asking a lambda would only test a conversion to a function pointer).
template <class F>
inline constexpr bool kMayBeEmpty = std::is_pointer_v<F> || std::is_member_pointer_v<F>;
template <class Signature>
inline constexpr bool kMayBeEmpty<std::function<Signature>> = true;

/// A listener with an owner: it takes the list's arguments, or the owner first and then them.
template <class F, class O, class... Args>
concept OwnedListener = std::is_base_of_v<Object, O> &&
    (std::is_invocable_v<F&, O&, Args...> || std::is_invocable_v<F&, Args...>);

/// The ordered entries of one list. Entries are shared with in-flight dispatches, which is what
/// lets removal and destruction during a dispatch be safe.
template <class Signature>
class CallbackNodes {
public:
    struct Node {
        uint64_t id = 0;
        std::function<Signature> fn;
        MethodKey key;            // key.target is null for listeners that are not member bindings
        Ref<const Object> owner;  // set only for listeners added with an owner
        bool removed = false;

        [[nodiscard]] bool OwnerGone() const { return owner.WasSet() && !owner; }
        /// The test a dispatch makes before each call; marks the entry removed once its owner is
        /// gone, so that every dispatch in progress skips it too.
        bool Callable() {
            if (!removed && OwnerGone()) removed = true;
            return !removed;
        }
    };
    using NodePtr = std::shared_ptr<Node>;

    /// Copy of the entry pointers taken at the start of a dispatch; small lists stay on the stack.
    class Snapshot {
    public:
        explicit Snapshot(const std::vector<NodePtr>& nodes) : size_(nodes.size()) {
            if (size_ <= kInline) {
                std::copy(nodes.begin(), nodes.end(), inline_.begin());
            } else {
                heap_ = nodes;
            }
        }
        const NodePtr* begin() const { return size_ <= kInline ? inline_.data() : heap_.data(); }
        const NodePtr* end() const { return begin() + size_; }

    private:
        static constexpr size_t kInline = 4;
        size_t size_;
        std::array<NodePtr, kInline> inline_;
        std::vector<NodePtr> heap_;
    };

    CallbackNodes() = default;
    CallbackNodes(const CallbackNodes&) {}
    CallbackNodes(CallbackNodes&& other) noexcept : nodes_(std::move(other.nodes_)) { other.nodes_.clear(); }
    CallbackNodes& operator=(const CallbackNodes& other) {
        if (this != &other) Clear();
        return *this;
    }
    CallbackNodes& operator=(CallbackNodes&& other) noexcept {
        if (this != &other) {
            Clear();
            nodes_ = std::move(other.nodes_);
            other.nodes_.clear();
        }
        return *this;
    }
    // Marking every entry removed is what stops a dispatch that outlives the list.
    ~CallbackNodes() { Clear(); }

    ListenerId Add(std::function<Signature> fn, const MethodKey& key = {}, Ref<const Object> owner = {}) {
        if (!fn) return {};
        DropGone();
        auto node = std::make_shared<Node>();
        node->id = nextListenerId.fetch_add(1, std::memory_order_relaxed);
        node->fn = std::move(fn);
        node->key = key;
        node->owner = owner;
        nodes_.push_back(std::move(node));
        return ListenerId{nodes_.back()->id};
    }

    bool Remove(ListenerId id) {
        if (!id.IsValid()) return false;
        DropGone();
        for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
            if ((*it)->id == id.value) return Erase(it);
        }
        return false;
    }

    // Last match first, so that add/remove pairs nest like a stack.
    bool Remove(const MethodKey& key) {
        if (key.target == nullptr) return false;
        DropGone();
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
            if ((*it)->key == key) return Erase(std::next(it).base());
        }
        return false;
    }

    void Clear() {
        // Swap first: a removed listener's destructor may re-enter this list.
        std::vector<NodePtr> old;
        old.swap(nodes_);
        for (const NodePtr& node : old) node->removed = true;
    }

    size_t Count() const {
        DropGone();
        return nodes_.size();
    }
    /// The entries for a dispatch, the ones of gone owners left out.
    Snapshot Take() const {
        DropGone();
        return Snapshot(nodes_);
    }

    /// Erases the entries whose owner is gone. One at a time: each erased entry is released with
    /// the vector whole again, since a released listener's captures may re-enter this list.
    void DropGone() const {
        for (size_t i = 0; i < nodes_.size();) {
            if (nodes_[i]->OwnerGone()) {
                Erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

private:
    bool Erase(typename std::vector<NodePtr>::iterator it) const {
        NodePtr node = std::move(*it);
        node->removed = true;
        nodes_.erase(it);
        return true;
    }

    // Mutable so that const reads can drop the entries of gone owners: to a caller those are
    // already absent.
    mutable std::vector<NodePtr> nodes_;
};

}  // namespace detail

/// Plain multicast callback; see the dispatch rules at the top of this file.
template <class... Args>
class CallbackList {
public:
    /// Signature every listener is stored as.
    using Function = std::function<void(Args...)>;

    /// Starts empty.
    CallbackList() = default;

    /// Adds a listener at the end; an empty function is ignored and yields an invalid id.
    ListenerId Add(Function fn) { return nodes_.Add(std::move(fn)); }

    /// Adds a listener owned by owner at the end: once owner is gone it is dropped and never called.
    /// fn takes the arguments, or the owner first and then them. A null owner or an empty fn yields
    /// an invalid id and adds nothing.
    template <class O, class F>
    requires detail::OwnedListener<F, O, Args...> ListenerId Add(O* owner, F fn) {
        if (owner == nullptr) return {};
        if constexpr (detail::kMayBeEmpty<F>) {
            if (!fn) return {};
        }
        const Ref<const Object> handle(owner);
        if constexpr (std::is_invocable_v<F&, O&, Args...>) {
            // Only called once the owner passed its alive test, so the pointer is live when used.
            return nodes_.Add([owner, fn = std::move(fn)](
                                  Args... args) mutable { fn(*owner, std::forward<Args>(args)...); },
                              {}, handle);
        } else {
            return nodes_.Add(Function(std::move(fn)), {}, handle);
        }
    }

    /// Adds target->method at the end; a null target or method yields an invalid id and adds nothing.
    /// A target that is an Object owns the listener (see the dispatch rules).
    template <class T, class Base>
    requires std::is_convertible_v<T*, Base*> ListenerId Add(T* target, void (Base::*method)(Args...)) {
        Base* self = target;
        if (self == nullptr || method == nullptr) return {};
        return nodes_.Add([self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); },
                          detail::MakeMethodKey(self, method), detail::OwnerOf(target));
    }

    /// Adds target->method for a const member function; same rules as the non-const form.
    template <class T, class Base>
    requires std::is_convertible_v<const T*, const Base*> ListenerId Add(const T* target,
                                                                         void (Base::*method)(Args...)
                                                                             const) {
        const Base* self = target;
        if (self == nullptr || method == nullptr) return {};
        return nodes_.Add([self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); },
                          detail::MakeMethodKey(self, method), detail::OwnerOf(target));
    }

    /// Removes the listener with this id; false when it is not (or no longer) in this list.
    bool Remove(ListenerId id) { return nodes_.Remove(id); }

    /// Removes the most recently added entry bound to this target and method; false when none.
    template <class T, class Base>
    requires std::is_convertible_v<T*, Base*>
    bool Remove(T* target, void (Base::*method)(Args...)) {
        Base* self = target;
        return nodes_.Remove(detail::MakeMethodKey(self, method));
    }

    /// Removes the most recently added entry bound to this target and const method; false when none.
    template <class T, class Base>
    requires std::is_convertible_v<const T*, const Base*>
    bool Remove(const T* target, void (Base::*method)(Args...) const) {
        const Base* self = target;
        return nodes_.Remove(detail::MakeMethodKey(self, method));
    }

    /// Removes every listener, with immediate effect on a dispatch in progress.
    void Clear() { nodes_.Clear(); }
    /// Number of listeners currently added.
    size_t Count() const { return nodes_.Count(); }
    /// True when no listener is added.
    [[nodiscard]] bool Empty() const { return nodes_.Count() == 0; }
    /// True when at least one listener is added.
    explicit operator bool() const { return !Empty(); }

    /// Calls the listeners in the order added, following the dispatch rules above.
    void Invoke(Args... args) const {
        const auto snapshot = nodes_.Take();
        for (const auto& node : snapshot) {
            if (node->Callable()) node->fn(args...);
        }
    }

private:
    template <class...>
    friend class Event;

    detail::CallbackNodes<void(Args...)> nodes_;
};

/// Multicast event with data-bound calls; see the dispatch rules at the top of this file.
/// Bound calls come from data files and always run before the listeners added by code.
template <class... Args>
class Event {
public:
    /// Signature every code-added listener is stored as.
    using Function = std::function<void(Args...)>;

    /// Starts with no listeners and no bound calls.
    Event() = default;

    /// Adds a listener at the end; an empty function is ignored and yields an invalid id.
    ListenerId AddListener(Function fn) { return listeners_.Add(std::move(fn)); }

    /// Adds a listener owned by owner at the end; see CallbackList::Add(owner, fn).
    template <class O, class F>
    requires detail::OwnedListener<F, O, Args...> ListenerId AddListener(O* owner, F fn) {
        return listeners_.Add(owner, std::move(fn));
    }

    /// Adds target->method at the end; a null target or method yields an invalid id and adds nothing.
    /// A target that is an Object owns the listener (see the dispatch rules).
    template <class T, class Base>
    requires std::is_convertible_v<T*, Base*> ListenerId AddListener(T* target,
                                                                     void (Base::*method)(Args...)) {
        return listeners_.Add(target, method);
    }

    /// Adds target->method for a const member function; same rules as the non-const form.
    template <class T, class Base>
    requires std::is_convertible_v<const T*, const Base*> ListenerId AddListener(const T* target,
                                                                                 void (Base::*method)(Args...)
                                                                                     const) {
        return listeners_.Add(target, method);
    }

    /// Removes the listener with this id; false when it is not (or no longer) in this event.
    bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }

    /// Removes the most recently added listener bound to this target and method; false when none.
    template <class T, class Base>
    requires std::is_convertible_v<T*, Base*>
    bool RemoveListener(T* target, void (Base::*method)(Args...)) {
        return listeners_.Remove(target, method);
    }

    /// Removes the most recently added listener bound to this target and const method; false when none.
    template <class T, class Base>
    requires std::is_convertible_v<const T*, const Base*>
    bool RemoveListener(const T* target, void (Base::*method)(Args...) const) {
        return listeners_.Remove(target, method);
    }

    /// Removes every code-added listener; bound calls stay (they belong to the data).
    void RemoveAllListeners() { listeners_.Clear(); }
    /// Number of code-added listeners (bound calls not included).
    size_t ListenerCount() const { return listeners_.Count(); }

    /// Appends a call bound from data; an empty function is ignored.
    void AddBoundCall(std::function<void()> call) { bound_.Add(std::move(call)); }
    /// Removes every bound call, with immediate effect on a dispatch in progress.
    void ClearBoundCalls() { bound_.Clear(); }
    /// Number of bound calls.
    size_t BoundCallCount() const { return bound_.Count(); }

    /// Calls bound in data (the field list of the event's owner reads, writes and copies these).
    std::vector<PersistentCall>& PersistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }

    /// Calls the calls bound in data, then every bound call, then every listener, each in order.
    void Invoke(Args... args) const {
        if (persistent_.empty() && bound_.Count() == 0 && listeners_.Empty()) return;
        // Every set is taken now, so a listener added by a bound call waits for the next dispatch.
        const auto bound = bound_.Take();
        const auto listeners = listeners_.nodes_.Take();
        if (!persistent_.empty()) {
            const std::vector<PersistentCall> persistent = persistent_;
            if constexpr (detail::kHandsOnArgument<Args...>) {
                // Calls bound to take the event's argument get it; the others keep their own.
                const PersistentArgument argument = EventArgument(args...);
                for (const PersistentCall& call : persistent) call.Invoke(argument);
            } else {
                for (const PersistentCall& call : persistent) call.Invoke();
            }
        }
        for (const auto& node : bound) {
            if (node->Callable()) node->fn();
        }
        for (const auto& node : listeners) {
            if (node->Callable()) node->fn(args...);
        }
    }

private:
    std::vector<PersistentCall> persistent_;  // data, not listeners: a copy of the owner keeps none
    detail::CallbackNodes<void()> bound_;
    CallbackList<Args...> listeners_;
};

}  // namespace Engine
