#include "autoplay/autoplayer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/input/key_code.h"
#include "platform/ui/input_field.h"

namespace wildkin::autoplay {
namespace {

constexpr float kTapPause = 0.4f;        // seconds between two taps, as a person takes
constexpr float kFoodPatience = 2.0f;    // seconds at food before giving up on its eat button
constexpr float kArrive = 0.6f;          // near enough to a checkpoint's centre
constexpr float kKillWitness = 1.5f;     // seconds after a fight that a vanished creature counts as a kill
constexpr float kSelfDefence = 4.0f;     // creatures this near are fought whatever the quest asks
constexpr float kBusySeconds = 8.0f;    // the longest a meal or a drink keeps the animal still
constexpr int kDragFrames = 20;          // a drag on the care screen takes a third of a second
constexpr float kCareActionSeconds = 7.0f;  // what the kid does with a toy or the sponge
constexpr int kMostCareDrags = 12;       // a care screen that takes no more than this is left
constexpr float kFightOnHealth = 0.3f;  // below this much health the animal runs from a fight
constexpr float kFleeFrom = 8.0f;        // creatures nearer than this are run from
constexpr float kHurtMemory = 4.0f;      // seconds after the last wound that the animal keeps running
constexpr float kFarFood = 30.0f;        // a carcass this far off is not worth the walk when prey is near
constexpr int kStuckPatience = 6;        // times stuck on the way before a goal is left
constexpr float kGoalPatience = 45.0f;   // seconds after which a goal that cannot be had is left
constexpr float kEatWhenHurt = 0.5f;     // below this much health the animal looks for a meal
constexpr float kMetPatience = 3.0f;    // seconds with every count met before looking for what else is wanted
constexpr float kFightPatience = 10.0f;  // seconds of biting before a creature that will not fall is left
constexpr float kStrikeDistance = 1.2f;  // how far behind a creature the animal stands to bite it
constexpr float kBiteWidth = 0.9f;       // how far to the side of the animal's nose a bite still lands
constexpr float kCloseIn = 4.0f;         // nearer than this, the animal lines up to bite
constexpr float kExploreStep = 25.0f;    // the exploring spiral widens by this much per leg

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool Contains(std::string_view hay, std::string_view needle) {
  return !needle.empty() && Lower(hay).find(Lower(needle)) != std::string::npos;
}

// The front end types into the focused field the same way (frontend/input_bridge).
InputField* FocusedField() {
  for (InputField* f : Engine::Current().FindObjectsOfType<InputField>())
    if (f->isFocused() && f->isActiveAndEnabled()) return f;
  return nullptr;
}

// Creatures to fight: aggressive and fleeing ones, and insects (a quest may
// ask to swat them; otherwise they are left alone unless they come close).
bool IsCreature(std::string_view tag) { return tag == "Enemy" || tag == "insect"; }

std::string ParentPath(const std::string& path) {
  const size_t cut = path.rfind('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

Autoplayer::Autoplayer(PlayerChoices choices) : choices_(std::move(choices)) {
  choices_.animal = std::clamp(choices_.animal, 0, static_cast<int>(std::size(kAnimalNames)) - 1);
}

bool Autoplayer::Tapping() {
  if (!mouseDown_) return false;
  feed_.ReleaseMouseButton(0);
  mouseDown_ = false;
  return true;
}

bool Autoplayer::Tap(const SeenButton* button) {
  if (!button || !button->usable) return false;
  Stand();
  feed_.MovePointer(button->tapAt);
  feed_.PressMouseButton(0);
  mouseDown_ = true;
  tapCooldown_ = kTapPause;
  lastTap_ = button->path;
  ++taps_;
  return true;
}

bool Autoplayer::TapFirst(const ScreenView& screen, std::initializer_list<std::string> suffixes) {
  for (const std::string& suffix : suffixes)
    if (Tap(screen.Button(suffix))) return true;
  return false;
}

void Autoplayer::Think(const ScreenView& screen, const WorldView& world, float dt) {
  if (jumpHeld_) {
    feed_.ReleaseButton("Jump");
    feed_.SetAxis("Jump", 0.0f);
    jumpHeld_ = false;
  }
  NoteKills(world);
  sinceDrinkTap_ += dt;
  if (Tapping()) return;  // a tap is a press and, a frame later, a release
  tapCooldown_ = std::max(0.0f, tapCooldown_ - dt);
  const bool canTap = tapCooldown_ <= 0.0f;
  if (canTap && EnterName(screen)) return;
  if (canTap && screen.scene != "GamePlay" && Menus(screen)) return;
  if (Caring(screen, dt)) return;
  if (canTap && GamePanels(screen)) return;
  Play(screen, world, dt);
}

bool Autoplayer::EnterName(const ScreenView& screen) {
  if (screen.fields.empty()) return false;
  const SeenField& field = screen.fields.front();
  if (field.text != choices_.name) {
    if (!field.focused) {
      Stand();
      feed_.MovePointer(field.tapAt);
      feed_.PressMouseButton(0);
      mouseDown_ = true;
      tapCooldown_ = kTapPause;
      lastTap_ = field.path;
      ++taps_;
      return true;
    }
    if (InputField* typing = FocusedField()) {
      typing->SetText(choices_.name);  // what was there is cleared first, as a person would
      typing->DeactivateInputField();  // the return key
      tapCooldown_ = kTapPause;
      return true;
    }
  }
  // The button beside the field (save, done) sends the name.
  const std::string panel = ParentPath(field.path);
  for (const SeenButton& b : screen.buttons) {
    if (ParentPath(b.path) == panel && Tap(&b)) {
      nameEntered_ = true;
      return true;
    }
  }
  return false;
}

bool Autoplayer::Menus(const ScreenView& screen) {
  const std::string animal = kAnimalNames[choices_.animal];
  // An animal that plays only once its first skin is unlocked: the player
  // picks that skin and buys it (it costs nothing or what the coins allow).
  if (screen.Shows("RestrictPnl") && !unlocked_) mustUnlock_ = true;
  if (mustUnlock_) {
    if (Tap(screen.Button("BuyPnl/Yes"))) {
      mustUnlock_ = false;
      unlocked_ = true;  // the panel may stay up until Play is pressed again
      return true;
    }
    if (TapFirst(screen, {"InApp/Buy", "InApp/" + animal + "Btns/Skin0"})) return true;
  }
  // Offers and questions first: a gift is taken, a rating or another
  // purchase waits, leaving stays off.
  if (TapFirst(screen, {"InterstPromoImage/Close", "GetBonusPnl/Yes", "Rate/Later", "Exit/No", "ExitPnl/No",
                        "BuyPnl/No", "WatchVideo/No", "MsgPnl/Close"}))
    return true;
  if (!nameEntered_ && TapFirst(screen, {"MainPanel/Name"})) {
    nameEntered_ = true;  // asked once; a menu without a name field goes on without
    return true;
  }
  if (Tap(screen.Button("ChoosePlayerPnl/" + animal))) return true;
  if (screen.Button("InApp/Tabs/" + animal + "Tab") && !screen.Shows("InApp/Tabs/" + animal + "Tab/Highlight") &&
      Tap(screen.Button("InApp/Tabs/" + animal + "Tab")))
    return true;
  return TapFirst(screen, {"InApp/Play", "ChooseGame/Story", "MainPanel/Play"});
}

bool Autoplayer::Caring(const ScreenView& screen, float dt) {
  // A drag under way: the finger glides to the kid, then lets go.
  if (dragLeft_ > 0) {
    const float t = 1.0f - static_cast<float>(--dragLeft_) / static_cast<float>(kDragFrames);
    feed_.MovePointer(dragFrom_ + (dragTo_ - dragFrom_) * t);
    if (dragLeft_ == 0) {
      feed_.ReleaseMouseButton(0);
      careWait_ = kCareActionSeconds;  // the kid plays or is washed
    }
    return true;
  }
  if (!screen.Shows("CareCanvas")) {
    careDone_ = careDone_ && screen.scene == "GamePlay" && !screen.Shows("InstructionPanel");
    // A care quest's button opens the care screen, once per quest.
    if (!careDone_ && tapCooldown_ <= 0.0f && Tap(screen.Button("CareBtn"))) return true;
    return false;
  }
  Stand();
  careWait_ -= dt;
  if (careWait_ > 0.0f || tapCooldown_ > 0.0f) return true;
  if (Tap(screen.Button("CareCanvas/Guide/Panel/Next"))) return true;
  // The target panel counts the care steps: done when its count is met.
  const SeenText* progress = screen.Text("TargetPanel/Progress");
  const auto count = progress ? EventTracker::ProgressCount(progress->text) : std::nullopt;
  const auto target = progress && progress->text.find('-') != std::string::npos
                          ? EventTracker::NumberIn(progress->text.substr(progress->text.find('-') + 1))
                          : std::nullopt;
  if (count && target && *count >= *target) careDrags_ = kMostCareDrags;
  // Play with the kid and wash it in turns, while the screen has play and
  // washes left (a spent item's hint shows beside its counter).
  struct CareItem {
    const char* picture;
    const char* spent;
  };
  static constexpr CareItem kItems[] = {{"CareCanvas/Toy", "ToysLeft/Hint"}, {"CareCanvas/Sponge", "WashLeft/Hint"}};
  const SeenPicture* kid = screen.Picture("CareCanvas/Kid");
  for (int turn = 0; turn < 2 && kid && careDrags_ < kMostCareDrags; ++turn) {
    const CareItem& item = kItems[(careDrags_ + turn) % 2];
    const SeenPicture* picture = screen.Picture(item.picture);
    if (!picture || screen.Shows(item.spent)) continue;
    dragFrom_ = picture->at;
    dragTo_ = kid->at;
    feed_.MovePointer(dragFrom_);
    feed_.PressMouseButton(0);
    dragLeft_ = kDragFrames;
    ++careDrags_;
    ++taps_;
    lastTap_ = std::string("drag ") + item.picture + " to the kid";
    return true;
  }
  // Nothing left to do here: back to the world (for the quest's meal).
  if (Tap(screen.Button("CareCanvas/Close"))) {
    careDone_ = true;
    careDrags_ = 0;
    return true;
  }
  return true;
}

bool Autoplayer::GamePanels(const ScreenView& screen) {
  // A death: no coins are spent on a revive; the quest is tried again.
  // The end of the story: play it again.
  if (TapFirst(screen, {"RevivePanel/No", "FailurePanel/Retry", "SuccessPanel/Next", "QuestEndPanel/Restart",
                        "PausePanel/Resume", "InstructionPanel/Ok", "TutorialPanel/Next", "Hint/Panel/Close"}))
    return true;
  // A one-time hint is closed once read.
  for (const SeenButton& b : screen.buttons) {
    const std::string label = Lower(b.label);
    if ((Contains(b.path, "Info") || Contains(b.path, "Hint")) && (label == "close" || label == "ok" || label == "got it"))
      if (Tap(&b)) return true;
  }
  return false;
}

const SeenThing* Autoplayer::Nearest(const WorldView& world, std::string_view tag, std::string_view nameHas) const {
  const SeenThing* best = nullptr;
  float bestDistance = 1e30f;
  for (const SeenThing& t : world.things) {
    if (t.tag != tag || (!nameHas.empty() && !Contains(t.name, nameHas))) continue;
    if (ignored_.count(t.id)) continue;
    const float d = GroundDistance(world.player->position, t.position);
    if (d < bestDistance) {
      best = &t;
      bestDistance = d;
    }
  }
  return best;
}

const SeenThing* Autoplayer::Food(const WorldView& world) const {
  // Plants or carcasses, whichever this animal eats: food that showed no eat
  // button when the animal stood at it is left alone.
  const SeenThing* best = nullptr;
  float bestDistance = 1e30f;
  for (const SeenThing& t : world.things) {
    if ((t.tag != "Eatable" && t.tag != "DeathBody") || ignored_.count(t.id)) continue;
    const float d = GroundDistance(world.player->position, t.position);
    if (d < bestDistance) {
      best = &t;
      bestDistance = d;
    }
  }
  return best;
}

void Autoplayer::LetGo() {
  feed_.ReleaseAll();
  mouseDown_ = false;
  attacking_ = false;
  jumpHeld_ = false;
}

void Autoplayer::Stand() {
  heading_.clear();
  feed_.SetAxis("Horizontal", 0.0f);
  feed_.SetAxis("Vertical", 0.0f);
  Attack(false);
}

void Autoplayer::Attack(bool on) {
  if (on == attacking_) return;
  attacking_ = on;
  on ? feed_.PressKey(KeyCode::A) : feed_.ReleaseKey(KeyCode::A);
}

void Autoplayer::NoteKills(const WorldView& world) {
  // Out of control (a panel, a death, a new scene): whatever goes away then
  // did not fall to a bite.
  if (!world.player) fightingId_ = 0;
  if (!fightingId_) return;
  const bool stillThere = std::any_of(world.things.begin(), world.things.end(), [&](const SeenThing& t) {
    return t.id == fightingId_ && IsCreature(t.tag);
  });
  if (stillThere) return;
  if (fightingAgo_ <= kKillWitness) ++killsSeen_;
  fightingId_ = 0;
}

void Autoplayer::WalkTo(const WorldView& world, const glm::vec3& goal, float dt) {
  const glm::vec3& at = world.player->position;
  glm::vec2 axes = AxesToward(at, world.playerForward, goal, 2.0f);
  switch (stuck_.Update(GroundDistance(at, goal), dt)) {
    case StuckWatch::Advice::Jump:
      feed_.PressButton("Jump");
      feed_.SetAxis("Jump", 1.0f);
      jumpHeld_ = true;
      break;
    case StuckWatch::Advice::SideStep:
      // Turn the wanted direction a quarter round toward the chosen side.
      axes = glm::vec2(axes.y, -axes.x) * stuck_.side() * 0.8f + axes * 0.2f;
      break;
    case StuckWatch::Advice::Walk: break;
  }
  Steer(world, axes);
}

void Autoplayer::Steer(const WorldView& world, const glm::vec2& axesInAnimalFrame) {
  const glm::vec2 stick = StickFromView(world.playerForward, world.viewForward, axesInAnimalFrame);
  feed_.SetAxis("Horizontal", stick.x);
  feed_.SetAxis("Vertical", stick.y);
}

void Autoplayer::Explore(const WorldView& world, float dt) {
  // A square spiral out from where exploring began, a leg longer each turn,
  // until something worth walking to comes into view.
  const glm::vec3& at = world.player->position;
  if (!exploreFrom_) {
    exploreFrom_ = at;
    exploreLeg_ = 0;
    exploreGoal_ = at;
  }
  if (GroundDistance(at, exploreGoal_) < 2.0f || stuck_.timesStuck() > 6) {
    static constexpr std::array<glm::vec2, 4> kTurns = {glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(-1, 0),
                                                        glm::vec2(0, -1)};
    const glm::vec2 dir = kTurns[static_cast<size_t>(exploreLeg_ % 4)];
    const int ring = exploreLeg_ / 2 + 1;  // a square spiral: each length is walked twice
    const float length = kExploreStep * static_cast<float>(ring);
    exploreGoal_ = at + glm::vec3(dir.x, 0.0f, dir.y) * length;
    ++exploreLeg_;
    stuck_.Reset();
  }
  WalkTo(world, exploreGoal_, dt);
}

std::string Autoplayer::TargetTitle(const ScreenView& screen) {
  const SeenText* title = screen.Shows("TargetPanel") ? screen.Text("TargetPanel/Title") : nullptr;
  return title ? title->text : std::string();
}

void Autoplayer::Judge(const ScreenView& screen, const WorldView& world) {
  if (const SeenText* t = screen.Shows("InstructionPanel") ? screen.Text("InstructionPanel/Text") : nullptr;
      t && !t->text.empty()) {
    instruction_ = t->text;
    calledHelp_ = false;  // a new quest run: the clan and the pet can be called again
  }
  const std::string title = TargetTitle(screen);
  if (title.empty()) {
    objective_ = wanted_ = Objective::Unknown;
    return;
  }
  reading_ = QuestReading::Of(title, instruction_);
  if (!world.player) return;
  // Checkpoints on the map first (a care quest wants its meal after them),
  // then what the words ask for.
  if (Nearest(world, "CheckPoint")) wanted_ = Objective::Checkpoints;
  else if (reading_.meals) wanted_ = Objective::Meals;
  else if (reading_.hunt || Prey(world)) wanted_ = Objective::Kills;
  if (objective_ == Objective::Unknown) objective_ = wanted_;
}

bool Autoplayer::HuntNearer(const WorldView& world, const SeenThing& food) const {
  // A carcass far off, a creature near: a carnivore makes its meal on the spot.
  const SeenThing* creature = Nearest(world, "Enemy");
  if (!creature || food.tag != "DeathBody") return false;
  const float toFood = GroundDistance(world.player->position, food.position);
  return toFood > kFarFood && GroundDistance(world.player->position, creature->position) < toFood * 0.5f;
}

const SeenThing* Autoplayer::Prey(const WorldView& world) const {
  const SeenThing* best = nullptr;
  float bestDistance = 1e30f;
  for (const SeenThing& t : world.things) {
    if (!IsCreature(t.tag) || ignored_.count(t.id) || !reading_.Wants(t.name)) continue;
    const float d = GroundDistance(world.player->position, t.position);
    if (d < bestDistance) {
      best = &t;
      bestDistance = d;
    }
  }
  return best;
}

void Autoplayer::Play(const ScreenView& screen, const WorldView& world, float dt) {
  fightingAgo_ += dt;
  if (!world.player || screen.Shows("InstructionPanel") || screen.Shows("SuccessPanel") ||
      screen.Shows("RevivePanel") || screen.Shows("FailurePanel")) {
    Stand();  // not in control of the animal right now
    return;
  }
  const glm::vec3& at = world.player->position;

  // Eating and drinking: the buttons show when food or water is in reach.
  const SeenBar* eatBar = screen.Bar("Bars/Eat");
  const SeenBar* drinkBar = screen.Bar("Bars/Drink");
  const bool hungry = eatBar && eatBar->fill < kLowMeter;
  const bool thirsty = drinkBar && drinkBar->fill < kLowMeter;
  // Meals heal too: a hurt animal looks for food.
  const SeenBar* health = screen.Bar("Bars/Hp");
  const bool hurt = health && health->fill < kEatWhenHurt;
  goingToEat_ = hungry || hurt || (goingToEat_ && eatBar && eatBar->fill < 0.9f);
  // One drink a time: the drink button shows again only when the animal
  // comes to the water anew.
  goingToDrink_ = thirsty;
  // After a tap on eat or drink the animal stays put until its bar has run
  // full (or the button went away).
  if (busyFor_ > 0.0f) {
    busyFor_ -= dt;
    const SeenBar* bar = screen.Bar(busyWith_ + "/Fill");
    if (!screen.Shows(busyWith_) || (bar && bar->fill >= 0.95f && busyFor_ < kBusySeconds - 0.5f)) busyFor_ = 0.0f;
    if (busyFor_ > 0.0f) {
      Stand();
      return;
    }
  }
  const bool mealCounts = wanted_ == Objective::Meals;
  if (tapCooldown_ <= 0.0f) {
    for (const char* action : {"EatBtn", "DrinkBtn"}) {
      const bool wanted = action[0] == 'E' ? goingToEat_ || mealCounts : goingToDrink_;
      if (wanted && Tap(screen.Button(action))) {
        if (action[0] == 'D') sinceDrinkTap_ = 0.0f;
        busyWith_ = action;
        busyFor_ = kBusySeconds;
        return;
      }
    }
  }

  Judge(screen, world);
  const std::string title = TargetTitle(screen);
  const SeenThing* checkpoint = Nearest(world, "CheckPoint");
  const SeenThing* prey = title.empty() ? nullptr : Prey(world);
  const SeenThing* food = Food(world);
  // Every count of the panel met and still no success: the quest asks for
  // something the panel does not count (a meal, after a care quest's steps).
  const SeenText* progress = screen.Text("TargetPanel/Progress");
  const auto count = progress ? EventTracker::ProgressCount(progress->text) : std::nullopt;
  const auto target = progress ? EventTracker::NumberIn(progress->text.substr(progress->text.find('-') + 1))
                               : std::nullopt;
  metFor_ = count && target && *count >= *target && !title.empty() ? metFor_ + dt : 0.0f;
  if (metFor_ > kMetPatience) goingToEat_ = true;

  const SeenThing* threat = Nearest(world, "Enemy");
  if (threat && GroundDistance(at, threat->position) > kSelfDefence) threat = nullptr;
  // Any creature will do: free roam (experience), a hunt that names none, or
  // a carcass to make.
  const bool anyPrey =
      title.empty() || reading_.prey.empty() || (goingToEat_ && !food) || wanted_ == Objective::Meals;

  // Badly hurt with a creature close: get away from it (food heals), and
  // call the clan and the pet to help if the game has them ready.
  const SeenBar* hp = screen.Bar("Bars/Hp");
  const SeenThing* near = Nearest(world, "Enemy");
  if (near && GroundDistance(at, near->position) > kFleeFrom) near = nullptr;
  if (hp && lastHealth_ && hp->fill < *lastHealth_ - 1e-4f) sinceHurt_ = 0.0f;
  if (hp) lastHealth_ = hp->fill;
  sinceHurt_ += dt;
  if (near && hp && hp->fill < kFightOnHealth && sinceHurt_ < kHurtMemory) {
    if (!calledHelp_ && tapCooldown_ <= 0.0f && TapFirst(screen, {"GameBtns/ClanBtn", "GameBtns/PetBtn"})) {
      calledHelp_ = screen.Button("GameBtns/PetBtn") == nullptr || lastTap_.ends_with("PetBtn");
      return;
    }
    Attack(false);
    heading_ = "away from " + near->name;
    WalkTo(world, at + (at - near->position) * 4.0f, dt);
    return;
  }

  const SeenThing* goal = nullptr;
  if (threat) goal = threat;
  else if (goingToDrink_ && Nearest(world, "Water")) goal = Nearest(world, "Water");
  else if ((goingToEat_ || wanted_ == Objective::Meals) && food && !HuntNearer(world, *food)) goal = food;
  else if (wanted_ == Objective::Checkpoints && checkpoint) goal = checkpoint;
  else if (prey) goal = prey;
  else if (anyPrey && Nearest(world, "Enemy")) goal = Nearest(world, "Enemy");
  if (!goal) goal = checkpoint;  // else any checkpoint on the way (or none)

  heading_ = goal ? goal->name + " [" + goal->tag + "]" : "exploring";
  if (!goal) {
    Attack(false);
    goalId_.reset();
    Explore(world, dt);
    return;
  }
  exploreFrom_.reset();
  if (goalId_ != goal->id) {
    goalId_ = goal->id;
    stuck_.Reset();
    atFoodFor_ = 0.0f;
    fightFor_ = 0.0f;
  }
  // Something walked to this long without getting anywhere (a creature that
  // will not fall, food or water out of reach) is left alone from now on; a
  // checkpoint never is.
  // (The time adds up over every spell it was the goal.) So is a place the
  // animal keeps getting stuck on the way to (a fleeing creature only seems so).
  if (goal->tag != "CheckPoint" &&
      ((pursued_[goal->id] += dt) > kGoalPatience || (!IsCreature(goal->tag) && stuck_.timesStuck() > kStuckPatience)))
    ignored_.insert(goal->id);
  const float distance = GroundDistance(at, goal->position);
  if (IsCreature(goal->tag)) {
    // A bite lands in front of the animal's nose: bring the creature there
    // and bite while it is.
    const glm::vec2 seen = InFrame(at, world.playerForward, goal->position);
    const bool inReach = seen.y > 0.2f && seen.y <= kAttackReach && std::abs(seen.x) < kBiteWidth;
    if (inReach) {
      fightingId_ = goal->id;
      fightingAgo_ = 0.0f;
      // A creature that does not fall however long it is bitten (one lying
      // still already, one out of reach of the bites) is left alone.
      if ((fightFor_ += dt) > kFightPatience) ignored_.insert(goal->id);
    }
    Attack(inReach);
    if (distance > kCloseIn) {
      WalkTo(world, goal->position, dt);
    } else {
      Steer(world, StrikeAxes(at, world.playerForward, goal->position, kStrikeDistance));
    }
    return;
  }
  Attack(false);
  if ((goal->tag == "Eatable" || goal->tag == "DeathBody") && distance < 2.5f) {
    atFoodFor_ += dt;
    if (atFoodFor_ > kFoodPatience && !screen.Button("EatBtn")) ignored_.insert(goal->id);
  }
  if (goal->tag == "CheckPoint" && distance < kArrive) {
    feed_.SetAxis("Horizontal", 0.0f);
    feed_.SetAxis("Vertical", 0.0f);
    return;
  }
  WalkTo(world, goal->position, dt);
}

}  // namespace wildkin::autoplay
