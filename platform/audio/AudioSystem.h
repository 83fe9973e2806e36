#pragma once
// AudioSystem: the runtime service that moves every playing AudioSource on by the frame's real
// delta, in the animation step. Sources and listeners join it when enabled and leave when
// disabled; the frontend reads them here. Reach it with runtime.GetService<AudioSystem>().

#include <vector>

#include "platform/scene/Runtime.h"

namespace Engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public RuntimeSystem {
public:
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    /// Enabled sources, playing or not, in the order they were enabled.
    const std::vector<AudioSource*>& Sources() const { return sources_; }
    /// The sources playing now.
    std::vector<AudioSource*> PlayingSources() const;
    /// Enabled listeners; the first is the one heard.
    const std::vector<AudioListener*>& Listeners() const { return listeners_; }
    /// The listener heard, or nullptr when none is enabled.
    AudioListener* ActiveListener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

    /// Advances every playing source by its runtime's real delta.
    void OnAnimate() override;

private:
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace Engine
