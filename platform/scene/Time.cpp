/*
 * Forwards clock reads to whichever runtime is current at the moment of the call; nothing is
 * cached here, and without a runtime a fixed value is returned.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Runtime.h"

namespace Engine {

// From 131072 seconds (about 36 hours) on, neighbouring floats lie 1/64 s apart, so long runs need
// GameTimeD.
float Time::GameTime() { return static_cast<float>(GameTimeD()); }
float Time::DeltaTime() {
    const Runtime* rt = Runtime::Current();
    return rt ? static_cast<float>(rt->DeltaTime()) : 0.0f;
}
float Time::UnscaledDeltaTime() {
    const Runtime* rt = Runtime::Current();
    return rt ? static_cast<float>(rt->UnscaledDeltaTime()) : 0.0f;
}
float Time::RealTime() { return static_cast<float>(RealTimeD()); }
float Time::FixedDeltaTime() {
    const Runtime* rt = Runtime::Current();
    return rt ? static_cast<float>(rt->FixedDeltaTime()) : 0.0f;
}
// Without a runtime the neutral factor 1 is returned, not 0.
float Time::TimeScale() {
    const Runtime* rt = Runtime::Current();
    return rt ? static_cast<float>(rt->TimeScale()) : 1.0f;
}
// Without a runtime the call is dropped.
void Time::SetTimeScale(float scale) {
    if (Runtime* rt = Runtime::Current()) rt->SetTimeScale(scale);
}
int Time::FrameCount() {
    const Runtime* rt = Runtime::Current();
    return rt ? rt->FrameCount() : 0;
}
double Time::GameTimeD() {
    const Runtime* rt = Runtime::Current();
    return rt ? rt->GameTime() : 0.0;
}
double Time::RealTimeD() {
    const Runtime* rt = Runtime::Current();
    return rt ? rt->RealTime() : 0.0;
}

}  // namespace Engine
