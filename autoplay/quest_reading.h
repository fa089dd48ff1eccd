#pragma once
// What a person makes of a quest from its words: the target line of the
// target panel ("Rabbit", "Meals", "BigCat Hunt") and the objective text
// ("Catch 4 rabbits in the meadow."). It tells whether the quest wants meals
// or a hunt, and which creatures it means.

#include <string>
#include <vector>

namespace wildkin::autoplay {

struct QuestReading {
  bool meals = false;  // eat
  bool hunt = false;   // catch, chase, drive off, defeat...
  // Lower-case words a wanted creature's name contains ("rabbit"; a big cat
  // is a cougar, a jaguar or a leopard). Empty: any creature will do.
  std::vector<std::string> prey;

  static QuestReading Of(const std::string& target, const std::string& objective);
  // Whether a creature of this name is one the quest wants.
  bool Wants(const std::string& creatureName) const;
};

}  // namespace wildkin::autoplay
