// The text pool: entries found by key hash, the first of equal keys winning,
// keys listed in first-appearance order, and every malformed file refused
// with the pool left as it was.
#include <gtest/gtest.h>

#include <msgpack.hpp>

#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "support/game_archives.h"

namespace {

using TextPoolLib::TextEntry;
using TextPoolLib::TextPool;

// Uses the counted form, which gives 0 for an empty key where the string form does not.
uint32_t fnv(std::string_view key) { return HashFnv1(key.data(), key.size()); }

// Loads with the hash above, so the tests can look texts up by HashFnv1String for any key that is
// not empty and holds no zero byte.
bool load(TextPool& pool, const std::string& bytes) { return pool.load(bytes.data(), bytes.size(), fnv); }

// Bytes of a value built with the library's packer.
template <class F>
std::string packed(F&& build) {
  // The callback writes straight into this buffer. An array header holds only a count, so a
  // callback must follow pack_array(n) with n values itself, and leaving some out is how a
  // malformed file can be made.
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> packer(buffer);
  build(packer);
  return std::string(buffer.data(), buffer.size());
}

TEST(TextPoolTest, FindsTextsByKeyHashAndTheFirstOfEqualKeysWins) {
  TextPool pool;
  ASSERT_TRUE(load(pool, TextPoolLib::packTextPool({{"greeting", {"hello", "second"}},
                                                   {"bare", {}},
                                                   {"greeting", {"shadowed"}},
                                                   {"tagged", {"<icon = {0}> {1}</color>"}}})));
  EXPECT_STREQ(pool.find(HashFnv1String("greeting"), 0), "hello");
  EXPECT_STREQ(pool.find(HashFnv1String("greeting"), 1), "second");
  // Index 2 is one past the two texts of the first "greeting". The lookup gives an empty string,
  // not null, and does not go on to the later entry of the same key.
  EXPECT_STREQ(pool.find(HashFnv1String("greeting"), 2), "");  // beyond its texts
  EXPECT_STREQ(pool.find(HashFnv1String("bare"), 0), "");      // a key without texts
  EXPECT_STREQ(pool.find(HashFnv1String("tagged"), 0), "<icon = {0}> {1}</color>");
  EXPECT_STREQ(pool.find(HashFnv1String("absent"), 0), "");
  EXPECT_EQ(pool.entries().size(), 4u);  // the shadowed entry is kept, unreachable

  // Four entries were loaded but three keys are listed, because the second "greeting" adds no key.
  std::vector<std::string> order;
  for (const TextPool::Key& k : pool.keys()) {
    // Each listed key carries its hash and points at the entry it was taken from.
    EXPECT_EQ(k.hash, fnv(k.entry->key));
    order.push_back(k.entry->key);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"greeting", "bare", "tagged"}));
}

TEST(TextPoolTest, EmptyArraysAndExtraElementsLoad) {
  TextPool pool;
  // A file with no entries is valid and gives an empty pool, unlike a file with no bytes, which is
  // refused further down.
  ASSERT_TRUE(load(pool, packed([](auto& p) { p.pack_array(0); })));
  EXPECT_TRUE(pool.keys().empty());
  EXPECT_STREQ(pool.find(0, 0), "");

  // [] is an empty key under hash 0; [key, [text], 7] ignores the 7.
  ASSERT_TRUE(load(pool, packed([](auto& p) {
    // The outer count of 2 covers the empty array and the three-element entry after it.
    p.pack_array(2);
    p.pack_array(0);
    p.pack_array(3);
    p.pack(std::string("k"));
    p.pack_array(1);
    p.pack(std::string("text"));
    p.pack(7);
  })));
  ASSERT_EQ(pool.keys().size(), 2u);
  EXPECT_EQ(pool.keys()[0].hash, 0u);
  EXPECT_STREQ(pool.find(HashFnv1String("k"), 0), "text");
  // The empty key was stored under the counted hash 0, so a lookup by the string form looks under
  // another value and finds nothing.
  EXPECT_STREQ(pool.find(HashFnv1String(""), 0), "");  // the string form of "" is not 0
}

TEST(TextPoolTest, MalformedFilesFailAndKeepThePool) {
  // Serves both as the pool that must survive and, two bytes short, as the truncated case.
  const std::string good = TextPoolLib::packTextPool({{"k", {"kept"}}});
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case breaks one rule of the layout [[key, [text, ...]], ...]. The absurd lengths announce
  // far more than the few bytes that follow, and the nested arrays never reach a value.
  const Case cases[] = {
      {"empty file", ""},
      {"top level not an array", packed([](auto& p) { p.pack(std::string("x")); })},
      {"entry not an array", packed([](auto& p) { p.pack_array(1); p.pack(1); })},
      {"key not a string", packed([](auto& p) { p.pack_array(1); p.pack_array(1); p.pack(5); })},
      {"texts not an array", packed([](auto& p) {
         p.pack_array(1); p.pack_array(2); p.pack(std::string("k")); p.pack(std::string("t"));
       })},
      {"a text that is a number", packed([](auto& p) {
         // The first text is good and the second is a number, so one bad element refuses the whole
         // file, not just its entry.
         p.pack_array(1); p.pack_array(2); p.pack(std::string("k")); p.pack_array(2);
         p.pack(std::string("t")); p.pack(3);
       })},
      {"truncated", good.substr(0, good.size() - 2)},
      {"absurd array count", std::string("\xDD\xFF\xFF\xFF\xFF", 5)},
      {"absurd string length", std::string("\x91\x91\xDB\xFF\xFF\xFF\xF0", 7)},
      {"deep nesting", std::string(64, '\x91')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh pool for each case keeps a failure in one from showing up in the next.
    TextPool pool;
    ASSERT_TRUE(load(pool, good));
    EXPECT_FALSE(load(pool, c.bytes));
    // The old text must still be found after the refusal, so a load may not clear the pool before
    // it knows that the new file is sound.
    EXPECT_STREQ(pool.find(HashFnv1String("k"), 0), "kept");
  }
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class TextPoolFilesTest : public orrin::test::GameFilesTest {};

TEST_F(TextPoolFilesTest, TheGamePoolComesFromTheTextGroupOfTheMountedLanguage) {
  // Both archives use the same file name and key and differ only in the text, so the text found
  // tells which archive was read.
  auto textArchive = [](const char* text) {
    return orrin::test::gameArchive({{"text.msgpack", TextPoolLib::packTextPool({{"title", {text}}}), true}},
                                    FileListNames{{"text.msgpack"}, {}});
  };
  EXPECT_EQ(TextPoolLib::createTextPool(), nullptr);  // nothing mounted
  put("data/default/text.cat", textArchive("default title"));
  put("data/us/text.cat", textArchive("English title"));
  // The archives are put in place first, since mounting is what makes their files known. Language
  // 1 has to prefer the us text although the default one is there too.
  ASSERT_TRUE(mount(1));
  const std::shared_ptr<TextPool> pool = TextPoolLib::createTextPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_STREQ(pool->find(HashFnv1String("title"), 0), "English title");
}

}  // namespace
