/*
 * Finds groups and decibel parameters by name with linear searches, and turns decibels into gains.
 * groupNames decides which groups can be found; the group objects are made from it on first lookup
 * and kept in groups_, so AddGroup and FindMatchingGroups both go through FindGroup.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixerExposedParameter* AudioMixer::FindParameter(std::string_view name) {
    for (AudioMixerExposedParameter& p : exposedParameters)
        if (p.name == name) return &p;
    return nullptr;
}

const AudioMixerExposedParameter* AudioMixer::FindParameter(std::string_view name) const {
    // The cast lets both overloads share one search, which itself changes nothing.
    return const_cast<AudioMixer*>(this)->FindParameter(name);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    AudioMixerExposedParameter* p = FindParameter(name);
    if (!p) return false;
    p->value = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const AudioMixerExposedParameter* p = FindParameter(name);
    if (!p) return false;
    decibels = p->value;
    return true;
}

void AudioMixer::ExposeParameter(std::string name, float decibels, std::string group) {
    // A known name has both its value and its group replaced, so no second entry of that name is
    // added.
    if (AudioMixerExposedParameter* p = FindParameter(name)) {
        p->value = decibels;
        p->group = std::move(group);
        return;
    }
    exposedParameters.push_back({std::move(name), decibels, std::move(group)});
}

AudioMixerGroup& AudioMixer::AddGroup(std::string_view name) {
    if (std::find(groupNames.begin(), groupNames.end(), name) == groupNames.end())
        groupNames.emplace_back(name);
    return *FindGroup(name);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    // The list is asked first: a name taken off it gives nullptr although its object stays in
    // groups_, and listing it again brings back the same object.
    if (std::find(groupNames.begin(), groupNames.end(), name) == groupNames.end()) return nullptr;
    for (const auto& g : groups_)
        if (g->GetName() == name) return g.get();
    // Held by pointer, so a group keeps its address when the vector grows.
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::string(name)));
    return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view prefix) {
    std::vector<AudioMixerGroup*> out;
    for (const std::string& name : groupNames)
        if (name.starts_with(prefix)) out.push_back(FindGroup(name));
    return out;
}

float AudioMixer::GroupGain(const AudioMixerGroup* group) const {
    // Adding decibels equals multiplying gains: -6 and -14 sum to -20, a gain of 0.1. With no
    // matching parameter the sum stays 0 and the gain is 1.
    double decibels = 0.0;
    for (const AudioMixerExposedParameter& p : exposedParameters)
        if (p.group.empty() || (group && p.group == group->GetName())) decibels += p.value;
    return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

}  // namespace Engine
