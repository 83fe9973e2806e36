/*
 * Drives one scene run, calling the hooks of its objects in a fixed order. Frame advances the
 * clocks and then goes through starts, physics ticks, input, updates, routines, late updates,
 * drawing, end-of-frame routines and queued destruction. Attaching, activation and destruction
 * first settle flags over a whole subtree and then call hooks, working from lists of Refs because
 * a hook may destroy what comes next in the list. Tick lists and the routine list are not erased
 * from during a pass: entries are emptied and closed up afterwards. While a run works it is the
 * current one, which is how routine waits reach its clocks.
 */
#include "platform/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace Engine {
namespace {

// Answer of Current and RequireCurrent. Living runs are chained from here through previous_,
// newest first, so ending one can hand the place back to the run before it.
Runtime* currentRuntime = nullptr;

// A run is current while it works (a frame, attaching, notices, its teardown), so that two runs
// stepped in turn in one process each reach their own services.
class CurrentScope {
public:
    // Scopes nest: each remembers the run it displaced and puts it back on leaving, also when an
    // exception passes through. DestroyImmediate called from a hook inside Frame therefore leaves
    // Frame's run current.
    explicit CurrentScope(Runtime* run) : outer_(currentRuntime) { currentRuntime = run; }
    ~CurrentScope() { currentRuntime = outer_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Runtime* outer_;
};

// Clocks are sums of deltas; this keeps a frame of exactly one step from missing its tick.
constexpr double kClockSlack = 1e-9;

// Copies owned items into Refs so that a pass can survive its own hooks. Walking the owning vector
// directly would break as soon as a hook added or removed an item; a Ref to a destroyed item
// yields null and is skipped.
template <class T>
void RefsOf(const std::vector<std::unique_ptr<T>>& items, std::vector<Ref<T>>& refs) {
    for (const auto& item : items) refs.emplace_back(item.get());
}

}  // namespace

Runtime::Runtime(RuntimeSettings settings) : settings_(settings) {
    // Written as a negated comparison so that NaN is refused as well. A step of 0 would keep the
    // physics loop in Frame from ever catching up.
    if (!(settings_.fixedDeltaTime > 0.0)) throw std::invalid_argument("Runtime: fixedDeltaTime must be > 0");
    if (!(settings_.maximumDeltaTime > 0.0))
        throw std::invalid_argument("Runtime: maximumDeltaTime must be > 0");
    previous_ = currentRuntime;
    currentRuntime = this;
}

Runtime::~Runtime() {
    TearDown();
    // Runs may end out of order (a test's second world outliving the first): unlink this one
    // wherever it stands, so that no run is left pointing at it.
    if (currentRuntime == this) {
        currentRuntime = previous_;
    } else {
        // With runs A, B and C made in that order the chain is C, B, A. When B ends first, the
        // walk from C finds C.previous_ == B and sets it to A, so C's later end makes A current.
        for (Runtime* later = currentRuntime; later; later = later->previous_)
            if (later->previous_ == this) {
                later->previous_ = previous_;
                break;
            }
    }
}

// Objects go first, while systems, services and slots still stand, because their disable and
// destroy hooks may use them. Routines left in the list are finished next, and the services and
// slots follow from last to first.
void Runtime::TearDown() {
    const CurrentScope current(this);
    tearingDown_ = true;
    // Hooks may create objects while the scene is torn down; keep going until it is empty.
    while (!roots_.empty()) DestroyObjectNow(*roots_.back());
    for (RoutineEntry& entry : routines_) FinishRoutine(entry);
    routines_.clear();
    systems_.clear();
    while (!services_.empty()) services_.pop_back();
    // Last in, first out; one leaves the list before it goes, so a destructor that reaches a
    // facade finds the run still current and makes a fresh slot rather than a half-gone one.
    while (!slots_.empty()) {
        std::unique_ptr<RunService> last = std::move(slots_.back().second);
        slots_.pop_back();
        last.reset();
    }
}

Runtime* Runtime::Current() { return currentRuntime; }

Runtime& Runtime::RequireCurrent() {
    if (!currentRuntime) throw std::logic_error("No scene runtime exists");
    return *currentRuntime;
}

Runtime& Runtime::RequireCurrent(std::string_view service) {
    if (!currentRuntime)
        throw std::logic_error(
            std::string(service) +
            " belongs to a run, and no scene runtime exists (make an Engine::Runtime first)");
    return *currentRuntime;
}

void Runtime::SetFixedDeltaTime(double step) {
    // NaN fails this comparison too. A refused value leaves the earlier step in force.
    if (!(step > 0.0)) {
        Log::Error("Runtime: the physics step must be greater than 0");
        return;
    }
    settings_.fixedDeltaTime = step;
}

void Runtime::SetMaximumDeltaTime(double seconds) {
    if (!(seconds > 0.0)) {
        Log::Error("Runtime: the maximum delta time must be greater than 0");
        return;
    }
    settings_.maximumDeltaTime = seconds;
}

void Runtime::SetTimeScale(double scale) {
    // A scale of 0 is allowed and freezes game time: no further physics ticks fall due and
    // game-time waits stand still, while updates, drawing and real-time waits go on. NaN or
    // infinity must stay out because gameTime_ is a running sum and would never recover from it.
    if (!(scale >= 0.0) || !std::isfinite(scale)) {
        Log::Error("Runtime: the time scale must be a finite number >= 0");
        return;
    }
    timeScale_ = scale;
}

// --- Frame -------------------------------------------------------------------------------------

void Runtime::Frame(double realDelta) {
    const CurrentScope current(this);
    // A negative, NaN or infinite delta counts as 0. All phases still run and the frame count
    // still rises; the clocks just do not move.
    if (!(realDelta >= 0.0) || !std::isfinite(realDelta)) realDelta = 0.0;
    ++frameCount_;
    realTime_ += realDelta;
    unscaledDelta_ = realDelta;
    // The cap is applied before the scale and to game time alone. With a cap of 0.1 and a scale of
    // 2, a real delta of 0.5 adds 0.2 to game time but 0.5 to real time. This also bounds how many
    // physics ticks one slow frame can ask for.
    gameDelta_ = std::min(realDelta, settings_.maximumDeltaTime) * timeScale_;
    gameTime_ += gameDelta_;

    phase_ = Phase::Starts;
    RunPendingStarts();

    phase_ = Phase::Physics;
    // Physics time follows game time in whole steps and the remainder carries over. With a step of
    // 0.02 and both clocks at 0, a game delta of 0.05 gives two ticks and leaves 0.01; another
    // 0.05 brings game time to 0.10 and gives three.
    while (physicsTime_ + settings_.fixedDeltaTime <= gameTime_ + kClockSlack) {
        physicsTime_ += settings_.fixedDeltaTime;
        inPhysicsTick_ = true;
        RunTicks(kFixedUpdate);
        // Indexed, with the size read again on each turn, because a callback may add a system and
        // make the vector reallocate. A system added here is still reached in the same loop.
        for (size_t i = 0; i < systems_.size(); ++i)
            Guarded(nullptr,
                    [&] { systems_[i]->OnPhysicsStep(static_cast<float>(settings_.fixedDeltaTime)); });
        inPhysicsTick_ = false;
    }

    phase_ = Phase::Input;
    for (size_t i = 0; i < systems_.size(); ++i) Guarded(nullptr, [&] { systems_[i]->OnInput(); });

    phase_ = Phase::Update;
    RunTicks(kUpdate);

    phase_ = Phase::Routines;
    RunRoutines(false);

    phase_ = Phase::Late;
    for (size_t i = 0; i < systems_.size(); ++i) Guarded(nullptr, [&] { systems_[i]->OnAnimate(); });
    RunTicks(kLateUpdate);

    phase_ = Phase::Render;
    for (size_t i = 0; i < systems_.size(); ++i) Guarded(nullptr, [&] { systems_[i]->OnRender(); });

    phase_ = Phase::EndOfFrame;
    RunRoutines(true);

    phase_ = Phase::Destroy;
    // Runs after drawing, so an object queued for destruction during an update still gets its late
    // update and is still drawn in that frame.
    RunDeferredDestroys();
    phase_ = Phase::Idle;
}

void Runtime::AddSystem(RuntimeSystem* system) {
    // Null and repeated systems are ignored; a repeated entry would get its callbacks twice a
    // frame. The list holds plain pointers and does not own them, so a system that ends before the
    // run has to be removed first.
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void Runtime::RemoveSystem(RuntimeSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Runtime::LogCurrentException(const Object* context) {
    try {
        // Rethrows the exception being handled in order to find its type, so this function may be
        // called from within a catch block only. With no exception in flight, a bare throw ends
        // the program.
        throw;
    } catch (const std::exception& e) {
        Log::Error(e.what(), context);
    } catch (...) {
        Log::Error("Unknown exception", context);
    }
}

// --- Ticks -------------------------------------------------------------------------------------

void Runtime::RegisterTicks(Behaviour& b) {
    for (int t = 0; t < 3; ++t) {
        // tickSlot_ is the behaviour's index in that tick list, or -1 when it is not in it. A hook
        // marked unused is left out here, so enabling the behaviour again does not bring back the
        // empty call.
        if (b.tickUnused_[t] || b.tickSlot_[t] >= 0) continue;
        b.tickSlot_[t] = static_cast<int>(ticks_[t].size());
        ticks_[t].push_back(&b);
    }
    // startQueued_ keeps a behaviour that is switched off and on again before the next starts pass
    // from being queued twice.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStart_.emplace_back(&b);
    }
}

void Runtime::UnregisterTicks(Behaviour& b) {
    for (int t = 0; t < 3; ++t) {
        if (b.tickSlot_[t] < 0) continue;
        const auto slot = static_cast<size_t>(b.tickSlot_[t]);
        b.tickSlot_[t] = -1;
        // The newest entry leaving outside a pass (a pooled object handed back right after it
        // was handed out) leaves no hole behind.
        if (ticking_[t] == 0 && slot + 1 == ticks_[t].size()) {
            // Shrinking is held back while ticking_ is above 0, because RunTicks walks up to a
            // count taken at its start and would read past the end.
            ticks_[t].pop_back();
            continue;
        }
        // Leaves a hole instead of erasing, since erasing would shift the later entries away from
        // their tickSlot_ values and make a running pass skip one.
        ticks_[t][slot] = nullptr;
        ticksDirty_[t] = true;
    }
}

void Runtime::RunTicks(Tick tick) {
    std::vector<Behaviour*>& list = ticks_[tick];
    // Behaviours enabled during this pass are appended and wait for the next frame anyway.
    const size_t count = list.size();
    ++ticking_[tick];
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // A behaviour enabled after this frame's starts phase is already listed but not started.
        // It gets no tick until the next frame's RunPendingStarts has called its Start.
        if (!b || !b->started_) continue;
        try {
            switch (tick) {
                case kUpdate:
                    b->Update();
                    break;
                case kFixedUpdate:
                    b->FixedUpdate();
                    break;
                case kLateUpdate:
                    b->LateUpdate();
                    break;
            }
        } catch (...) {
            // The behaviour may have destroyed itself before throwing.
            LogCurrentException(list[i] == b ? b : nullptr);
        }
        // A slot still holding b means b is alive: destruction clears the slot before freeing.
        if (list[i] == b && b->tickUnused_[tick]) {
            list[i] = nullptr;
            b->tickSlot_[tick] = -1;
            ticksDirty_[tick] = true;
        }
    }
    --ticking_[tick];
    CompactTicks(tick);
}

void Runtime::CompactTicks(Tick tick) {
    // ticking_ is a count, so a nested pass over the same list cannot move entries under the outer
    // one; the outermost pass closes the holes. For example, A, null, C becomes A, C, and C's slot
    // changes from 2 to 1.
    if (!ticksDirty_[tick] || ticking_[tick] > 0) return;
    std::vector<Behaviour*>& list = ticks_[tick];
    size_t out = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        b->tickSlot_[tick] = static_cast<int>(out);
        list[out++] = b;
    }
    list.resize(out);
    ticksDirty_[tick] = false;
}

