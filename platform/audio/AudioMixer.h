#pragma once
// AudioMixer: output groups and exposed parameters in decibels. A parameter may be tied to a group
// (its volume) or to none (the whole mix); the frontend turns them into gains with GroupGain.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Asset.h"

namespace Engine {

/// A float of the mixer that code may read and write by name.
struct AudioMixerExposedParameter {
    std::string name;
    /// Value in decibels (0 = full level).
    float value = 0.0f;
    /// Name of the group whose volume it sets; empty for the whole mix.
    std::string group;

    template <class V>
    static void Fields(V& v) {
        v("name", &AudioMixerExposedParameter::name);
        v("value", &AudioMixerExposedParameter::value);
        v("group", &AudioMixerExposedParameter::group);
    }
};

class AudioMixer : public Asset {
public:
    AudioMixer() = default;
    explicit AudioMixer(std::string name) { SetName(std::move(name)); }

    /// Names of the output groups.
    std::vector<std::string> groupNames;
    std::vector<AudioMixerExposedParameter> exposedParameters;

    template <class V>
    static void Fields(V& v) {
        Asset::Fields(v);
        v("groupNames", &AudioMixer::groupNames);
        v("exposedParameters", &AudioMixer::exposedParameters);
    }

    /// Sets an exposed parameter; false (and nothing changed) for an unknown name.
    [[nodiscard]] bool SetFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter into decibels; false (and decibels untouched) for an unknown name.
    [[nodiscard]] bool GetFloat(std::string_view name, float& decibels) const;

    /// Adds a group name (when new) and returns its group.
    AudioMixerGroup& AddGroup(std::string_view name);
    /// Adds an exposed parameter (or resets the value of an existing one).
    void ExposeParameter(std::string name, float decibels, std::string group = {});
    /// The group of that name, or nullptr when groupNames does not list it.
    [[nodiscard]] AudioMixerGroup* FindGroup(std::string_view name);
    /// Every listed group whose name starts with prefix, in list order.
    [[nodiscard]] std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view prefix);

    /// Linear gain of a group: the product of 10^(dB/20) over the parameters tied to it and those
    /// tied to the whole mix. nullptr stands for the whole mix alone.
    float GroupGain(const AudioMixerGroup* group) const;

private:
    [[nodiscard]] AudioMixerExposedParameter* FindParameter(std::string_view name);
    [[nodiscard]] const AudioMixerExposedParameter* FindParameter(std::string_view name) const;

    // Groups are made on first lookup and kept for the mixer's life, so that Refs to them stay good.
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace Engine
