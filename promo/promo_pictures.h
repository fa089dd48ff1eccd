#pragma once
// What the pop-up promotion and the icon promotion share: taking the feed's
// link and picture lists, downloading the pictures one at a time, and the
// cache of downloaded pictures (PNG files in the data folder). Picture
// addresses and their file names come from a remote document, so every name
// is checked before it chooses a path, and every download is bounded.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/net/texture.h"
#include "platform/net/web_request.h"
#include "platform/ui/sprite.h"

namespace wildkin {

// The saved keys of one kind of promotion (pop-up or icon), n = index.
struct PromoSlotKeys {
  void (*setStoreLink)(int n, std::string_view value);
  void (*setImgLink)(int n, std::string_view value);
  std::string (*getImageName)(int n);
  void (*setImageName)(int n, std::string_view value);
};

class PromoPictures {
 public:
  // Longest cached file name accepted.
  static constexpr std::size_t kMaxNameLength = 128;
  // A downloaded picture's body, its sides and its pixels: a full-HD
  // picture fits, a decompression bomb does not.
  static constexpr std::size_t kMaxPictureBytes = std::size_t{4} << 20;
  static constexpr uint32_t kMaxPictureSide = 2048;
  static constexpr uint64_t kMaxPicturePixels = 2'500'000;
  static constexpr std::size_t kMaxCachedFileBytes = std::size_t{32} << 20;

  // Where cached pictures live: a folder of their own inside the data
  // folder, so no feed name can replace the saves or the analytics log.
  static std::filesystem::path Folder();

  // One path component that stays inside its folder: not empty, not "." or
  // "..", at most kMaxNameLength bytes, no "/" or "\", no control character.
  static bool IsPlainFileName(std::string_view name);
  // The cache name of a picture address: the text after its last "/", once
  // any query string or fragment is cut off. Nothing (and one log line
  // naming `owner`) when that is not a plain file name.
  static std::optional<std::string> CacheName(std::string_view address, std::string_view owner);

  // Encodes the picture as PNG and replaces Folder()/name. False (logged)
  // when the name is not plain or the write failed.
  static bool SaveTexture(const Texture& texture, const std::string& name);
  // The cached picture as a sprite over the whole texture, or null when the
  // name is not plain, nothing is cached under it or it does not decode.
  static std::shared_ptr<Sprite> LoadSprite(const std::string& name);

  // Copies the feed's lists into the component's, saving each pair under the
  // kind's keys. Returns false (logged) when the picture list is shorter
  // than the link list: the pairs up to its end are taken and no download
  // may start. Entries of img_Links past the links stay empty.
  static bool TakeLists(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks,
                        std::vector<std::string>& store_Ids, std::vector<std::string>& img_Links,
                        const PromoSlotKeys& keys, std::string_view owner);

  // Downloads addresses[0 .. count) one at a time and caches each picture
  // whose slot has no cached name yet; errors are logged and skipped. Start
  // it with the owning component's StartRoutine.
  static Routine Download(std::vector<std::string> addresses, std::size_t count, PromoSlotKeys keys,
                          std::string owner);

  // Limits of a picture download.
  static WebRequestOptions PictureRequestOptions();

  // The choice of a promotion: 0 .. n-1 (0 when n <= 0). It has a generator
  // of its own: what is cached depends on when the network answers, so
  // drawing from the game's seeded generator would make a seeded run replay
  // differently. Main thread.
  static int Choose(int n);
  static void SeedChoices(uint64_t seed);
};

}  // namespace wildkin