void Runtime::RunPendingStarts() {
    // Behaviours enabled by a Start hook start in the same pass, before any tick sees them.
    while (!pendingStart_.empty()) {
        // Traded with the list, so that both keep their storage from frame to frame.
        auto batch = startScratch_.Borrow();
        batch->swap(pendingStart_);
        for (const Ref<Behaviour>& ref : *batch) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            // Cleared even when the behaviour turns out to be disabled, so that enabling it later
            // queues it again. Start is thereby put off, not lost.
            b->startQueued_ = false;
            if (b->started_ || !b->enabledState_) continue;
            // Set before the hook runs, so Start is called at most once, even if it throws.
            b->started_ = true;
            Guarded(b, [b] { b->Start(); });
        }
    }
}

// --- Hierarchy ---------------------------------------------------------------------------------

void Runtime::AddRoot(SceneObject& object) { roots_.push_back(&object); }

void Runtime::RemoveRoot(SceneObject& object) {
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (it != roots_.end()) roots_.erase(it);
}

void Runtime::RefreshHierarchyFlags(SceneObject& object) {
    // A root inside a run counts as having an active parent; an object outside a run is inactive
    // whatever its own flag says. The parent's flag must be settled before its children are
    // visited, since they read it.
    const Transform* parent = object.transform_->parent_;
    const bool parentActive =
        parent ? parent->GetSceneObject().activeInHierarchy_ : object.runtime_ != nullptr;
    object.activeInHierarchy_ = object.activeSelf_ && parentActive && object.runtime_ != nullptr;
    for (Transform* child : object.transform_->children_) RefreshHierarchyFlags(child->GetSceneObject());
}

