/*
 * Turns one frame's interface into ImGui draw commands, back to front, so what is added later
 * covers what came before. Paint is the way in: it empties the record of drawn widgets, then runs
 * the painting steps in a fixed order, from marks over the world to the loading screen. The steps
 * read live engine objects, turn their places into window pixels through UiSpace and multiply
 * fixed sizes by its scale. Canvas graphics and touch controls are also recorded in drawn_, which
 * FindDrawn searches afterwards. Textures go to GL the first time they are drawn and stay cached
 * until the painter is destroyed, so painting and destruction both need a current GL context.
 */
#include "frontend/ui_painter.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frontend/gl_api.h"
#include "frontend/palette.h"
#include "platform/content/field_access.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/input/key_code.h"
#include "platform/kit/damage_popup.h"
#include "platform/kit/status_c.h"
#include "platform/net/texture.h"
#include "platform/sdk/minimap_controller.h"
#include "platform/sdk/minimap_marker.h"
#include "platform/sdk/touch_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace wildkin {
namespace {

// Sizes in screen units become pixels only when multiplied by space.scale(), which is two thirds
// at 720p: 30 units give 20 px there.
constexpr float kMinTextUnits = 30.0f;    // smallest text, in screen units (20 px at 720p)
constexpr float kCornerUnits = 24.0f;     // panel and button corner radius (16 px at 720p)
constexpr float kSafeUnits = 60.0f;       // safe area from the window's edges (40 px at 720p)
constexpr float kMinimapUnits = 270.0f;   // minimap diameter (180 px at 720p)
constexpr float kHealthBarRange = 35.0f;  // metres within which enemies show bars

// alphaScale multiplies the colour's own alpha, so a disabled widget (0.4) with a half-transparent
// colour ends at 0.2.
ImU32 FromColor(const Color& c, float alphaScale = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alphaScale));
}

// White stands for "no colour chosen": PaintGraphic then picks one from the palette. Alpha plays
// no part in the test.
bool IsWhite(const Color& c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

std::string Lower(const std::string& s) {
  std::string out = s;
  // Going through unsigned char matters, since std::tolower is undefined for negative values,
  // which bytes above 127 can be in a plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Matches anywhere inside the name, with no word boundaries. The name must already be in lower
// case, and so must the words, or nothing matches.
bool NameHas(const std::string& lowerName, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (lowerName.find(w) != std::string::npos) return true;
  return false;
}

// Bars without a colour of their own take the colour of what they measure.
unsigned MeaningColor(const std::string& objectName) {
  // The first matching line wins, so the order of the tests is part of the result: "ManaExpBar"
  // holds both "mana" and "exp" and gets the mana colour.
  const std::string n = Lower(objectName);
  if (NameHas(n, {"hp", "health", "life"})) return palette::kHealth;
  if (NameHas(n, {"mp", "mana", "magic"})) return palette::kMana;
  if (NameHas(n, {"exp", "xp"})) return palette::kExperience;
  if (NameHas(n, {"drink", "thirst", "water"})) return palette::kThirst;
  if (NameHas(n, {"eat", "hunger", "food", "stamina"})) return palette::kHunger;
  if (NameHas(n, {"coin", "reward", "gold"})) return palette::kCoins;
  return palette::kSuccess;
}

// Words a player reads on a button that content left without a label.
std::string ButtonWords(const std::string& objectName) {
  // Splits an object name into words and drops a trailing "Btn": "OpenShopBtn" becomes "Open Shop
  // Btn", then "Open Shop".
  std::string out;
  for (size_t i = 0; i < objectName.size(); ++i) {
    const char c = objectName[i];
    // A space goes in only where a capital follows a small letter, so runs of capitals stay whole
    // ("HPBtn" ends as "HP") and "Buy_Btn" gets one space from its underscore, not two.
    if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && std::islower(static_cast<unsigned char>(objectName[i - 1])))
      out += ' ';
    out += c == '_' ? ' ' : c;
  }
  if (out.size() > 4 && out.ends_with(" Btn")) out.resize(out.size() - 4);
  // Catches names where no space came before "Btn". The size test keeps a name that is just "Btn"
  // from becoming empty.
  if (out.size() > 3 && out.ends_with("Btn")) out.resize(out.size() - 3);
  return out;
}

// The button's name is tried before its key, so "fire1" bound to R still reads "Attack".
// PaintTouchControls picks its tint by comparing these very words, so a change to "Attack",
// "Special" or "Jump" must be made there too.
std::string TouchLabel(const TouchButton& b) {
  const std::string name = Lower(b.buttonName);
  if (name == "fire2") return "Special";
  if (name == "fire1") return "Attack";
  if (name == "jump" || b.key == KeyCode::Space) return "Jump";
  switch (b.key) {
    case KeyCode::A: return "Attack";
    case KeyCode::R: return "Run";
    case KeyCode::P: return "Aim";
    case KeyCode::M: return "Map";
    case KeyCode::Alpha1: return "1";
    case KeyCode::Alpha2: return "2";
    case KeyCode::Alpha3: return "3";
    case KeyCode::E: return "Eat";
    case KeyCode::Escape: return "Back";
    default: break;
  }
  // With no fixed word for it, a button shows its own name, then its object's name if it has no
  // key either, and otherwise the name of the key.
  if (!b.buttonName.empty()) return b.buttonName;
  return b.key == KeyCode::None ? b.gameObject().name() : std::string(KeyCodeName(b.key));
}

ImU32 BarBackground() { return Rgba(0x0B121A, 0.55f); }

// Background, fill and a lighter top half that reads as a glossy bar.
void FillBar(ImDrawList& draw, ImVec2 min, ImVec2 max, float fill, ImU32 color, float radius) {
  BarPart parts[3];
  // BarParts lays out the pieces and returns how many to draw. The array holds three, so that is
  // the most it may return.
  const int n = BarParts(min, max, fill, color, BarBackground(), radius, parts);
  for (int i = 0; i < n; ++i) draw.AddRectFilled(parts[i].min, parts[i].max, parts[i].color, parts[i].radius);
}

}  // namespace

