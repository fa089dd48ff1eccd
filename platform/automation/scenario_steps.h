#pragma once
// The steps of a scenario script (docs/scenarios.md): each JSON step is read
// once, before anything runs, into its description and the operation it
// performs on the running session, so a malformed script fails as a whole.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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
  static GameObject* FindObject(std::string_view path);
};

}  // namespace wildkin
