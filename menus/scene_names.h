#pragma once
// The scene names the menus load by name. They are a persisted format (the
// build list and saved scenes name them); spell them only here.

#include <string_view>

namespace wildkin::scenes {

inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kGamePlay = "GamePlay";
inline constexpr std::string_view kLevelSelection = "LevelSelection";
inline constexpr std::string_view kStuntsSelection = "StuntsSelection";
inline constexpr std::string_view kJungleLevelSelection = "JungleLevelSelection";
inline constexpr std::string_view kCityLevelSelection = "CityLevelSelection";

}  // namespace wildkin::scenes
