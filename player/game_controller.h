/*
 * Holds references that Start fills in one pass and Reflect exposes by name. The two tagged
 * objects are found first, and the component handles are then taken from the player, so they
 * depend on that lookup succeeding.
 */
#pragma once
// Scene-level handles on the player's main components, looked up at start.
// The button and bar references are there for the editor; no step reads them.

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

#include "player/attack_trigger_c.h"
#include "player/game_play.h"
#include "player/health_bar1.h"
#include "player/player_animation_c.h"

namespace wildkin {

class GameController : public Component {
 public:
  // Found at start.
  Ref<GamePlay> gamePlay;
  Ref<PlayerAnimationC> playerAnim;
  Ref<AttackTriggerC> Attack;
  // Searched for with GetComponentInChildren, unlike the other three component handles, which must
  // sit on the player object itself.
  Ref<HealthBar1> enemyHealth;
  // Stays null without a warning when no object is tagged Master, so test it before use.
  Ref<GameObject> Master;
  Ref<GameObject> Player;

  // Editor references.
  Ref<GameObject> AiFriend;
  Ref<GameObject> AllyHealthBar;
  Ref<GameObject> Ally;
  Ref<GameObject> RunBtn;
  Ref<GameObject> WalkBtn;
  Ref<GameObject> EnemyHealthBar;
  Ref<GameObject> EatBtn;
  Ref<GameObject> DrinkBtn;
  Ref<GameObject> PickBtn;
  Ref<GameObject> DropBtn;
  Ref<GameObject> EatBarPnl;
  Ref<GameObject> MateHealth;
  Ref<GameObject> EatBar;
  Ref<GameObject> SpecialAtk;
  Ref<GameObject> SpecialAtk2;

  // Overwrites Player and Master even if they were set beforehand. A player that gets its tag
  // later is not picked up, because the lookup is not repeated.
  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("gamePlay", gamePlay);
    v("playerAnim", playerAnim);
    v("Attack", Attack);
    v("enemyHealth", enemyHealth);
    v("Master", Master);
    v("Player", Player);
    v("AiFriend", AiFriend);
    v("AllyHealthBar", AllyHealthBar);
    v("Ally", Ally);
    v("RunBtn", RunBtn);
    v("WalkBtn", WalkBtn);
    v("EnemyHealthBar", EnemyHealthBar);
    v("EatBtn", EatBtn);
    v("DrinkBtn", DrinkBtn);
    v("PickBtn", PickBtn);
    v("DropBtn", DropBtn);
    v("EatBarPnl", EatBarPnl);
    v("MateHealth", MateHealth);
    v("EatBar", EatBar);
    v("SpecialAtk", SpecialAtk);
    v("SpecialAtk2", SpecialAtk2);
  }

  static void Methods(MethodTable&) {}
};

}  // namespace wildkin
