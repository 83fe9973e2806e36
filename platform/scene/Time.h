#pragma once
// Time: the clocks of the current runtime, as game code reads them. All zero without a runtime.
// Game time is scaled by the time scale; real time is not. Inside a physics tick GameTime reads
// the physics clock and DeltaTime the physics step.

namespace Engine {

class Time {
public:
    static float GameTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float RealTime();
    static float FixedDeltaTime();
    static float TimeScale();
    /// Sets the time scale of the current runtime (negative values are refused and logged).
    static void SetTimeScale(float scale);
    static int FrameCount();
    /// The same clocks in double precision, for long runs.
    static double GameTimeD();
    static double RealTimeD();
};

}  // namespace Engine