ImU32 Rgba(unsigned rgb, float alpha) {
  const glm::vec3 c = palette::Rgb(rgb);
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, alpha));
}

void DrawCard(ImDrawList& draw, ImVec2 min, ImVec2 max, ImU32 fill, float radius, float shadow) {
  // Soft shadow: a few widening, fading layers below the card.
  for (int i = 3; i >= 1; --i) {
    // Layers go from widest to narrowest. With a shadow of 12 they reach 12, 8 and 4 below the
    // card and 6, 4 and 2 past each side. Where they overlap their faint blacks add up, so the
    // shadow is darkest next to the card.
    const float grow = shadow * static_cast<float>(i) / 3.0f;
    draw.AddRectFilled(ImVec2(min.x - grow * 0.5f, min.y + shadow * 0.4f), ImVec2(max.x + grow * 0.5f, max.y + grow),
                       IM_COL32(0, 0, 0, 28), radius + grow);
  }
  draw.AddRectFilled(min, max, fill, radius);
}

// The painter owns the GL names in textures_, not the Texture objects they were made from.
UiPainter::~UiPainter() {
  for (auto& [texture, id] : textures_) glDeleteTextures(1, &id);
}

// The cache goes by the texture's address and uploads its pixels once, on first use. A caller must
// therefore pass objects that stay at one address and whose pixels no longer change.
ImTextureID UiPainter::TextureFor(const Texture& texture) {
  auto found = textures_.find(&texture);
  if (found == textures_.end()) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // GL's default minifying filter expects mipmaps, and none are made here. Without this line the
    // texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL reads width * height * 4 bytes from the pixels. Rows of four-byte pixels also meet GL's
    // default row alignment, whatever the width.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.data());
    found = textures_.emplace(&texture, id).first;
  }
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(found->second));
}

// Measures a single unwrapped line: the huge width sets no limit and the zero turns wrapping off.
// Without a title font the body font stands in, and with no font at all the size is zero.
ImVec2 UiPainter::TextSize(float size, const std::string& text, bool title) const {
  ImFont* font = title && fonts_.title ? fonts_.title : fonts_.body;
  return font ? font->CalcTextSizeA(size, 1e6f, 0.0f, text.c_str()) : ImVec2(0, 0);
}

