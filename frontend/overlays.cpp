/*
 * Draws the panels that lie over the game with ImGui, rebuilding them from a few open flags on
 * each call. Draw picks the panels to show and reports whether a setting was edited; the panels
 * clear their own flags through close boxes or buttons, and CloseTop clears one from outside.
 * Between frames the class also keeps the inspector's selected object and the recent frame times.
 * The calls need an ImGui frame in progress, except CloseTop and ControlLines.
 */
#include "frontend/overlays.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "platform/content/field_access.h"
#include "platform/engine/component_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace wildkin {
namespace {

// The closing nullptr ends the list; DrawHelp walks the lines until it meets it, so new lines go
// before it.
constexpr const char* kControls[] = {
    "Move: W A S D or the arrow keys, the stick on screen, or the left pad stick",
    "Look: hold the right mouse button and move, drag on the right half, or the right pad stick",
    "Attack: J, Ctrl, a click on the world, or pad X",
    "Special attack: K or pad Y",
    "Jump: Space or pad A",
    "Skills: 1, 2, 3 (pad shoulders and right trigger)",
    "Run or walk: R     Aim mode: P     Map: M",
    "Eat: E     Drink: F (when the buttons show)",
    "Back and pause: Escape or pad B",
    "Help: H     Settings: O     Inspector: F1     Frame times: F3     Full screen: F11",
    nullptr};

// Applies to the next window begun, so it must come directly before Begin. A 1200 by 900 card on a
// 1920 by 1080 display lands at (360, 90).
void CentreNext(ImVec2 size) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2((display.x - size.x) * 0.5f, (display.y - size.y) * 0.5f), ImGuiCond_Always);
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
}

void Dim() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // The background list is drawn behind ImGui's windows, so the game darkens while the panels keep
  // their brightness.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), display, IM_COL32(10, 16, 24, 120));
}

}  // namespace

const char* const* ControlLines() { return kControls; }

bool Overlays::CloseTop() {
  // Runs against the drawing order in Draw, so the panel drawn last closes first, one per call.
  for (bool* open : {&settings, &help, &inspector, &frameTimes}) {
    if (*open) {
      *open = false;
      return true;
    }
  }
  return false;
}

bool Overlays::Draw(Settings& s, const FrameTimes& times, bool gamePaused, float uiScale) {
  bool changed = false;
  if (inspector) DrawInspector(uiScale);
  if (frameTimes) DrawFrameTimes(times, uiScale);
  if (help) DrawHelp(uiScale);
  // The pause button gives way to an open settings or help card, which would otherwise share the
  // screen with it.
  if (settings) changed = DrawSettings(s, uiScale);
  else if (gamePaused && !help) DrawPauseEntry(uiScale);
  return changed;
}

void Overlays::DrawInspectorNode(GameObject& go) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (&go == selected_) flags |= ImGuiTreeNodeFlags_Selected;
  if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(150, 150, 150, 255));
  // The object's address serves as the ImGui id, so siblings with the same name open and close
  // separately; the name goes through "%s" so that a percent sign in it is harmless.
  const bool open = ImGui::TreeNodeEx(static_cast<const void*>(&go), flags, "%s", go.name().c_str());
  // Popped before the children are drawn, so each child chooses its own colour.
  if (!go.activeInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked()) selected_ = &go;
  if (!open) return;
  for (Transform* child : go.transform().children()) DrawInspectorNode(child->gameObject());
  ImGui::TreePop();
}

void Overlays::DrawInspector(float uiScale) {
  ImGui::SetNextWindowPos(ImVec2(20, 20), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(560 * uiScale, 900 * uiScale), ImGuiCond_FirstUseEver);
  // Begin returns false when the window is collapsed, but End must still be called to match it.
  if (!ImGui::Begin("Inspector", &inspector)) {
    ImGui::End();
    return;
  }
  ImGui::SetWindowFontScale(0.7f);
  std::vector<GameObject*> roots;
  // selected_ is a raw pointer kept across frames, and its object may be gone by now. It is
  // compared by address with the live objects and cleared if absent, before anything reads through
  // it.
  bool selectedAlive = false;
  Engine::Current().ForEachObject([&](GameObject& go) {
    if (!go.transform().parent()) roots.push_back(&go);
    if (&go == selected_) selectedAlive = true;
  });
  if (!selectedAlive) selected_ = nullptr;
  ImGui::BeginChild("tree", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.45f), true);
  for (GameObject* root : roots) DrawInspectorNode(*root);
  ImGui::EndChild();
  if (selected_) {
    auto* go = const_cast<GameObject*>(selected_);
    ImGui::Text("%s  (tag %s, layer %d)", FieldAccess::PathOf(*go).c_str(), go->tag().c_str(), go->layer());
    const glm::vec3 p = go->transform().position();
    ImGui::Text("position %.2f %.2f %.2f", p.x, p.y, p.z);
    for (Component* c : go->components()) {
      // A folded header skips the snapshot, so its fields are not gathered or turned into text.
      if (!ImGui::CollapsingHeader(c->type().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      const std::string fields = FieldAccess::Snapshot(*c).dump(2);
      ImGui::TextUnformatted(fields.c_str());
    }
  }
  ImGui::End();
}

void Overlays::DrawFrameTimes(const FrameTimes& t, float uiScale) {
  // Runs only while the panel is shown, so the graph covers the last 120 frames drawn with it
  // open, about two seconds at 60 fps.
  history_.push_back(t.frameMs);
  while (history_.size() > 120) history_.pop_front();
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x * 0.5f - 200 * uiScale, 10), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.75f);
  // NoInputs lets clicks pass through to whatever lies beneath the read-out.
  ImGui::Begin("##frame", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  ImGui::SetWindowFontScale(0.7f);
  ImGui::Text("frame %5.2f ms  (%3.0f fps)", t.frameMs, t.frameMs > 0 ? 1000.0f / t.frameMs : 0.0f);
  ImGui::Text("engine + physics %5.2f   render %5.2f   ui %5.2f ms", t.engineMs, t.renderMs, t.uiMs);
  // PlotLines wants one contiguous array, so the history is copied, oldest first. The graph's top
  // of 33 ms is roughly 30 fps.
  std::vector<float> values(history_.begin(), history_.end());
  ImGui::PlotLines("##ms", values.data(), static_cast<int>(values.size()), 0, nullptr, 0.0f, 33.0f,
                   ImVec2(380 * uiScale, 60 * uiScale));
  ImGui::End();
}

