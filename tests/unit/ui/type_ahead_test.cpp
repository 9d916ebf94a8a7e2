#include "ui/type_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sample_menu.h"

namespace {

// Sorted by their search keys, as a script must list them.
const Menu kMenu = SampleMenu(MENU_CHECK, {"Aardvark", "Abacus", "Abbey", "Beta", "Cable", "Zulu"});

struct Key {
  std::string typed;  // the list's text so far; its last character is the key
  uint32_t second;
  int row;
  std::string prefix;  // afterwards
};

void Play(const std::vector<Key>& keys, const char* name) {
  TypeAhead typeAhead;
  for (size_t i = 0; i < keys.size(); ++i) {
    const Key& key = keys[i];
    EXPECT_EQ(typeAhead.Find(kMenu, key.typed.c_str(), key.second), key.row)
        << name << ", key " << i;
    EXPECT_EQ(typeAhead.Prefix(), key.prefix) << name << ", key " << i;
  }
}

TEST(TypeAhead, QuickLettersBuildAPrefixAPauseStartsAgain) {
  Play({{"a", 10, 0, "a"},
        {"ab", 11, 1, "ab"},
        {"abb", 12, 2, "abb"},
        {"abbz", 14, 3, "abbz"},  // 2 seconds is not yet a pause; would come after Abbey
        {"c", 17, 4, "c"},        // 3 seconds: a new prefix
        {"cx", 19, 5, "cx"}},
       "letters");
  Play({{"B", 1, 3, "B"}, {"BE", 1, 3, "BE"}, {"BET", 2, 3, "BET"}},
       "capitals match small letters");
}

TEST(TypeAhead, KeysNoLabelIsSortedByGoToTheTopAndForgetThePrefix) {
  for (const std::string key : {" ", "\t", "+", "?", "\xE9", "\x80"}) {
    Play({{"a", 5, 0, "a"}, {"ab", 5, 1, "ab"}, {"ab" + key, 5, 0, ""}, {"c", 6, 4, "c"}},
         ("key " + key).c_str());
  }
  Play({{"a", 5, 0, "a"}, {"", 5, 0, ""}}, "empty text");
  TypeAhead typeAhead;
  EXPECT_EQ(typeAhead.Find(kMenu, "z", 1), 5);
  EXPECT_EQ(typeAhead.Find(kMenu, nullptr, 1), 0);
  EXPECT_EQ(typeAhead.Prefix(), "");
}

TEST(TypeAhead, AHyphenKeepsAFreshPrefixForTheNextLetter) {
  Play({{"b", 30, 3, "b"},
        {"b-", 32, 0, "b"},     // row 0, the prefix stays and its time is renewed
        {"b-e", 34, 3, "be"}},  // 2 seconds after the hyphen: still the same prefix
       "hyphen inside");
  Play({{"-", 30, 0, ""}, {"-a", 30, 0, "a"}}, "hyphen first");
  Play({{"z", 40, 5, "z"}, {"z-", 43, 0, ""}, {"z-a", 44, 0, "a"}}, "hyphen after a pause");
}

TEST(TypeAhead, The33rdCharacterIsIgnoredUntilAPauseDropsThePrefix) {
  std::vector<Key> keys;
  std::string typed;
  for (int i = 0; i < 32; ++i) {
    typed += 'a';
    keys.push_back({typed, 50, 0, typed});
  }
  const std::string full = typed;
  keys.push_back({typed + "b", 52, 0, full});  // ignored: its time does not count
  keys.push_back({typed + "bb", 52, 0, full});
  keys.push_back({"b", 53, 3, "b"});  // 3 seconds after the 32nd
  Play(keys, "long prefix");
}

TEST(TypeAhead, MeasuresThePauseAcrossTheClockGoingRoundZero) {
  Play({{"a", 0xFFFFFFFEu, 0, "a"}, {"ab", 0, 1, "ab"}, {"abc", 3, 4, "c"}}, "wrap");
}

TEST(TypeAhead, AMenuWithoutOptionsFindsNoRow) {
  Menu empty = SampleMenu(MENU_CHECK, {});
  TypeAhead typeAhead;
  EXPECT_EQ(typeAhead.Find(empty, "a", 1), -1);
  EXPECT_EQ(typeAhead.Find(empty, "a ", 1), 0);
}

}  // namespace
