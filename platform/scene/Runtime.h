#pragma once
// Runtime: the scene and its frame loop.
//
// One frame, Frame(realDelta), runs in this order:
//  1. clocks: real time += realDelta; game delta = min(realDelta, maximum delta) * time scale;
//     game time += game delta;
//  2. pending Start hooks;
//  3. physics ticks: while the physics clock is at least one step behind game time, advance it
//     one step, run every FixedUpdate, then let the systems step the physics world and deliver
//     its contacts. Inside a physics tick game time reads the physics clock, delta the step;
//  4. input (systems); 5. Update; 6. routines waiting for the next frame or a delay;
//  7. animation (systems), then LateUpdate; 8. drawing (systems);
//  9. routines waiting for the end of the frame; 10. deferred destructions.
// A time scale of 0 freezes game time, physics ticks and game-time waits; real time runs on.
//
// There is one current runtime at a time: the one running a frame, attaching objects, sending a
// notice or being torn down, else the most recently made one still alive. The static
// facades Time and Application, Destroy and SceneObject::Create go through it, and so do the
// facades of the run's plain services (RunService): preferences, analytics, the data folder, the
// asset database, the clock, the substitute phones. Each run owns its own, so nothing one run did
// reaches the next. Without a current runtime such a facade throws std::logic_error naming its
// service (RequireCurrent(service)): a tool that works without a run makes the object it needs
// itself (its own AssetDatabase). Only reading the clock goes on without a run, from the system.
// Type knowledge (the type registry, the asset loaders by extension) is registered once and stays
// process-wide.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/ScratchStack.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"

namespace Engine {

/// An engine service driven by the frame loop (physics world, input, animation, drawing).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    /// Step 3, after every FixedUpdate of one physics tick: step the world, deliver contacts.
    virtual void OnPhysicsStep(float /*step*/) {}
    /// Step 4: take this frame's input.
    virtual void OnInput() {}
    /// Step 7, before LateUpdate: advance animators.
    virtual void OnAnimate() {}
    /// Step 8: draw (the frontend).
    virtual void OnRender() {}
};

/// A plain service owned by one run (preferences, analytics, a substitute phone...): not driven
/// by the frame loop. Each area keeps a static facade that finds its service on the current
/// runtime (Runtime::Slot), made there on first use.
class RunService {
public:
    virtual ~RunService() = default;
};

/// Run settings of a runtime.
struct RuntimeSettings {
    double fixedDeltaTime = 0.02;         ///< physics step in seconds of game time [> 0]
    double maximumDeltaTime = 1.0 / 3.0;  ///< longest real delta one frame accounts for [> 0]
    bool isEditor = false;                ///< the "is editor" query of the game
    bool isPlaying = true;                ///< false for editor tooling that edits data without playing
};

