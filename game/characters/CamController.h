#pragma once

#include "platform/scene/Behaviour.h"

/// The follow camera rig. It follows nothing yet: following the player's character, and the
/// hand-over after the player's death, come with the characters.
class CamController : public Engine::Behaviour {};
