#pragma once
// Shared by the audio and effect tests: registration of the types that copied templates carry
// (under the names the toolkit registers them with, skipped when already registered) and
// readable comparisons of placements.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/data/TypeRegistry.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/SFXInstance.h"
#include "toolkit/fx/DisableOnStart.h"
#include "toolkit/fx/FX.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/fx/FacingCamera.h"
#include "toolkit/fx/PlaceBetween.h"
#include "toolkit/fx/SortingLayer.h"

namespace Vantu::Toolkit::Testing {

template <class T>
void RegisterIfMissing(Engine::TypeRegistry& registry, const char* name) {
    if (!registry.Of(typeid(T))) registry.Register<T>(name);
}

inline void EnsureAudioFxTypes() {
    EnsureToolkitTypes();
    static const bool registered = [] {
        Engine::TypeRegistry& r = Engine::TypeRegistry::Instance();
        RegisterIfMissing<AudioManager>(r, "AudioManager");
        RegisterIfMissing<SFXInstance>(r, "SFXInstance");
        RegisterIfMissing<FX>(r, "FX");
        RegisterIfMissing<FXCamAnimator>(r, "FXCamAnimator");
        RegisterIfMissing<FacingCamera>(r, "FacingCamera");
        RegisterIfMissing<SortingLayer>(r, "SortingLayer");
        RegisterIfMissing<PlaceBetween>(r, "PlaceBetween");
        RegisterIfMissing<DisableOnStart>(r, "DisableOnStart");
        return true;
    }();
    (void)registered;
}

inline std::string Text(Engine::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

/// Every coordinate within tolerance.
inline ::testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected,
                                       float tolerance = 1e-4f) {
    if (Engine::Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

/// The same orientation within a hundredth of a degree.
inline ::testing::AssertionResult Near(Engine::Quaternion actual, Engine::Quaternion expected) {
    const float angle = Engine::Quaternion::Angle(actual, expected);
    if (angle <= 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "orientations differ by " << angle << " degrees";
}

}  // namespace Vantu::Toolkit::Testing
