#pragma once

#include "platform/scene/Component.h"

/// Marks a sample target object; no behaviour.
class SampleTarget : public Engine::Component {};
