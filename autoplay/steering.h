#pragma once
// How the autoplay player walks: the stick position that moves the animal
// toward a point, from what the player sees (where the animal stands and which
// way it faces), and a watch that notices when walking gets it nowhere.

#include <glm/glm.hpp>

namespace wildkin::autoplay {

// The "Horizontal" (x) and "Vertical" (y) axes that walk an animal standing
// at `from` and facing `forward` straight toward `to` on the ground plane:
// the animal moves relative to its own facing, so the wanted world direction
// is turned into its frame. Full tilt, unless `slowWithin` > 0 and the point
// is nearer than that (then the tilt falls off so the animal does not
// overshoot). Zero when the point is (almost) underfoot.
glm::vec2 AxesToward(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& to, float slowWithin = 0.0f);

// The stick position that brings a creature in front of an animal's nose
// (bites land there), from where the creature stands in the animal's frame:
// a creature level with it or behind is first got out of line with
// (sideways) and then backed away from, until it stands ahead; then the
// animal closes to `strikeDistance` and lines its nose up.
glm::vec2 StrikeAxes(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& creature, float strikeDistance);

// The game's stick is read as seen from the view (up walks away from the
// camera): turns axes meant in the animal's own frame into the stick
// position that walks the same way, given the view's heading.
glm::vec2 StickFromView(const glm::vec3& animalForward, const glm::vec3& viewForward, const glm::vec2& animalAxes);

// Where a creature stands in the animal's frame: x to its right, y ahead.
glm::vec2 InFrame(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& point);

// Ground distance (heights ignored: the animal walks on the terrain).
float GroundDistance(const glm::vec3& a, const glm::vec3& b);

// Notices that the animal has not come nearer its goal for a while (a rock, a
// tree, a steep bank) and says how to get round: first a jump, then a walk
// sideways for a moment, alternating sides.
class StuckWatch {
 public:
  enum class Advice { Walk, Jump, SideStep };

  // Called each frame with the ground distance still to go; `dt` is the
  // game time of the frame. A new goal starts a fresh watch (Reset).
  Advice Update(float distanceLeft, float dt);
  void Reset();
  // Which way the current side-step goes: +1 right, -1 left.
  float side() const { return side_; }
  int timesStuck() const { return stuckCount_; }

  static constexpr float kPatience = 1.5f;     // seconds without progress before acting
  static constexpr float kProgress = 0.5f;     // units nearer that count as progress
  static constexpr float kSideSeconds = 1.0f;  // length of a side-step

 private:
  bool hasBest_ = false;
  float best_ = 0.0f;  // the nearest the animal came
  float idle_ = 0.0f;
  float sideLeft_ = 0.0f;
  float side_ = 1.0f;
  int stuckCount_ = 0;
};

}  // namespace wildkin::autoplay
