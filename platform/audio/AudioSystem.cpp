#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace Engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void Remove(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void AudioSystem::AddSource(AudioSource& source) { AddOnce(sources_, source); }
void AudioSystem::RemoveSource(AudioSource& source) { Remove(sources_, source); }
void AudioSystem::AddListener(AudioListener& listener) { AddOnce(listeners_, listener); }
void AudioSystem::RemoveListener(AudioListener& listener) { Remove(listeners_, listener); }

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
        source->Advance(rt ? rt->UnscaledDeltaTime() : 0.0);
    }
}

}  // namespace Engine
