/*
 * Loads the scenes listed in a content folder one by one and collects every problem as a line of
 * text instead of stopping at the first. Checker::Run drives it: in each scene that loads, the
 * templates still waiting for a successful build are tried, then the main menu yields the skin and
 * hat counts, and the game scene is checked against them. The counts live in the Checker between
 * scenes, so build.json has to list MainMenu ahead of GamePlay for them to be compared. The caches
 * and the content root are global, so Run clears them at both ends.
 */
#include "tests/content/content_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "enemies/spawn_enemy.h"
#include "enemies/spawn_system.h"
#include "kidcare/kid_care_system.h"
#include "menus/inappurchase.h"
#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/content/content_template.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "story/quest_manager.h"

namespace wildkin::test {
namespace {

// This is a minimum: five missions are reported, while seven pass and are all checked.
constexpr int kDailyCycle = 6;           // the daily mission timer plays missions 0 to 5
// At these indices CheckStories skips the usual checkpoint and kill checks and asks for at least
// two care steps instead.
constexpr int kCareQuests[] = {5, 15};   // the quest indices that open the care screen
constexpr int kInsectQuests[] = {20, 21};  // the quest indices at which spawned insects can be hit

// Walks up the parents and puts each name in front, so Q0 under Quests becomes "Quests/Q0" and a
// root object gives just its own name.
std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// The checkpoints a player can reach in a quest's content: objects tagged
// "CheckPoint" with a trigger collider, the content's root included.
int CheckPointsIn(GameObject& root) {
  int n = 0;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    if (go->tag() == "CheckPoint")
      for (Collider* c : go->GetComponents<Collider>())
        if (c->isTrigger) {
          // One trigger is enough. Leaving the loop here keeps an object with two trigger
          // colliders from counting as two checkpoints.
          ++n;
          break;
        }
    for (Transform* child : go->transform().children()) stack.push_back(&child->gameObject());
  }
  return n;
}

// The pointers belong to the objects of the current scene, so use the list before another scene is
// loaded.
template <class T>
std::vector<T*> AllOfType() {
  std::vector<T*> out;
  Engine::Current().ForEachObject([&](GameObject& go) {
    for (T* c : go.GetComponents<T>()) out.push_back(c);
  });
  return out;
}

// What the selection screen can save: per animal, the number of skins and hats.
struct Selection {
  // Both lists are indexed by animal and are filled together in ReadSelection, so they have the
  // same length.
  std::vector<size_t> skins;
  std::vector<size_t> hats;
};

// Meant for one run: the problems, the selection and the template errors build up in the fields
// and are not reset between runs.
class Checker {
 public:
  explicit Checker(std::filesystem::path dir) : dir_(std::move(dir)) {}

  std::vector<std::string> Run() {
    std::vector<std::string> scenes;
    // Without a scene list there is nothing to load. Returning here comes before any global state
    // is changed, so there is nothing to put back.
    if (!ReadBuildList(scenes)) return problems_;
    ContentRoot::Set(dir_);
    ContentScenes::ForgetFiles();
    SceneManager::AddSource(std::make_shared<ContentScenes>());
    ListTemplates();
    bool sawMenu = false;
    bool sawGame = false;
    for (const std::string& name : scenes) {
      // A scene that fails to load has already added its own line. If it is GamePlay, sawGame also
      // stays false and the closing check adds a second line.
      if (!Load(name)) continue;
      TryTemplates();
      if (name == "MainMenu") sawMenu = ReadSelection();
      if (name == "GamePlay") {
        sawGame = true;
        gameFile_ = "scenes/GamePlay.json";
        CheckGame();
      }
    }
    if (!sawMenu) Fail("build.json", "MainMenu", "no loadable main menu scene with the selection screen");
    if (!sawGame) Fail("build.json", "GamePlay", "no loadable game scene");
    // What is left here built in no scene. The map is sorted by name, so these lines come in a
    // stable order after the scene problems.
    for (const auto& entry : templateErrors_) problems_.push_back(entry.second);
    // Templates and assets are cached per process: the next reader of
    // another folder must not get this one's.
    ContentScenes::ForgetFiles();
    ContentRoot::Reset();
    return problems_;
  }

 private:
  void Fail(const std::string& file, const std::string& path, const std::string& what) {
    problems_.push_back(fmt::format("{}: {}: {}", file, path, what));
  }

