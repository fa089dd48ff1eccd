/*
 * Paints the simulated ad screen and turns taps or the back key into calls on SimulatedAds, which
 * holds the ad's state; the card keeps only the button's rectangle and its meaning. Paint must run
 * before Tap, because Tap tests against the rectangle and the finish flag that the last Paint
 * stored. Sizes are written in design units and multiplied by the space's scale to give window
 * pixels.
 */
#include "frontend/ad_card.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/ui_painter.h"
#include "frontend/ui_space.h"
#include "platform/sdk/ads/simulated_ads.h"

namespace wildkin {
namespace {

constexpr ImU32 kBackdrop = IM_COL32(8, 10, 16, 235);
constexpr ImU32 kCard = IM_COL32(246, 241, 231, 255);
constexpr ImU32 kAccent = IM_COL32(255, 180, 0, 255);
constexpr ImU32 kInk = IM_COL32(30, 42, 56, 255);
constexpr ImU32 kButton = IM_COL32(63, 185, 80, 255);
constexpr ImU32 kClose = IM_COL32(90, 98, 110, 255);

std::string Title(const ShowingAd& ad) {
  return ad.kind == SimulatedAdKind::Rewarded ? "Rewarded video" : "Advertisement";
}

void Centered(ImDrawList& draw, const UiPainter& text, float size, float centreX, float y, ImU32 color,
              const std::string& line) {
  const ImVec2 extent = text.TextSize(size, line);
  text.PlainText(draw, size, ImVec2(centreX - extent.x * 0.5f, y), color, line);
}

void PaintBanners(ImDrawList& draw, const UiSpace& space, const UiPainter& text) {
  const float s = space.scale();
  for (const BannerOnScreen& banner : SimulatedAds::Banners()) {
    if (!banner.visible) continue;
    // A smart banner spans the screen width whatever its own width says; heights below 50 units
    // are raised to 50, so a zero height still gives a visible strip.
    const float w = (banner.smartSize ? static_cast<float>(space.screenWidth()) : static_cast<float>(banner.width)) * s;
    const float h = static_cast<float>(std::max(banner.height, 50)) * s;
    // A top banner is centred and pinned to the upper edge, ignoring its x and y; the others use
    // them as their top left corner.
    const ImVec2 min = banner.top ? ImVec2((static_cast<float>(space.windowWidth) - w) * 0.5f, 0.0f)
                                  : ImVec2(static_cast<float>(banner.x) * s, static_cast<float>(banner.y) * s);
    const ImVec2 max(min.x + w, min.y + h);
    draw.AddRectFilled(min, max, kCard, 4.0f * s);
    draw.AddRect(min, max, kAccent, 4.0f * s, 0, 2.0f * s);
    const std::string line = fmt::format("Ad  ·  {}", banner.network);
    const ImVec2 extent = text.TextSize(22.0f * s, line);
    text.PlainText(draw, 22.0f * s, ImVec2(min.x + (w - extent.x) * 0.5f, min.y + (h - extent.y) * 0.5f), kInk, line);
  }
}

}  // namespace

bool AdCard::Showing() { return SimulatedAds::Showing().has_value(); }

void AdCard::Paint(ImDrawList& draw, const UiSpace& space, const UiPainter& text) {
  // Banners go first, so a full-screen ad's backdrop and card cover them.
  PaintBanners(draw, space, text);
  const std::optional<ShowingAd> ad = SimulatedAds::Showing();
  if (!ad) return;
  const float s = space.scale();
  const float W = static_cast<float>(space.windowWidth), H = static_cast<float>(space.windowHeight);
  draw.AddRectFilled(ImVec2(0, 0), ImVec2(W, H), kBackdrop);

  const ImVec2 min(W * 0.5f - 520.0f * s, H * 0.5f - 300.0f * s), max(W * 0.5f + 520.0f * s, H * 0.5f + 300.0f * s);
  DrawCard(draw, min, max, kCard, 16.0f * s, 18.0f * s);
  draw.AddRectFilled(min, ImVec2(max.x, min.y + 84.0f * s), kAccent, 16.0f * s, ImDrawFlags_RoundCornersTop);
  text.OutlinedText(draw, 44.0f * s, ImVec2(min.x + 32.0f * s, min.y + 16.0f * s), IM_COL32_WHITE, Title(*ad), true);

  const float cx = W * 0.5f;
  Centered(draw, text, 30.0f * s, cx, min.y + 170.0f * s, kInk, fmt::format("{} is showing an ad", ad->network));
  // The "video": a bar that fills as the ad plays.
  const float played = ad->totalSeconds > 0.0 ? static_cast<float>(1.0 - ad->remainingSeconds / ad->totalSeconds) : 1.0f;
  // The track is 880 units wide: the 1040 unit card less 80 on either side. With 30 s in total and
  // 12 s remaining, played is 1 - 12 / 30 = 0.6 and the fill covers 528 units.
  const ImVec2 barMin(min.x + 80.0f * s, min.y + 260.0f * s), barMax(max.x - 80.0f * s, min.y + 290.0f * s);
  draw.AddRectFilled(barMin, barMax, IM_COL32(210, 204, 192, 255), 15.0f * s);
  draw.AddRectFilled(barMin, ImVec2(barMin.x + (barMax.x - barMin.x) * std::clamp(played, 0.0f, 1.0f), barMax.y),
                     kAccent, 15.0f * s);
  // Rounding up keeps the last part-second on show: 0.2 s remaining reads "1 s left", and
  // "Finished" appears only at zero, together with the finishing button.
  const int left = static_cast<int>(std::ceil(ad->remainingSeconds));
  const std::string status = left > 0 ? fmt::format("{} s left", left) : std::string("Finished");
  Centered(draw, text, 30.0f * s, cx, min.y + 320.0f * s, kInk, status);

  finishes_ = ad->remainingSeconds <= 0.0;
  const std::string label = finishes_ ? (ad->kind == SimulatedAdKind::Rewarded ? "Collect reward" : "Continue")
                                      : (ad->kind == SimulatedAdKind::Rewarded ? "Close (no reward)" : "Close");
  buttonMin_ = ImVec2(cx - 200.0f * s, max.y - 130.0f * s);
  buttonMax_ = ImVec2(cx + 200.0f * s, max.y - 40.0f * s);
  DrawCard(draw, buttonMin_, buttonMax_, finishes_ ? kButton : kClose, 45.0f * s, 8.0f * s);
  const ImVec2 extent = text.TextSize(34.0f * s, label, true);
  text.OutlinedText(draw, 34.0f * s,
                    ImVec2(cx - extent.x * 0.5f, (buttonMin_.y + buttonMax_.y - extent.y) * 0.5f), IM_COL32_WHITE,
                    label, true);
}

bool AdCard::Tap(glm::vec2 at) {
  if (!Showing()) return false;
  const bool onButton = at.x >= buttonMin_.x && at.x <= buttonMax_.x && at.y >= buttonMin_.y && at.y <= buttonMax_.y;
  // The stored flag, not the current time, decides, so the tap does what the painted label
  // promised.
  if (onButton) {
    if (finishes_)
      SimulatedAds::CompleteShowingAd();
    else
      SimulatedAds::CloseShowingAd();
  }
  // A tap beside the button counts as taken as well, so the caller can keep it from the game.
  return true;
}

bool AdCard::Back() {
  if (!Showing()) return false;
  SimulatedAds::CloseShowingAd();
  return true;
}

}  // namespace wildkin
