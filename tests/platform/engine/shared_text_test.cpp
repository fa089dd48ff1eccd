/*
 * Checks that equal text ends up as one interned copy whatever it was built from, so that equality
 * shows in the character pointers as well as in the values. The string-like side is covered too:
 * empty values, comparison with literals, strings and views, streaming, assignment and embedded
 * zero bytes. The last test holds the type to the size of one pointer and uses it as a hash set
 * key.
 */
#include "platform/engine/shared_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unordered_set>

namespace wildkin {
namespace {

TEST(SharedText, EqualTextFromAnySourceIsOneCopy) {
  const std::string built = std::string("wa") + "lk";
  const SharedText fromLiteral("walk");
  const SharedText fromString(built);
  // The view is cut from a longer literal, so "ing" follows its four characters instead of a zero
  // byte; only its length marks the end.
  const SharedText fromView(std::string_view("walking").substr(0, 4));

  EXPECT_EQ(fromLiteral, fromString);
  EXPECT_EQ(fromLiteral, fromView);
  // One interned copy: the same characters, not just equal ones.
  EXPECT_EQ(fromLiteral.c_str(), fromString.c_str());
  EXPECT_EQ(fromLiteral.c_str(), fromView.c_str());
  EXPECT_NE(fromLiteral, SharedText("Walk"));
  EXPECT_NE(fromLiteral, SharedText("walk "));
  EXPECT_EQ(std::hash<SharedText>()(fromLiteral), std::hash<SharedText>()(fromString));

  // Counted once "walk" is already interned, so building it again must add no entry.
  const size_t before = SharedText::InternedCount();
  const SharedText again(built);
  EXPECT_EQ(SharedText::InternedCount(), before);
  EXPECT_EQ(again.str(), "walk");
}

TEST(SharedText, ReadsAndComparesLikeAString) {
  const SharedText unset;
  EXPECT_TRUE(unset.empty());
  EXPECT_EQ(unset.size(), 0u);
  EXPECT_EQ(unset, "");
  EXPECT_EQ(unset, SharedText(""));
  EXPECT_EQ(unset, SharedText(std::string()));
  EXPECT_STREQ(unset.c_str(), "");

  const SharedText clip("idle");
  EXPECT_FALSE(clip.empty());
  EXPECT_EQ(clip.size(), 4u);
  EXPECT_EQ(clip, "idle");
  EXPECT_EQ(clip, std::string("idle"));
  EXPECT_EQ(clip, std::string_view("idle"));
  EXPECT_NE(clip, "idl");
  const std::string_view view = clip;
  EXPECT_EQ(view, "idle");

  std::ostringstream out;
  out << clip << '|' << unset << '|';
  EXPECT_EQ(out.str(), "idle||");

  SharedText field = "run";
  field = std::string("walk");
  EXPECT_EQ(field, "walk");
  field = "";
  EXPECT_TRUE(field.empty());

  // Text longer than a short-string buffer, and text holding a zero byte.
  const std::string longer(100, 'x');
  EXPECT_EQ(SharedText(longer).view(), longer);
  // The explicit length 3 keeps the bytes after the zero; without it the string would stop at "a"
  // and equal the text it is compared with.
  const std::string withZero("a\0b", 3);
  EXPECT_EQ(SharedText(withZero).size(), 3u);
  EXPECT_NE(SharedText(withZero), SharedText("a"));
}

TEST(SharedText, IsOnePointerWide) {
  static_assert(sizeof(SharedText) == sizeof(void*));
  // Three initialisers but two distinct texts: the literal "a" and the string "a" must hash and
  // compare alike.
  const std::unordered_set<SharedText> set{"a", "b", std::string("a")};
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace wildkin