void Runtime::HierarchyChanged(SceneObject& object, bool wasActive) {
    RefreshHierarchyFlags(object);
    // Each flag below depends on this one and on the objects' own flags, so if this object's state
    // did not change there is nothing to wake or disable beneath it.
    if (object.activeInHierarchy_ == wasActive) return;
    if (object.activeInHierarchy_)
        ActivatePass(object);
    else
        DeactivatePass(object);
}

void Runtime::ActivatePass(SceneObject& root) {
    auto objects = objectScratch_.Borrow();
    root.VisitSubtree([&](SceneObject& o) {
        if (o.activeInHierarchy_) objects->emplace_back(&o);
    });
    for (const Ref<SceneObject>& ref : *objects) {
        SceneObject* o = ref.Get();
        // Checked again because an earlier hook in this pass may have destroyed or deactivated the
        // object since the list was made.
        if (!o || !o->activeInHierarchy_) continue;
        auto components = componentScratch_.Borrow();
        RefsOf(o->components_, *components);
        for (const Ref<Component>& cref : *components) {
            Component* c = cref.Get();
            if (!c) continue;
            if (!o->activeInHierarchy_) break;  // a hook deactivated the object
            WakeAndEnable(*c);
        }
    }
}

void Runtime::DeactivatePass(SceneObject& root) {
    auto objects = objectScratch_.Borrow();
    root.VisitSubtree([&](SceneObject& o) {
        // This also gathers objects that were inactive before the change. Their components have
        // enabledState_ off already, so they get no second OnDisable.
        if (!o.activeInHierarchy_) objects->emplace_back(&o);
    });
    for (const Ref<SceneObject>& ref : *objects) {
        SceneObject* o = ref.Get();
        if (!o || o->activeInHierarchy_) continue;
        // Stopped here because DisableComponent leaves routines alone: deactivating an object ends
        // them, while disabling a behaviour does not.
        StopRoutinesOf(*o);
        auto components = componentScratch_.Borrow();
        RefsOf(o->components_, *components);
        for (const Ref<Component>& cref : *components) {
            Component* c = cref.Get();
            if (c && c->enabledState_ && !o->activeInHierarchy_) DisableComponent(*c);
        }
    }
}

