// The asset types content files name, and where each is read from:
//   templates  templates/NAME.json
//   textures   textures/NAME.png
//   sprites    textures/NAME.png when it exists, else the name alone (the
//              front end draws a placeholder; headless runs need no pixels)
//   sounds     audio.json: {"clips": {"NAME": length in seconds}}

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/content/asset_registry.h"
#include "platform/content/content_builder.h"
#include "platform/content/content_root.h"
#include "platform/content/content_template.h"
#include "platform/io/file_io.h"
#include "platform/net/png.h"
#include "platform/ui/sprite.h"

namespace wildkin {
namespace {

// The name becomes part of a file path, so an empty name, a leading '/', a backslash or ".."
// anywhere is refused: "ui/ok" passes, "../ok" and "a..b" do not.
bool SafeName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
         name.find('\\') == std::string::npos;
}

// The sprite resolver calls this directly rather than through the registry, so a sprite and a
// texture of one name hold separate Texture objects.
std::shared_ptr<Texture> LoadTexture(const std::string& name, std::string& error) {
  if (!SafeName(name)) {
    error = "bad texture name '" + name + "'";
    return nullptr;
  }
  const auto path = ContentRoot::Resolve("textures/" + name + ".png");
  const auto bytes = FileIO::Read(path);
  if (!bytes) {
    error = "no texture " + path.string();
    return nullptr;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  auto decoded = Png::TryDecode(std::span<const uint8_t>(data, bytes->size()), {}, name);
  if (!decoded.texture) {
    error = "texture " + path.string() + ": " + decoded.error;
    return nullptr;
  }
  return std::make_shared<Texture>(std::move(*decoded.texture));
}

// Initializing this constant is what registers the resolvers; the value itself carries no
// information.
const bool kInstalled = [] {
  // Uses the untyped overload because the pointer is to a const Template, which the typed one,
  // wanting a shared_ptr<T>, would not accept.
  AssetRegistry::AddResolver(typeid(Template), [](const std::string& name, std::string& error) {
    std::shared_ptr<const Template> t = ContentTemplate::Load(name, error);
    return std::static_pointer_cast<const void>(t);
  });
  AssetRegistry::AddResolver<Texture>(LoadTexture);
  AssetRegistry::AddResolver<Sprite>([](const std::string& name, std::string& error) -> std::shared_ptr<Sprite> {
    if (!SafeName(name)) {
      error = "bad sprite name '" + name + "'";
      return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    std::error_code ec;
    // With an error_code, exists() returns false instead of throwing, so a path that cannot be
    // checked counts as having no image and yields a sprite with only its name.
    if (std::filesystem::exists(ContentRoot::Resolve("textures/" + name + ".png"), ec)) {
      sprite->texture = LoadTexture(name, error);
      // An image that exists but cannot be read or decoded fails the whole sprite; only an absent
      // one leaves the texture empty.
      if (!sprite->texture) return nullptr;
      // The sprite spans its full image: a 64 by 32 texture gives {0, 0, 64, 32}.
      sprite->rect = {0, 0, static_cast<float>(sprite->texture->width), static_cast<float>(sprite->texture->height)};
    }
    return sprite;
  });
  AssetRegistry::AddResolver<AudioClip>([](const std::string& name, std::string& error) -> std::shared_ptr<AudioClip> {
    ContentErrors errors;
    nlohmann::json manifest;
    if (!ReadContentJson("audio.json", manifest, errors)) {
      error = "sound clip '" + name + "': " + errors.first().ToString();
      return nullptr;
    }
    const auto clips = manifest.find("clips");
    // The order matters: is_object() must hold before the lookup by key, and contains() keeps
    // operator[] from adding a null entry for an unknown name.
    if (clips == manifest.end() || !clips->is_object() || !clips->contains(name) || !(*clips)[name].is_number()) {
      error = "no sound clip '" + name + "' in audio.json";
      return nullptr;
    }
    return AudioClip::Create(name, (*clips)[name].get<float>());
  });
  return true;
}();

}  // namespace
}  // namespace wildkin
