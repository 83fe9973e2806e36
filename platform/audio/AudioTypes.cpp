/*
 * Registers the audio types under their names and routes .wav assets to the clip reader. The names
 * go into the registry passed in, while the loader is installed through a static call that does
 * not depend on that registry.
 */
#include "platform/audio/AudioTypes.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioClip>("AudioClip");
    registry.Register<AudioMixer>("AudioMixer");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    // Sounds are WAV files, not JSON: the database hands them to the clip reader.
    AssetDatabase::RegisterLoader(
        ".wav", [](const std::vector<unsigned char>& bytes, const std::string& path) {
            // The span borrows the vector's bytes without copying them, so it is valid only while
            // that vector lives.
            return std::unique_ptr<Asset>(
                AudioClip::FromWav(std::span<const uint8_t>(bytes.data(), bytes.size()), path));
        });
}

}  // namespace Engine
