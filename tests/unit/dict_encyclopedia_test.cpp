// The encyclopedia's records: the rules for equal keys, voices and open flags,
// the defaults, the item list with its black list, what a broken table or
// chunk does, and the load from "Dictionary.spk".
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/dictionaries/startuptables.h"
#include "game/files/filesystem.h"
#include "game/resource/fileid.h"
#include "game/state/gamevarstore.h"
#include "support/game_archives.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

using orrin::test::LogCapture;

template <class T>
using Records = std::vector<std::shared_ptr<T>>;
using D = DictionaryDesc;

// Runs Lua chunks through LoadChunks and reads the records back through the typed getters. Lua
// globals outlive a load, so a test that loads twice sets the lists it is done with to nil in the
// second chunk.
class EncyclopediaTest : public orrin::test::ScriptStateTest {
 protected:
  // The item source is static and would outlive the test that set it. Putting an empty one back
  // keeps the fake items out of later tests, among them the one that expects an empty item list.
  void TearDown() override { D::SetItemSource({}); }
  // Loads the chunks as entries 0, 1, ...; the result of the load.
  bool load(std::vector<std::string> chunks) { return dict_.LoadChunks(manager_, chunks); }
  // T is deduced from the getter's parameter, so a caller names only the getter. The getters
  // append, which is why the read starts from a fresh list.
  template <class T>
  Records<T> records(void (D::*get)(Records<T>&) const) const {
    Records<T> out;
    (dict_.*get)(out);
    return out;
  }

  D dict_;
};

// Three rules for equal keys are held apart here: a later character replaces the earlier one with
// the same no, the first shot character of an actor_type stays, and enemies and shots keep their
// duplicates.
TEST_F(EncyclopediaTest, EqualKeysFollowTheirKindsRule) {
  ASSERT_TRUE(load({
      "actor_dictionary = { {no = 7, name = 'old'}, {no = 3, name = 'three'}, {no = 7, name = 'new'} }",
      "shot_dictionary_charactor = { {no = 1, actor_type = 45, name = 'first'}, {no = 2, actor_type = 45, name = 'second'} }"
      " enemy_catalogue = { {no = 2, actor_type = 12, name = 'a'}, {no = 1, actor_type = 12, name = 'b'} }"
      " shot_dictionary = { {no = 9, type = 4}, {no = 8, type = 4} }",
  }));
  const Records<D::CharactorData> characters = records(&D::GetCharactorRecords);
  ASSERT_EQ(characters.size(), 2u);
  EXPECT_EQ(dict_.FindCharactor(7)->name, "new");
  // Three entries with the numbers 7, 3, 7 leave two records, and 3 comes first although a 7 was
  // written before it.
  EXPECT_EQ(characters[0]->no, 3) << "sorted by no";
  EXPECT_EQ(dict_.FindCharactor(4), nullptr);

  const Records<D::ShotCharaData> shotCharacters = records(&D::GetShotCharaRecords);
  ASSERT_EQ(shotCharacters.size(), 1u);
  EXPECT_EQ(shotCharacters[0]->name, "first");

  // Both enemies share actor_type 12 and both stay. The order follows no, so 'b' with 1 precedes
  // 'a' with 2 against the order in the script.
  const Records<D::EnemyData> enemies = records(&D::GetEnemyRecords);
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0]->name, "b");
  EXPECT_EQ(enemies[1]->name, "a");
  EXPECT_EQ(records(&D::GetShotRecords).size(), 2u);

  // The lists append to what the caller holds and sort the whole.
  Records<D::EnemyData> more{std::make_shared<D::EnemyData>()};
  dict_.GetEnemyRecords(more);
  ASSERT_EQ(more.size(), 3u);
  // A default EnemyData has no = -1, which sorts before 1 and 2. The caller's own record therefore
  // moves to the front instead of staying apart from the appended ones.
  EXPECT_EQ(more[0]->no, -1);
}

