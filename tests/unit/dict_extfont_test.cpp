// The extended font characters: the sprite fallback, the target fonts, the
// character taken from its text, equal tags, and what a load keeps.
#include <gtest/gtest.h>

#include <string>

#include "game/dictionaries/extendfontcharacter.h"
#include "game/files/textkeyhash.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

// Loads one chunk per call into the same desc_, so a test can load again and see which records
// survive.
class ExtendFontCharacterTest : public orrin::test::ScriptStateTest {
 protected:
  bool load(const std::string& chunk) { return desc_.LoadChunk(manager_, chunk); }
  // On an unknown tag this records a failure and returns a default record that lives in a static,
  // so the reference stays valid and the calling test goes on without a null pointer.
  const ExtendFontCharacterDesc::Record& record(const std::string& tag) {
    const ExtendFontCharacterDesc::Record* found = desc_.FindTag(tag);
    EXPECT_NE(found, nullptr) << tag;
    static const ExtendFontCharacterDesc::Record none;
    return found ? *found : none;
  }
  ExtendFontCharacterDesc desc_;
};

TEST_F(ExtendFontCharacterTest, TheSpriteFallsBackToTheSecondIdOnlyWhenTheFirstIsAbsentOrMinusOne) {
  // The text 'x' is no number and counts as absent, so it falls back to 12. A sprite_id of 0 is a
  // real id and is kept.
  ASSERT_TRUE(load("ExtendFontCharacterDesc = {"
                   " {tagText = 'absent', sprite_id_xbox = 12},"
                   " {tagText = 'minus', sprite_id = -1, sprite_id_xbox = 12},"
                   " {tagText = 'text', sprite_id = 'x', sprite_id_xbox = 12},"
                   " {tagText = 'both', sprite_id = 3, sprite_id_xbox = 12},"
                   " {tagText = 'zero', sprite_id = 0, sprite_id_xbox = 12},"
                   " {tagText = 'neither'} }"));
  struct Case {
    const char* tag;
    int32_t sprite;
  };
  for (const Case& c : {Case{"absent", 12}, Case{"minus", 12}, Case{"text", 12}, Case{"both", 3}, Case{"zero", 0},
                        Case{"neither", -1}}) {
    EXPECT_EQ(record(c.tag).spriteId, c.sprite) << c.tag;
  }
  // Records are keyed by the hash of the tag, so a caller that has the hash needs no text. An
  // unknown key gives -1, the same value as a record without a sprite.
  EXPECT_EQ(desc_.FindSprite(HashFnv1String("both")), 3);
  EXPECT_EQ(desc_.FindSprite(HashFnv1String("unknown")), -1);
}

TEST_F(ExtendFontCharacterTest, TheCharacterIsTheFirstOfItsTextAndTheTargetDefaultsToAllFonts) {
  ASSERT_TRUE(load("ExtendFontCharacterDesc = {"
                   " {tagText = 'arrow', character = '\\226\\134\\146', target_font = 2},"
                   " {tagText = 'several', character = 'AB'},"
                   " {tagText = 'none'},"
                   " {tagText = 'broken', character = '\\128A'},"
                   " {tagText = 'cut', character = '\\226\\134'},"
                   " {tagText = 'long form', character = '\\252\\132\\128\\128\\128\\128'} }"));
  // Lua turns the decimal escapes into the bytes E2 86 92. Their payload bits 2, 06 and 12 (hex)
  // join to 0x2000 + 0x180 + 0x12 = 0x2192.
  EXPECT_EQ(record("arrow").character, 0x2192u);
  EXPECT_EQ(record("arrow").targetFont, 2);
  EXPECT_EQ(record("several").character, static_cast<uint32_t>('A'));
  EXPECT_EQ(record("several").targetFont, -1);
  // Text that does not start with a valid character gives 0, just like no text. 'broken' begins
  // with a continuation byte and the 'A' after it is not tried, 'cut' lacks its third byte, and
  // 'long form' is a six-byte sequence.
  for (const char* zero : {"none", "broken", "cut", "long form"}) EXPECT_EQ(record(zero).character, 0u) << zero;
}

TEST_F(ExtendFontCharacterTest, ALaterEntryWithTheSameTagOverwritesTheRecord) {
  ASSERT_TRUE(load("ExtendFontCharacterDesc = {"
                   " {tagText = 'CROSS', sprite_id = 1, target_font = 1, character = 'a'},"
                   " {tagText = 'CROSS', sprite_id = 2} }"));
  ASSERT_EQ(desc_.Records().size(), 1u);
  EXPECT_EQ(record("CROSS").spriteId, 2);
  // The second entry replaces the record as a whole. Its missing fields go back to their defaults
  // instead of keeping font 1 and 'a' from the first.
  EXPECT_EQ(record("CROSS").targetFont, -1);
  EXPECT_EQ(record("CROSS").character, 0u);
}

TEST_F(ExtendFontCharacterTest, ATableReplacesTheRecordsAndAnythingElseKeepsThem) {
  ASSERT_TRUE(load("ExtendFontCharacterDesc = {{tagText = 'a'}, {tagText = 'b'}}"));
  // A value that is no table still counts as a successful load, so true does not mean that the
  // records are new.
  ASSERT_TRUE(load("ExtendFontCharacterDesc = 'nothing'"));
  EXPECT_EQ(desc_.Records().size(), 2u);
  orrin::test::LogCapture log;
  ASSERT_TRUE(load("ExtendFontCharacterDesc = {{tagText = 'c'}, 4, {}}"));
  EXPECT_EQ(desc_.Records().size(), 2u) << "'c' and the empty tag";
  EXPECT_NE(desc_.Find(0), nullptr) << "an empty tag is key 0";
  EXPECT_EQ(desc_.FindTag("a"), nullptr);
  EXPECT_EQ(log.count("ExtendFontCharacterDesc[2]: not a table but number"), 1) << log.text();
  // A chunk that does not compile returns false and leaves the two records from the load before in
  // place.
  EXPECT_FALSE(load("ExtendFontCharacterDesc = {"));
  EXPECT_EQ(desc_.Records().size(), 2u);
}

}  // namespace
