#pragma once
// A small game scene for the tutorial and the race: the quest controller with
// two animals (each with its follow camera), the game controls, the map and
// the result panels, plus whatever the test adds under "Extra".

#include <string>

#include "menu_scene_test.h"

namespace wildkin {

inline std::string GameSceneWith(const std::string& extraObjects) {
  return R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Map"}, {"name": "GameBtns", "active": false, "children": [{"name": "Attack"}, {"name": "Jump"}]},
    {"name": "Pause", "components": [{"type": "Button"}]},
    {"name": "Success", "active": false}, {"name": "Failure", "active": false}, {"name": "QuestBtn"},
    {"name": "TutorialPanel", "active": false}]},
  {"name": "Clans", "active": false},
  {"name": "WolfCam", "active": false, "components": [{"type": "FollowCamera"}]},
  {"name": "Wolf", "active": false, "transform": {"position": [50, 0, 50]}},
  {"name": "DeerCam", "active": false, "components": [{"type": "FollowCamera"}]},
  {"name": "Deer", "active": false},
  {"name": "Quest0", "active": false},
  {"name": "QuestManager", "components": [{"type": "QuestManager", "fields": {
    "MainStory": [
      {"HeroName": "Wolf", "Player": {"Player": "Wolf", "MainCam": "WolfCam"},
       "Story": [{"SetAfterLevel": 1, "Quest": "Quest0", "QuestObjective": "Run", "TargetName": "Race", "CheckPointsInLevel": 1}]},
      {"HeroName": "Deer", "Player": {"Player": "Deer", "MainCam": "DeerCam"},
       "Story": [{"SetAfterLevel": 1, "Quest": "Quest0", "QuestObjective": "Run", "TargetName": "Race", "CheckPointsInLevel": 1}]}],
    "Clans": "Clans", "mapPnl": "Canvas/Map", "GameBtns": "Canvas/GameBtns", "pauseBtn": "Canvas/Pause",
    "SuccessPanel": "Canvas/Success", "FailurePanel": "Canvas/Failure", "QuestBtn": "Canvas/QuestBtn",
    "TutorialPnl": "Canvas/TutorialPanel"}}]})" +
         (extraObjects.empty() ? std::string() : ",\n" + extraObjects) + "\n]}";
}

}  // namespace wildkin
