/*
 * Keeps the screen's orientation for the current run and passes size queries on to its
 * InputSystem. The setters only store requests in a ScreenState service; its input step then works
 * out the orientation shown from the mode, the way the phone is held and the allowed set. Readers
 * fall back to defaults when there is no state, while setters need a current run.
 */
#include "platform/input/Screen.h"

#include <array>
#include <stdexcept>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"

namespace Engine {

namespace {

constexpr size_t kOrientationCount = 4;  // the four a screen can show; AutoRotation is a mode

// Turns an orientation into its slot in the allowed array, relying on the enum listing the four
// real orientations first. AutoRotation has value 4, so it fails the range check and throws.
size_t OrientationIndex(ScreenOrientation orientation, const char* call) {
    const auto index = static_cast<size_t>(orientation);
    if (index >= kOrientationCount)
        throw std::invalid_argument(std::string("Screen::") + call + ": " +
                                    std::string(ScreenOrientationName(orientation)) +
                                    " is not an orientation the screen can show");
    return index;
}

// A phone turns its screen after the game's requests, not while it makes them: what a frame asked
// settles together at the next input step, so forbidding the four one by one never turns the
// screen through the ones still allowed on the way.
struct ScreenState : RuntimeSystem {
    ScreenOrientation mode = ScreenOrientation::Portrait;
    std::array<bool, kOrientationCount> allowed{true, true, true, true};
    ScreenOrientation held = ScreenOrientation::Portrait;
    ScreenOrientation shown = ScreenOrientation::Portrait;

    [[nodiscard]] bool Allowed(ScreenOrientation orientation) const {
        return allowed[static_cast<size_t>(orientation)];
    }

    void OnInput() override { Settle(); }

    // A fixed mode wins outright and ignores the allowed set. Under AutoRotation, with only
    // LandscapeLeft and LandscapeRight allowed, held and shown both Portrait, the first two tests
    // fail and the loop picks index 2, LandscapeLeft.
    void Settle() {
        if (mode != ScreenOrientation::AutoRotation) {
            shown = mode;
            return;
        }
        if (Allowed(held)) {
            shown = held;
            return;
        }
        // Checked before the search so that a forbidden hold leaves an allowed screen alone
        // instead of turning it to the first allowed orientation.
        if (Allowed(shown)) return;
        for (size_t i = 0; i < kOrientationCount; ++i)
            if (allowed[i]) {
                shown = static_cast<ScreenOrientation>(i);
                return;
            }
        // Nothing allowed: a phone keeps the orientation it shows.
    }
};

// The shared defaults let readers work without a run or before any state was found; they are
// const, so no caller can change them.
const ScreenState& Read() {
    static const ScreenState kDefaults;
    const Runtime* run = Runtime::Current();
    const ScreenState* state = run ? run->FindService<ScreenState>() : nullptr;
    return state ? *state : kDefaults;
}

ScreenState& Write() { return Runtime::RequireCurrent("The screen's orientation").GetService<ScreenState>(); }

}  // namespace

std::string_view ScreenOrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case ScreenOrientation::AutoRotation:
            return "AutoRotation";
    }
    return "unknown orientation";
}

int Screen::Width() {
    const InputSystem* input = InputSystem::Find();
    return input ? input->ScreenWidth() : InputSystem::kDefaultScreenWidth;
}

int Screen::Height() {
    const InputSystem* input = InputSystem::Find();
    return input ? input->ScreenHeight() : InputSystem::kDefaultScreenHeight;
}

ScreenOrientation Screen::Orientation() { return Read().mode; }

void Screen::SetOrientation(ScreenOrientation mode) {
    // AutoRotation is a valid mode but has no slot, so it skips the check. Other values are
    // checked before Write, so a bad one throws without changing the state.
    if (mode != ScreenOrientation::AutoRotation) (void)OrientationIndex(mode, "SetOrientation");
    Write().mode = mode;
}

bool Screen::IsAutorotateAllowed(ScreenOrientation orientation) {
    return Read().allowed[OrientationIndex(orientation, "IsAutorotateAllowed")];
}

void Screen::SetAutorotateAllowed(ScreenOrientation orientation, bool allowed) {
    const size_t index = OrientationIndex(orientation, "SetAutorotateAllowed");
    Write().allowed[index] = allowed;
}

// Changes only in Settle, so a mode set during a frame shows here after the next input step, while
// Orientation returns it at once.
ScreenOrientation Screen::CurrentOrientation() { return Read().shown; }

ScreenOrientation Screen::HeldOrientation() { return Read().held; }

void Screen::SetHeldOrientation(ScreenOrientation held) {
    (void)OrientationIndex(held, "SetHeldOrientation");
    Write().held = held;
}

}  // namespace Engine
