#pragma once
// FpsCounter: shows the frame rate, frames over real seconds rounded to a whole number, on a text
// wrapper each time more than refreshRate real seconds have gone by. Hidden at start unless
// startVisible: its object is then inactive and it stops counting until ToggleVisibility shows it.

#include <string>

#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/ui/TextWrapper.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class FpsCounter : public Engine::Behaviour {
public:
    /// Real seconds between two refreshes of the value shown.
    float refreshRate = 1.0f;
    /// Where the value is shown; nothing is written while it is empty.
    Engine::Ref<TextWrapper> targetText;
    bool startVisible = false;

    template <class V>
    static void Fields(V& v) {
        v("refreshRate", &FpsCounter::refreshRate, Engine::Limits{0, 3600});
        v("targetText", &FpsCounter::targetText);
        v("startVisible", &FpsCounter::startVisible);
    }
    /// Calls that data may bind: ToggleVisibility.
    static void Methods(Engine::MethodList<FpsCounter>& m);

    /// Frames since the last refresh.
    int frameCount = 0;
    /// Real seconds since the last refresh.
    float accum = 0.0f;
    /// The value shown last.
    std::string lastFpsValueStr;

    /// Shows or hides its own object.
    void ToggleVisibility();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Vantu::Toolkit
