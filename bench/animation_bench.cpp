// Cost of the animation step and of the value types evaluated per frame: animators fed like the
// characters feed theirs, menus played by property tracks on real time, curve and gradient
// evaluation, particle simulation.
#include <benchmark/benchmark.h>

#include "bench/SteadyAllocations.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/startup/PlatformStartup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Engine;

// A body controller shaped like a character's: locomotion floats, a few triggers, an any-state
// death and a looping run with footstep events.
void SetUpBodyController(AnimatorController& c) {
    for (const char* name : {"speed", "speedForward", "speedLateral"})
        c.parameters.push_back({name, AnimatorControllerParameterType::Float, 0, 0, false});
    for (const char* name : {"Die", "Respawn", "Win"})
        c.parameters.push_back({name, AnimatorControllerParameterType::Trigger, 0, 0, false});
    AnimationEvent step;
    step.time = 0.2f;
    step.functionName = "Footstep";
    c.states = {{"Idle", 1.0f, true, {}, {}},
                {"Run", 0.6f, true, {step}, {}},
                {"Dead", 1.0f, false, {}, {}},
                {"Win", 1.0f, true, {}, {}}};
    c.transitions = {
        {"", "Dead", {{"Die", AnimatorConditionMode::If, 0}}, false, 1.0f, false},
        {"Dead", "Idle", {{"Respawn", AnimatorConditionMode::If, 0}}, false, 1.0f, false},
        {"", "Win", {{"Win", AnimatorConditionMode::If, 0}}, false, 1.0f, false},
        {"Idle", "Run", {{"speed", AnimatorConditionMode::Greater, 0.1f}}, false, 1.0f, false},
        {"Run", "Idle", {{"speed", AnimatorConditionMode::Less, 0.1f}}, false, 1.0f, false},
    };
}

// One frame of 1/60 s: each animator gets its three floats by hash, then the animation step.
void BM_AnimatorsFedEveryFrame(benchmark::State& state) {
    AnimatorController controller("Body");
    SetUpBodyController(controller);
    Animator::EventDispatcher previous =
        Animator::SetEventDispatcher([](Component&, const AnimationEvent&) { return true; });
    {
        Runtime runtime;
        const int count = static_cast<int>(state.range(0));
        std::vector<Animator*> animators;
        for (int i = 0; i < count; ++i) {
            Animator* a = SceneObject::Create("character")->AddComponent<Animator>();
            a->controller = &controller;
            animators.push_back(a);
        }
        const int speed = Animator::StringToHash("speed");
        const int forward = Animator::StringToHash("speedForward");
        const int lateral = Animator::StringToHash("speedLateral");
        int frame = 0;
        for (auto _ : state) {
            float v = (frame++ / 90) % 2 ? 3.0f : 0.0f;  // run and stop every 1.5 s
            for (Animator* a : animators) {
                a->SetFloat(speed, v);
                a->SetFloat(forward, v);
                a->SetFloat(lateral, 0.0f);
            }
            runtime.Frame(1.0 / 60.0);
            benchmark::ClobberMemory();
        }
        state.counters["per_animator"] =
            benchmark::Counter(static_cast<double>(count),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    Animator::SetEventDispatcher(std::move(previous));
}
BENCHMARK(BM_AnimatorsFedEveryFrame)->Arg(32)->Repetitions(10)->ReportAggregatesOnly(true);

// Menus on a canvas at a time scale of 0.0001, each animator looping four property tracks over
// its panel (position, group alpha, image colour, scale) on real time; one frame per iteration,
// the layout pass included. Fails when a steady frame allocates.
void BM_MenusAnimatedOnRealTime(benchmark::State& state) {
    StartPlatform();  // the tracks name their components by registered type
    AnimationClip pulse("Pulse");
    auto track = [](const char* type, const char* field, AnimationCurve curve) {
        PropertyTrack t;
        t.path = "Panel";
        t.type = type;
        t.field = field;
        t.curve = std::move(curve);
        return t;
    };
    pulse.tracks = {track("RectTransform", "anchoredPosition.y", AnimationCurve::EaseInOut(0, -40, 1, 40)),
                    track("CanvasGroup", "alpha", AnimationCurve::Linear(0, 0.5f, 1, 1)),
                    track("Image", "color.a", AnimationCurve::Linear(0, 1, 1, 0.5f)),
                    track("Transform", "localScale.x", AnimationCurve::EaseInOut(0, 1, 1, 1.1f))};
    AnimatorController controller("Menu");
    controller.states = {{"Pulse", 1.0f, true, {}, &pulse}};
    {
        Runtime runtime;
        runtime.GetService<InputSystem>().SetScreenSize(540, 960);
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        const int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            SceneObject* menu = SceneObject::Create("Menu", &canvas->GetTransform());
            menu->AddComponent<RectTransform>();
            SceneObject* panel = SceneObject::Create("Panel", &menu->GetTransform());
            panel->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
            panel->AddComponent<CanvasGroup>();
            panel->AddComponent<Image>();
            auto* animator = menu->AddComponent<Animator>();
            animator->updateMode = AnimatorUpdateMode::UnscaledTime;
            animator->controller = &controller;
        }
        runtime.SetTimeScale(0.0001);
        Bench::CountSteadyAllocations(state, "allocations_per_frame", "a steady animated frame allocated",
                                      [&] { runtime.Frame(1.0 / 60.0); });
        state.counters["per_menu"] =
            benchmark::Counter(static_cast<double>(count),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}
BENCHMARK(BM_MenusAnimatedOnRealTime)->Arg(8)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CurveEvaluate(benchmark::State& state) {
    AnimationCurve curve;
    const int keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i)
        curve.AddKey(Keyframe(static_cast<float>(i), static_cast<float>(i % 3), 0.5f, -0.5f));
    float t = 0.0f;
    const float span = static_cast<float>(keys);
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.37f;
        if (t > span) t -= span;
    }
}
BENCHMARK(BM_CurveEvaluate)->Arg(2)->Arg(16)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_GradientEvaluate(benchmark::State& state) {
    Gradient g({{Color::Red(), 0.0f}, {Color::Yellow(), 0.3f}, {Color::Green(), 0.6f}, {Color::Blue(), 1.0f}},
               {{1.0f, 0.0f}, {0.0f, 1.0f}});
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.Evaluate(t));
        t += 0.013f;
        if (t > 1.0f) t -= 1.0f;
    }
}
BENCHMARK(BM_GradientEvaluate)->Repetitions(10)->ReportAggregatesOnly(true);

// A steady effect: 200 particles per second living 1 s, stepped at 60 frames per second.
void BM_ParticleSimulateSteady(benchmark::State& state) {
    Runtime runtime;
    auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 200.0f;
    ps->main.startLifetime = 1.0f;
    ps->main.startColor = MinMaxGradient(Color::Black(), Color::White());
    for (int i = 0; i < 120; ++i) ps->Simulate(1.0f / 60.0f);  // reach the steady count
    for (auto _ : state) {
        ps->Simulate(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = static_cast<double>(ps->particleCount());
}
BENCHMARK(BM_ParticleSimulateSteady)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