  bool ReadBuildList(std::vector<std::string>& scenes) {
    std::ifstream in(dir_ / "build.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // next test turns into a problem line.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
      Fail("build.json", "scenes", "missing or not a list of scene names");
      return false;
    }
    for (const auto& s : doc["scenes"])
      if (s.is_string()) scenes.push_back(s.get<std::string>());
    return true;
  }

  // Builds the scene; a load error is the loader's own line, which names the
  // file, the object path and the field.
  bool Load(const std::string& name) {
    // The capture must exist before the load starts, because LoaderLine searches what was logged
    // while it was alive.
    ScopedLogCapture log;
    if (SceneManager::LoadSceneNow(name)) {
      Engine::Current().RunFrames(1);
      return true;
    }
    problems_.push_back(LoaderLine(log, "scenes/" + name + ".json: does not load"));
    return false;
  }

  void ListTemplates() {
    // Passing an error code makes a missing templates folder an empty listing instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "templates", ec))
      if (entry.path().extension() == ".json") {
        const std::string name = entry.path().stem().string();
        // Every template starts out as failed. TryTemplates removes the entry on the first
        // successful build, so this text remains only if no scene loaded to try it in.
        templateErrors_[name] = "templates/" + name + ".json: builds in no scene of build.json";
      }
  }

  // The loader's own error line (it names the file, the object path and the
  // field), without its "content: " lead.
  static std::string LoaderLine(const ScopedLogCapture& log, std::string fallback) {
    // The search is for the lead anywhere in a line, and the first line that has it wins.
    // "content: templates/Boar.json: Boar: ..." is returned as "templates/Boar.json: Boar: ...".
    // The fallback is used when no line has the lead.
    constexpr std::string_view lead = "content: ";
    for (const std::string& line : log.Lines())
      if (const size_t at = line.find(lead); at != std::string::npos) return line.substr(at + lead.size());
    return fallback;
  }

  // A template is sound when it builds in one of the scenes (it may name
  // objects of the scene it is made for).
  void TryTemplates() {
    // The loop header does not advance the iterator: erase hands back the next entry after a
    // success, and a failure steps on at the end of the body.
    for (auto it = templateErrors_.begin(); it != templateErrors_.end();) {
      ScopedLogCapture log;
      std::string error;
      ContentTemplate::ClearCache();
      auto t = ContentTemplate::Load(it->first, error);
      GameObject* go = t ? Instantiate(*t) : nullptr;
      if (go) {
        Destroy(go);
        it = templateErrors_.erase(it);
        continue;
      }
      // A failed Load explains itself in error, while a failed Instantiate is explained in the
      // log. A later scene overwrites the text, so the reason from the last scene tried is the one
      // reported.
      it->second = t ? LoaderLine(log, "templates/" + it->first + ".json: does not build") : error;
      ++it;
    }
    // Runs a frame after the Destroy calls, before ReadSelection and CheckGame look through the
    // scene.
    Engine::Current().RunFrames(1);
  }

  // Reads the tag from the template's JSON without building it. An unreadable file gives an empty
  // tag, which matches neither "Enemy" nor "insect".
  std::string TemplateTag(const std::string& name) const {
    std::ifstream in(dir_ / "templates" / (name + ".json"));
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {};
    return doc.value("tag", std::string("Untagged"));
  }

  bool ReadSelection() {
    const auto screens = AllOfType<inappurchase>();
    if (screens.empty()) {
      Fail("scenes/MainMenu.json", "(scene)", "no selection screen (inappurchase)");
      return false;
    }
    // The position in playerData is the animal's number, so every entry is recorded, even one
    // without skins or hats.
    for (const playerSetting& p : screens.front()->playerData) {
      selection_.skins.push_back(p.P_BodyTexture.size());
      selection_.hats.push_back(p.Hats.size());
    }
    return true;
  }

  void CheckGame() {
    const auto controllers = AllOfType<QuestManager>();
    if (controllers.size() != 1) {
      Fail(gameFile_, "(scene)", fmt::format("{} quest controllers; the game scene has one", controllers.size()));
      return;
    }
    const QuestManager& qm = *controllers.front();
    const std::string at = PathOf(qm.gameObject());
    // This has to run before CheckMissions: it fills the creature names that the missions' kill
    // targets are compared with.
    CheckStories(qm, at);
    CheckMissions(qm, at);
    CheckCare(qm, at);
  }

