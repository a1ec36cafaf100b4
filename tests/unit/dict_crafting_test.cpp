// The crafting tables: reading the recipes and dismantling rules, the recipe
// flags and their bounds, the saved progress inside the game data (also short,
// long and damaged), the source checks through check_terms, the rule search,
// the yields and the drug pairs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/item.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/log_capture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Sets just the two members that the source search and the drug pair lookup are asked about here;
// the rest of the item keeps what its default construction gives.
IItemImpl makeItem(eItemCategory category, uint16_t type) {
  IItemImpl item;
  item.category_ = static_cast<uint8_t>(category);
  item.type_ = type;
  return item;
}

// googletest builds a new fixture object for each test, so recipes, flags and the workshop and
// route sources set on tables_ do not reach the next test. The game generator and
// CraftingTables::Instance() are shared by the whole process and lie outside this protection.
class CraftingTest : public ::testing::Test {
 protected:
  // The recipes come first here because most tests care about them, while LoadChunks takes the
  // dismantling rules first. The default rules are a valid empty table, so a load that fails in a
  // recipe test fails because of the recipes. The chunk names end up in the log lines that the
  // tests look for.
  bool load(const std::string& blending, const std::string& decomposition = "DecompositionTable = {}") {
    return tables_.LoadChunks({decomposition.data(), decomposition.size(), "item_desc.spk[14]"},
                              {blending.data(), blending.size(), "item_desc.spk[13]"});
  }
  bool loadRules(const std::string& decomposition) { return load("BlendingTable = {}", decomposition); }
  // Writes the progress, then reads the bytes back.
  Bytes written() const {
    BinaryWriter w;
    tables_.WriteState(w);
    return w.Take();
  }
  void readBack(const Bytes& bytes) {
    BinaryReader r(bytes, 5);
    tables_.ReadState(r);
  }
  // A saved progress of the given made flags per id and the workshop blob.
  static Bytes progress(const std::vector<Bytes>& made, const Bytes& workshops) {
    // Builds the saved layout by hand, one record per recipe id and then one blob for all
    // workshops. Comparing with these bytes checks the layout itself; a write followed by a read
    // would also pass if both sides changed together.
    BinaryWriter w;
    w.WriteBlobArray(made);
    w.WriteBlob(workshops);
    return w.Take();
  }

  CraftingTables tables_;
};

// A recipe without an id takes the id of the row before it plus one, and the first row starts at
// 0. The id count is the highest id plus one, not the number of rows, and each workshop gets one
// bit per id, rounded up to whole bytes.
TEST_F(CraftingTest, RecipeIdsCountOnFromThePreviousAndSizeEveryFlagArray) {
  struct Case {
    const char* table;
    std::vector<int32_t> ids;
    uint32_t count;
    size_t flagBytes;
  };
  // In the second row the ids run 3, 1, 2: the explicit 1 moves the counter back and the empty
  // recipe goes on from there. The highest id is 3, so the count is 4 and one byte holds the
  // flags. In the third row 2.9 is truncated to 2, and the highest id 8 gives 9 ids, one more than
  // a byte holds, hence 2 bytes.
  const Case cases[] = {
      {"{ {id = 5}, {}, {} }", {5, 6, 7}, 8, 1},
      {"{ {id = 3}, {id = 1}, {} }", {3, 1, 2}, 4, 1},
      {"{ {}, {id = 8}, {id = 2.9} }", {0, 8, 2}, 9, 2},
      {"{}", {}, 0, 0},
      {"7", {}, 0, 0},  // not a table: no recipes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // All cases load into the same tables_, so every load has to replace the recipes and resize
    // the arrays of the one before. The empty table after the case with 9 ids shows that nothing
    // is left over.
    ASSERT_TRUE(load(std::string("BlendingTable = ") + c.table));
    std::vector<int32_t> ids;
    for (const BlendingRecipe& r : tables_.Recipes()) ids.push_back(r.id);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(tables_.RecipeIdCount(), c.count);
    for (int w = 0; w < CraftingTables::kWorkshopCount; ++w) {
      EXPECT_EQ(tables_.RecipeFlags(w), Bytes(c.flagBytes, 0));
    }
  }
}

