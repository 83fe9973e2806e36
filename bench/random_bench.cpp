// Cost of the seeded generator and the toolkit's draws: seeding happens once per level, the draws
// a handful of times per section and character, so these only need to stay far below a frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "toolkit/random/RandomExtensions.h"
#include "toolkit/random/RandomPoolUtils.h"
#include "toolkit/random/SubtractiveRandom.h"

using Vantu::Toolkit::Random::RandomExtensions;
using Vantu::Toolkit::Random::RandomPoolElement;
using Vantu::Toolkit::Random::RandomPoolUtils;
using Vantu::Toolkit::Random::SubtractiveRandom;

// Times the generator's construction, its two kinds of draw, the list and pool helpers, and a save
// and restore round trip. Each benchmark owns its generator. Apart from this one, which takes a
// new seed on every pass, they start from the fixed seed 42, so runs are repeatable.
static void BM_Seed(benchmark::State& state) {
    int seed = 1;
    for (auto _ : state) {
        SubtractiveRandom random(seed++);
        benchmark::DoNotOptimize(random);
    }
}
BENCHMARK(BM_Seed);

static void BM_Next(benchmark::State& state) {
    SubtractiveRandom random(42);
    // The generator lives outside the loop, so each pass continues the sequence instead of paying
    // for seeding.
    for (auto _ : state) benchmark::DoNotOptimize(random.Next());
}
BENCHMARK(BM_Next);

static void BM_NextRange(benchmark::State& state) {
    SubtractiveRandom random(42);
    for (auto _ : state) benchmark::DoNotOptimize(random.Next(-50, 50));
}
BENCHMARK(BM_NextRange);

static void BM_ListElem(benchmark::State& state) {
    SubtractiveRandom random(42);
    // All 16 elements are equal, since only the cost of picking one matters here.
    const std::vector<int> list(16, 3);
    for (auto _ : state) benchmark::DoNotOptimize(RandomExtensions::ListElem(random, list));
}
BENCHMARK(BM_ListElem);

static void BM_DrawElementFromPool(benchmark::State& state) {
    SubtractiveRandom random(42);
    std::vector<RandomPoolElement<int>> pool;
    // The second value cycles through 1, 2, 3, 4. Running with 4 and 64 entries shows how the cost
    // grows with pool size.
    for (int i = 0; i < state.range(0); ++i) pool.push_back({i, 1 + i % 4});
    for (auto _ : state) benchmark::DoNotOptimize(RandomPoolUtils::DrawElementFromPool(random, pool));
}
BENCHMARK(BM_DrawElementFromPool)->Arg(4)->Arg(64);

static void BM_SaveRestore(benchmark::State& state) {
    SubtractiveRandom random(42);
    for (auto _ : state) {
        // Both halves are timed together, and the saved state goes straight into Restore.
        SubtractiveRandom copy = RandomExtensions::Restore(RandomExtensions::Save(random));
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_SaveRestore);

BENCHMARK_MAIN();
