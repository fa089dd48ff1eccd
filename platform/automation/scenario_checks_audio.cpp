// What is heard: the value kinds "audio" (what a source plays, or last
// played) and "listener", and the check "played" over the audio log.

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/automation/scenario_kinds.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

using nlohmann::json;

namespace {

// The log names sources by object name; a path names its last object.
std::string SourceName(const std::string& path) {
  // "Level/Door/Creak" gives "Creak"; a path without a slash is returned whole.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

json ClipName(const std::shared_ptr<AudioClip>& clip) { return clip ? json(clip->name) : json(nullptr); }

// Reads the source as it is now. Its volume is the field as set, without mute, scale or listener,
// whereas ReadLastPlayed gives the volume as heard when the sound started.
std::string ReadSource(const std::string& path, const std::string& of, json& found) {
  GameObject* go = ScenarioSteps::FindObject(path);
  if (!go) return NoObject(path);
  const auto* source = go->GetComponent<AudioSource>();
  if (!source) return NoComponent(path, "AudioSource", *go);
  if (of == "clip") found = ClipName(source->clip);
  if (of == "playing") found = source->isPlaying();
  if (of == "volume") found = source->volume;
  if (of == "pitch") found = source->pitch;
  if (of == "loop") found = source->loop;
  if (of == "mute") found = source->mute;
  if (of == "time") found = source->time();
  return {};
}

// What the source last started, from the log: it may be gone since
// (PlayClipAtPoint's object), and a one-shot counts.
std::string ReadLastPlayed(const std::string& path, const std::string& of, json& found) {
  // Entries are matched by the bare object name, so "A/Door" and "B/Door" read the same ones.
  const std::string name = SourceName(path);
  const auto& entries = AudioLog::Current().entries();
  // Searches from the back, because new entries are appended and the latest start is wanted.
  const auto last =
      std::find_if(entries.rbegin(), entries.rend(), [&](const AudioLogEntry& e) { return e.source == name; });
  if (last == entries.rend()) return fmt::format("nothing played by '{}' yet", name);
  if (of == "clip") found = last->clip;
  if (of == "volume") found = last->volume;
  if (of == "pitch") found = last->pitch;
  if (of == "loop") found = last->loop;
  return {};
}

ScenarioValue ParseAudio(StepKeys& k) {
  const std::string path = k.String("object");
  const bool last = k.OptBool("last").value_or(false);
  // The choices are narrower for the last played sound because a log entry holds no playing state,
  // mute flag or position.
  const std::string of = last ? k.Choice("of", {"clip", "volume", "pitch", "loop"})
                              : k.Choice("of", {"clip", "playing", "volume", "pitch", "loop", "mute", "time"});
  // The closure captures `last`, so whether the live source or the log is read is settled at parse
  // time.
  return {fmt::format("{} AudioSource {}{}", path, last ? "last played " : "", of),
          [path, of, last](ScenarioContext&, json& found) -> std::string {
            return last ? ReadLastPlayed(path, of, found) : ReadSource(path, of, found);
          }};
}

ScenarioValue ParseListener(StepKeys& k) {
  const std::string of = k.Choice("of", {"volume", "pause"});
  return {"listener " + of, [of](ScenarioContext&, json& found) -> std::string {
            // Reads the stored volume rather than EffectiveVolume, so a game that sets 1.5 is seen
            // to have set 1.5 although sources apply 1.
            found = of == "volume" ? json(AudioListener::volume.value()) : json(AudioListener::pause.value());
            return {};
          }};
}

constexpr size_t kShownEntries = 8;

// "played": the log since the start, or since step N began, has the clip
// (on the source) — at least once, or exactly `count` times.
void ParsePlayed(StepKeys& k, ScenarioStep& s) {
  const std::string clip = k.String("clip");
  const std::optional<std::string> object = k.OptString("object");
  const std::optional<int> since = k.OptInt("since");
  const std::optional<int> count = k.OptInt("count");
  // Checked while parsing, so a step number out of range is reported before the check runs. The
  // step may name itself.
  if (since && (*since < 1 || *since > k.number()))
    FailStep(fmt::format("\"since\" is a step up to this one (1 to {}), got {}", k.number(), *since));
  if (count && *count < 0) FailStep("\"count\" is 0 or more");
  // An empty source means that a sound from any object counts.
  const std::string source = object ? SourceName(*object) : "";
  const std::string what = fmt::format("clip {} played{}{}", Quoted(clip), object ? " on '" + source + "'" : "",
                                       since ? fmt::format(" since step {}", *since) : "");
  s.description = "check " + what;
  s.run = [clip, source, since, count, what](ScenarioContext& ctx) -> std::string {
    const auto& entries = AudioLog::Current().entries();
    size_t from = 0;
    // audioMarks holds log positions by step, counted from 0 while steps count from 1: "since" 3
    // reads mark 2, and if that is 5, entries 0 to 4 are skipped. Without a mark for the step the
    // whole log is searched. The min keeps the start within a log that has been cleared and is now
    // shorter than the mark.
    if (since && static_cast<size_t>(*since) <= ctx.audioMarks.size())
      from = std::min(ctx.audioMarks[static_cast<size_t>(*since - 1)], entries.size());
    int n = 0;
    std::vector<std::string> heard;
    for (size_t i = from; i < entries.size(); ++i) {
      const AudioLogEntry& e = entries[i];
      // Collects every entry in the window, matching or not, so a failure can show what was played
      // instead.
      heard.push_back(fmt::format("{} on '{}'", Quoted(e.clip), e.source));
      if (e.clip == clip && (source.empty() || e.source == source)) ++n;
    }
    // A count of 0 checks that the clip was not played, which the form without a count cannot
    // express: it needs at least one match.
    if (count ? n == *count : n > 0) return {};
    const std::string expected = count ? fmt::format("{} {} time{}", what, *count, *count == 1 ? "" : "s") : what;
    return Expected(expected, fmt::format("{} (heard: {})", n == 0 ? "none" : std::to_string(n),
                                          JoinLast(heard, kShownEntries)));
  };
}

const ScenarioValueKind kValues[] = {
    {"audio", ParseAudio},
    {"listener", ParseListener},
};

const ScenarioKind kKinds[] = {
    {"played", true, ParsePlayed},
};

}  // namespace

std::span<const ScenarioValueKind> AudioValueKinds() { return kValues; }
// Like the value kinds, this views a static table that outlives the caller.
std::span<const ScenarioKind> AudioCheckKinds() { return kKinds; }

}  // namespace wildkin