void Runtime::ComponentAdded(Component& component) {
    // On an inactive or detached object nothing happens yet; the component is woken by the
    // ActivatePass that runs when the object becomes active.
    if (component.owner_->activeInHierarchy_) WakeAndEnable(component);
}

void Runtime::WakeAndEnable(Component& c) {
    Ref<Component> ref(&c);
    if (!c.awake_) {
        // Set before Awake, so a hook that switches the object off and on cannot cause a second
        // Awake. Awake runs even when the component's own enabled flag is off.
        c.awake_ = true;
        Guarded(&c, [&c] { c.Awake(); });
        if (!ref) return;  // Awake destroyed its own component or object
    }
    // Tested after Awake because the hook may have changed the answer. If Awake toggled the flag
    // and BehaviourFlagChanged has already enabled the component, enabledState_ is true and
    // OnEnable is not repeated.
    if (!c.enabledState_ && c.EnabledFlag() && c.owner_->activeInHierarchy_) EnableComponent(c);
}

void Runtime::EnableComponent(Component& c) {
    // State and tick slots are settled before OnEnable. A hook that disables its own behaviour
    // then finds it registered and takes it out; registering afterwards would leave a disabled
    // behaviour ticking.
    c.enabledState_ = true;
    if (auto* b = c.AsBehaviour()) RegisterTicks(*b);
    Guarded(&c, [&c] { c.OnEnable(); });
}