class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    /// Destroys every scene object (disable and destroy hooks run) and stops every routine, then
    /// the services (the run's plain services last).
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime, or nullptr.
    static Runtime* Current();
    /// The current runtime; throws when there is none.
    static Runtime& RequireCurrent();
    /// The same for the facade of a run's service: the std::logic_error names the service.
    static Runtime& RequireCurrent(std::string_view service);

    /// Runs one frame (see the order above). realDelta is in seconds and must not be negative.
    void Frame(double realDelta);

    // Clocks ----------------------------------------------------------------------------------
    /// Game (scaled) time; inside a physics tick, the physics clock.
    double GameTime() const { return inPhysicsTick_ ? physicsTime_ : gameTime_; }
    /// Game delta of this frame; inside a physics tick, the physics step.
    double DeltaTime() const { return inPhysicsTick_ ? settings_.fixedDeltaTime : gameDelta_; }
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    double RealTime() const { return realTime_; }
    double PhysicsTime() const { return physicsTime_; }
    double FixedDeltaTime() const { return settings_.fixedDeltaTime; }
    void SetFixedDeltaTime(double step);
    double MaximumDeltaTime() const { return settings_.maximumDeltaTime; }
    void SetMaximumDeltaTime(double seconds);
    double TimeScale() const { return timeScale_; }
    /// Sets the time scale; negative values are refused (an error is logged, the scale stays).
    void SetTimeScale(double scale);
    /// Frames run so far; the first frame is frame 1.
    int FrameCount() const { return frameCount_; }
    bool InPhysicsTick() const { return inPhysicsTick_; }

    // Run settings ----------------------------------------------------------------------------
    int TargetFrameRate() const { return targetFrameRate_; }
    /// Stored for the frontend, which paces frames by it; -1 means as fast as possible.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    [[nodiscard]] bool IsEditor() const { return settings_.isEditor; }
    [[nodiscard]] bool IsPlaying() const { return settings_.isPlaying; }
    void SetIsEditor(bool editor) { settings_.isEditor = editor; }
    /// Set by Application::Quit; the program's loop reads it and ends.
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Scene -----------------------------------------------------------------------------------
    /// Root objects of the scene in hierarchy order.
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    /// Moves a detached tree into the scene under parent (nullptr: as a root), keeping its local
    /// placement, and activates it: every creation hook of the tree runs before any start hook.
    /// A parent being destroyed is refused with a logged error: the tree becomes a root instead.
    SceneObject* Attach(std::unique_ptr<SceneObject> root, Transform* parent = nullptr);
    /// Attaches several trees as roots, then activates them in order: all of their creation
    /// hooks run before any of their start hooks (scene loading).
    std::vector<SceneObject*> AttachRoots(std::vector<std::unique_ptr<SceneObject>> roots);
    /// Destroys an object or component at the end of the frame (or once delay seconds of game
    /// time have passed). Until then it stays alive and visible to searches, and IsDestroying()
    /// reads false until the destruction runs.
    void Destroy(Object* target, double delay = 0.0);
    /// Destroys at once: disable hooks, then destroy hooks, children with their parent.
    void DestroyImmediate(Object* target);
    /// Number of destructions waiting for the end of a frame.
    size_t PendingDestroyCount() const { return pendingDestroy_.size(); }

    /// Sends the application's quit notice to every component of the active scene objects.
    void NotifyQuit();
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

    /// Adds a system driven by the frame loop (not owned); systems run in the order added.
    void AddSystem(RuntimeSystem* system);
    void RemoveSystem(RuntimeSystem* system);

    /// The runtime's service of type T (a RuntimeSystem: physics world, navigation, input...),
    /// made on first use, driven by the frame loop and destroyed after the scene.
    template <class T>
    T& GetService() {
        if (T* existing = FindService<T>()) return *existing;
        T& service = MakeIn<T>(services_);
        AddSystem(&service);
        return service;
    }
    /// The service of type T when it exists, else nullptr.
    template <class T>
    [[nodiscard]] T* FindService() const {
        return FindIn<T>(services_);
    }

    /// The run's plain service of type T (a default-constructible RunService), made on first use
    /// and destroyed after the scene's objects and the services, so that destroy hooks may still
    /// use it.
    template <class T>
    T& Slot() {
        static_assert(std::is_base_of_v<RunService, T>, "a run's slot holds a RunService");
        if (T* existing = FindSlot<T>()) return *existing;
        return MakeIn<T>(slots_);
    }
    /// The slot of type T when it was made, else nullptr.
    template <class T>
    [[nodiscard]] T* FindSlot() const {
        return FindIn<T>(slots_);
    }

    /// Calls fn and logs any exception escaping it as an error with context: how a failing hook
    /// "fails the current step" while the frame goes on.
    template <class F>
    static void Guarded(const Object* context, F&& fn);
    /// Logs the exception in flight as an error with a context object.
    static void LogCurrentException(const Object* context);

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;
    friend void detail::PrepareWait(RoutineWait&, RoutineWaitKind, double);

    template <class Base>
    using TypedList = std::vector<std::pair<std::type_index, std::unique_ptr<Base>>>;
    template <class T, class Base>
    [[nodiscard]] static T* FindIn(const TypedList<Base>& list) {
        for (const auto& [type, item] : list)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(item.get());
        return nullptr;
    }
    template <class T, class Base>
    static T& MakeIn(TypedList<Base>& list) {
        auto made = std::make_unique<T>();
        T& item = *made;
        list.emplace_back(std::type_index(typeid(T)), std::move(made));
        return item;
    }

    enum Tick { kUpdate = 0, kFixedUpdate = 1, kLateUpdate = 2 };
    enum class Phase { Idle, Starts, Physics, Input, Update, Routines, Late, Render, EndOfFrame, Destroy };

    struct RoutineEntry {
        int id = 0;
        Ref<Behaviour> owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double atGameTime = 0.0;
    };

    // Hierarchy state
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    static void RefreshHierarchyFlags(SceneObject& object);
    void HierarchyChanged(SceneObject& object, bool wasActive);
    void ActivatePass(SceneObject& root);
    void DeactivatePass(SceneObject& root);
    void ComponentAdded(Component& component);
    void WakeAndEnable(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void BehaviourFlagChanged(Behaviour& behaviour);

    // Destruction
    void TearDown();
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RunDeferredDestroys();

    // Ticks
    void RegisterTicks(Behaviour& behaviour);
    void UnregisterTicks(Behaviour& behaviour);
    void RunTicks(Tick tick);
    void CompactTicks(Tick tick);
    void RunPendingStarts();

    // Routines
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineHandle handle);
    void StopAllRoutines(Behaviour& owner);
    void StopRoutinesOf(SceneObject& object);
    void ResumeRoutine(size_t index);
    void FinishRoutine(RoutineEntry& entry);
    void RunRoutines(bool endOfFrame);
    void CompactRoutines();

    RuntimeSettings settings_;
    Runtime* previous_ = nullptr;
    // Plain services outlive everything else of the run: the scene's hooks and the services may
    // still read preferences or the clock, and the asset database holds what the scene points at.
    TypedList<RunService> slots_;
    // Services outlive the scene: components unregister from them while the scene is torn down.
    TypedList<RuntimeSystem> services_;

    double gameTime_ = 0.0;
    double gameDelta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double realTime_ = 0.0;
    double physicsTime_ = 0.0;
    double timeScale_ = 1.0;
    int frameCount_ = 0;
    bool inPhysicsTick_ = false;
    Phase phase_ = Phase::Idle;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    bool tearingDown_ = false;

    std::vector<SceneObject*> roots_;
    std::vector<RuntimeSystem*> systems_;
    std::vector<Behaviour*> ticks_[3];
    bool ticksDirty_[3] = {false, false, false};
    int ticking_[3] = {0, 0, 0};
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<RoutineEntry> routines_;
    int nextRoutineId_ = 1;
    int routineDepth_ = 0;
    bool routinesDirty_ = false;
    std::vector<PendingDestroy> pendingDestroy_;
    ScratchStack<Ref<SceneObject>> objectScratch_;
    ScratchStack<Ref<Component>> componentScratch_;
    ScratchStack<Ref<Behaviour>> startScratch_;    // the start batch being run
    ScratchStack<PendingDestroy> destroyScratch_;  // the destructions being run
};

/// Destroys at the end of the frame (or after delay seconds of game time); see Runtime::Destroy.
void Destroy(Object* target, double delay = 0.0);
/// Destroys at once; see Runtime::DestroyImmediate.
void DestroyImmediate(Object* target);

}  // namespace Engine

#include "platform/core/Log.h"

namespace Engine {

template <class F>
void Runtime::Guarded(const Object* context, F&& fn) {
    try {
        fn();
    } catch (...) {
        LogCurrentException(context);
    }
}

}  // namespace Engine