void UiPainter::OutlinedText(ImDrawList& draw, float size, ImVec2 at, ImU32 color, const std::string& text,
                             bool title) const {
  ImFont* font = title && fonts_.title ? fonts_.title : fonts_.body;
  // The outline is 6% of the text size but at least one pixel: 44 px text gets 2.64 px, while 10
  // px text gets 1 rather than 0.6.
  const float o = std::max(1.0f, size * 0.06f);
  // The outline takes 85% of the text's alpha (255 gives 216), so fading text takes its outline
  // with it.
  const ImU32 outline = IM_COL32(15, 22, 30, static_cast<int>(((color >> IM_COL32_A_SHIFT) & 0xFF) * 0.85f));
  // The text is stamped once to each side and once more to the lower right, which thickens that
  // corner. The real text must come last to lie on top.
  for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o), ImVec2(o, o)})
    draw.AddText(font, size, ImVec2(at.x + d.x, at.y + d.y), outline, text.c_str());
  draw.AddText(font, size, at, color, text.c_str());
}

void UiPainter::PlainText(ImDrawList& draw, float size, ImVec2 at, ImU32 color, const std::string& text) const {
  draw.AddText(fonts_.body, size, at, color, text.c_str());
}

// Finds the first widget with this path from the latest Paint, or null if none was drawn. The
// pointer leads into drawn_, so it must not be kept past the next Paint, which clears that list.
const DrawnWidget* UiPainter::FindDrawn(const std::string& path) const {
  for (const DrawnWidget& w : drawn_)
    if (w.path == path) return &w;
  return nullptr;
}

void UiPainter::Paint(ImDrawList& draw, const UiSpace& space, const RenderView& view,
                      const std::vector<WorldLabel>& labels, const UiLook& look, ImVec2 pointer) {
  // Must come before the steps below, because the canvases and the touch controls append to this
  // list. The order of the calls is the stacking order, with the loading screen over everything.
  drawn_.clear();
  PaintWorldOverlays(draw, space, view, labels);
  PaintMinimap(draw, space);
  // Under the canvases, so a panel or the loading screen covers the controls.
  if (look.showTouchControls) PaintTouchControls(draw, space, look);
  PaintCanvases(draw, space, pointer);
  PaintGuiList(draw, space);
  PaintLoading(draw, space);
}

void UiPainter::PaintWorldOverlays(ImDrawList& draw, const UiSpace& space, const RenderView& view,
                                   const std::vector<WorldLabel>& labels) {
  const float s = space.scale();
  for (const WorldLabel& label : labels) {
    const glm::vec3 at = view.WorldToWindow(label.position);
    // The z from WorldToWindow serves as depth here; a point at zero or less has no usable place
    // in the window.
    if (at.z <= 0.0f) continue;
    const ImVec2 size = TextSize(26.0f * s, label.text);
    // The text's bottom centre sits on the projected point, so a label grows upwards from its
    // position.
    OutlinedText(draw, 26.0f * s, ImVec2(at.x - size.x * 0.5f, at.y - size.y), IM_COL32_WHITE, label.text);
  }
  // Health bars over living enemies near the animal, all of one height.
  const float barHeight = std::max(6.0f, 14.0f * s);
  // The bars are gathered first and handed to barSprites_ in one call. FillBar then paints the
  // bars that call gives back.
  healthBars_.clear();
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
    const StatusC* status = enemy->GetComponent<StatusC>();
    // Besides hiding the dead, this keeps the division by maxHealth below away from zero.
    if (!status || status->health <= 0 || status->maxHealth <= 0) continue;
    const glm::vec3 p = enemy->transform().position();
    if (glm::distance(p, view.focus) > kHealthBarRange) continue;
    if (p.y < GroundHeightAt(p) - 1.0f) continue;  // under the ground: nothing to label
    // The bar floats 2.3 units above the enemy's position, times its vertical scale: an enemy
    // scaled by 2 carries it 4.6 up.
    const glm::vec3 at = view.WorldToWindow(p + glm::vec3(0, 2.3f * enemy->transform().lossyScale().y, 0));
    if (at.z <= 0.0f) continue;
    // Bars narrow with depth but stay between 40 and 110 before scaling: depth 10 gives 90, depth
    // 5 would give 180 and is held at 110, and depth 30 would give 30 and is raised to 40.
    const float w = std::clamp(900.0f / at.z, 40.0f, 110.0f) * s;
    healthBars_.push_back({ImVec2(at.x - w * 0.5f, at.y), ImVec2(at.x + w * 0.5f, at.y + barHeight),
                           static_cast<float>(status->health) / static_cast<float>(status->maxHealth),
                           Rgba(palette::kHealth)});
  }
  for (const BarSprites::Bar& bar : barSprites_.Draw(draw, healthBars_, BarBackground(), barHeight * 0.5f))
    FillBar(draw, bar.min, bar.max, bar.fill, bar.color, barHeight * 0.5f);
  for (DamagePopup* popup : Engine::Current().FindObjectsOfType<DamagePopup>()) {
    if (popup->text.empty()) continue;
    const glm::vec3 at = view.WorldToWindow(popup->transform().position());
    if (at.z <= 0.0f) continue;
    const float size = 44.0f * s;
    const ImVec2 extent = TextSize(size, popup->text, true);
    OutlinedText(draw, size, ImVec2(at.x - extent.x * 0.5f, at.y - extent.y), FromColor(popup->color), popup->text, true);
  }
}