  // Names of the creatures a kill can be made on: the objects of the scene
  // tagged "Enemy" and the "Enemy" templates a spawner can make (an insect's
  // death never counts as a kill).
  void ListCreatureNames() {
    creatureNames_.clear();
    const auto add = [this](const std::shared_ptr<const Template>& t) {
      if (t && TemplateTag(t->name()) == "Enemy") creatureNames_.push_back(t->name());
    };
    Engine::Current().ForEachObject([&](GameObject& go) {
      if (go.tag() == "Enemy") creatureNames_.push_back(go.name());
      for (spawnEnemy* s : go.GetComponents<spawnEnemy>())
        for (const auto& t : s->enemy) add(t);
      for (SpawnSystem* s : go.GetComponents<SpawnSystem>())
        for (const auto& t : s->enemyPrefab) add(t);
    });
  }

  // A kill target that names a creature (not the big-cat family, not every
  // enemy) needs such a creature somewhere.
  void CheckKillTarget(const std::string& target, int kills, bool daily, const std::string& field) {
    // A quest that asks for no kills may name any target.
    if (kills <= 0) return;
    const auto has = [](const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; };
    // Missions accept the shorter "Big" and stories need "BigCat", so a target "BigBear" passes
    // here for a mission but is looked up by name for a story.
    if (has(target, daily ? "Big" : "BigCat") || has(target, "Hunt") || has(target, "Kill")) return;
    // The creature's name must contain the target, not the other way round: "Deer" is met by
    // "DeerMale", but "DeerMale" is not met by "Deer".
    for (const std::string& name : creatureNames_)
      if (has(name, target)) return;
    Fail(gameFile_, "(scene)", fmt::format("{}: no enemy named like '{}' in the scene or its spawners", field, target));
  }

  void CheckStories(const QuestManager& qm, const std::string& at) {
    ListCreatureNames();
    // The selection screen sets the minimum number of stories. Extra stories are allowed and are
    // still checked below.
    const size_t animals = selection_.skins.size();
    if (qm.MainStory.size() < animals)
      Fail(gameFile_, at, fmt::format("QuestManager.MainStory: {} stories, the selection screen saves {} animals",
                                      qm.MainStory.size(), animals));
    for (size_t a = 0; a < qm.MainStory.size(); ++a) {
      const Quests& story = qm.MainStory[a];
      const std::string field = fmt::format("QuestManager.MainStory[{}]", a);
      if (story.Story.empty()) Fail(gameFile_, at, field + ".Story: no entries");
      for (size_t i = 0; i < story.Story.size(); ++i) {
        const PlayerLife& quest = story.Story[i];
        if (!quest.Quest) {
          Fail(gameFile_, at, fmt::format("{}.Story[{}].Quest: not set", field, i));
          continue;
        }
        // The care steps are the care levels' checkpoints; the last entry of
        // a longer story is never played.
        const bool care = std::find(std::begin(kCareQuests), std::end(kCareQuests), static_cast<int>(i)) !=
                          std::end(kCareQuests);
        // In a story of two entries, index 1 is the ending and is skipped. A story's only entry
        // does not count as an ending, so it is checked.
        const bool ending = story.Story.size() > 1 && i + 1 == story.Story.size();
        if (care || ending) continue;
        CheckCheckPoints(*quest.Quest, quest.CheckPointsInLevel, fmt::format("{}.Story[{}]", field, i));
        CheckKillTarget(quest.TargetName, quest.EnemyKillInLevel, false, fmt::format("{}.Story[{}]", field, i));
      }
      CheckLooks(story.Player, at, field, a);
      for (int i : kCareQuests)
        if (static_cast<size_t>(i) + 1 < story.Story.size() && story.Story[i].CheckPointsInLevel < 2)
          Fail(gameFile_, at, fmt::format("{}.Story[{}]: a care level needs care steps (CheckPointsInLevel >= 2)",
                                          field, i));
      for (int i : kInsectQuests)
        if (static_cast<size_t>(i) + 1 < story.Story.size()) CheckInsects(story.Story[i], field, i);
    }
  }

  void CheckLooks(const PlayerInfo& info, const std::string& at, const std::string& field, size_t a) {
    if (!info.Player) Fail(gameFile_, at, field + ".Player.Player: not set");
    if (info.PlayerSkin.empty() || !info.PlayerSkin.front())
      Fail(gameFile_, at, field + ".Player.PlayerSkin: needs a first renderer");
    // A story beyond the animals of the selection screen has no saved looks to compare.
    if (a >= selection_.skins.size()) return;
    const size_t skins = selection_.skins[a];
    const size_t hats = selection_.hats[a];
    // Each index is tested for a missing slot and for an empty one. With two skins, P_Tex needs
    // entries 0 and 1. The "skins - 1" in the message cannot wrap, since the loop body does not
    // run for zero skins.
    for (size_t k = 0; k < skins; ++k)
      if (k >= info.P_Tex.size() || !info.P_Tex[k])
        Fail(gameFile_, at, fmt::format("{}.Player.P_Tex[{}]: missing; the selection screen saves skins 0..{}", field,
                                        k, skins - 1));
    for (size_t k = 0; k < hats; ++k)
      if (k >= info.Hats.size() || !info.Hats[k])
        Fail(gameFile_, at, fmt::format("{}.Player.Hats[{}]: missing; the selection screen saves hats 0..{}", field,
                                        k, hats - 1));
  }

