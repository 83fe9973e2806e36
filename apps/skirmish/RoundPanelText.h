#pragma once
// The localization keys of the texts the round panel shows (play's glue reads them, the asset
// check requires every locale to have them).

#include <array>

namespace Skirmish::RoundPanelText {

/// "Level {0}", {0} the level number as the player counts.
inline constexpr const char* kLevel = "level";
inline constexpr const char* kPlay = "play";
inline constexpr const char* kContinue = "continue";
inline constexpr const char* kVictory = "victory";
inline constexpr const char* kDefeat = "defeat";

inline constexpr std::array<const char*, 5> kKeys = {kLevel, kPlay, kContinue, kVictory, kDefeat};

}  // namespace Skirmish::RoundPanelText