void Overlays::DrawHelp(float uiScale) {
  Dim();
  CentreNext(ImVec2(1300 * uiScale, 820 * uiScale));
  ImGui::Begin("Controls", &help, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
  ImGui::SetWindowFontScale(0.78f);  // the whole list fits on one card
  for (const char* const* line = ControlLines(); *line; ++line) ImGui::TextWrapped("%s", *line);
  ImGui::SetWindowFontScale(1.0f);
  ImGui::Spacing();
  if (ImGui::Button("Got it", ImVec2(260 * uiScale, 96 * uiScale))) help = false;
  ImGui::End();
}

bool Overlays::DrawSettings(Settings& s, float uiScale) {
  Dim();
  CentreNext(ImVec2(1200 * uiScale, 900 * uiScale));
  ImGui::Begin("Settings", &settings, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
  bool changed = false;
  ImGui::PushItemWidth(520 * uiScale);
  // Unlike Begin and End, the tab calls are paired only on success: EndTabBar and EndTabItem
  // belong inside the if of their Begin.
  if (ImGui::BeginTabBar("tabs")) {
    if (ImGui::BeginTabItem("Graphics")) {
      // `|=` still calls the widget when `changed` is already true; a short-circuiting `||` would
      // leave out the widgets after the edited one for that frame.
      changed |= ImGui::Checkbox("Shadows", &s.shadows);
      // The checkbox is a two-way view of a number. A size of 4096 shows as ticked and stays 4096
      // until the box is clicked; unticking then gives 1024 and ticking again 2048.
      bool sharp = s.shadowMapSize >= 2048;
      if (ImGui::Checkbox("Sharp shadows", &sharp)) {
        s.shadowMapSize = sharp ? 2048 : 1024;
        changed = true;
      }
      changed |= ImGui::SliderFloat("Resolution", &s.resolutionScale, 0.5f, 1.0f, "%.2f");
      bool sixty = s.fpsCap >= 60;
      if (ImGui::Checkbox("60 frames per second", &sixty)) {
        s.fpsCap = sixty ? 60 : 30;
        changed = true;
      }
      changed |= ImGui::SliderInt("In the background", &s.unfocusedFpsCap, 5, 30, "%d fps");
      ImGui::EndTabItem();
    }
    if (ImGui::BeginTabItem("Controls")) {
      changed |= ImGui::SliderFloat("Button size", &s.controlSize, 0.75f, 1.5f, "%.2f");
      changed |= ImGui::SliderFloat("Opacity", &s.controlOpacity, 0.2f, 1.0f, "%.2f");
      changed |= ImGui::SliderFloat("Dead zone", &s.deadZone, 0.0f, 0.6f, "%.2f");
      changed |= ImGui::SliderFloat("Look speed", &s.lookSensitivity, 0.2f, 3.0f, "%.2f");
      changed |= ImGui::Checkbox("Floating stick", &s.floatingStick);
      changed |= ImGui::Checkbox("Invert look", &s.invertLook);
      ImGui::EndTabItem();
    }
    if (ImGui::BeginTabItem("Sound")) {
      changed |= ImGui::SliderFloat("Master", &s.masterVolume, 0.0f, 1.0f, "%.2f");
      changed |= ImGui::SliderFloat("Music", &s.musicVolume, 0.0f, 1.0f, "%.2f");
      changed |= ImGui::SliderFloat("Effects", &s.effectsVolume, 0.0f, 1.0f, "%.2f");
      ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
  }
  ImGui::PopItemWidth();
  ImGui::Spacing();
  if (ImGui::Button("Done", ImVec2(260 * uiScale, 96 * uiScale))) settings = false;
  ImGui::End();
  // Clamp runs before the caller hears of the edit, since ImGui sliders accept typed values
  // outside their range.
  if (changed) s.Clamp();
  return changed;
}

void Overlays::DrawPauseEntry(float uiScale) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const ImVec2 size(300 * uiScale, 110 * uiScale);
  ImGui::SetNextWindowPos(ImVec2((display.x - size.x) * 0.5f, display.y - size.y - 60 * uiScale), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.0f);
  ImGui::Begin("##pause-settings", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
  // Draw has already passed its settings test by now, so the card appears on the next frame.
  if (ImGui::Button("Settings", ImVec2(260 * uiScale, 96 * uiScale))) settings = true;
  ImGui::End();
}

}  // namespace wildkin
