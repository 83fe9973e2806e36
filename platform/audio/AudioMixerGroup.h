#pragma once
// AudioMixerGroup: a named output of an AudioMixer that audio sources play into. Groups belong to
// their mixer and live as long as it does.

#include <string>

#include "platform/core/Asset.h"

namespace Engine {

class AudioMixer;

class AudioMixerGroup : public Asset {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name) : mixer_(mixer) { SetName(std::move(name)); }

    /// The mixer this group belongs to.
    AudioMixer& audioMixer() const { return mixer_; }

private:
    AudioMixer& mixer_;
};

}  // namespace Engine