void Runtime::DisableComponent(Component& c) {
    c.enabledState_ = false;
    if (auto* b = c.AsBehaviour()) UnregisterTicks(*b);
    Guarded(&c, [&c] { c.OnDisable(); });
}

void Runtime::BehaviourFlagChanged(Behaviour& b) {
    // enabled_ is what was asked for, enabledState_ what has been carried out. While the object is
    // inactive or the behaviour not yet awake, the wish is merely kept, and WakeAndEnable acts on
    // it later.
    if (!b.owner_->activeInHierarchy_ || !b.awake_) return;
    if (b.enabled_ && !b.enabledState_)
        EnableComponent(b);
    else if (!b.enabled_ && b.enabledState_)
        DisableComponent(b);
}

SceneObject* Runtime::Attach(std::unique_ptr<SceneObject> root, Transform* parent) {
    const CurrentScope current(this);
    if (!root) throw std::invalid_argument("Runtime::Attach: no object");
    if (root->transform_->parent_)
        throw std::invalid_argument("Runtime::Attach: the object is not a detached root");
    if (parent && parent->GetSceneObject().runtime_ != this)
        throw std::invalid_argument("Runtime::Attach: the parent is not in this scene");
    if (parent && parent->GetSceneObject().destroying_) {
        SceneObject& dying = parent->GetSceneObject();
        Log::Error("Runtime::Attach: the parent '" + dying.GetName() + "' is being destroyed; '" +
                       root->GetName() + "' is attached as a root instead",
                   &dying);
        parent = nullptr;
    }
    // The scene owns the tree from here on and DestroyObjectNow deletes it. The checks above come
    // first so that a throw leaves the tree with the unique_ptr, which frees it.
    SceneObject* object = root.release();
    // Has to precede the flag refresh, which treats an object without a run as inactive.
    object->VisitSubtree([this](SceneObject& o) { o.runtime_ = this; });
    if (parent) {
        object->transform_->parent_ = parent;
        object->transform_->Invalidate();
        parent->children_.push_back(object->transform_);
    } else {
        AddRoot(*object);
    }
    HierarchyChanged(*object, false);
    return object;
}

std::vector<SceneObject*> Runtime::AttachRoots(std::vector<std::unique_ptr<SceneObject>> roots) {
    const CurrentScope current(this);
    std::vector<SceneObject*> attached;
    // The whole list is checked before the first release, so one bad entry throws with nothing
    // attached.
    for (auto& root : roots) {
        if (!root || root->transform_->parent_)
            throw std::invalid_argument("Runtime::AttachRoots: every entry must be a detached root");
    }
    for (auto& root : roots) {
        SceneObject* object = root.release();
        object->VisitSubtree([this](SceneObject& o) { o.runtime_ = this; });
        AddRoot(*object);
        RefreshHierarchyFlags(*object);
        attached.push_back(object);
    }
    // Flags first for every tree, hooks after: a creation hook sees the whole scene in place.
    std::vector<Ref<SceneObject>> refs(attached.begin(), attached.end());
    for (const Ref<SceneObject>& ref : refs)
        if (SceneObject* o = ref.Get(); o && o->activeInHierarchy_) ActivatePass(*o);
    return attached;
}

// --- Destruction -------------------------------------------------------------------------------

void Runtime::Destroy(Object* target, double delay) {
    if (!target) return;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        if (!object->runtime_) {
            Log::Error("Destroying an object outside the scene (a template or asset) is not permitted",
                       target);
            return;
        }
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        if (!component->owner_->runtime_) {
            Log::Error("Destroying a component outside the scene (a template or asset) is not permitted",
                       target);
            return;
        }
    } else {
        Log::Error("Destroy: only scene objects and components can be destroyed", target);
        return;
    }
    // The delay runs on game time: asked at 10 with a delay of 2, the target falls due at 12, and
    // a time scale of 0 holds it back. Negative delays count as 0. Queuing a target twice does no
    // harm, because the second Ref is empty once the first request has been carried out.
    pendingDestroy_.push_back({Ref<Object>(target), gameTime_ + std::max(0.0, delay)});
}

