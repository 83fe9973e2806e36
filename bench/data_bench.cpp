// Cost of copying a template: a 20-object tree with 40 components holding inside references.
#include <benchmark/benchmark.h>

#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Engine;

// Times Instantiate on one template whose components all point at each other. MakeTemplate builds
// a tree of BenchPart components. The benchmark copies it under a container and destroys each copy
// before making the next. The plain fields, the string and the three kinds of reference are listed
// in Fields, so a new member has to be added there too.
class BenchPart : public Behaviour {
public:
    int hits = 3;
    float speed = 2.5f;
    std::string label = "part";
    Ref<Transform> anchor;
    Ref<BenchPart> next;
    std::vector<Ref<SceneObject>> links;

    template <class V>
    static void Fields(V& v) {
        v("hits", &BenchPart::hits);
        v("speed", &BenchPart::speed);
        v("label", &BenchPart::label);
        v("anchor", &BenchPart::anchor);
        v("next", &BenchPart::next);
        v("links", &BenchPart::links);
    }
};

std::unique_ptr<SceneObject> MakeTemplate() {
    auto root = SceneObject::CreateDetached("Template");
    std::vector<SceneObject*> objects{root.get()};
    // Object i hangs under object (i - 1) / 3, so each parent has up to three children: 1 to 3
    // under the root, 19 under 6.
    for (int i = 1; i < 20; ++i)
        objects.push_back(
            SceneObject::Create("Part" + std::to_string(i), &objects[(i - 1) / 3]->GetTransform()));
    std::vector<BenchPart*> parts;
    for (SceneObject* o : objects)
        for (int k = 0; k < 2; ++k) parts.push_back(o->AddComponent<BenchPart>());
    // Every index wraps, so all references stay inside the tree. Part 39 gets object 13 as anchor
    // (273 % 20), part 0 as next, and objects 19 and 4 as links.
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i]->anchor = &objects[(i * 7) % objects.size()]->GetTransform();
        parts[i]->next = parts[(i + 1) % parts.size()];
        parts[i]->links = {objects[i % objects.size()], objects[(i + 5) % objects.size()]};
    }
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    // The static makes registration happen once, although the function is entered again for every
    // repetition.
    static const bool registered = (TypeRegistry::Instance().Register<BenchPart>("BenchPart"), true);
    (void)registered;
    Runtime runtime;
    auto tmpl = MakeTemplate();
    SceneObject* container = SceneObject::Create("container");
    for (auto _ : state) {
        SceneObject* copy = Instantiate(*tmpl, &container->GetTransform());
        benchmark::DoNotOptimize(copy);
        // Destruction is kept off the clock, and the container is emptied before the next copy.
        state.PauseTiming();
        runtime.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
