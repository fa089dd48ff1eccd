#pragma once
// The shipped game scene ("GamePlay" from the content files) set up as a
// returning player's game with N pooled enemies around the party: what
// gameplay_frame times and the heap census measures.
//
// The scene starts as a returning player's game does: the wolf chosen, the
// tutorial done, well into its story (quest 13 at level 14, so the mate walks
// along and the clan and the pet are unlocked), the loading overlay gone, the
// quest's instruction accepted and the clan and the pet called out with their
// buttons. The scene's own spawn system is then raised to N pooled enemies,
// made from its own templates as its runs make them (a template drawn at
// random, "_Pooled" in the name, standing on the ground), laid out on a grid
// around the player at a fixed density so that growth beyond linear is a
// per-enemy scan and not crowding; its despawn sphere is widened to hold them.
// Every character is immortal so the population and the party stay put.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "enemies/spawn_system.h"
#include "game/saved_progress.h"
#include "platform/automation/engine_session.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/ui/button.h"
#include "story/quest_manager.h"

namespace wildkin::gameplay_frame {

inline constexpr const char* kGameScene = "GamePlay";
inline constexpr int kAnimal = 0;              // the wolf
inline constexpr int kQuest = 13;              // a kill quest past the mate's, the clan's and the pet's unlocks
inline constexpr int kLevel = kQuest + 1;      // the level that quest opens at
inline constexpr float kSpacing = 4.0f;        // one enemy per kSpacing x kSpacing square
inline constexpr float kSphereMargin = 30.0f;  // room for the patrols' wandering while frames are timed
inline constexpr int kWarmUpFrames = 180;      // past the spawn system's delay (2 s) and every Start
// The scene moves on while it is timed (hunters close in on the party, prey
// flees): every size times the same stretch of game time, once.
inline constexpr int kTimedFrames = 300;

using bench::BenchData;

inline bool Tap(std::string_view path) {
  GameObject* go = GameObject::Find(path);
  Button* button = go ? go->GetComponent<Button>() : nullptr;
  if (!button || !go->activeInHierarchy()) return false;
  button->Click();
  return true;
}

inline void MakeImmortal(GameObject* go) {
  if (!go) return;
  if (auto* status = go->GetComponent<StatusC>()) status->immortal = true;
}

inline bool IsPooled(const GameObject& go) { return go.name().find(SpawnSystem::kPooledMark) != std::string::npos; }

class GamePlayScene {
 public:
  explicit GamePlayScene(int n) : session_({data_.dir, 1}), enemies_(n) { error_ = SetUp(); }

  const std::string& error() const { return error_; }
  Engine& engine() { return session_.engine(); }

  int PooledEnemies() const {
    int count = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(SpawnSystem::ins->SpawnerTag))
      if (IsPooled(*go)) ++count;
    return count;
  }

 private:
  // What went wrong, or nothing when the scene is ready to be timed.
  std::string SetUp() {
    SavedProgress::SetPolicy(SavedProgress::kPolicyGiven);
    SavedProgress::SetStarted(1);
    SavedProgress::SetTutorial(1);
    SavedProgress::SetPlayer(kAnimal);
    SavedProgress::SetQuest(kAnimal, kQuest);
    SavedProgress::SetLevel(kAnimal, kLevel);
    if (!EngineSession::LoadScene(kGameScene) || SceneManager::GetActiveScene().name != kGameScene)
      return "the game scene did not load";
    // The loading overlay removes itself; the instruction panel then waits.
    session_.RunFrames(EngineSession::FramesFor(7.5));
    if (!QuestManager::ins || !SpawnSystem::ins) return "the game scene has no quest controller or spawn system";
    if (!Tap("Canvas/InstructionPanel/Ok")) return "the quest's instruction panel is not shown";
    session_.RunFrames(1);
    if (!Tap("Canvas/Controls/GameBtns/ClanBtn") || !Tap("Canvas/Controls/GameBtns/PetBtn"))
      return "the clan or pet button is not shown";
    session_.RunFrames(1);
    if (std::string why = Party(); !why.empty()) return why;
    if (std::string why = Populate(); !why.empty()) return why;
    session_.RunFrames(kWarmUpFrames);
    if (PooledEnemies() != enemies_) return "the population is not what the benchmark set up";
    return {};
  }