void Runtime::DestroyImmediate(Object* target) {
    const CurrentScope current(this);
    if (!target) return;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        if (object->runtime_ != this) {
            Log::Error("Destroying an object outside the scene (a template or asset) is not permitted",
                       target);
            return;
        }
        DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(*component);
    } else {
        Log::Error("Destroy: only scene objects and components can be destroyed", target);
    }
}

void Runtime::RunDeferredDestroys() {
    // Destroy hooks may ask for more destructions: those due now are done in the same sweep.
    for (int guard = 0; guard < 64; ++guard) {
        // The due ones move out in order; the waiting ones close up in place, so that the list
        // keeps its storage.
        auto due = destroyScratch_.Borrow();
        // Counts the entries that stay. It never passes the read position, so no unread entry is
        // overwritten. At game time 6, due times 5, 9 and 3 move 5 and 3 out and leave 9 at index
        // 0.
        size_t kept = 0;
        for (const PendingDestroy& p : pendingDestroy_) {
            if (p.atGameTime <= gameTime_)
                due->push_back(p);
            else
                pendingDestroy_[kept++] = p;
        }
        if (due->empty()) break;
        pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(kept),
                              pendingDestroy_.end());
        for (const PendingDestroy& p : *due)
            if (Object* target = p.target.Get()) DestroyImmediate(target);
    }
}

void Runtime::DestroyObjectNow(SceneObject& object) {
    // Ends the recursion when a hook destroys an object that is already on its way out.
    if (object.destroying_) return;
    // From here the subtree below is what gets freed: Create, Attach and SetParent refuse a marked
    // parent, since an object put under it by a hook below would be freed without its hooks.
    object.VisitSubtree([](SceneObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) c->destroying_ = true;
    });
    const Ref<SceneObject> self(&object);
    // Disable hooks for the whole subtree first, then destroy hooks: a destroy hook never sees
    // a sibling that is still enabled.
    auto objects = objectScratch_.Borrow();
    object.VisitSubtree([&](SceneObject& o) { objects->emplace_back(&o); });
    for (const Ref<SceneObject>& ref : *objects) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        StopRoutinesOf(*o);
        auto components = componentScratch_.Borrow();
        RefsOf(o->components_, *components);
        for (const Ref<Component>& cref : *components)
            if (Component* c = cref.Get(); c && c->enabledState_) DisableComponent(*c);
    }
    for (const Ref<SceneObject>& ref : *objects) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        auto components = componentScratch_.Borrow();
        RefsOf(o->components_, *components);
        for (const Ref<Component>& cref : *components) {
            Component* c = cref.Get();
            // A component that was never woken gets no OnDestroy, so Awake and OnDestroy stay
            // paired.
            if (!c || !c->awake_) continue;
            c->awake_ = false;  // OnDestroy runs once
            Guarded(c, [c] { c->OnDestroy(); });
        }
    }
    // A hook may have destroyed an ancestor, which frees this object along with it; nothing of it
    // may be touched then.
    if (!self) return;
    // Routines started by the hooks above on dying behaviours must not survive them.
    object.VisitSubtree([this](SceneObject& o) { StopRoutinesOf(o); });
    if (Transform* parent = object.transform_->parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), object.transform_));
        object.transform_->parent_ = nullptr;
    } else {
        RemoveRoot(object);
    }
    delete &object;
}

void Runtime::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object instead", &c);
        return;
    }
    SceneObject& owner = *c.owner_;
    if (owner.runtime_ != this) {
        Log::Error("Destroying a component outside the scene (a template or asset) is not permitted", &c);
        return;
    }
    if (c.destroying_ && owner.destroying_) return;  // goes with its object
    if (c.destroying_) return;
    c.destroying_ = true;
    const Ref<Component> ref(&c);
    if (auto* b = c.AsBehaviour()) StopAllRoutines(*b);
    if (c.enabledState_) DisableComponent(c);
    if (ref && c.awake_) {
        c.awake_ = false;
        Guarded(&c, [&c] { c.OnDestroy(); });
    }
    if (!ref) return;
    if (auto* b = c.AsBehaviour()) {
        StopAllRoutines(*b);
        // An OnDisable hook can switch the behaviour back on and so register it again. Its pointer
        // must leave the tick lists before the component is freed below.
        UnregisterTicks(*b);
    }
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// --- Application notices -----------------------------------------------------------------------

