/*
 * Loads template files and builds a new object tree from them on each Build call. Load keeps the
 * parsed definition in a process-wide cache; Build runs it through its own ContentBuilder,
 * resolving references within the new tree. A template entry inside a definition leads back into
 * Load and Build, so a shared stack of names guards against cycles and deep nesting.
 */
#include "platform/content/content_template.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/content/content_builder.h"
#include "platform/engine/log.h"
#include "platform/io/log_text.h"

namespace wildkin {
namespace {

std::map<std::string, std::shared_ptr<const ContentTemplate>>& Cache() {
  static std::map<std::string, std::shared_ptr<const ContentTemplate>> cache;
  return cache;
}

// Templates whose build is under way, outermost first: a template may place
// another, so a template that reaches itself would recurse without end.
std::vector<std::string>& Building() {
  static std::vector<std::string> names;
  return names;
}

constexpr std::size_t kMaxTemplateNesting = 16;

// A slash inside the name is allowed, so a template may sit in a subfolder, but the name may not
// start with one.
bool ValidName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
         name.find('\\') == std::string::npos;
}

}  // namespace

ContentTemplate::ContentTemplate(std::string name, std::string file, nlohmann::json definition)
    : name_(std::move(name)), file_(std::move(file)), definition_(std::move(definition)) {}

std::shared_ptr<const ContentTemplate> ContentTemplate::Load(const std::string& name, std::string& error) {
  // Looking in the cache before validating is enough, because only names that passed the check are
  // ever stored.
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  if (!ValidName(name)) {
    error = "bad template name '" + LogSafe(name) + "'";
    return nullptr;
  }
  const std::string file = "templates/" + name + ".json";
  ContentErrors errors;
  nlohmann::json definition;
  if (!ReadContentJson(file, definition, errors)) {
    error = errors.first().ToString();
    return nullptr;
  }
  auto tmpl = std::make_shared<const ContentTemplate>(name, file, std::move(definition));
  // Failures are not cached, so a corrected file is read on the next attempt.
  Cache().emplace(name, tmpl);
  return tmpl;
}

void ContentTemplate::ClearCache() { Cache().clear(); }

GameObject* ContentTemplate::Build() const {
  auto& building = Building();
  // If A places B and B places A, the stack holds A and B when A comes round again, and the log
  // shows "A -> B -> A".
  if (std::find(building.begin(), building.end(), name_) != building.end()) {
    std::string chain;
    for (const std::string& n : building) chain += n + " -> ";
    Log::Errorf("content: {}: template cycle: {}", file_, LogSafe(chain + name_, 300));
    return nullptr;
  }
  // The stack does not yet include this template, so sixteen may be open at once and the
  // seventeenth is refused.
  if (building.size() >= kMaxTemplateNesting) {
    Log::Errorf("content: {}: templates nested more than {} deep", file_, kMaxTemplateNesting);
    return nullptr;
  }
  building.push_back(name_);
  struct Pop {
    // Runs on every way out, including failures; a name left behind would make the next build look
    // like a cycle.
    ~Pop() { Building().pop_back(); }
  } pop;
  // Errors are kept apart from an enclosing builder's and logged below with this template's file;
  // the outer builder sees only null.
  ContentErrors errors;
  ContentBuilder builder(file_, errors);
  GameObject* root = builder.BuildObject(definition_, nullptr, "");
  if (root) {
    Ref<GameObject> rootRef(root);
    // The root has not been parented by its user yet, so ordinary paths are searched below it
    // alone, and two copies of a template each refer to their own children.
    builder.ResolveReferences([rootRef](const std::string& path) -> GameObject* {
      if (!path.empty() && path.front() == '/') return GameObject::Find(path.substr(1));
      GameObject* r = rootRef.get();
      if (!r) return nullptr;
      if (path.empty() || path == ".") return r;
      Transform* t = r->transform().Find(path);
      return t ? &t->gameObject() : nullptr;
    });
  }
  if (errors.failed()) {
    Log::Error(errors.first().ToString());
    return nullptr;  // the engine drops what was built
  }
  return root;
}

}  // namespace wildkin