  // The player, its clan, its mate and the pet, each checked to be out.
  std::string Party() {
    QuestManager& qm = *QuestManager::ins;
    PlayerInfo* info = qm.CurrentPlayerInfo();
    if (!info || !info->Player || !info->Player->activeInHierarchy()) return "the player is not out";
    player_ = info->Player.get();
    std::vector<GameObject*> party{player_, info->Mate.get(), qm.Pet.get()};
    for (const Ref<GameObject>& member : info->Companions) party.push_back(member.get());
    for (GameObject* go : party) {
      if (!go || !go->activeInHierarchy()) return "the mate, a clan member or the pet is not out";
      MakeImmortal(go);
    }
    return {};
  }

  // Raises the spawn system to N and fills its pool around the player.
  std::string Populate() {
    SpawnSystem& spawn = *SpawnSystem::ins;
    const Terrain* terrain = Terrain::activeTerrain();
    if (spawn.enemyPrefab.empty() || spawn.enemyHeight.size() != spawn.enemyPrefab.size() || !terrain)
      return "the spawn system has no measured templates, or the scene no terrain";
    spawn.maxEnemies = enemies_;
    // A run still going would add one more; the pool is filled here instead.
    // Later runs (after a despawn) go on as in play.
    spawn.StopAllRoutines();
    spawn.isSpawning = false;
    std::vector<GameObject*> found;
    GameObject::FindGameObjectsWithTag(spawn.SpawnerTag, found);
    // What the scene's own runs made so far stays, up to N.
    for (GameObject* go : found) {
      if (!IsPooled(*go)) continue;
      if (placed_ >= enemies_) {
        Destroy(go);
        continue;
      }
      MakeImmortal(go);
      ++placed_;
    }
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemies_)))));
    const float half = static_cast<float>(side) * kSpacing * 0.5f;
    const glm::vec3 centre = player_->transform().position();
    const int templates = static_cast<int>(spawn.enemyPrefab.size());
    for (int i = 0; placed_ < enemies_; ++i) {
      const int index = Random::Range(0, templates);
      const int column = i % side;
      const int row = i / side;  // whole rows of the grid filled before this one
      const float x = centre.x + (static_cast<float>(column) + 0.5f) * kSpacing - half;
      const float z = centre.z + (static_cast<float>(row) + 0.5f) * kSpacing - half;
      const float ground = terrain->SampleHeight(glm::vec3(x, 0.0f, z));
      const glm::vec3 at(x, ground + spawn.spawnHeightOffset + spawn.enemyHeight[static_cast<size_t>(index)] * 0.5f, z);
      GameObject* enemy = Instantiate(*spawn.enemyPrefab[static_cast<size_t>(index)], at, glm::quat(1, 0, 0, 0));
      if (!enemy) return "an enemy template did not build";
      enemy->SetName(enemy->name() + std::string(SpawnSystem::kPooledMark));
      enemy->SetActive(true);
      MakeImmortal(enemy);
      ++placed_;
    }
    // The sphere (it follows the player) holds the whole grid.
    SphereCollider* sphere = spawn.destroyer.get();
    if (!sphere) return "the spawn system has no despawn sphere";
    sphere->radius = std::max(sphere->radius, half * std::sqrt(2.0f) + kSphereMargin);
    return {};
  }

  BenchData data_{"wildkin_gameplay_frame_"};
  EngineSession session_;
  int enemies_ = 0;
  int placed_ = 0;
  GameObject* player_ = nullptr;
  std::string error_;
};

}  // namespace wildkin::gameplay_frame