TEST_F(EncyclopediaTest, VoicesAreStoredMinusOneAndOpenFlagsAsWritten) {
  ASSERT_TRUE(load({"actor_dictionary = {"
                    " {no = 1, voice = {1, 5}, open_flag = {1200}},"
                    " {no = 2, open_flag = {}},"
                    " {no = 3, open_flag = {-1}},"
                    " {no = 4, open_flag = {-1, eGF.route_01_clear}},"
                    " {no = 5, voice = {'x', 0}},"
                    " {no = 6, voice = 3, open_flag = 'none'} }"}));
  // Scripts count voices from 1 and the records from 0: {1, 5} becomes {0, 4}. The flag 1200 below
  // is stored without that shift.
  EXPECT_EQ(dict_.FindCharactor(1)->voice, (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(dict_.FindCharactor(1)->open_flag, std::vector<int32_t>{1200});
  // The enum name in the script has already become the number 18 when the list is read, and the -1
  // beside it is kept as an element.
  EXPECT_EQ(dict_.FindCharactor(4)->open_flag, (std::vector<int32_t>{-1, 18}));
  // Both elements end at -1: 'x' reads as 0 and loses one, and so does the written 0. A bad
  // element keeps its place, so the list does not get shorter.
  EXPECT_EQ(dict_.FindCharactor(5)->voice, (std::vector<int32_t>{-1, -1})) << "a non-number reads as 0";
  // A single number or a text where a list belongs gives an empty list, not a list of one.
  EXPECT_TRUE(dict_.FindCharactor(6)->voice.empty());
  EXPECT_TRUE(dict_.FindCharactor(6)->open_flag.empty());

  struct Case {
    int32_t no;
    int setFlag;  // -1: none
    bool open;
  };
  // An empty flag list means open from the start, which is why 2 and 6 are open with no flag set.
  // A list holding just -1 stays closed whatever is set, while in {-1, 18} setting 18 is enough to
  // open the record.
  const Case cases[] = {
      {1, -1, false}, {1, 1200, true}, {2, -1, true},  {3, -1, false},
      {3, 5, false},  {4, -1, false},  {4, 18, true},  {6, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "no " << c.no << " flag " << c.setFlag);
    GameVarStore vars;
    // The store is new for each case, so a flag set for one row cannot open the record of the
    // next. Flag 0 would be a valid number, hence the test for >= 0.
    if (c.setFlag >= 0) vars.SetFlag(c.setFlag, true);
    EXPECT_EQ(dict_.FindCharactor(c.no)->IsOpen(vars), c.open);
  }
}

TEST_F(EncyclopediaTest, AbsentFieldsTakeTheirDefaults) {
  ASSERT_TRUE(load({"actor_dictionary = {{}} enemy_catalogue = {{}} trap_dictionary = {{}}"
                    " landform_dictionary = {{}} condition_dictionary = {{}} orb_dictionary = {{}}"
                    " shot_dictionary_charactor = {{}} shot_dictionary = {{}}"}));
  // An absent no reads as -1 and the record is stored under that key, so the lookup by -1 finds
  // it.
  const D::CharactorData& c = *dict_.FindCharactor(-1);
  EXPECT_EQ(c.actor_type, -1);
  EXPECT_EQ(c.sprite, -1);
  EXPECT_TRUE(c.name.empty() && c.cast.empty() && c.text.empty());
  const D::EnemyData& e = *records(&D::GetEnemyRecords).at(0);
  // The rank of origin defaults to 1 and the orb's flag to 0, unlike the -1 that the other numeric
  // fields checked here take. Code that tests for -1 would not notice that these two were left
  // out.
  EXPECT_EQ(e.origin_rank, 1);
  EXPECT_EQ(e.no, -1);
  EXPECT_EQ(e.actor_category, -1);
  EXPECT_EQ(e.count_rank, -1);
  EXPECT_EQ(e.icon, -1);
  const D::OrbData& o = *records(&D::GetOrbRecords).at(0);
  EXPECT_EQ(o.flag, 0);
  EXPECT_EQ(o.target, -1);
  EXPECT_EQ(records(&D::GetTrapRecords).at(0)->icon, -1);
  EXPECT_EQ(records(&D::GetLandformRecords).at(0)->type, -1);
  const D::ConditionData& k = *records(&D::GetConditionRecords).at(0);
  EXPECT_EQ(k.actor_type, -1);
  EXPECT_EQ(k.actor_category, -1);
  EXPECT_EQ(records(&D::GetShotCharaRecords).at(0)->actor_type, -1);
  const D::ShotData& s = *records(&D::GetShotRecords).at(0);
  EXPECT_EQ(s.charactor, -1);
  EXPECT_EQ(s.icon, -1);
}

TEST_F(EncyclopediaTest, FieldsOfTheWrongTypeReadAsDefaultsAndNumbersAsText) {
  ASSERT_TRUE(load({"trap_dictionary = {{no = '4', type = 'pit', caption = 12, denger = {}, icon = 0/0}}"}));
  const D::TrapData& t = *records(&D::GetTrapRecords).at(0);
  EXPECT_EQ(t.no, 4) << "a numeric text counts as a number";
  // A text that is no number gives the field's default of -1. Elements of a voice list differ:
  // there a non-number reads as 0 before the shift.
  EXPECT_EQ(t.type, -1);
  EXPECT_EQ(t.caption, "12");
  EXPECT_TRUE(t.denger.empty());
  // NaN is still a number to Lua, so the field does not take the -1 that a wrong type would give.
  EXPECT_EQ(t.icon, INT32_MIN) << "NaN has no integer value";
}

// The item database as a stand-in: weapon 0 has two rank entries, shield 3
// one; every card and food type has an order of 1000 + type.
D::ItemSource fakeItems() {
  D::ItemSource source;
  source.equipRanks = [](int32_t category, int32_t type) {
    std::vector<D::EquipRank> ranks;
    // Each pair is {order, tex} and its position in the list is the rank: {50, 7} is rank 0 and
    // {10, 8} is rank 1. The higher rank has the lower order on purpose, so that sorting has to
    // swap them.
    if (category == 0 && type == 0) ranks = {{50, 7}, {10, 8}};
    if (category == 1 && type == 3) ranks = {{30, 2}};
    return ranks;
  };
  source.typeOrder = [](int32_t category, int32_t type) -> std::optional<uint32_t> {
    // This answers for any type number, however large. How many types are asked for is thus
    // decided by the code under test and not by the fake.
    if (category == 5 || category == 3) return 1000u + static_cast<uint32_t>(type);
    return std::nullopt;
  };
  return source;
}

TEST_F(EncyclopediaTest, TheItemListHasEveryRankOfEquipmentAndEveryTypeOfOtherKindsSortedByOrder) {
  D::SetItemSource(fakeItems());
  ASSERT_TRUE(load({}));
  const Records<D::ItemData> items = records(&D::GetItemRecords);
  // The two weapon ranks and one shield rank make 3, category 3 adds 64 types and category 5 adds
  // 70, so 137 in all. That leaves no room for types whose order is nullopt.
  ASSERT_EQ(items.size(), 3u + 64u + 70u);
  EXPECT_EQ(items[0]->order, 10u);
  EXPECT_EQ(items[0]->rank, 1);
  EXPECT_EQ(items[0]->tex, 8);
  EXPECT_EQ(items[1]->category, 1);
  // The equipment orders 50, 10 and 30 come out as 10, 30, 50: weapon rank 1, the shield, then
  // weapon rank 0.
  EXPECT_EQ(items[2]->order, 50u);
  // Type 0 of category 3 and type 0 of category 5 both have order 1000. The check fixes which of
  // them comes first.
  EXPECT_EQ(items[3]->category, 3);
  EXPECT_EQ(items[3]->tex, -1);
  EXPECT_EQ(items[3]->rank, 0);
  // Type 69 of category 5 has order 1000 + 69 = 1069, the highest in the list, since category 3
  // has too few types to reach it.
  EXPECT_EQ(items.back()->category, 5);
  EXPECT_EQ(items.back()->type, 69);
}

TEST_F(EncyclopediaTest, TheBlackListRemovesOnlyWhatItNamesWithoutADlc) {
  D::SetItemSource(fakeItems());
  ASSERT_TRUE(load({"item_black_list_dictionary = {"
                    " {category = 5, type = 12},"            // removed
                    " {category = 5},"                       // no type: nothing
                    " {category = 5, type = 13, dlc = 0},"   // a dlc: nothing
                    " {category = 5, type = 14, dlc = -1},"  // negative dlc: removed
                    " {type = 0, rank = 1},"                 // weapon 0, rank 1
                    " 'not a table' }"}));
  const Records<D::ItemData> items = records(&D::GetItemRecords);
  // Three of the six entries take effect. The one without a category counts as category 0, so it
  // removes rank 1 of weapon 0.
  ASSERT_EQ(items.size(), 3u + 64u + 70u - 3u);
  // Items that are not equipment carry rank 0, so 0 is passed for them.
  auto has = [&items](int32_t category, int32_t type, int32_t rank) {
    return std::any_of(items.begin(), items.end(), [&](const auto& i) {
      return i->category == category && i->type == type && i->rank == rank;
    });
  };
  EXPECT_FALSE(has(5, 12, 0));
  EXPECT_TRUE(has(5, 13, 0));
  EXPECT_FALSE(has(5, 14, 0));
  EXPECT_FALSE(has(0, 0, 1));
  // The black list entry names rank 1, so rank 0 of the same weapon stays: an item must match in
  // category, type and rank.
  EXPECT_TRUE(has(0, 0, 0));
  // Entries without effect are not kept in the list either: the one with no type, the one with dlc
  // 0 and the text are dropped while reading.
  EXPECT_EQ(dict_.GetItemBlackList().size(), 3u);
}

TEST_F(EncyclopediaTest, WithoutTheItemDatabaseTheItemListIsEmpty) {
  // No source is set here, so there are no callbacks to ask. The load must still succeed and
  // accept a black list that has nothing to remove.
  ASSERT_TRUE(load({"item_black_list_dictionary = {{category = 5, type = 12}}"}));
  EXPECT_TRUE(records(&D::GetItemRecords).empty());
}

TEST_F(EncyclopediaTest, BrokenTablesKeepWhatTheyHoldAndSayWhatWasSkipped) {
  LogCapture log;
  // Each chunk breaks in its own way: values of the wrong type, a run-time error halfway, and
  // metatables that raise errors. None of these fails the load.
  ASSERT_TRUE(load({
      "actor_dictionary = 5 trap_dictionary = { {no = 1}, 7, {no = 2}, 'x' }",
      "landform_dictionary = { {no = 1} } error('late') landform_dictionary = nil",
      "condition_dictionary = setmetatable({ {no = 4} }, {__index = function() error('meta') end,"
      " __len = function() return 1e9 end})"
      " setmetatable(_G, {__index = function() error('read') end, __newindex = function() error('write') end})",
  }));
  EXPECT_TRUE(records(&D::GetCharactorRecords).empty());
  EXPECT_EQ(records(&D::GetTrapRecords).size(), 2u);
  // The error stops the chunk before its last statement, so the assignment of nil never runs and
  // the list with one entry remains.
  EXPECT_EQ(records(&D::GetLandformRecords).size(), 1u) << "what ran before the error is kept";
  // The table's __len claims 1e9 elements and its __index raises an error. The globals table gets
  // raising metamethods too, so both the global lookups and the element reads must bypass them.
  EXPECT_EQ(records(&D::GetConditionRecords).size(), 1u) << "raw reads: no metamethod runs";
  const std::string text = log.text();
  // Elements 2 and 4 are both wrong, but only the first is reported. List positions in the log
  // count from 1, as in Lua.
  EXPECT_EQ(log.count("trap_dictionary[2]: not a table but number"), 1) << text;
  EXPECT_EQ(log.count("trap_dictionary[4]"), 0) << "one line per list";
  // Chunks count from 0, so [1] is the second one. The 1 after it is the line number that Lua puts
  // in its error message.
  EXPECT_NE(text.find("Dictionary.spk[1]:1:"), std::string::npos) << text;
  EXPECT_NE(text.find("late"), std::string::npos) << text;
}

TEST_F(EncyclopediaTest, AChunkThatDoesNotCompileFailsTheLoadAndLaterChunksDoNotRun) {
  LogCapture log;
  EXPECT_FALSE(load({"actor_dictionary = {{no = 1}}", "actor_dictionary = {{no = ", "ran = true"}));
  EXPECT_NE(log.text().find("Dictionary.spk[1]"), std::string::npos) << log.text();
  // The variable is set only by the third chunk, so nil proves that the load stopped at the
  // second.
  EXPECT_EQ(eval("ran").tag, ScriptValue::Nil);
  // The first chunk did run and set actor_dictionary, yet a failed load takes no records from it.
  EXPECT_TRUE(records(&D::GetCharactorRecords).empty());
  // A binary chunk is refused as well.
  EXPECT_FALSE(load({std::string("\x1bLua\x51", 5)}));
}

TEST_F(EncyclopediaTest, ListsAndTextsAreReadUpToTheirLimits) {
  LogCapture log;
  ASSERT_TRUE(load({"local t = {} for i = 1, 70000 do t[i] = {no = i} end orb_dictionary = t"}));
  EXPECT_EQ(records(&D::GetOrbRecords).size(), 65535u);
  EXPECT_EQ(log.count("orb_dictionary: the list has 70000 elements"), 1) << log.text();
  // 17 characters sharing one voice list of 65535: more elements than one load reads.
  ASSERT_TRUE(load({"orb_dictionary = nil local v = {} for i = 1, 65535 do v[i] = i end"
                    " actor_dictionary = {} for i = 1, 17 do actor_dictionary[i] = {no = i, voice = v} end"}));
  size_t voices = 0;
  for (const auto& c : records(&D::GetCharactorRecords)) voices += c->voice.size();
  // The 17 lists ask for 17 x 65535 = 1114095 elements. The 17 character entries count against the
  // same budget, so that many fewer voices fit. The orbs of the first load are set to nil because
  // they would be read again and could use it up too.
  EXPECT_EQ(voices, static_cast<size_t>(LuaDataReader::kMaxElements - 17));
  // Two texts of 32 MiB: the second is past the text budget. The text is
  // pushed from here: a script building it would run past its memory cap.
  const std::string text(size_t{1} << 25, 'x');
  // lua_setglobal pops the pushed text, so the stack is level again before the load.
  lua_pushlstring(L, text.data(), text.size());
  lua_setglobal(L, "s");
  ASSERT_TRUE(load({"actor_dictionary = nil trap_dictionary = {{no = 1, caption = s, denger = s}}"}));
  const Records<D::TrapData> traps = records(&D::GetTrapRecords);
  ASSERT_EQ(traps.size(), 1u);
  // One text of 1 << 25 bytes, 32 MiB, still fits. The caption is read before denger and so takes
  // the budget first.
  EXPECT_EQ(traps[0]->caption.size(), size_t{1} << 25);
  // A text past the budget is left empty instead of being cut to what remains, and the record
  // itself stays.
  EXPECT_TRUE(traps[0]->denger.empty());
  EXPECT_EQ(log.count("trap_dictionary[1].denger: more than"), 1) << log.text();
}

class EncyclopediaFileTest : public orrin::test::GameFilesTest {
 protected:
  // Dictionary.spk with the given entries, as the game mounts it.
  void writeDictionary(const std::vector<std::string>& entries) {
    std::vector<ArchiveMember> members;
    FileListNames list;
    // Entry i is named e<i>.lua and goes into the members and the name list in the same order, so
    // the index in the vector is the index that Load asks for.
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string name = "e" + std::to_string(i) + ".lua";
      members.push_back({name, entries[i], false});
      list.topLevel.push_back(name);
    }
    put("data/default/Dictionary.spk", orrin::test::gameArchive(members, list));
    ASSERT_TRUE(mount());
  }
};

TEST_F(EncyclopediaFileTest, EntriesZeroToSevenAreRunInOrderAndAMissingOneFailsNamingIt) {
  // Entries 1 to 6 stay empty, and an empty chunk is valid. Entry 7 extends the table made by
  // entry 0, which works only if the chunks share one script state and run in order. Had entry 8
  // run, no characters would be left.
  std::vector<std::string> entries(9, "");
  entries[0] = "actor_dictionary = {{no = 1}}";
  entries[7] = "actor_dictionary[2] = {no = 2}";
  entries[8] = "actor_dictionary = nil";  // past the eighth: not read
  writeDictionary(entries);
  ScriptManager scripts;
  ASSERT_TRUE(scripts.Initialize());
  FileId fileId;
  D dict;
  ASSERT_TRUE(dict.Load(fileId, scripts));
  EXPECT_EQ(fileId.group, -1) << "the file id is reset";
  Records<D::CharactorData> characters;
  dict.GetCharactorRecords(characters);
  EXPECT_EQ(characters.size(), 2u);

  // The mounted archive is released before another is written under the same name and mounted.
  // Entries 0 to 2 then exist, so index 3 is the first one missing.
  FileSystem::Instance().finalize();
  writeDictionary({"a = 1", "a = 2", "a = 3"});
  LogCapture log;
  EXPECT_FALSE(dict.Load(fileId, scripts));
  EXPECT_NE(log.text().find("Dictionary.spk[3] is missing"), std::string::npos) << log.text();
}

}  // namespace