void UiPainter::PaintCanvases(ImDrawList& draw, const UiSpace& space, ImVec2 pointer) {
  std::vector<Graphic*> shown;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
    // One vector is reused for all canvases, so it has to be emptied before each collects its
    // graphics. Within a canvas, later graphics cover earlier ones.
    shown.clear();
    canvas->CollectShown(shown);
    for (Graphic* g : shown) PaintGraphic(draw, space, *g, pointer);
  }
}

void UiPainter::PaintGraphic(ImDrawList& draw, const UiSpace& space, Graphic& g, ImVec2 pointer) {
  const float s = space.scale();
  const Rect r = space.ToWindow(g.screenRect());
  GameObject& go = g.gameObject();
  const Selectable* selectable = go.GetComponent<Selectable>();
  const bool enabled = !selectable || selectable->interactable;
  const float alpha = enabled ? 1.0f : 0.4f;
  // Recorded before anything is painted or skipped, so an empty text still has an entry, and
  // before the press effect, so the rectangle keeps its full size.
  drawn_.push_back({&go, FieldAccess::PathOf(go), r, dynamic_cast<const Button*>(selectable) != nullptr});

  ImVec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
  // Only the position is tested: whatever pointer the caller passes counts as a press when it lies
  // inside an enabled widget. The right and bottom edges are left out, so widgets that share an
  // edge don't both react.
  const bool pressed = selectable && enabled && pointer.x >= min.x && pointer.x < max.x && pointer.y >= min.y && pointer.y < max.y;
  if (pressed) {  // pressed buttons shrink a little
    const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    // Both corners move towards the centre, so the widget shrinks in place: one spanning 0 to 100
    // spans 3 to 97.
    min = ImVec2(c.x + (min.x - c.x) * 0.94f, c.y + (min.y - c.y) * 0.94f);
    max = ImVec2(c.x + (max.x - c.x) * 0.94f, c.y + (max.y - c.y) * 0.94f);
  }
  // The cap at half the shorter side keeps small widgets from asking for corners larger than
  // themselves; at the cap the ends are fully round.
  const float radius = std::min(kCornerUnits * s, std::min(max.x - min.x, max.y - min.y) * 0.5f);

  if (auto* text = dynamic_cast<Text*>(&g)) {
    if (text->text.empty()) return;
    const bool title = text->fontSize >= 40 || text->fontStyle == FontStyle::Bold;
    // The minimum applies before scaling, so a font size of 20 is drawn as 30 units at any window
    // size.
    const float size = std::max(static_cast<float>(text->fontSize), kMinTextUnits) * s;
    ImFont* font = title && fonts_.title ? fonts_.title : fonts_.body;
    const float wrap = max.x - min.x;
    // Measured with the box's width as wrap width, so the extent covers all the wrapped lines and
    // the block can be placed as a whole.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e6f, wrap, text->text.c_str());
    // Relies on the order of the alignment values: 7 gives column 1 and row 2, the lower centre.
    // Column and row then take 0, a half or all of the space left over in the box.
    const int a = static_cast<int>(text->alignment);
    const int column = a % 3, row = a / 3;  // alignments run left-centre-right, row by row
    const float x = min.x + (wrap - extent.x) * static_cast<float>(column) * 0.5f;
    const float y = min.y + (max.y - min.y - extent.y) * static_cast<float>(row) * 0.5f;
    const ImU32 color = FromColor(text->color, alpha);
    const float o = std::max(1.0f, size * 0.06f);
    // Repeats OutlinedText's offsets because every copy here has to wrap at the same width as the
    // text on top.
    for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o), ImVec2(o, o)})
      draw.AddText(font, size, ImVec2(x + d.x, y + d.y), IM_COL32(15, 22, 30, 200), text->text.c_str(), nullptr, wrap);
    draw.AddText(font, size, ImVec2(x, y), color, text->text.c_str(), nullptr, wrap);
    return;
  }

  auto* image = dynamic_cast<Image*>(&g);
  if (!image) return;
  // Toggles and input fields get a look of their own, whatever sprite or colour the image has, so
  // they are settled before the sprite is considered.
  if (const auto* toggle = dynamic_cast<const Toggle*>(selectable)) {
    // At least 1.8 times as wide as high, so the knob has room to travel: a 40 by 40 toggle is
    // drawn 72 wide, with the knob's centre at 20 when off and 52 when on.
    const float h = max.y - min.y, w = std::max(max.x - min.x, h * 1.8f);
    const ImVec2 tmax(min.x + w, max.y);
    DrawCard(draw, min, tmax, toggle->isOn() ? Rgba(palette::kSuccess, alpha) : Rgba(0x5B6775, alpha), h * 0.5f, 6 * s);
    const float knobX = toggle->isOn() ? tmax.x - h * 0.5f : min.x + h * 0.5f;
    draw.AddCircleFilled(ImVec2(knobX, (min.y + max.y) * 0.5f), h * 0.4f, IM_COL32(255, 255, 255, static_cast<int>(255 * alpha)));
    return;
  }
  if (const auto* field = dynamic_cast<const InputField*>(selectable)) {
    DrawCard(draw, min, max, Rgba(palette::kCard, alpha), radius, 6 * s);
    const bool empty = field->text().empty();
    const std::string shown = empty ? field->placeholder : field->text();
    // 36 units, or less when the box is low, so the text takes up at most 60% of its height.
    const float size = std::min(kMinTextUnits * 1.2f * s, (max.y - min.y) * 0.6f);
    const ImVec2 at(min.x + 14 * s, (min.y + max.y - size) * 0.5f);
    draw.AddText(fonts_.body, size, at, empty ? IM_COL32(120, 120, 120, 255) : IM_COL32(30, 42, 56, 255), shown.c_str());
    // The caret is on for half a second and off for the next: 0.3 s gives 0, which is even and
    // shows it, and 0.7 s gives 1, which hides it.
    if (field->isFocused() && static_cast<int>(ImGui::GetTime() * 2.0) % 2 == 0) {
      // In an empty field the caret stands where typing will start, not behind the placeholder.
      const float cx = at.x + TextSize(size, empty ? std::string() : shown).x + 2;
      draw.AddLine(ImVec2(cx, at.y), ImVec2(cx, at.y + size), IM_COL32(30, 42, 56, 255), 2 * s);
    }
    return;
  }

  const std::shared_ptr<Sprite>& sprite = image->sprite;
  const bool hasPixels = sprite && sprite->texture && sprite->texture->IsValid();
  const bool filled = image->type == Image::Type::Filled;
  const float fill = filled ? image->fillAmount() : 1.0f;
  if (hasPixels) {
    const Texture& tex = *sprite->texture;
    const ImTextureID id = TextureFor(tex);
    // A sprite rectangle without width means the whole texture.
    const Rect src = sprite->rect.width > 0 ? sprite->rect : Rect(0, 0, static_cast<float>(tex.width), static_cast<float>(tex.height));
    const ImVec2 uv0(src.x / static_cast<float>(tex.width), src.y / static_cast<float>(tex.height));
    const ImVec2 uv1(src.xMax() / static_cast<float>(tex.width), src.yMax() / static_cast<float>(tex.height));
    ImVec2 fmax = max, uvMax = uv1;
    // The quad and its texture range are cut by the same share, so the picture is cropped and not
    // squeezed: at a fill of 0.25, a 200 px image shows its left quarter in 50 px.
    if (filled && image->fillMethod == Image::FillMethod::Horizontal) {
      fmax.x = min.x + (max.x - min.x) * fill;
      uvMax.x = uv0.x + (uv1.x - uv0.x) * fill;
    }
    draw.AddImageRounded(id, min, fmax, uv0, uvMax, FromColor(image->color, alpha), radius);
    return;
  }
  if (filled) {
    const unsigned meaning = MeaningColor(go.name());
    const ImU32 color = IsWhite(image->color) ? Rgba(meaning, alpha) : FromColor(image->color, alpha);
    if (image->fillMethod == Image::FillMethod::Horizontal || image->fillMethod == Image::FillMethod::Vertical) {
      if (image->fillMethod == Image::FillMethod::Vertical) {
        draw.AddRectFilled(min, max, Rgba(0x0B121A, 0.55f), radius);
        // Fills from the bottom up: since y grows downwards, a fill of 0.25 in a bar 100 high
        // starts 75 below its top.
        draw.AddRectFilled(ImVec2(min.x, max.y - (max.y - min.y) * fill), max, color, radius);
      } else {
        FillBar(draw, min, max, fill, color, radius);
      }
    } else {  // radial: a dial that fills clockwise from the top
      const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
      const float rr = std::min(max.x - min.x, max.y - min.y) * 0.5f;
      draw.AddCircleFilled(c, rr, Rgba(0x0B121A, 0.55f), 40);
      if (fill > 0.0f) {
        // With y pointing down, minus a quarter turn is the top and growing angles run clockwise,
        // so a fill of 0.25 ends at the right. Starting the path at the centre makes the arc a
        // slice.
        const float start = -glm::half_pi<float>();
        draw.PathLineTo(c);
        draw.PathArcTo(c, rr, start, start + fill * glm::two_pi<float>(), 40);
        draw.PathFillConvex(color);
      }
    }
    return;
  }
  // Toggles and input fields have returned by now, so any other selectable is drawn as a button.
  const bool button = selectable != nullptr;
  const std::string lower = Lower(go.name());
  ImU32 fill32;
  // The image's own colour comes first, then the button accent, then a guess from the name. The
  // panel words are tried before the card words, so "ShopPanel" gets the panel colour.
  if (!IsWhite(image->color)) fill32 = FromColor(image->color, alpha);
  else if (button) fill32 = Rgba(palette::kAccent, alpha);
  else if (NameHas(lower, {"panel", "dialog", "window", "popup"})) fill32 = Rgba(palette::kPanel, 0.85f);
  else if (NameHas(lower, {"card", "shop", "menu"})) fill32 = Rgba(palette::kCard, alpha);
  else fill32 = Rgba(palette::kPanel, 0.85f * alpha);
  DrawCard(draw, min, max, fill32, radius, (button ? 8.0f : 12.0f) * s);
  if (button) {
    // A light rim on top makes it read as pressable.
    draw.AddRect(min, max, IM_COL32(255, 255, 255, 70), radius, 0, 2.0f * s);
    // A text anywhere in the button's children counts as its label and is painted as a graphic of
    // its own; words are made up from the name only when there is none.
    if (!go.GetComponentInChildren<Text>()) {
      const std::string words = ButtonWords(go.name());
      const float size = std::clamp((max.y - min.y) * 0.42f, 18.0f * s, 56.0f * s);
      const ImVec2 extent = TextSize(size, words, true);
      OutlinedText(draw, size, ImVec2((min.x + max.x - extent.x) * 0.5f, (min.y + max.y - extent.y) * 0.5f),
                   IM_COL32(255, 255, 255, static_cast<int>(255 * alpha)), words, true);
    }
  }
}

