#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the audio components and assets, and has the asset database read .wav files as clips.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace Engine
