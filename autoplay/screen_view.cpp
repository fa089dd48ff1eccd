/*
 * Takes snapshots of what the engine shows at one moment and answers lookups on them. The screen
 * capture walks the graphics the root canvases report as shown and copies each one's path, text,
 * fill or tap point into plain lists; the world capture copies the player, the view heading and
 * the tagged objects. Lookups read only those copies, so a view stays as it was while the game
 * moves on. The pointers they return lead into the view's own vectors and last only while that
 * view lives and its lists are unchanged.
 */
#include "autoplay/screen_view.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/view/camera.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace wildkin::autoplay {
namespace {

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// The first shown text at or below a widget's object, in hierarchy order.
std::string LabelOf(const GameObject& go) {
  for (const Text* text : go.GetComponentsInChildren<Text>())
    if (text->IsShown() && !text->text.empty()) return text->text;
  return {};
}

}  // namespace

bool ScreenView::PathEndsWith(std::string_view path, std::string_view suffix) {
  // The length test also keeps the subtraction below from wrapping around; an empty suffix matches
  // nothing.
  if (suffix.empty() || path.size() < suffix.size()) return false;
  if (path.substr(path.size() - suffix.size()) != suffix) return false;
  // A slash must come before the suffix, so "Next" matches "Panel/Next" but not "Panel/GoNext".
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

// When several paths match, the first in capture order wins; null means none is shown.
const SeenButton* ScreenView::Button(std::string_view suffix) const {
  for (const SeenButton& b : buttons)
    if (PathEndsWith(b.path, suffix)) return &b;
  return nullptr;
}

const SeenText* ScreenView::Text(std::string_view suffix) const {
  for (const SeenText& t : texts)
    if (PathEndsWith(t.path, suffix)) return &t;
  return nullptr;
}

const SeenBar* ScreenView::Bar(std::string_view suffix) const {
  for (const SeenBar& b : bars)
    if (PathEndsWith(b.path, suffix)) return &b;
  return nullptr;
}

const SeenPicture* ScreenView::Picture(std::string_view suffix) const {
  for (const SeenPicture& p : pictures)
    if (PathEndsWith(p.path, suffix)) return &p;
  return nullptr;
}

bool ScreenView::Shows(std::string_view suffix) const {
  for (const std::string& path : shownPaths) {
    // The object itself, or one below it.
    for (std::string_view p = path; !p.empty();) {
      if (PathEndsWith(p, suffix)) return true;
      // Drops the last name and tries again: "Canvas/Panel/Next", then "Canvas/Panel", then
      // "Canvas". So "Panel" is found even when only its child is drawn.
      const size_t cut = p.rfind('/');
      if (cut == std::string_view::npos) break;
      p = p.substr(0, cut);
    }
  }
  return false;
}

ScreenView ScreenView::Capture() {
  ScreenView view;
  view.scene = SceneManager::GetActiveScene().name;
  std::vector<Graphic*> shown;
  for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) canvas->CollectShown(shown);
  std::vector<const GameObject*> seenButtons;
  for (Graphic* g : shown) {
    const GameObject& go = g->gameObject();
    std::string path = PathOf(go);
    view.shownPaths.push_back(path);
    // Qualified because the plain name would find this class's Text method.
    if (const auto* text = dynamic_cast<const wildkin::Text*>(g)) view.texts.push_back({path, text->text});
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      view.pictures.push_back({path, g->screenRect().center()});
      if (image->type == Image::Type::Filled) view.bars.push_back({path, image->fillAmount()});
    }
    // Texts and pictures are already recorded by here; only graphics that take raycasts go on to
    // be fields or buttons.
    if (!g->raycastTarget) continue;
    const glm::vec2 centre = g->screenRect().center();
    if (auto* field = go.GetComponent<InputField>()) {
      view.fields.push_back({path, field->text(), centre, field->isFocused()});
      continue;
    }
    auto* button = go.GetComponent<wildkin::Button>();
    // One entry per object, even if several of its graphics are shown.
    if (!button || std::find(seenButtons.begin(), seenButtons.end(), &go) != seenButtons.end()) continue;
    seenButtons.push_back(&go);
    // A button whose centre is covered stays listed but is not usable.
    const bool reached = EventSystem::SelectableAt(centre) == button;
    view.buttons.push_back({path, LabelOf(go), centre, button->IsInteractable() && reached});
  }
  return view;
}

WorldView WorldView::Capture() {
  WorldView view;
  if (GameObject* player = GameObject::FindWithTag("Player")) {
    view.player = SeenThing{player->name(), player->tag(), player->transform().position(), player->GetInstanceID()};
    view.playerForward = player->transform().forward();
  }
  const Camera* camera = Camera::main();
  // Needs playerForward set first; with neither camera nor player it stays at the default +z.
  view.viewForward = camera ? camera->transform().forward() : view.playerForward;
  std::vector<GameObject*> found;
  for (const char* tag : kTags) {
    found.clear();
    GameObject::FindGameObjectsWithTag(tag, found);
    for (const GameObject* go : found)
      view.things.push_back({go->name(), go->tag(), go->transform().position(), go->GetInstanceID()});
  }
  return view;
}

std::vector<const SeenThing*> WorldView::Tagged(std::string_view tag) const {
  std::vector<const SeenThing*> out;
  for (const SeenThing& t : things)
    if (t.tag == tag) out.push_back(&t);
  return out;
}

}  // namespace wildkin::autoplay