void UiPainter::PaintTouchControls(ImDrawList& draw, const UiSpace& space, const UiLook& look) {
  const float s = space.scale();
  const int a = static_cast<int>(255 * look.controlOpacity);
  for (TouchStick* stick : Engine::Current().FindObjectsOfType<TouchStick>()) {
    if (!stick->isActiveAndEnabled()) continue;
    const glm::vec2 c = space.ToWindow(stick->ScreenCenter());
    const float r = stick->radius * s;
    // Whole-number percentages: multiplying first keeps the value, as 255 * 45 / 100 gives 114,
    // while 45 / 100 alone would be 0.
    draw.AddCircleFilled(ImVec2(c.x, c.y), r, IM_COL32(20, 30, 40, a * 45 / 100), 48);
    draw.AddCircle(ImVec2(c.x, c.y), r, IM_COL32(255, 255, 255, a * 60 / 100), 48, 4.0f * s);
    // The stick's y points up and the window's points down, hence the minus. At full deflection
    // the knob's centre lies on the rim.
    const glm::vec2 knob = c + glm::vec2(stick->axis().x, -stick->axis().y) * r;
    draw.AddCircleFilled(ImVec2(knob.x, knob.y + 4 * s), r * 0.42f, IM_COL32(0, 0, 0, a * 30 / 100), 40);
    draw.AddCircleFilled(ImVec2(knob.x, knob.y), r * 0.4f, IM_COL32(255, 255, 255, a * 85 / 100), 40);
    drawn_.push_back({&stick->gameObject(), FieldAccess::PathOf(stick->gameObject()),
                      Rect(c.x - r, c.y - r, 2 * r, 2 * r), false});
  }
  for (TouchButton* button : Engine::Current().FindObjectsOfType<TouchButton>()) {
    if (!button->isActiveAndEnabled()) continue;
    const glm::vec2 c = space.ToWindow(button->ScreenCenter());
    const float grow = button->pressed() ? 0.92f : 1.0f;
    const std::string label = TouchLabel(*button);
    // Compares against the words TouchLabel returns; any other label gets the panel colour.
    const unsigned tint = label == "Attack" ? palette::kHealth : label == "Special" ? palette::kExperience
                          : label == "Jump" ? palette::kMana : palette::kPanel;
    Rect rect;
    if (button->shape == TouchButton::Shape::Circle) {
      const float r = button->radius * s * grow;
      draw.AddCircleFilled(ImVec2(c.x, c.y + 6 * s), r, IM_COL32(0, 0, 0, a * 25 / 100), 48);
      draw.AddCircleFilled(ImVec2(c.x, c.y), r, Rgba(tint, look.controlOpacity * (button->pressed() ? 1.0f : 0.8f)), 48);
      draw.AddCircle(ImVec2(c.x, c.y), r, IM_COL32(255, 255, 255, a * 70 / 100), 48, 3.0f * s);
      rect = Rect(c.x - r, c.y - r, 2 * r, 2 * r);
    } else {
      const glm::vec2 half = button->size * 0.5f * s * grow;
      DrawCard(draw, ImVec2(c.x - half.x, c.y - half.y), ImVec2(c.x + half.x, c.y + half.y),
               Rgba(tint, look.controlOpacity * 0.8f), kCornerUnits * s, 6 * s);
      rect = Rect(c.x - half.x, c.y - half.y, half.x * 2, half.y * 2);
    }
    const float size = std::clamp(rect.height * 0.26f, 18.0f * s, 44.0f * s);
    const ImVec2 extent = TextSize(size, label, true);
    OutlinedText(draw, size, ImVec2(c.x - extent.x * 0.5f, c.y - extent.y * 0.5f), IM_COL32(255, 255, 255, a), label, true);
    drawn_.push_back({&button->gameObject(), FieldAccess::PathOf(button->gameObject()), rect, true});
  }
}

