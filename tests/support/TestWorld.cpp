#include "support/TestWorld.h"

namespace Engine::Testing {

void TestWorld::RunFor(double seconds, double realDelta) {
    const double end = runtime_.GameTime() + seconds;
    // A frozen clock (time scale 0) would never get there; stop after a generous frame count.
    for (int guard = 0; runtime_.GameTime() + 1e-9 < end && guard < 10'000'000; ++guard)
        runtime_.Frame(realDelta);
}

}  // namespace Engine::Testing
