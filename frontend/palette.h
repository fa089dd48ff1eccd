#pragma once
// The game's colours (sRGB, 0..1): the world's palette and the interface's
// colours of meaning, in one place so the look can be tuned from here.

#include <glm/glm.hpp>

namespace wildkin::palette {

constexpr glm::vec3 Rgb(unsigned hex) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f};
}

inline constexpr glm::vec3 kGrass = Rgb(0x7FB241);
inline constexpr glm::vec3 kDarkGrass = Rgb(0x5A8F2E);
inline constexpr glm::vec3 kDirt = Rgb(0xA67C52);
inline constexpr glm::vec3 kRock = Rgb(0x8C8C8C);
inline constexpr glm::vec3 kSkyTop = Rgb(0x6EC6FF);
inline constexpr glm::vec3 kHorizon = Rgb(0xCDEBFF);
inline constexpr glm::vec3 kSun = Rgb(0xFFF1D6);
inline constexpr glm::vec3 kGroundBounce = Rgb(0x6B5A3A);

// Interface (0xRRGGBB).
inline constexpr unsigned kPanel = 0x1E2A38;
inline constexpr unsigned kCard = 0xF6F1E7;
inline constexpr unsigned kAccent = 0xFF8A3D;
inline constexpr unsigned kHealth = 0xE5484D;
inline constexpr unsigned kMana = 0x3E8EDE;
inline constexpr unsigned kExperience = 0x9B59B6;
inline constexpr unsigned kHunger = 0xF2C14E;
inline constexpr unsigned kThirst = 0x4FC3F7;
inline constexpr unsigned kCoins = 0xFFB400;
inline constexpr unsigned kSuccess = 0x3FB950;

}  // namespace wildkin::palette
