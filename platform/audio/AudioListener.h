#pragma once
// AudioListener: the ears of the scene. While no listener is enabled the frontend plays nothing;
// disabling it is how the game switches all sound off.

#include "platform/scene/Behaviour.h"

namespace Engine {

class AudioSystem;

class AudioListener : public Behaviour {
public:
    AudioListener() = default;
    ~AudioListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* system_ = nullptr;
};

}  // namespace Engine
