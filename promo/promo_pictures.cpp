/*
 * Downloads promotion pictures, keeps them as PNG files and loads them back as sprites for both
 * kinds of promotion. TakeLists copies and saves the feed's lists, and only when it returns true
 * do the callers start Download. Download fetches one picture at a time, derives a file name with
 * CacheName, writes the file with SaveTexture and then records the name through the PromoSlotKeys.
 * LoadSprite later goes from that recorded name back to a picture. The functions keep no state of
 * their own except the random generator behind Choose.
 */
#include "promo/promo_pictures.h"

#include <algorithm>
#include <random>
#include <span>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/io/data_folder.h"
#include "platform/io/file_io.h"
#include "platform/io/log_text.h"
#include "platform/net/png.h"
#include "platform/net/web_client.h"

namespace wildkin {
namespace {

constexpr const char* kCacheFolder = "promo";

// Used for both the download and the later decode of the cached file, so the two accept the same
// picture sides.
PngLimits PictureLimits() {
  PngLimits limits;
  limits.maxWidth = PromoPictures::kMaxPictureSide;
  limits.maxHeight = PromoPictures::kMaxPictureSide;
  return limits;
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the "< 0x20" test, so
    // names with UTF-8 letters would be refused without this cast.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

std::mt19937_64& Choices() {
  // Created and seeded from the system on first use; SeedChoices then replaces its state, which
  // makes the following choices repeatable.
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

}  // namespace

int PromoPictures::Choose(int n) {
  // The distribution requires its lower bound not to exceed its upper one, and n = 0 would ask for
  // 0 to -1.
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(Choices());
}

void PromoPictures::SeedChoices(uint64_t seed) { Choices().seed(seed); }

std::filesystem::path PromoPictures::Folder() { return DataFolder::Path() / kCacheFolder; }

bool PromoPictures::IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (name == "." || name == "..") return false;
  if (name.find_first_of("/\\") != std::string_view::npos) return false;
  return !HasControlCharacter(name);
}

std::optional<std::string> PromoPictures::CacheName(std::string_view address, std::string_view owner) {
  // The query and fragment are cut off before the last slash is looked for, since they may contain
  // slashes themselves: "pics/cat.png?from=a/b" gives "cat.png", not "b". An address ending in "/"
  // gives an empty name and is refused.
  std::string_view path = address.substr(0, address.find_first_of("?#"));
  std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (!IsPlainFileName(name)) {
    Log::Warningf("{}: picture '{}' is not cached: '{}' is not a plain file name", owner, LogSafe(address), LogSafe(name));
    return std::nullopt;
  }
  return std::string(name);
}

bool PromoPictures::SaveTexture(const Texture& texture, const std::string& name) {
  Log::Info(name);
  if (!IsPlainFileName(name)) {
    Log::Warningf("PromoPictures: '{}' is not a plain file name; the picture is not cached", LogSafe(name));
    return false;
  }
  std::error_code ec;
  // A folder that already exists is not an error here, so this can run before every save.
  std::filesystem::create_directories(Folder(), ec);
  if (ec) {
    Log::Warningf("PromoPictures: cannot create the picture cache {}: {}", Folder().string(), ec.message());
    return false;
  }
  return Png::Save(texture, (Folder() / name).string());
}

std::shared_ptr<Sprite> PromoPictures::LoadSprite(const std::string& name) {
  // The name is checked again because it comes from the saved progress, not straight from
  // CacheName. This also turns an empty name into null without touching the disk.
  if (!IsPlainFileName(name)) return nullptr;
  std::optional<std::string> bytes = FileIO::Read(Folder() / name, kMaxCachedFileBytes);
  if (!bytes) return nullptr;
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  std::optional<Texture> decoded = Png::Decode(data, PictureLimits(), name);
  if (!decoded) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  const int w = decoded->width;
  const int h = decoded->height;
  sprite->rect = Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
  // The middle pixel, as a fraction of the picture (a sprite's pivot is 0..1).
  sprite->pivot = {static_cast<float>(w / 2) / static_cast<float>(w), static_cast<float>(h / 2) / static_cast<float>(h)};
  sprite->texture = std::make_shared<Texture>(std::move(*decoded));
  return sprite;
}

bool PromoPictures::TakeLists(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks,
                              std::vector<std::string>& store_Ids, std::vector<std::string>& img_Links,
                              const PromoSlotKeys& keys, std::string_view owner) {
  // Both outputs are cleared and sized first, so they must not be the same vectors as the inputs.
  store_Ids.assign(storeIds.size(), std::string());
  img_Links.assign(imgLinks.size(), std::string());
  for (std::size_t i = 0; i < storeIds.size(); ++i) {
    const int n = static_cast<int>(i);
    store_Ids[i] = storeIds[i];
    keys.setStoreLink(n, storeIds[i]);
    // Checked after the store link is stored: with 3 links and 2 pictures, all three links are
    // saved, both pictures are taken, and the result is false.
    if (i >= imgLinks.size()) {
      Log::Warningf("{}: the feed lists {} store links but only {} pictures; no picture is downloaded", owner,
                    storeIds.size(), imgLinks.size());
      return false;
    }
    img_Links[i] = imgLinks[i];
    keys.setImgLink(n, imgLinks[i]);
  }
  return true;
}

WebRequestOptions PromoPictures::PictureRequestOptions() {
  WebRequestOptions options;
  options.timeout = std::chrono::seconds(20);
  options.maxBodyBytes = kMaxPictureBytes;
  options.imageLimits = PictureLimits();
  return options;
}

Routine PromoPictures::Download(std::vector<std::string> addresses, std::size_t count, PromoSlotKeys keys,
                                std::string owner) {
  // Keeps the index inside the address list even if a caller passes a larger count.
  count = std::min(count, addresses.size());
  for (std::size_t i = 0; i < count; ++i) {
    const int n = static_cast<int>(i);
    auto request = WebClient::GetTexture(addresses[i], PictureRequestOptions());
    co_await request;
    if (!request->ok) {
      Log::Warningf("{}: picture {} not downloaded: {}", owner, n, request->error);
      continue;
    }
    const Texture* picture = request->texture.get();
    if (!keys.getImageName(n).empty() || !picture || !picture->IsValid()) continue;  // a cached slot keeps its picture
    // The side limit alone would let 2048 x 2048 = 4,194,304 pixels through; this refuses it,
    // while 2048 x 1080 = 2,211,840 passes. The factors are widened first so that the product is
    // computed in 64 bits.
    if (static_cast<uint64_t>(picture->width) * static_cast<uint64_t>(picture->height) > kMaxPicturePixels) {
      Log::Warningf("{}: picture {} is {}x{}, more than {} pixels; not cached", owner, n, picture->width,
                    picture->height, kMaxPicturePixels);
      continue;
    }
    std::optional<std::string> name = CacheName(addresses[i], owner);
    if (!name) continue;
    // The name is saved only with its file, so a failed write leaves the
    // slot free for the next run's download.
    if (SaveTexture(*picture, *name)) keys.setImageName(n, *name);
  }
}

}  // namespace wildkin