void UiPainter::PaintGuiList(ImDrawList& draw, const UiSpace& space) {
  const float s = space.scale();
  for (const DrawCommand& cmd : DrawList::Current().commands()) {
    const Rect r = space.GuiToWindow(cmd.rect);
    const ImVec2 min(r.x, r.y), max(r.xMax(), r.yMax());
    const ImU32 tint = FromColor(cmd.color);
    switch (cmd.type) {
      case DrawCommandType::Texture:
        if (cmd.texture && cmd.texture->IsValid()) draw.AddImage(TextureFor(*cmd.texture), min, max, ImVec2(0, 0), ImVec2(1, 1), tint);
        break;
      case DrawCommandType::Box:
      case DrawCommandType::Button:
        // The command's own colour doesn't tint the card; it goes to the text, which boxes and
        // buttons share with labels by falling through.
        DrawCard(draw, min, max, cmd.type == DrawCommandType::Button ? Rgba(palette::kAccent) : Rgba(palette::kPanel, 0.85f),
                 std::min(kCornerUnits * s, r.height * 0.5f), 8 * s);
        [[fallthrough]];
      case DrawCommandType::Label: {
        if (cmd.text.empty()) break;
        // The height is already in window pixels, so the limits have to be scaled to match. At
        // scale 1, a box 60 high gets 30 px text and one 100 high is held at 48.
        const float size = std::clamp(r.height * 0.5f, kMinTextUnits * s, 48.0f * s);
        const ImVec2 extent = TextSize(size, cmd.text);
        const bool centred = cmd.type != DrawCommandType::Label;
        OutlinedText(draw, size, ImVec2(centred ? (min.x + max.x - extent.x) * 0.5f : min.x,
                                        centred ? (min.y + max.y - extent.y) * 0.5f : min.y), tint, cmd.text);
        break;
      }
    }
  }
}