  // An insect level holds insects: a spawner of insect templates (spawned at
  // these indices they can be hit) or insects placed in its quest object.
  void CheckInsects(const PlayerLife& quest, const std::string& field, int i) {
    GameObject* root = quest.Quest.get();
    // CheckStories has already reported an unset quest object, so no second line is added.
    if (!root) return;
    bool found = false;
    std::vector<GameObject*> stack{root};
    while (!stack.empty() && !found) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (go->tag() == "insect") found = true;
      // Only spawners inside this quest's own content count, unlike the kill targets, which accept
      // a spawner anywhere in the scene.
      for (spawnEnemy* s : go->GetComponents<spawnEnemy>())
        for (const auto& t : s->enemy)
          if (t && TemplateTag(t->name()) == "insect") found = true;
      for (Transform* child : go->transform().children()) stack.push_back(&child->gameObject());
    }
    if (!found)
      Fail(gameFile_, PathOf(*root), fmt::format("{}.Story[{}] is an insect level without insects", field, i));
  }

  void CheckCheckPoints(GameObject& content, int needed, const std::string& field) {
    // More checkpoints than needed are fine; only a shortage is reported.
    const int held = CheckPointsIn(content);
    if (held < needed)
      Fail(gameFile_, PathOf(content),
           fmt::format("{} needs {} checkpoints, its content holds {}", field, needed, held));
  }

  void CheckMissions(const QuestManager& qm, const std::string& at) {
    if (qm.DailyMission.size() < kDailyCycle)
      Fail(gameFile_, at, fmt::format("QuestManager.DailyMission: {} missions, the daily cycle plays {}",
                                      qm.DailyMission.size(), kDailyCycle));
    for (size_t k = 0; k < qm.DailyMission.size(); ++k) {
      const auto& m = qm.DailyMission[k];
      if (!m.Mission)
        Fail(gameFile_, at, fmt::format("QuestManager.DailyMission[{}].Mission: not set", k));
      else
        CheckCheckPoints(*m.Mission, m.CheckPointsInLevel, fmt::format("QuestManager.DailyMission[{}]", k));
      // The target and the player are checked even if the mission object is unset, so one mission
      // can give several lines.
      CheckKillTarget(m.TargetName, m.EnemyKillInLevel, true, fmt::format("QuestManager.DailyMission[{}]", k));
      // withPlayer is an index into MainStory: with two stories, 0 and 1 are valid, while -1 and 2
      // are reported.
      if (m.withPlayer < 0 || static_cast<size_t>(m.withPlayer) >= qm.MainStory.size())
        Fail(gameFile_, at, fmt::format("QuestManager.DailyMission[{}].withPlayer: {} has no story", k, m.withPlayer));
    }
  }

  void CheckCare(const QuestManager& qm, const std::string& at) {
    // Testing the first care index is enough, because a story long enough for the second also
    // holds the first. Seven entries make index 5 playable; six leave it as the ending.
    const bool careLevels = std::any_of(qm.MainStory.begin(), qm.MainStory.end(), [](const Quests& s) {
      return s.Story.size() > static_cast<size_t>(kCareQuests[0]) + 1;
    });
    if (!careLevels) return;
    if (!qm.CareSystem || !qm.CareSystem->GetComponent<KidCareSystem>())
      Fail(gameFile_, at, "QuestManager.CareSystem: the care levels need an object with the care system");
    if (!qm.careCanvas) Fail(gameFile_, at, "QuestManager.careCanvas: the care levels need the care screen");
  }

  std::filesystem::path dir_;
  std::string gameFile_;
  Selection selection_;
  std::vector<std::string> creatureNames_;
  // Keyed by file name without extension; holds the latest error of each template that has not
  // been built yet.
  std::map<std::string, std::string> templateErrors_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckContent(const std::filesystem::path& contentDir) {
  return Checker(contentDir).Run();
}

}  // namespace wildkin::test
