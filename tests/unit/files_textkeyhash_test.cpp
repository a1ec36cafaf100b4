// The text-key hash: known values of both forms, the signed-byte rule, and
// continuing from a prefix's state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/files/textkeyhash.h"

namespace {

// Fails the build, not the test, if the function stops being usable in constant expressions.
static_assert(HashFnv1String("abc") == 0x439C2F4Bu, "literal keys hash at compile time");

TEST(TextKeyHashTest, KnownKeysGiveTheSameValueByStringAndByCount) {
  struct Case {
    std::string key;
    uint32_t hash;
  };
  const Case cases[] = {
      {"a", 0x050C5D7Eu},
      {"abc", 0x439C2F4Bu},
      {"\xC3\xA9", 0x16769FFDu},  // bytes of 0x80 and above are sign-extended
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(HashFnv1String(c.key.c_str()), c.hash);
    EXPECT_EQ(HashFnv1(c.key.data(), c.key.size()), c.hash);
  }
}

// Whoever stores a key and whoever looks it up must use the same form if the key can be empty,
// since the results differ there.
TEST(TextKeyHashTest, EmptyKeyDiffersBetweenTheTwoForms) {
  EXPECT_EQ(HashFnv1String(""), 0x811C9DC5u);
  EXPECT_EQ(HashFnv1("", 0), 0u);
}

TEST(TextKeyHashTest, CountedFormHashesZeroBytesAndStringFormStopsAtThem) {
  const char key[] = {'a', '\0', 'b'};
  // The array has no terminator after 'b'; the zero at index 1 ends the string form, which
  // therefore sees only "a".
  EXPECT_EQ(HashFnv1String(key), HashFnv1String("a"));
  EXPECT_NE(HashFnv1(key, sizeof key), HashFnv1("a", 1));
}

TEST(TextKeyHashTest, ContinuingFromAPrefixEqualsHashingTheWholeKey) {
  // The key below begins with 'c', so this state stands in for its first character and hashing
  // resumes at key + 1.
  const uint32_t afterC = HashFnv1String("c");
  EXPECT_EQ(afterC, 0x050C5D7Cu);
  const char* key = "const_g_pszSkillName_12";
  EXPECT_EQ(HashFnv1String(key + 1, afterC), HashFnv1String(key));
  EXPECT_EQ(HashFnv1String(key), HashFnv1(key, std::strlen(key)));
}

}  // namespace
