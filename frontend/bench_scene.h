#pragma once
// The benchmark's scene, built in code: hilly terrain with a pond, the
// player, two companions and `enemies` creatures in front of them, all
// inside the follow view, each with a model and, for some, a running clip.
// Registered as "FrameBench".

namespace wildkin {

inline constexpr const char* kBenchSceneName = "FrameBench";
void RegisterBenchScene(int enemies);

}  // namespace wildkin