namespace {
// Targets from all roots are gathered before the first hook, so hooks may change the hierarchy
// freely. One destroyed meanwhile is skipped; one that was merely deactivated is still passed to
// fn. Enabled state is not tested here.
template <class F>
void ForEachActiveComponent(const std::vector<SceneObject*>& roots, F&& fn) {
    std::vector<Ref<Component>> targets;
    for (SceneObject* root : roots) {
        root->VisitSubtree([&](SceneObject& o) {
            if (!o.ActiveInHierarchy()) return;
            for (const auto& c : o.Components()) targets.emplace_back(c.get());
        });
    }
    for (const Ref<Component>& ref : targets)
        if (Component* c = ref.Get()) Runtime::Guarded(c, [&] { fn(*c); });
}
}  // namespace

void Runtime::NotifyQuit() {
    const CurrentScope current(this);
    ForEachActiveComponent(roots_, [](Component& c) { HookAccess::ApplicationQuit(c); });
}
void Runtime::NotifyFocus(bool hasFocus) {
    const CurrentScope current(this);
    ForEachActiveComponent(roots_, [hasFocus](Component& c) { HookAccess::ApplicationFocus(c, hasFocus); });
}
void Runtime::NotifyPause(bool paused) {
    const CurrentScope current(this);
    ForEachActiveComponent(roots_, [paused](Component& c) { HookAccess::ApplicationPause(c, paused); });
}

// --- Routines ----------------------------------------------------------------------------------

namespace detail {
void PrepareWait(RoutineWait& wait, RoutineWaitKind kind, double seconds) {
    Runtime& rt = Runtime::RequireCurrent();
    wait.kind = kind;
    // Makes each delay last until at least the next frame, even for 0 or negative seconds.
    // Awaiting 0.1 seconds in frame 30 at game time 5 gives frame 31 and until 5.1, and both must
    // be reached.
    wait.frame = rt.frameCount_ + 1;
    switch (kind) {
        case RoutineWaitKind::GameTime:
            wait.until = rt.GameTime() + seconds;
            break;
        case RoutineWaitKind::RealTime:
            wait.until = rt.realTime_ + seconds;
            break;
        // Awaited during an update in frame 30, the wait keeps frame 30 and ends in that frame's
        // last pass. Awaited in that pass, after it or between frames, it keeps 31, so a loop on
        // this wait turns once a frame.
        case RoutineWaitKind::EndOfFrame:
            // Awaited before this frame's end-of-frame pass: that pass resumes it.
            if (rt.phase_ != Runtime::Phase::EndOfFrame && rt.phase_ != Runtime::Phase::Destroy &&
                rt.phase_ != Runtime::Phase::Idle)
                wait.frame = rt.frameCount_;
            break;
        default:
            break;
    }
}
}  // namespace detail

RoutineHandle Runtime::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) return {};
    // On refusal the parameter still owns the coroutine, and its destructor frees it. Nothing of
    // the body has run, because initial_suspend holds it before its first statement.
    if (!owner.owner_->activeInHierarchy_ || owner.destroying_) {
        Log::Error("A routine cannot be started on '" + owner.GetObjectName() +
                       "': the object is inactive or being destroyed",
                   &owner);
        return {};
    }
    RoutineEntry entry;
    entry.id = nextRoutineId_++;
    entry.owner = Ref<Behaviour>(&owner);
    entry.handle = routine.Release();
    const int id = entry.id;
    routines_.push_back(std::move(entry));
    // Number of unfinished routines of this behaviour, lowered by FinishRoutine. It lets the stop
    // functions skip behaviours with none without searching the list.
    ++owner.routineCount_;
    ResumeRoutine(routines_.size() - 1);
    // Ended at once (or stopped itself): the handle names nothing that can be stopped.
    for (const RoutineEntry& e : routines_)
        if (e.id == id) return e.handle ? RoutineHandle{id} : RoutineHandle{};
    return {};
}

