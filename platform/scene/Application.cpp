/*
 * Forwards each static call to the runtime that is current at that moment. Without one, the frame
 * rate reads as -1, the flags read as false, and a new frame rate or quit request is dropped, not
 * kept for a later runtime.
 */
#include "platform/scene/Application.h"

#include "platform/scene/Runtime.h"

namespace Engine {

int Application::TargetFrameRate() {
    const Runtime* rt = Runtime::Current();
    return rt ? rt->TargetFrameRate() : -1;
}
void Application::SetTargetFrameRate(int fps) {
    if (Runtime* rt = Runtime::Current()) rt->SetTargetFrameRate(fps);
}
bool Application::IsEditor() {
    const Runtime* rt = Runtime::Current();
    return rt && rt->IsEditor();
}
bool Application::IsPlaying() {
    const Runtime* rt = Runtime::Current();
    return rt && rt->IsPlaying();
}
void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->RequestQuit();
}
bool Application::IsQuitRequested() {
    const Runtime* rt = Runtime::Current();
    return rt && rt->QuitRequested();
}

}  // namespace Engine
