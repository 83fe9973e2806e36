#pragma once

#include "platform/scene/Component.h"

namespace Vantu::Toolkit {

/// Marks a UI object whose touches belong to the UI: a touch that begins over it does not reach
/// the game (UIUtils::IsInputBlocked). No settings, no behaviour; its presence is the mark.
class UIInputBlocker : public Engine::Component {};

}  // namespace Vantu::Toolkit
