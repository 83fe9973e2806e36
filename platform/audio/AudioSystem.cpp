/*
 * Holds the registered sources and listeners as raw pointers and, in each animation step, hands
 * every source its own runtime's unscaled delta. An object has to be removed before it dies, or a
 * later walk would follow a dangling pointer.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ListUtils.h"

namespace Engine {
void AudioSystem::AddSource(AudioSource& source) { AddOnce(sources_, source); }
void AudioSystem::RemoveSource(AudioSource& source) { RemoveAll(sources_, source); }
void AudioSystem::AddListener(AudioListener& listener) { AddOnce(listeners_, listener); }
void AudioSystem::RemoveListener(AudioListener& listener) { RemoveAll(listeners_, listener); }

std::vector<AudioSource*> AudioSystem::PlayingSources() const {
    std::vector<AudioSource*> out;
    for (AudioSource* s : sources_)
        if (s->IsPlaying()) out.push_back(s);
    return out;
}

void AudioSystem::OnAnimate() {
    // Advancing runs no game code, so the list cannot change while it is walked.
    for (AudioSource* source : sources_) {
        const Runtime* rt = source->GetSceneObject().GetRuntime();
        // Sources that are not playing are passed too; one without a runtime gets a delta of zero.
        source->Advance(rt ? rt->UnscaledDeltaTime() : 0.0);
    }
}

}  // namespace Engine