void UiPainter::PaintMinimap(ImDrawList& draw, const UiSpace& space) {
  MinimapController* map = Engine::Current().FindObjectOfType<MinimapController>();
  if (!map || !map->isActiveAndEnabled()) return;
  const float s = space.scale();
  const float r = kMinimapUnits * 0.5f * s;
  // Puts the circle in the top right corner, touching the safe area: at scale 1 in a window 1920
  // wide, the radius is 135 and the centre (1725, 195).
  const ImVec2 c(static_cast<float>(space.windowWidth) - kSafeUnits * s - r, kSafeUnits * s + r);
  draw.AddCircleFilled(ImVec2(c.x, c.y + 6 * s), r + 6 * s, IM_COL32(0, 0, 0, 50), 64);
  draw.AddCircleFilled(c, r, Rgba(0x6E9F3C, 0.92f), 64);
  draw.AddCircle(c, r * 0.5f, IM_COL32(255, 255, 255, 40), 48, 1.5f * s);
  draw.AddCircle(c, r, IM_COL32(255, 255, 255, 230), 64, 5.0f * s);
  for (const MinimapBlip& blip : map->Markers()) {
    if (!blip.inRange || !blip.marker) continue;
    // An offset of 1 lands at 92% of the radius, which keeps the dot clear of the rim. Map y
    // points up, so it is subtracted.
    const ImVec2 p(c.x + blip.mapOffset.x * r * 0.92f, c.y - blip.mapOffset.y * r * 0.92f);
    draw.AddCircleFilled(p, 8 * s, IM_COL32(20, 20, 20, 160), 16);
    draw.AddCircleFilled(p, 6 * s, FromColor(blip.marker->color), 16);
  }
  // The animal: an arrow at the centre, pointing where it faces.
  float yaw = 0.0f;
  if (map->player) {
    const glm::vec3 f = map->player->forward();
    // Zero when facing +z, which leaves the arrow pointing up. Facing +x gives a quarter turn, and
    // rot then carries the tip to the right of the centre.
    yaw = std::atan2(f.x, f.z);
  }
  // When the map itself turns with the player, the facing direction is already up, and turning the
  // arrow as well would count it twice.
  if (map->rotateWithPlayer) yaw = 0.0f;
  auto rot = [&](float x, float y) {
    return ImVec2(c.x + x * std::cos(yaw) - y * std::sin(yaw), c.y + x * std::sin(yaw) + y * std::cos(yaw));
  };
  const float a = 16 * s;
  draw.AddTriangleFilled(rot(0, -a), rot(a * 0.7f, a * 0.7f), rot(-a * 0.7f, a * 0.7f), Rgba(palette::kCoins));
}

