#include "autoplay/quest_reading.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace wildkin::autoplay {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + " ") {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

bool StartsWithAny(const std::string& word, std::initializer_list<std::string_view> stems) {
  return std::any_of(stems.begin(), stems.end(), [&](std::string_view s) { return word.rfind(s, 0) == 0; });
}

// One of a family of creatures, as players call them.
struct Family {
  std::string_view word;
  std::array<std::string_view, 3> members;
};
constexpr std::array<Family, 2> kFamilies = {{{"bigcat", {"cougar", "jaguar", "leopard"}},
                                              {"cat", {"cougar", "jaguar", "leopard"}}}};

// Words of a target line that say how much, not what.
bool Generic(const std::string& word) {
  return StartsWithAny(word, {"hunt", "streak", "great", "kill", "fight", "win", "big", "kick", "swipe", "brawl",
                              "watch"}) ||
         word.size() < 3;
}

}  // namespace

QuestReading QuestReading::Of(const std::string& target, const std::string& objective) {
  QuestReading r;
  // Food in a target line means meals; in an objective only the words for
  // eating do, and only when nothing is to be hunted ("Hyenas are stealing
  // your food. Drive them off!", "Hares are eating your plants. Kick them away!").
  bool targetMeal = false, objectiveMeal = false, anyOne = false;
  for (const std::string& w : Words(target))
    targetMeal |= StartsWithAny(w, {"meal", "eat", "food", "feed", "graz", "feast", "plant", "nibbl"});
  for (const std::string& w : Words(objective)) {
    objectiveMeal |= w == "eat" || StartsWithAny(w, {"meal", "graz", "nibbl", "feast"});
    anyOne |= w == "any";  // "Fight off any 3 of them!"
  }
  for (const std::string& w : Words(target + " " + objective)) {
    r.hunt |= StartsWithAny(w, {"hunt", "catch", "chase", "drive", "defeat", "scare", "swat", "fight", "kill", "win",
                                "kick", "fend", "push", "butt"});
    anyOne |= w == "fights";  // "Win 4 fights!"
  }
  r.meals = targetMeal || (objectiveMeal && !r.hunt);
  // "big cat" is two words in an objective, one in a target line.
  const std::vector<std::string> words = Words(target);
  std::string joined;
  for (const std::string& w : words) joined += w;
  for (const Family& f : kFamilies) {
    if (joined.find(f.word) == std::string::npos) continue;
    for (std::string_view m : f.members) r.prey.emplace_back(m);
    return r;
  }
  if (r.meals || anyOne) return r;  // any creature's carcass is a meal; any fight counts
  for (std::string w : words) {
    if (Generic(w)) continue;
    if (w.size() > 3 && w.back() == 's') w.pop_back();  // "Hyenas" names a hyena
    r.prey.push_back(w);
  }
  return r;
}

bool QuestReading::Wants(const std::string& creatureName) const {
  if (prey.empty()) return true;
  std::string name;
  for (const char c : creatureName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::any_of(prey.begin(), prey.end(), [&](const std::string& p) { return name.find(p) != std::string::npos; });
}

}  // namespace wildkin::autoplay