// Covers values of the wrong kind at each level: the recipe, its product, its source list, a
// single source and the fields of a source. None of them refuses the file; each falls back to a
// default.
TEST_F(CraftingTest, RecipeFieldsTakeTheirDefaultsAndProductsDefaultToOtherZero) {
  orrin::test::LogCapture log;
  ASSERT_TRUE(load(R"(
    BlendingTable = {
      { rank = 3, src = { { 4, 3, terms_msg = "fresh", combine = true, terms_func = function() end },
                          { 5, 9, terms_msg = 12, combine = 1, terms_func = "f" },
                          "not a source", {} } },
      { product = { 6, 2, 3 }, src = "none" },
      { product = "Drug" },
      "not a recipe",
    })"));
  const std::vector<BlendingRecipe>& r = tables_.Recipes();
  // The string in the list still takes up a row. Dropping it would shift the rows behind it, and
  // with them the ids that count on from row to row.
  ASSERT_EQ(r.size(), 4u);
  // No product: Other type 0.
  EXPECT_EQ(r[0].productCategory, static_cast<uint8_t>(eItemCategory::Other));
  EXPECT_EQ(r[0].productType, 0);
  EXPECT_EQ(r[0].rank, 3);
  ASSERT_EQ(r[0].sources.size(), 4u);
  const BlendingSource& s0 = r[0].sources[0];
  EXPECT_EQ(s0.category, 4);
  EXPECT_EQ(s0.type, 3);
  EXPECT_EQ(s0.termsMessage, "fresh");
  EXPECT_TRUE(s0.combine);
  EXPECT_TRUE(s0.hasTerms);
  const BlendingSource& s1 = r[0].sources[1];
  // The number 12 is accepted for the message and becomes its text, as Lua converts numbers to
  // strings. The two fields below are stricter and take no converted value.
  EXPECT_EQ(s1.termsMessage, "12");
  EXPECT_FALSE(s1.combine);   // only a boolean counts
  EXPECT_FALSE(s1.hasTerms);  // only a function counts
  EXPECT_EQ(r[0].sources[2].category, 0);
  EXPECT_EQ(r[0].sources[3].termsMessage, "");

  // A product table gives category, type and parameter in that order. The src of this recipe is a
  // string, which reads as an empty source list.
  EXPECT_EQ(r[1].productCategory, 6);
  EXPECT_EQ(r[1].productType, 2);
  EXPECT_EQ(r[1].productParameter, 3);
  EXPECT_TRUE(r[1].sources.empty());
  for (size_t i : {size_t{2}, size_t{3}}) {
    // Row 2 has the string "Drug" as its product and row 3 is no table at all; both end at the
    // same default product as a recipe without one.
    EXPECT_EQ(r[i].productCategory, static_cast<uint8_t>(eItemCategory::Other));
    EXPECT_EQ(r[i].id, static_cast<int32_t>(i));
  }
  // Elements that are no tables are read with their defaults, logged once a list.
  EXPECT_EQ(log.count("item_desc.spk[13]: BlendingTable[1].src[3]: not a table but string"), 1) << log.text();
  // The log counts from 1 as Lua does, so BlendingTable[4] is the recipe at index 3 here.
  EXPECT_EQ(log.count("item_desc.spk[13]: BlendingTable[4]: not a table but string"), 1);
}

// Ids have to lie in 0..65535 because the highest one sizes the flag arrays of all workshops. The
// numbers tried are just outside both ends, far too large, not a number and minus infinity; the
// last three cannot be converted to an integer before they are checked.
TEST_F(CraftingTest, RecipeIdsBelowZeroOrBeyondTheLimitRefuseTheFile) {
  for (const char* id : {"-1", "65536", "1e300", "0/0", "-1/0"}) {
    SCOPED_TRACE(id);
    orrin::test::LogCapture log;
    EXPECT_FALSE(load(std::string("BlendingTable = { {}, { id = ") + id + " } }"));
    EXPECT_EQ(log.count("item_desc.spk[13]: BlendingTable[2].id: the recipe id"), 1) << log.text();
    // The first recipe of the chunk is sound, yet it is gone too: a refused id leaves no recipes,
    // no ids and no script state, not the part read up to the bad row.
    EXPECT_TRUE(tables_.Recipes().empty());
    EXPECT_EQ(tables_.RecipeIdCount(), 0u);
    EXPECT_EQ(tables_.RecipeScripts(), nullptr);
  }
  // The highest id allowed gives 65536 ids, and 65536 / 8 = 8192 bytes for each workshop. Workshop
  // 5 is the last of the six.
  EXPECT_TRUE(load("BlendingTable = { { id = 65535 } }"));
  EXPECT_EQ(tables_.RecipeIdCount(), 65536u);
  EXPECT_EQ(tables_.RecipeFlags(5).size(), 8192u);
}

// A chunk that does not compile runs no line, so there is nothing to read and the load fails. A
// chunk that raises an error has already assigned what stands before the error, and that is read
// as usual.
TEST_F(CraftingTest, ChunksThatDoNotCompileFailTheLoadAndRunTimeErrorsKeepWhatWasDefined) {
  {
    orrin::test::LogCapture log;
    EXPECT_FALSE(loadRules("DecompositionTable = {"));
    EXPECT_NE(log.text().find("item_desc.spk[14]"), std::string::npos) << log.text();
  }
  {
    // The rules stay read when the recipes do not compile.
    EXPECT_FALSE(load("BlendingTable = { {}", "DecompositionTable = { { category = 1 } }"));
    EXPECT_EQ(tables_.DecompositionEntries().size(), 1u);
    EXPECT_EQ(tables_.RecipeScripts(), nullptr);
  }
  {
    orrin::test::LogCapture log;
    // Both tables are assigned before error() is reached, so the load succeeds with one recipe and
    // one rule, and each error is logged once.
    EXPECT_TRUE(load("BlendingTable = { { id = 2 } } error('late recipe')",
                     "DecompositionTable = { { category = 2 } } error('late rule')"));
    EXPECT_EQ(tables_.Recipes().size(), 1u);
    EXPECT_EQ(tables_.DecompositionEntries().size(), 1u);
    EXPECT_EQ(log.count("late recipe"), 1);
    EXPECT_EQ(log.count("late rule"), 1);
  }
}

// The keys dwimble_rate and dwimble_max fill fuelRate and fuelMax. Missing values read as type 0,
// rank -1, rate 10 and maximum 10; the rank of -1 matters because the rule search takes it as
// fitting any rank.
TEST_F(CraftingTest, DecompositionEntriesTakeTheirDefaults) {
  ASSERT_TRUE(loadRules(R"(
    DecompositionTable = {
      { category = 1, type = 12, rank = 2, dwimble_rate = 50, dwimble_max = 3, rarities = { {35, 10}, "x", {7} } },
      {},
      "not a rule",
    })"));
  const std::vector<DecompositionEntry>& e = tables_.DecompositionEntries();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].category, 1);
  EXPECT_EQ(e[0].type, 12);
  EXPECT_EQ(e[0].rank, 2);
  EXPECT_EQ(e[0].fuelRate, 50);
  EXPECT_EQ(e[0].fuelMax, 3);
  // The string "x" keeps its place in the list as material 0 with chance 0, and {7} is a material
  // without a chance. An entry with chance 0 adds nothing to a yield but still uses up a random
  // draw.
  ASSERT_EQ(e[0].rarities.size(), 3u);
  EXPECT_EQ(e[0].rarities[0].material, 35);
  EXPECT_EQ(e[0].rarities[0].chance, 10);
  EXPECT_EQ(e[0].rarities[1].material, 0);
  EXPECT_EQ(e[0].rarities[2].chance, 0);
  // The empty table and the string give the same entry, so a broken rule is not skipped and the
  // rules behind it keep their positions.
  for (size_t i : {size_t{1}, size_t{2}}) {
    EXPECT_EQ(e[i].type, 0);
    EXPECT_EQ(e[i].rank, -1);
    EXPECT_EQ(e[i].fuelRate, 10);
    EXPECT_EQ(e[i].fuelMax, 10);
    EXPECT_TRUE(e[i].rarities.empty());
  }
}

