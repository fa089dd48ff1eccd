/*
 * Tests widgets without feeding any input: clicks are made by calling Click, and state is set
 * directly. The fixture holds a canvas with one button below it, and each test adds the widgets it
 * needs. The checks cover events, including changes to the listeners while they run, values that
 * are clamped or cut, what a canvas counts as shown, and the screen area that follows from
 * position, size and scale. The last test stands outside the fixture and covers the draw order of
 * sprite renderers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/sorting_layer.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace wildkin {
namespace {

struct WidgetTest : testing::Test {
  Engine engine;
  // Members are built in the order declared, so the engine comes first and the canvas object
  // exists before the button is parented to it.
  GameObject* canvasObject = GameObject::Create("Canvas");
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  GameObject* buttonObject = GameObject::Create("Play", &canvasObject->transform());
  Button* button = buttonObject->AddComponent<Button>();
  std::vector<std::string> calls;
};

TEST_F(WidgetTest, ClickRunsListenersInTheOrderAdded) {
  button->onClick.AddListener([&] { calls.push_back("first"); });
  button->onClick.AddListener([&] { calls.push_back("second"); });
  button->onClick.AddListener([&] { calls.push_back("third"); });
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(WidgetTest, ClickDoesNothingUnlessTheButtonCanBeUsed) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below can capture nothing and are handed the
    // fixture instead.
    void (*apply)(WidgetTest&);
  };
  const Case cases[] = {
      {"not interactable", [](WidgetTest& t) { t.button->interactable = false; }},
      {"component disabled", [](WidgetTest& t) { t.button->SetEnabled(false); }},
      {"object inactive", [](WidgetTest& t) { t.buttonObject->SetActive(false); }},
      {"parent inactive", [](WidgetTest& t) { t.canvasObject->SetActive(false); }},
  };
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  for (const Case& c : cases) {
    c.apply(*this);
    button->Click();
    EXPECT_EQ(clicks, 0) << c.what;
    // All four switches are put back whichever one the case changed, so no case builds on the one
    // before.
    button->interactable = true;
    button->SetEnabled(true);
    buttonObject->SetActive(true);
    canvasObject->SetActive(true);
    button->Click();
    EXPECT_EQ(clicks, 1) << "usable again after: " << c.what;
    clicks = 0;
  }
}

TEST_F(WidgetTest, ListenersMayRemoveThemselvesAndOthersDuringAClick) {
  // Both ids are captured by reference and read only during a click, by which time AddListener has
  // filled them in.
  ListenerId self = 0;
  ListenerId later = 0;
  button->onClick.AddListener([&] { calls.push_back("a"); });
  self = button->onClick.AddListener([&] {
    calls.push_back("once");
    // This removes the listener that is running at the moment, and those after it must still get
    // their turn.
    button->onClick.RemoveListener(self);
  });
  button->onClick.AddListener([&] {
    calls.push_back("b");
    // The listener named by later has not had its turn yet, so the removal must count within the
    // same click. On the second click the id is already gone and the call changes nothing.
    button->onClick.RemoveListener(later);
    button->onClick.AddListener([&] { calls.push_back("added"); });
  });
  later = button->onClick.AddListener([&] { calls.push_back("removed before its turn"); });
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "once", "b"}));
  calls.clear();
  button->Click();
  // The listener added during the first click runs from the next one on (and
  // the third adds another each time).
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "added"}));
  // Left are the listeners for a and b and two copies of the one for added, one from each click.
  EXPECT_EQ(button->onClick.GetListenerCount(), 4);
  button->onClick.RemoveAllListeners();
  calls.clear();
  button->Click();
  EXPECT_TRUE(calls.empty());
}

TEST_F(WidgetTest, ClickCanBeCalledByName) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  buttonObject->SendMessage("Click");
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, FillAmountIsClampedToZeroOne) {
  auto* image = buttonObject->AddComponent<Image>();
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  struct Case {
    float in;
    float out;
  };
  // NaN has its own case because it compares false with every number, so a clamp built on
  // comparisons can let it through. It must come out as 0.
  for (const Case& c : {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{1.5f, 1.0f}, Case{0.0f, 0.0f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
    image->SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.out) << c.in;
  }
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndTellsOnlyRealChanges) {
  auto* toggle = GameObject::Create("Sound", &canvasObject->transform())->AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  // The toggle starts on, so this click turns it off and is heard as false. SetIsOn(false) then
  // changes nothing, the silent setter turns it on unheard, and the last click is ignored. One
  // false is all that is left.
  toggle->Click();
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);
  toggle->interactable = false;
  toggle->Click();
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(WidgetTest, InputFieldLimitsCharactersNotBytes) {
  auto* field = GameObject::Create("Name", &canvasObject->transform())->AddComponent<InputField>();
  field->characterLimit = 4;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  // The first four characters take five bytes, so a cut by bytes would lose the space after the
  // name.
  field->SetText("Zoë the fox");  // the diaeresis is two bytes
  EXPECT_EQ(field->text(), "Zoë ");
  field->SetText("Zoë the cat");  // same after the cut: no change
  field->SetText("Bo");
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë ", "Bo"}));
  field->DeactivateInputField();
  EXPECT_TRUE(ends.empty()) << "only a focused field ends an edit";
  // A click gives the field the focus, so the next deactivation ends an edit and reports the text
  // as it stands.
  field->Click();
  EXPECT_TRUE(field->isFocused());
  field->DeactivateInputField();
  EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));
}

TEST_F(WidgetTest, WidgetsAreShownWhenActiveAndEnabled) {
  auto* text = buttonObject->AddComponent<Text>();
  auto* image = GameObject::Create("Icon", &canvasObject->transform())->AddComponent<Image>();
  std::vector<Graphic*> shown;
  canvas->CollectShown(shown);
  // The comparison is ordered: the text sits on the first child of the canvas and the image on the
  // second.
  EXPECT_EQ(shown, (std::vector<Graphic*>{text, image}));
  EXPECT_EQ(text->canvas(), canvas);
  text->SetEnabled(false);
  image->gameObject().SetActive(false);
  shown.clear();
  canvas->CollectShown(shown);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(text->IsShown());
  text->SetEnabled(true);
  canvas->SetEnabled(false);
  canvas->CollectShown(shown);
  EXPECT_TRUE(shown.empty()) << "a disabled canvas shows nothing";
  // IsShown asks about the widget and not its canvas: the text answers true although the disabled
  // canvas leaves it out.
  EXPECT_TRUE(text->IsShown());
}

TEST_F(WidgetTest, WidgetAreaIsCentredOnItsPositionInPixels) {
  auto* image = buttonObject->AddComponent<Image>();
  buttonObject->transform().SetPosition({300.0f, 200.0f, 0.0f});
  image->size = {100.0f, 40.0f};
  // The corner is half the size away from the centre: 300 - 50 = 250 and 200 - 20 = 180.
  EXPECT_EQ(image->screenRect(), Rect(250.0f, 180.0f, 100.0f, 40.0f));
  buttonObject->transform().SetLocalScale({2.0f, 0.5f, 1.0f});
  // Scaling keeps the centre. The size becomes 200 by 20, so the corner moves to 300 - 100 = 200
  // and 200 - 10 = 190.
  EXPECT_EQ(image->screenRect(), Rect(200.0f, 190.0f, 200.0f, 20.0f));
  // The two points lie one pixel to either side of the left edge at x 200, at a height inside the
  // area.
  EXPECT_TRUE(image->ContainsScreenPoint({201.0f, 191.0f}));
  EXPECT_FALSE(image->ContainsScreenPoint({199.0f, 191.0f}));
}

TEST(SpriteRendererOrder, SortsByLayerThenOrderThenCreation) {
  Engine engine;
  SortingLayer::SetLayers({"Background", "Default", "Front"});
  auto make = [](const char* name, const char* layer, int order) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  };
  // The lowest order goes to the last layer and the highest, on sky, to the first, so the test
  // fails if order counts before layer.
  auto* front = make("front", "Front", -5);
  auto* a = make("a", "Default", 1);
  auto* sky = make("sky", "Background", 10);
  auto* b = make("b", "Default", 1);
  auto* low = make("low", "Default", 0);
  auto* unknownLayer = make("unknown", "Nowhere", 2);  // sorts as Default
  auto* hidden = make("hidden", "Front", 0);
  auto* off = make("off", "Front", 0);
  hidden->gameObject().SetActive(false);
  off->SetEnabled(false);
  // Within Default the orders are 0, 1, 1 and 2, and the tie between a and b goes to a, which was
  // created first.
  EXPECT_EQ(SpriteRenderer::InDrawOrder(), (std::vector<SpriteRenderer*>{sky, low, a, b, unknownLayer, front}));
  Destroy(&a->gameObject());
  // The step lets the destruction finish, so the slot is free by the time c is created.
  engine.Step(1.0f / 60.0f);
  // A freed pool slot is reused, but the newcomer still draws after b.
  auto* c = make("c", "Default", 1);
  EXPECT_EQ(SpriteRenderer::InDrawOrder(), (std::vector<SpriteRenderer*>{sky, low, b, c, unknownLayer, front}));
  // The list of layers is shared by the whole process, so it is put back here. An empty list still
  // leaves Default.
  SortingLayer::SetLayers({});
  EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"Default"}));
}

}  // namespace
}  // namespace wildkin
