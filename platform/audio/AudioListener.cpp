/*
 * Registers the listener with the runtime's audio system while it is enabled; the destructor
 * removes it if OnDisable has not already done so and cleared system_.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Runtime.h"

namespace Engine {

AudioListener::~AudioListener() {
    if (system_) system_->RemoveListener(*this);
}

void AudioListener::OnEnable() {
    if (Runtime* rt = GetSceneObject().GetRuntime()) {
        system_ = &rt->GetService<AudioSystem>();
        system_->AddListener(*this);
    }
}

void AudioListener::OnDisable() {
    if (system_) system_->RemoveListener(*this);
    system_ = nullptr;
}

}  // namespace Engine