// An id maps to byte id / 8 and bit id % 8 of its workshop's array. Ids or workshops out of range
// are ignored when a flag is set and read as not set.
TEST_F(CraftingTest, RecipeFlagsStayInsideTheirWorkshopAndLength) {
  ASSERT_TRUE(load("BlendingTable = { { id = 9 } }"));  // 10 ids: 2 bytes
  tables_.SetRecipeFlagIn(9, 2);
  tables_.SetRecipeFlagIn(16, 2);  // byte 2: beyond the array
  tables_.SetRecipeFlagIn(1, 6);   // no workshop 6
  tables_.SetRecipeFlagIn(-1, 0);
  // Id 9 is byte 1, bit 1, hence 0x02. It is the only bit set, so the three refused calls changed
  // nothing in this workshop.
  EXPECT_EQ(tables_.RecipeFlags(2), (Bytes{0, 0x02}));
  EXPECT_TRUE(tables_.IsRecipeFlagSetIn(9, 2));
  EXPECT_FALSE(tables_.IsRecipeFlagSetIn(9, 1));
  EXPECT_FALSE(tables_.IsRecipeFlagSetIn(9, 6));
  EXPECT_FALSE(tables_.IsRecipeFlagSetIn(16, 2));
  // In C++ -7 / 8 is 0, so a check of the byte index alone would let this id through to byte 0.
  // Negative ids need a check of their own.
  EXPECT_FALSE(tables_.IsRecipeFlagSetIn(-7, 2));
  for (int w : {0, 1, 3, 4, 5}) EXPECT_EQ(tables_.RecipeFlags(w), Bytes(2, 0));

  // Without a source the current workshop is 0; the game's source decides.
  tables_.SetRecipeFlag(3);
  EXPECT_TRUE(tables_.IsRecipeFlagSetIn(3, 0));
  int workshop = 2;
  // The lambda holds the local by reference, so each assignment to workshop below changes the
  // current workshop without setting a new source.
  tables_.SetWorkshopSource([&workshop] { return workshop; });
  EXPECT_TRUE(tables_.IsRecipeFlagSet(9));
  EXPECT_FALSE(tables_.IsRecipeFlagSet(3));
  // A source may give a workshop that does not exist. Reading then gives false and setting is
  // dropped.
  workshop = 6;
  EXPECT_FALSE(tables_.IsRecipeFlagSet(9));
  tables_.SetRecipeFlag(0);
  workshop = 0;
  // Flag 0 was set while the source gave 6. Finding it clear in workshop 0 shows that the bad
  // workshop was not replaced by the first one.
  EXPECT_FALSE(tables_.IsRecipeFlagSet(0));
}

