// A scene or template file: read within the content limits, then built into
// a running engine both as a scene and as a template, with a few templates
// on disk (one of them a cycle) that the input may name.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/content/content_template.h"
#include "platform/engine/engine_all.h"
#include "platform/io/json_text.h"
#include "platform/ui/button.h"

using namespace wildkin;

namespace {

void WriteTemplates() {
  const auto folder = fuzz::Scratch() / "templates";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Leaf.json") << R"({"name": "Leaf", "components": [{"type": "Button"}]})";
  std::ofstream(folder / "Loop.json") << R"({"name": "Loop", "children": [{"template": "Loop"}]})";
  std::ofstream(folder / "Ping.json") << R"({"name": "Ping", "children": [{"template": "Pong"}]})";
  std::ofstream(folder / "Pong.json") << R"({"name": "Pong", "children": [{"template": "Ping"}]})";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  WriteTemplates();
  ContentRoot::Set(fuzz::Scratch());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json document;
  std::string error;
  if (!JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), document, error)) return 0;
  Engine engine;
  ContentScenes::BuildDocument("fuzz.json", document);
  ContentTemplate tmpl("Fuzz", "templates/Fuzz.json", document);
  if (GameObject* go = tmpl.Build()) {
    // Click whatever buttons came out, as a player would.
    for (Button* b : go->GetComponentsInChildren<Button>()) b->Click();
  }
  ContentTemplate::ClearCache();
  return 0;
}
