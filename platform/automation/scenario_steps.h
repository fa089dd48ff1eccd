#pragma once
// The steps of a scenario script (docs/scenarios.md): each JSON step is read
// once, before anything runs, into its description and the operation it
// performs on the running session, so a malformed script fails as a whole.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace wildkin {

class CaptureSink;
class EngineSession;
class GameObject;
class InputFeed;

// What a step works on while it runs.
struct ScenarioContext {
  EngineSession& session;
  InputFeed& input;
  const CaptureSink& log;  // every line since the scenario began
  // How many audio log entries there were as each step began, by step
  // number - 1 ("played ... since step 4").
  std::vector<size_t> audioMarks;
};

struct ScenarioStep {
  int number = 0;            // 1-based, as failure lines name it
  std::string description;   // the step's "note", else made from the step ("click Canvas/Ok")
  bool isCheck = false;
  // Empty when the action was done or the check held; else what went wrong,
  // e.g. "expected 80 ± 0.5, found 100".
  std::function<std::string(ScenarioContext&)> run;
};

class ScenarioSteps {
 public:
  // Reads step `number`; paths in it are relative to `scriptDir`. False with
  // `error` set ("unknown key \"equal\"") when the step is malformed.
  static bool Parse(const nlohmann::json& entry, int number, const std::filesystem::path& scriptDir,
                    ScenarioStep& out, std::string& error);

  // The object a step names: an object path as GameObject::Find takes it, but
  // inactive objects are found too (an active match first).
  // "." is the subject: the object an "objects" check is looking at.
  static GameObject* FindObject(std::string_view path);

  static constexpr std::string_view kSubjectPath = ".";
  // Makes `go` the subject while it lives (and puts back the one before).
  class SubjectScope {
   public:
    explicit SubjectScope(GameObject* go) : before_(subject_) { subject_ = go; }
    ~SubjectScope() { subject_ = before_; }
    SubjectScope(const SubjectScope&) = delete;
    SubjectScope& operator=(const SubjectScope&) = delete;

   private:
    GameObject* before_;
  };

 private:
  // Set only while a condition runs, which reads and destroys nothing.
  static inline GameObject* subject_ = nullptr;
};

}  // namespace wildkin