// MarkMade takes the row in the recipe list, not the recipe id, and sets two flags: one for this
// visit and one that outlasts it. Rows outside the list are ignored.
TEST_F(CraftingTest, MadeFlagsResetAndMark) {
  ASSERT_TRUE(load("BlendingTable = { {}, {} }"));
  tables_.MarkMade(1);
  tables_.MarkMade(2);   // no row 2
  tables_.MarkMade(-1);
  EXPECT_EQ(tables_.Recipes()[0].everMade, 0);
  EXPECT_EQ(tables_.Recipes()[1].madeThisVisit, 1);
  EXPECT_EQ(tables_.Recipes()[1].everMade, 1);
  // Clears just the flag of the visit; everMade has to survive it, since it tells whether the
  // recipe was made at any time since the last full reset.
  tables_.ResetVisitFlags();
  EXPECT_EQ(tables_.Recipes()[1].madeThisVisit, 0);
  EXPECT_EQ(tables_.Recipes()[1].everMade, 1);
  tables_.SetRecipeFlagIn(1, 4);
  // ResetAll clears both made flags and the workshop flags but keeps the loaded recipes and the
  // array lengths: two ids still have their one byte, now 0.
  tables_.ResetAll();
  EXPECT_EQ(tables_.Recipes()[1].everMade, 0);
  EXPECT_EQ(tables_.RecipeFlags(4), Bytes{0});
}

TEST_F(CraftingTest, ProgressWritesOneRecordPerIdAndTheSixArrays) {
  // Ids 2, 0 and 2 again: id 1 has no recipe; the last recipe of id 2 counts.
  ASSERT_TRUE(load("BlendingTable = { { id = 2 }, { id = 0 }, { id = 2 } }"));
  // Row 0 has id 2 and keeps only everMade after the visit reset. Row 1 has id 0 and gets both
  // flags. Row 2 has id 2 again and is never made, so its 0, 0 is what gets written for id 2, and
  // the everMade of row 0 is not saved.
  tables_.MarkMade(0);
  tables_.ResetVisitFlags();
  tables_.MarkMade(1);
  tables_.SetRecipeFlagIn(2, 5);
  // The count 6 as four bytes, low byte first, then for each workshop a four-byte length of 1 and
  // its byte. The only bit set is id 2 in workshop 5, 1 << 2 = 0x04, at the very end.
  const Bytes arrays = {6, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                        1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0x04};
  EXPECT_EQ(written(), progress({{1, 1}, {0, 0}, {0, 0}}, arrays));
}

