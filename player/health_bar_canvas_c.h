#pragma once
// The player's on-screen health, mana and experience bars on the game
// screen's canvas. Its start loads the stored statistics (through the
// meters), so the bars and the status component agree from the first frame.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/kit/status_c.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wildkin {

class HealthBarCanvasC : public Component {
 public:
  Ref<Image> playerIcon;  // optional
  Ref<Image> hpBar;
  Ref<Image> mpBar;
  Ref<Image> expBar;
  Ref<Text> hpText;
  Ref<Text> mpText;
  Ref<Text> expText;
  Ref<Text> LevelNo;
  Ref<GameObject> player;  // its own object when unset
  Ref<StatusC> stat;       // the player's status component, taken at start
  int maxHp = 0;
  float hp = 0.0f;
  int maxMp = 0;
  int Level = 0;
  float mp = 0.0f;

  // Level number, experience bar and experience text from the status
  // component. Called by the status load and at every experience gain.
  void UpdateExp();

  void Start() override;
  // The health bar moves by real time, so it still catches up while the
  // game is paused (a hit shown behind the pause panel).
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("playerIcon", playerIcon);
    v("hpBar", hpBar);
    v("mpBar", mpBar);
    v("expBar", expBar);
    v("hpText", hpText);
    v("mpText", mpText);
    v("expText", expText);
    v("LevelNo", LevelNo);
    v("player", player);
    v("stat", stat);
    v("maxHp", maxHp);
    v("hp", hp);
    v("maxMp", maxMp);
    v("Level", Level);
    v("mp", mp);
  }

  static void Methods(MethodTable& m) { m.Add("UpdateExp", &HealthBarCanvasC::UpdateExp); }

 private:
  // A "value/max" text as last written from its two numbers: the same
  // numbers again leave a text that still shows them alone, instead of
  // formatting the same line every frame.
  struct ShownPair {
    std::string shown;
    int64_t value = 0;  // the value's bits (a float's, or a whole number)
    int max = 0;
    bool written = false;
    template <class Format>
    void Show(Text& text, int64_t valueBits, int maxValue, Format&& format);
  };

  StatusC* Status();
  bool reportedNoStatus_ = false;
  ShownPair hpShown_;
  ShownPair mpShown_;
};

}  // namespace wildkin