void Runtime::ResumeRoutine(size_t index) {
    routines_[index].running = true;
    Routine::Handle handle = routines_[index].handle;
    ++routineDepth_;
    // An exception in the body does not come out of this call: the promise stores it, so the depth
    // and the running mark below are restored in that case too.
    handle.resume();
    --routineDepth_;
    // The vector may have grown during the resume; index still names the same entry because
    // entries are only removed by CompactRoutines, which never runs inside a resume.
    RoutineEntry& entry = routines_[index];
    entry.running = false;
    // A finished coroutine stays suspended at its end, which keeps the promise and its stored
    // exception readable here. Its frame is not freed until FinishRoutine destroys it.
    if (handle.done() || entry.stopped) {
        if (handle.done() && handle.promise().exception) {
            try {
                std::rethrow_exception(handle.promise().exception);
            } catch (...) {
                LogCurrentException(entry.owner.Get());
            }
        }
        FinishRoutine(entry);
    }
}

void Runtime::FinishRoutine(RoutineEntry& entry) {
    if (!entry.handle) return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // just marked.
    if (entry.running) {  // stopped from inside itself: the resumer finishes it
        entry.stopped = true;
        return;
    }
    Routine::Handle handle = entry.handle;
    // Emptied before the frame is destroyed. Destructors of the routine's locals may call back
    // into the stop functions, which then find nothing to do, or start routines and move the
    // vector, so entry is not used after that.
    entry.handle = {};
    routinesDirty_ = true;
    if (Behaviour* owner = entry.owner.Get()) --owner->routineCount_;
    handle.destroy();
}

void Runtime::StopRoutine(Behaviour& owner, RoutineHandle handle) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        // The owner has to match as well, so a handle passed to another behaviour stops nothing.
        if (e.id == handle.id && e.owner.Get() == &owner) {
            FinishRoutine(e);
            return;
        }
    }
}

void Runtime::StopAllRoutines(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].handle && routines_[i].owner.Get() == &owner) FinishRoutine(routines_[i]);
}

void Runtime::StopRoutinesOf(SceneObject& object) {
    for (const auto& c : object.components_)
        if (auto* b = c->AsBehaviour(); b && b->routineCount_ > 0) StopAllRoutines(*b);
}

void Runtime::RunRoutines(bool endOfFrame) {
    // Routines started during this pass are not visited; StartRoutine has already run them to
    // their first wait.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle || e.running) continue;
        const RoutineWait& w = e.handle.promise().wait;
        if (frameCount_ < w.frame) continue;
        bool due = false;
        switch (w.kind) {
            case RoutineWaitKind::NextFrame:
                due = !endOfFrame;
                break;
            case RoutineWaitKind::GameTime:
                // The slack matters for summed clocks: ten deltas of 0.1 add up to slightly less
                // than 1.0, and a wait of one second begun at 0 would otherwise take an extra
                // frame.
                due = !endOfFrame && gameTime_ + kClockSlack >= w.until;
                break;
            case RoutineWaitKind::RealTime:
                due = !endOfFrame && realTime_ + kClockSlack >= w.until;
                break;
            case RoutineWaitKind::EndOfFrame:
                due = endOfFrame;
                break;
            case RoutineWaitKind::None:
                due = false;
                break;
        }
        if (due) ResumeRoutine(i);
    }
    CompactRoutines();
}

void Runtime::CompactRoutines() {
    // Not while a routine is being resumed, since ResumeRoutine finds its entry again by index.
    // The removal keeps the order, so routines go on being resumed in the order they were started.
    if (!routinesDirty_ || routineDepth_ > 0) return;
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
        routines_.end());
    routinesDirty_ = false;
}

// --- Free functions ----------------------------------------------------------------------------

namespace {
// Finds the run from the object itself and not from the current one, so with two runs alive each
// destruction reaches the run that holds the target. Detached objects and other kinds of target
// give null, which the callers log as an error.
Runtime* RuntimeOf(Object* target) {
    if (auto* o = dynamic_cast<SceneObject*>(target)) return o->GetRuntime();
    if (auto* c = dynamic_cast<Component*>(target)) return c->GetSceneObject().GetRuntime();
    return nullptr;
}
}  // namespace

void Destroy(Object* target, double delay) {
    if (!target) return;
    if (Runtime* rt = RuntimeOf(target))
        rt->Destroy(target, delay);
    else
        Log::Error("Destroying an object outside the scene (a template or asset) is not permitted", target);
}

void DestroyImmediate(Object* target) {
    if (!target) return;
    if (Runtime* rt = RuntimeOf(target))
        rt->DestroyImmediate(target);
    else
        Log::Error("Destroying an object outside the scene (a template or asset) is not permitted", target);
}

}  // namespace Engine