// Each case starts from the same filled state, so the result tells apart three outcomes: a value
// read, a value set to 0 and a value left alone.
TEST_F(CraftingTest, SavedProgressReadsBackAndShortOrDamagedDataNeverWritesPastTheSixArrays) {
  // 10 ids: 2 bytes an array.
  auto filled = [this] {
    // Every workshop gets a different bit, workshop w the bit w, so arrays that change places
    // would show. Row 2, with id 9, is marked as made so that a missing record can be seen to
    // clear it.
    ASSERT_TRUE(load("BlendingTable = { { id = 0 }, { id = 1 }, { id = 9 } }"));
    for (int w = 0; w < CraftingTables::kWorkshopCount; ++w) tables_.SetRecipeFlagIn(w, w);
    tables_.MarkMade(2);
  };
  auto flagsOf = [this] {
    std::vector<Bytes> all;
    for (int w = 0; w < CraftingTables::kWorkshopCount; ++w) all.push_back(tables_.RecipeFlags(w));
    return all;
  };
  // The count is passed apart from the runs so that a case can announce more or fewer arrays than
  // follow. Each run carries its own length, and cut removes bytes from the end to leave the last
  // run shorter than its length says.
  auto arraysBlob = [](uint32_t count, const std::vector<Bytes>& runs, size_t cut = 0) {
    BinaryWriter w;
    w.WriteU32(count);
    for (const Bytes& run : runs) w.WriteByteRun(run.data(), static_cast<uint32_t>(run.size()));
    Bytes bytes = w.Take();
    bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(cut), bytes.end());
    return bytes;
  };
  const std::vector<Bytes> before = {{0x01, 0}, {0x02, 0}, {0x04, 0}, {0x08, 0}, {0x10, 0}, {0x20, 0}};
  struct Case {
    const char* name;
    Bytes saved;
    std::vector<Bytes> flags;
    std::vector<uint8_t> made;  // per row: madeThisVisit * 2 + everMade
  };
  // Records belong to ids, not rows: id 9 is read from the tenth record. In a record the first
  // byte is madeThisVisit and the second everMade, so {0, 1} gives 1 and {1, 0} gives 2. A missing
  // or short record clears the flags, but arrays beyond the count keep theirs. With count 6 and 2
  // bytes cut, the second run announces 4 bytes, finds 2 and takes them; the four arrays after it
  // find no length and become 0.
  const Case cases[] = {
      {"fewer records than ids: the rest read 0, 0; a short record reads 0",
       progress({{1, 1}, {0}}, arraysBlob(6, {{7}, {}, {}, {}, {}, {}})),
       {{7, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
       {3, 0, 0}},
      {"count below six: the later arrays keep their contents",
       progress({}, arraysBlob(2, {{0xFF, 0xFF}, {0xAA}})),
       {{0xFF, 0xFF}, {0xAA, 0}, {0x04, 0}, {0x08, 0}, {0x10, 0}, {0x20, 0}},
       {0, 0, 0}},
      {"a blob that ends early zero-fills what it no longer covers",
       progress({}, arraysBlob(6, {{0x0F, 0x0F}, {0x0E, 0x0E, 0x0E, 0x0E}}, 2)),
       {{0x0F, 0x0F}, {0x0E, 0x0E}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
       {0, 0, 0}},
      {"a length beyond the bytes there takes the bytes there",
       [] {
         // Count 1, then a length of 4294967280 with a single byte behind it. That byte is taken
         // and the second byte of the array becomes 0; the length must not be used to reserve or
         // copy memory before it is held against what is left.
         BinaryWriter w;
         w.WriteU32(1);
         w.WriteU32(0xFFFFFFF0u);
         w.WriteU8(0x33);
         return progress({}, w.Take());
       }(),
       {{0x33, 0}, {0x02, 0}, {0x04, 0}, {0x08, 0}, {0x10, 0}, {0x20, 0}},
       {0, 0, 0}},
      {"more than six arrays: the first six are read, longer ones kept whole",
       progress({}, arraysBlob(1000, {{1}, {2}, {3}, {4}, {5}, {6, 6, 6}, {7}, {8}})),
       {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 6, 6}},
       {0, 0, 0}},
      {"no count: every array stays", progress({{0, 1}, {1, 0}}, {1, 2, 3}), before, {1, 2, 0}},
      {"nothing at all", {}, before, {0, 0, 0}},
      {"more records than ids are ignored",
       progress({{1, 1}, {1, 1}, {}, {}, {}, {}, {}, {}, {}, {1, 1}, {1, 1}, {1, 1}}, arraysBlob(0, {})),
       before, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loads anew for each case; otherwise an array left alone would show what the previous case
    // read into it.
    filled();
    ASSERT_EQ(flagsOf(), before);
    readBack(c.saved);
    EXPECT_EQ(flagsOf(), c.flags);
    for (size_t row = 0; row < 3; ++row) {
      const BlendingRecipe& r = tables_.Recipes()[row];
      EXPECT_EQ(r.madeThisVisit * 2 + r.everMade, c.made[row]) << "row " << row;
    }
  }
}

// GameData is handed no crafting tables and reaches them through Instance(), so this test has to
// use the shared object instead of the fixture's. The ids are 5, 6 and 7, which makes row 2 the
// recipe with id 7.
TEST(CraftingProgressInGameData, RoundTripsThroughTheGameDataBlob) {
  CraftingTables& tables = CraftingTables::Instance();
  const std::string blending = "BlendingTable = { { id = 5 }, {}, {} }";
  const std::string rules = "DecompositionTable = {}";
  ASSERT_TRUE(tables.LoadChunks({rules.data(), rules.size(), "rules"}, {blending.data(), blending.size(), "recipes"}));
  tables.MarkMade(2);
  tables.SetRecipeFlagIn(7, 3);
  tables.SetRecipeFlagIn(5, 0);
  PlayRecord play;
  GameData data(play, [] { return 1u; });
  BinaryWriter w;
  data.Write(w);
  const Bytes saved = w.Take();

  // Everything is cleared between writing and reading, so the flags found afterwards can only come
  // from the saved bytes.
  tables.ResetAll();
  EXPECT_FALSE(tables.IsRecipeFlagSetIn(7, 3));
  BinaryReader r(saved, 5);
  data.Read(r);
  EXPECT_EQ(tables.Recipes()[2].everMade, 1);
  EXPECT_EQ(tables.Recipes()[2].madeThisVisit, 1);
  EXPECT_EQ(tables.Recipes()[0].everMade, 0);
  EXPECT_TRUE(tables.IsRecipeFlagSetIn(7, 3));
  EXPECT_TRUE(tables.IsRecipeFlagSetIn(5, 0));
  // The shared object outlives this test; without this the recipes and flags would still be there
  // for later tests in the same process.
  tables.Clear();
}

// A rule with the searched type and rank wins wherever it stands. Otherwise rules with type -1 or
// rank -1 fit as wildcards, and of the fitting ones the last in the list counts, so general rules
// belong before special ones.
TEST_F(CraftingTest, TheRuleSearchTakesAnExactRuleFirstThenTheLastFittingOne) {
  // Each rule has its own rate, which serves as its name in the cases below.
  ASSERT_TRUE(loadRules(R"(
    DecompositionTable = {
      { category = 1, type = -1, rank = -1, dwimble_rate = 1 },
      { category = 1, type = 12, rank = -1, dwimble_rate = 2 },
      { category = 1, type = 12, rank = 2, dwimble_rate = 3 },
      { category = 4, type = -1, dwimble_rate = 4 },
      { category = 4, type = 3, dwimble_rate = 5 },
      { category = 4, type = -1, dwimble_rate = 6 },
    })"));
  struct Case {
    int category, type, rank;
    int rate;  // 0: no rule
  };
  // For 1/12/1 the third rule fails on its rank, the first two fit and the later one gives 2. For
  // 4/3 the exact fifth rule wins although the sixth, for any type, stands behind it. A type of -3
  // finds nothing even though category 4 has rules for any type: the wildcard is in the rule, and
  // a negative type searched for is not one.
  const Case cases[] = {
      {1, 12, 2, 3},   // exact type and rank
      {1, 12, 1, 2},   // the last fitting candidate
      {1, 13, 2, 1},   // any type
      {1, 12, -1, 2},  // no rank searched: the first of the type
      {4, 3, -1, 5},
      {4, 9, -1, 6},   // the last "any type" rule
      {2, 0, -1, 0},   // no rule of the category
      {-1, 3, -1, 0},
      {4, -3, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.type << "/" << c.rank);
    const DecompositionEntry* e = tables_.FindDecomposition(c.category, c.type, c.rank);
    EXPECT_EQ(e ? e->fuelRate : 0, c.rate);
  }
}

// The fuel of one item is rate * cost / 100 in whole numbers, at least 1 and at most the rule's
// maximum. It is added to the yield passed in, so the expected values below are running totals.
TEST_F(CraftingTest, YieldsScaleByTheRouteAndDrawTheirMaterialsFromTheGameGenerator) {
  ASSERT_TRUE(loadRules(R"(
    DecompositionTable = {
      { category = 4, type = -1, dwimble_rate = 10 },
      { category = 4, type = 5, dwimble_rate = 50, dwimble_max = 3 },
      { category = 0, type = -1, dwimble_rate = 200, dwimble_max = 500, rarities = { {35, 40}, {7, 100}, {9, 0}, {11, 60} } },
    })"));
  RouteDesc route;
  route.blendingCost = 5;
  route.smithingConst = 10;
  DecompositionYield yield;
  // 10 * 5 / 100 = 0: at least 1.
  EXPECT_TRUE(tables_.AddDecompositionYield(yield, 4, 1, -1, route));
  // The type 1 has no rule of its own and falls to the rule for any type, with rate 10.
  EXPECT_EQ(yield.fuel, 1u);
  // 50 * 10 / 100 = 5, at most 3.
  route.blendingCost = 10;
  EXPECT_TRUE(tables_.AddDecompositionYield(yield, 4, 5, -1, route));
  // 1 from the first item plus the 3 that the maximum leaves of 5.
  EXPECT_EQ(yield.fuel, 4u);
  // Equipment takes the smithing constant: 200 * 10 / 100 = 20; one draw per rarity.
  route.blendingCost = 1;
  // The expected materials are worked out by drawing from the same seed first: a material is added
  // when draw % 100 is below its chance. A chance of 0 can therefore not hit and 100 cannot miss,
  // but both still take a draw.
  GameRandom::Instance().setSeed(99);
  std::vector<uint16_t> expected;
  const uint16_t materials[] = {35, 7, 9, 11};
  const uint32_t chances[] = {40, 100, 0, 60};
  for (int i = 0; i < 4; ++i) {
    if (GameRandom::Instance().nextUInt32() % 100 < chances[i]) expected.push_back(materials[i]);
  }
  // The fifth number of the sequence. Meeting it again after the call proves that exactly four
  // draws were made; one more or less would shift every later random result of the game.
  const uint32_t next = GameRandom::Instance().nextUInt32();
  GameRandom::Instance().setSeed(99);
  EXPECT_TRUE(tables_.AddDecompositionYield(yield, 0, 8, 2, route));
  // 4 + 20. With the blending cost, now 1, the item would have given 200 * 1 / 100 = 2 and a total
  // of 6, so the sum also shows which cost was taken.
  EXPECT_EQ(yield.fuel, 24u);
  EXPECT_EQ(yield.materials, expected);
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), next);

  // No rule, or no dungeon to take the costs from: nothing added.
  orrin::test::LogCapture log;
  EXPECT_FALSE(tables_.AddDecompositionYield(yield, 2, 0, -1, route));
  // Without a route argument the costs come from the route source, and none is set yet. The call
  // returns false, leaves the yield alone and logs the reason.
  EXPECT_FALSE(tables_.AddDecompositionYield(yield, 4, 5, -1));
  EXPECT_EQ(log.count("outside a dungeon"), 1);
  tables_.SetRouteSource([&route] { return &route; });
  EXPECT_TRUE(tables_.AddDecompositionYield(yield, 4, 5, -1));
  // The blending cost is still 1, so 50 * 1 / 100 = 0 is raised to 1 and 24 becomes 25.
  EXPECT_EQ(yield.fuel, 25u);
}

// Adds recipes whose sources can be checked and a check_terms that records its arguments in asked
// and returns the global answer. Tests change answer from outside to steer the result, and "raise"
// makes the function fail.
class CraftingSourcesTest : public CraftingTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load(R"(
      BlendingTable = {
        { src = { { 4, 3 }, { 4, 3 } } },
        { src = { { 0, 1, terms_func = function() end }, { 10, 7 } } },
        { src = { { 4, 3 }, { 4, 3 }, { 4, 3 } } },
      }
      asked = {}
      answer = true
      function check_terms(row, col, item)
        asked[#asked + 1] = { row, col, item }
        if answer == "raise" then error("terms broke") end
        return answer
      end)"));
  }
  // The state that the recipes were loaded into, the same one in which CheckSource calls
  // check_terms; a state of the test's own would not see the globals.
  lua_State* state() const { return tables_.RecipeScripts()->GetState(); }
  void set(const std::string& code) { ASSERT_EQ(LuaDoString(state(), code.c_str()), 0); }
  // Only for expressions that give a number: the value is read as a double without a look at its
  // type.
  double number(const std::string& expression) {
    return LuaEvalString(state(), ("return " + expression).c_str()).value.d;
  }
};

// Category and type are compared first, and check_terms is asked only for a source that has terms.
// A source without them is decided by the comparison alone.
TEST_F(CraftingSourcesTest, ASourceTakesItsCategoryAndTypeAndAsksCheckTermsForItsTerms) {
  IItemImpl drug = makeItem(eItemCategory::Drug, 3);
  IItemImpl hook = makeItem(eItemCategory::Weapon, 1);
  EXPECT_TRUE(tables_.CheckSource(&drug, 0, 1));
  EXPECT_FALSE(tables_.CheckSource(&hook, 0, 1));
  IItemImpl otherDrug = makeItem(eItemCategory::Drug, 4);
  EXPECT_FALSE(tables_.CheckSource(&otherDrug, 0, 0));
  // Rows, columns and items that are not there.
  EXPECT_FALSE(tables_.CheckSource(nullptr, 0, 0));
  EXPECT_FALSE(tables_.CheckSource(&drug, 3, 0));
  EXPECT_FALSE(tables_.CheckSource(&drug, -1, 0));
  EXPECT_FALSE(tables_.CheckSource(&drug, 0, 2));
  // None of the calls so far reached Lua: the sources of recipe 0 have no terms, and missing
  // items, rows and columns are refused beforehand.
  EXPECT_EQ(number("#asked"), 0);

  // With terms: check_terms(row + 1, column + 1, the item) decides.
  EXPECT_TRUE(tables_.CheckSource(&hook, 1, 0));
  ASSERT_EQ(number("#asked"), 1);
  // Row 1 and column 0 arrive as 2 and 1, because the script indexes its own tables from 1.
  EXPECT_EQ(number("asked[1][1]"), 2);
  EXPECT_EQ(number("asked[1][2]"), 1);
  lua_State* L = state();
  LuaDoString(L, "return asked[1][3]");
  EXPECT_EQ(ScriptItemRefAt(L, -1), &hook);
  // Removes the value that the return statement left behind, so that the count at the end measures
  // the CheckSource calls alone.
  lua_settop(L, 0);
  for (const char* answer : {"false", "nil"}) {
    set(std::string("answer = ") + answer);
    EXPECT_FALSE(tables_.CheckSource(&hook, 1, 0)) << answer;
  }
  set("answer = 0");  // true in Lua terms
  EXPECT_TRUE(tables_.CheckSource(&hook, 1, 0));
  // Each call has to take its function result off the stack again; otherwise the stack of this
  // long-lived state would grow with every item checked.
  EXPECT_EQ(lua_gettop(L), 0);
}

// Terms that cannot be asked count as not met. The error stays inside CheckSource, and the caller
// sees an ordinary refusal.
TEST_F(CraftingSourcesTest, ACheckTermsThatRaisesAnErrorOrIsMissingRefusesTheItemAndIsLoggedNamingTheRecipe) {
  IItemImpl hook = makeItem(eItemCategory::Weapon, 1);
  for (const char* code : {"answer = 'raise'", "check_terms = nil", "check_terms = 5"}) {
    SCOPED_TRACE(code);
    set(code);
    orrin::test::LogCapture log;
    EXPECT_FALSE(tables_.CheckSource(&hook, 1, 0));
    // The recipe is named by its index from 0, unlike the arguments of check_terms, which count
    // from 1.
    EXPECT_EQ(log.count("Lua check_terms of recipe 1 failed"), 1) << log.text();
    // The failing path has to clean up as well: neither the error message nor the arguments may
    // stay on the stack.
    EXPECT_EQ(lua_gettop(state()), 0);
  }
}

// The sources are filled one after another, each by the first item not yet used, and the result
// lists the items in source order. A recipe matches only if every source finds an item.
TEST_F(CraftingSourcesTest, BlendSourcesTakeTheFirstFreeMatchingItemInOrder) {
  IItemImpl a = makeItem(eItemCategory::Drug, 3);
  IItemImpl b = makeItem(eItemCategory::Drug, 3);
  IItemImpl pebble = makeItem(eItemCategory::Material, 7);
  IItemImpl hook = makeItem(eItemCategory::Weapon, 1);
  // Two equal sources, two equal drugs: one each, in list order.
  auto matched = tables_.MatchBlendSources(0, {&a, &b});
  ASSERT_TRUE(matched.has_value());
  // Both items fit both sources, so this also shows that an item is used once: otherwise a would
  // stand in the list twice.
  EXPECT_EQ(*matched, (std::vector<const IItemImpl*>{&a, &b}));
  // Items in any order fill the sources in source order.
  matched = tables_.MatchBlendSources(1, {&pebble, &hook});
  ASSERT_TRUE(matched.has_value());
  // The weapon fills source 0 and the material source 1, although they were passed the other way
  // round.
  EXPECT_EQ(*matched, (std::vector<const IItemImpl*>{&hook, &pebble}));
  // Two items for three sources; a source nothing fills; terms that fail.
  EXPECT_FALSE(tables_.MatchBlendSources(2, {&a, &b}).has_value());
  EXPECT_FALSE(tables_.MatchBlendSources(0, {&a, &pebble}).has_value());
  set("answer = false");
  EXPECT_FALSE(tables_.MatchBlendSources(1, {&pebble, &hook}).has_value());
  // There is no recipe 3. The answer is no match, not an empty list, which would read as a recipe
  // without sources that is complete.
  EXPECT_FALSE(tables_.MatchBlendSources(3, {}).has_value());
}

// Both items have to be drugs of the same type, and the type has to be in the table; everything
// else gives -1. Type 0 is a valid drug with a result, so a type of 0 must not be taken for "no
// item".
TEST(CraftingDrugPairs, TwoEqualDrugsBlendByTheTable) {
  struct Case {
    IItemImpl a, b;
    int32_t result;
  };
  const Case cases[] = {
      {makeItem(eItemCategory::Drug, 58), makeItem(eItemCategory::Drug, 58), 59},
      {makeItem(eItemCategory::Drug, 14), makeItem(eItemCategory::Drug, 14), 37},
      {makeItem(eItemCategory::Drug, 0), makeItem(eItemCategory::Drug, 0), 26},
      {makeItem(eItemCategory::Drug, 59), makeItem(eItemCategory::Drug, 59), -1},  // not in the table
      {makeItem(eItemCategory::Drug, 4), makeItem(eItemCategory::Drug, 7), -1},    // two types
      {makeItem(eItemCategory::Drug, 58), makeItem(eItemCategory::Card, 58), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrugBlendResult(&c.a, &c.b), c.result) << c.a.type_ << "/" << c.b.type_;
  }
  // The second item would be a valid drug, so the refusal comes from the missing first one.
  EXPECT_EQ(DrugBlendResult(nullptr, &cases[0].b), -1);
}

}  // namespace