void UiPainter::PaintLoading(ImDrawList& draw, const UiSpace& space) {
  const auto& pending = Engine::Current().sceneState().pending;
  // Entries without an operation have no progress to show. The first one that has it drives the
  // bar, and with none the screen isn't covered.
  const auto it = std::find_if(pending.begin(), pending.end(), [](const auto& r) { return r.op != nullptr; });
  if (it == pending.end()) return;
  const float s = space.scale();
  const float w = static_cast<float>(space.windowWidth), h = static_cast<float>(space.windowHeight);
  draw.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), Rgba(palette::kPanel, 0.6f));
  // 60% of the window's width, up to 900 units: at scale 1 in a window 1920 wide, 1152 is cut to
  // 900.
  const float bw = std::min(w * 0.6f, 900.0f * s), bh = 28.0f * s;
  const ImVec2 min((w - bw) * 0.5f, h - 160.0f * s);
  FillBar(draw, min, ImVec2(min.x + bw, min.y + bh), it->op->progress(), Rgba(palette::kCoins), bh * 0.5f);
  const std::string text = "Loading...";
  const ImVec2 extent = TextSize(36.0f * s, text);
  OutlinedText(draw, 36.0f * s, ImVec2((w - extent.x) * 0.5f, min.y - extent.y - 12 * s), IM_COL32_WHITE, text);
}

}  // namespace wildkin
