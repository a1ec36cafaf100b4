// The "Dungeon" library's player, partner and party functions and the
// floor map's cells, rooms, layers and light, called from Lua in a visit of
// the sample dungeon 1: who joins and leaves, which records the save keeps
// per character, and what a script may read and change of the floor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/eventinfo.h"
#include "game/dungeon/floorflags.h"
#include "game/map/layers/maplayer.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/dungeon_library.h"
#include "support/log_capture.h"

namespace {

using DungeonPartyLibraryTest = orrin::test::DungeonLibraryFixture;

// A cell of the floor of the given type, or (-1, -1).
Orrin::Primitive::QzPoint FindCell(const CDungeonMap& map, eCellType type) {
  // Rows are scanned from the top and each row from the left, so the first match has the lowest y
  // and then the lowest x. When nothing matches, the caller gets a point off the grid and has to
  // test x before using it.
  for (int y = 0; y < map.GetHeight(); ++y) {
    for (int x = 0; x < map.GetWidth(); ++x) {
      if (map.GetCell(x, y)->GetCellType() == type) return {x, y};
    }
  }
  return {-1, -1};
}

// The text fits straight into a Lua call as two arguments: the point (4, 7) becomes "4, 7".
std::string Cell(const Orrin::Primitive::QzPoint& p) { return std::to_string(p.x) + ", " + std::to_string(p.y); }

// A three-byte UTF-8 character, and n of them in a row.
constexpr const char* kWide = "\xe3\x81\x82";
// An n of 0 or less gives an empty string.
std::string Repeat(const char* piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

TEST_F(DungeonPartyLibraryTest, FriendsAreCountedAndNamedOnlyInsideTheList) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // The handle stays text because Eval answers in text, so the cases below can compare it as it
  // stands.
  const std::string handle = Eval("Dungeon.create_friend(0)");
  ASSERT_NE(handle, "nil");
  // Friend indices count from 0, so with one friend 0 is the only valid index, and -1 and 1 probe
  // both sides of it. The expected values are taken from the map while the array is built, before
  // the loop makes its calls. 164 is refused as a friend here, although it is accepted as a player
  // type in the records test below.
  const std::pair<const char*, std::string> cases[] = {
      {"Dungeon.get_friends_count()", "1"},   {"Dungeon.get_friends_handle(0)", handle},
      {"Dungeon.get_friends_handle(-1)", "nil"}, {"Dungeon.get_friends_handle(1)", "nil"},
      {"Dungeon.find_friend(0)", handle},     {"Dungeon.find_friend(1)", "nil"},
      {"Dungeon.get_player_handle()", std::to_string(dungeon_->GetMap()->GetViewer()->GetHandle())},
      {"Dungeon.get_player_type()", std::to_string(GameData::kMainCharacter)},
      {"Dungeon.create_friend(164)", "nil"},  {"Dungeon.create_friend(-1)", "nil"},
  };
  for (const auto& [expr, value] : cases) EXPECT_EQ(Eval(expr), value) << expr;
}

TEST_F(DungeonPartyLibraryTest, JoiningTwiceChangesNothingAndLeavingMakesABystanderWithoutConditions) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  // Both actors are made with the same arguments and differ only in their handles, so the second
  // join can be refused only for what the two have in common.
  const int first = Number("Dungeon.create_actor(eActorCategory.NonPlayer, 0, 0, 1, 0)");
  const int second = Number("Dungeon.create_actor(eActorCategory.NonPlayer, 0, 0, 1, 0)");
  Lua("Dungeon.join_party(" + std::to_string(first) + ")");
  ASSERT_EQ(map->GetFriends().size(), 1u);
  EXPECT_EQ(Actor(first)->category_, eActorCategory::Friend);
  Lua("Dungeon.join_party(" + std::to_string(second) + ")");
  EXPECT_EQ(map->GetFriends().size(), 1u) << "a type already in the party";
  EXPECT_EQ(Actor(second)->category_, eActorCategory::NonPlayer);
  EXPECT_EQ(game_.Party(), std::vector<int16_t>{0});

  // This enemy was never in the party. Leaving still turns it into a bystander, and the friend who
  // did join stays counted.
  const int enemy = Number("Dungeon.create_actor(eActorCategory.Enemy, 90, 0, 1, 0)");
  Lua("Actor.set_condition(" + std::to_string(enemy) + ", eConditionType.Bind, false)");
  // The condition must be seen to hold first, or its absence after leave_party would prove
  // nothing.
  ASSERT_TRUE(Actor(enemy)->HasCondition(eConditionType::Bind));
  Lua("Dungeon.leave_party(" + std::to_string(enemy) + ")");
  EXPECT_EQ(Actor(enemy)->category_, eActorCategory::NonPlayer);
  EXPECT_FALSE(Actor(enemy)->HasCondition(eConditionType::Bind));
  EXPECT_EQ(map->GetFriends().size(), 1u);
}

TEST_F(DungeonPartyLibraryTest, ThePlayerNeverJoinsOrLeavesThePartyHimself) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CActor* player = dungeon_->GetMap()->GetViewer();
  for (const char* function : {"join_party", "leave_party"}) {
    // A fresh capture for each function keeps its count to a single call, and the expected prefix
    // carries that function's name.
    orrin::test::LogCapture log;
    Lua(std::string("Dungeon.") + function + "(Dungeon.get_player_handle())");
    EXPECT_EQ(player->category_, eActorCategory::Player) << function;
    EXPECT_EQ(log.count(std::string("Dungeon.") + function + ": "), 1) << log.text();
  }
  EXPECT_TRUE(dungeon_->GetMap()->GetFriends().empty());
}

TEST_F(DungeonPartyLibraryTest, ClearingFriendsKeepsThePartyListEliminatingEmptiesIt) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  ASSERT_NE(map->CreateFriend(0), nullptr);
  // The friend leaves the floor, but type 0 stays in the saved party list and its equipment record
  // is kept.
  Lua("Dungeon.clear_friends()");
  EXPECT_TRUE(map->GetFriends().empty());
  EXPECT_EQ(game_.Party(), std::vector<int16_t>{0}) << "the partner is stored, not dismissed";
  EXPECT_NE(game_.FindCharacterEquipment(0), nullptr) << "its party record entry";

  // Type 0 can be created again although the saved party list still names it, since the floor
  // itself has no friend now.
  ASSERT_NE(map->CreateFriend(0), nullptr);
  Lua("Dungeon.eliminate_partners()");
  EXPECT_TRUE(map->GetFriends().empty());
  EXPECT_TRUE(game_.Party().empty());

  // The call above left no friend, so another is needed for clear_party_member to have something
  // to remove.
  ASSERT_NE(map->CreateFriend(0), nullptr);
  Lua("Dungeon.clear_party_member()");
  EXPECT_TRUE(map->GetFriends().empty());
  EXPECT_TRUE(game_.Party().empty());
}

TEST_F(DungeonPartyLibraryTest, PlayAndPartnerRecordsAreMadeOnlyForCharacterTypes) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // 165 is one past 164, which is accepted below. The three refused values share one chunk, so
  // each later call runs after an earlier refusal.
  Lua("Dungeon.create_player_data(165); Dungeon.create_player_data(-1); Dungeon.create_player_data(nil)");
  EXPECT_EQ(record_.FindCharacterPlayRecord(165), nullptr);
  EXPECT_EQ(record_.FindCharacterPlayRecord(-1), nullptr);
  // Reading makes no record: both questions are asked before create_player_data, and the new
  // record then starts with a clear count of 0.
  EXPECT_EQ(Eval("Dungeon.get_player_data(164)"), "nil") << "never played";
  EXPECT_EQ(Eval("Dungeon.is_join_player(164)"), "false");
  Lua("Dungeon.create_player_data(164)");
  EXPECT_EQ(Eval("Dungeon.get_player_data(164).player_type"), "164");
  EXPECT_EQ(Eval("Dungeon.get_player_data(164).clear_count"), "0");
  EXPECT_EQ(Eval("Dungeon.is_join_player(164)"), "true");
  EXPECT_EQ(Eval("Dungeon.is_join_player(nil)"), "false");

  // Both counters start above 0 so that the resets have something to undo.
  record_.FindOrAddCharacterPlayRecord(GameData::kMainCharacter).clears = 4;
  record_.FindOrAddCharacterPlayRecord(GameData::kMainCharacter).deaths = 2;
  EXPECT_EQ(Eval("Dungeon.current_player_data().clear_count"), "4");
  Lua("Dungeon.reset_clear_count(); Dungeon.reset_died_count()");
  EXPECT_EQ(Eval("Dungeon.current_player_data().clear_count"), "0");
  EXPECT_EQ(Eval("Dungeon.current_player_data().died_count"), "0");

  // The record may hold partners already, so counts are compared with this baseline. Type 11
  // shares the record of 19: joining as 11 adds one entry, and removing 11 takes 19 away too,
  // which brings the count back to the baseline for the last check.
  const int partners = static_cast<int>(record_.PartnerRecords().size());
  Lua("Dungeon.join_partner(11)");
  EXPECT_EQ(Eval("Dungeon.get_partner_data(11).partner_type"), "19") << "11 keeps the record of 19";
  EXPECT_EQ(Number("Dungeon.get_join_partner_count()"), partners + 1);
  Lua("Dungeon.remove_partner_data(11)");
  EXPECT_EQ(Eval("Dungeon.is_join_partner(11)"), "false");
  EXPECT_EQ(Eval("Dungeon.is_join_partner(19)"), "false");
  Lua("Dungeon.join_partner(165); Dungeon.join_partner(nil)");
  EXPECT_EQ(Number("Dungeon.get_join_partner_count()"), partners);
}

TEST_F(DungeonPartyLibraryTest, CellsOffTheGridAndRoomsAnswerMinusOneOrNil) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  const Orrin::Primitive::QzPoint corridor = FindCell(*map, eCellType::Corridor);
  const Orrin::Primitive::QzPoint at = map->GetViewer()->GetPoints();
  const std::string player = std::to_string(map->GetViewer()->GetHandle());
  // get_room_id takes either one handle or two coordinates. No argument or a third one answers
  // nil, while coordinates off the grid answer -1.
  const std::pair<std::string, std::string> cases[] = {
      {"Dungeon.get_cell_type(-1, 0)", "-1"},
      {"Dungeon.get_cell_type(" + Cell(at) + ")", std::to_string(static_cast<int>(map->GetCellAt(at)->GetCellType()))},
      {"Dungeon.get_room_id(" + Cell(at) + ")", std::to_string(map->GetRoomIndex(at.x, at.y))},
      {"Dungeon.get_room_id(" + player + ")", std::to_string(map->GetRoomIndex(at.x, at.y))},
      {"Dungeon.get_room_id(" + Cell(at) + ", 0)", "nil"},
      {"Dungeon.get_room_id()", "nil"},
      {"Dungeon.get_room_id(-5, -5)", "-1"},
  };
  for (const auto& [expr, value] : cases) EXPECT_EQ(Eval(expr), value) << expr;
  // This check has to come first. Had no corridor been found, the point would be (-1, -1), which
  // also answers -1, and the next line would pass without testing a corridor.
  ASSERT_GE(corridor.x, 0) << "the floor has a corridor";
  EXPECT_EQ(Eval("Dungeon.get_room_id(" + Cell(corridor) + ")"), "-1");

  // The write comes last because it changes the cell that the cases above describe. The second
  // call aims off the grid and must leave the first one's result in place.
  Lua("Dungeon.set_cell_type(" + Cell(at) + ", eCellType.Water); Dungeon.set_cell_type(-1, -1, eCellType.Water)");
  EXPECT_EQ(map->GetCellAt(at)->GetCellType(), eCellType::Water);
}

TEST_F(DungeonPartyLibraryTest, ALongQuestionIsCutBetweenCharactersWithOneLine) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  const Orrin::Primitive::QzPoint at = dungeon_->GetMap()->GetViewer()->GetPoints();
  // 86 three-byte characters: 258 bytes, the 85th ends at byte 255.
  const struct {
    // Characters sent, bytes expected to be kept, and log lines expected. 85 characters fill the
    // 255 bytes exactly and are not cut, so they log nothing.
    int characters;
    size_t kept;
    int lines;
  } cases[] = {{86, 255, 1}, {85, 255, 0}, {2, 6, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.characters);
    orrin::test::LogCapture log;
    Lua("Dungeon.set_cell_event(" + Cell(at) + ", eEventType.ConfirmDialog, eEventMode.Talk, 0, '" + Repeat(kWide, c.characters) +
        "')");
    // The event is fetched anew after each call. All cases write to the same cell, the longest
    // text first, so a shorter question must fully replace the one before it.
    const EventInfo* event = dungeon_->GetMap()->GetCellAt(at)->GetEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::strlen(event->dialogText), c.kept);
    EXPECT_EQ(log.count("Dungeon.set_cell_event: the question (258 bytes) is cut to 255 bytes"), c.lines) << log.text();
  }
  // Cut inside a character, the text keeps only whole ones.
  Lua("Dungeon.set_cell_event(" + Cell(at) + ", eEventType.ConfirmDialog, eEventMode.Talk, 0, 'a" + Repeat(kWide, 90) + "')");
  // The text is 1 + 90 * 3 = 271 bytes. After the "a", 254 bytes remain, which hold 84 whole
  // characters (252 bytes) with 2 bytes to spare, so 1 + 252 = 253 are kept.
  EXPECT_EQ(std::strlen(dungeon_->GetMap()->GetCellAt(at)->GetEvent()->dialogText), 253u) << "a and 84 characters";
}

TEST_F(DungeonPartyLibraryTest, LightingTheFloorRevealsItAndMarksTheFloorLit) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  // The floor is made unexplored and dark first, so that the call has to change both.
  map->SetAllExplored(0);
  map->SetDark(true);
  Lua("Dungeon.set_light_state()");
  EXPECT_FALSE(map->IsDark());
  for (int i = 0; i < map->GetCellCount(); ++i) ASSERT_EQ(map->GetCellByIndex(i)->explored_, 1) << i;
  // Only this bit is tested, as the floor may carry other rule flags.
  EXPECT_NE(game_.run.floorState.floorRuleFlags & FloorFlagLit, 0);
}

TEST_F(DungeonPartyLibraryTest, LayersOutsideTheFloorsAreRefusedWithALine) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  IMapLayer* layer = dungeon_->GetMap()->GetMapLayer(0);
  ASSERT_NE(layer, nullptr);
  Lua("Dungeon.set_layer_priority(0, 33); Dungeon.set_layer_visibility(0, false)");
  EXPECT_EQ(Eval("Dungeon.get_layer_priority(0)"), "33");
  EXPECT_EQ(Eval("Dungeon.get_layer_visibility(0)"), "false");
  Lua("Dungeon.set_layer_visibility(0)");
  EXPECT_TRUE(layer->IsVisible()) << "an omitted flag shows the layer";
  // Layer indices count from 0, so the count itself is the first index past the last layer.
  const std::string past = std::to_string(dungeon_->GetMap()->GetMapLayerCount());
  EXPECT_EQ(Eval("Dungeon.get_layer_priority(" + past + ")"), "nil");
  EXPECT_EQ(Eval("Dungeon.get_layer_visibility(-1)"), "nil");
  // The elements of a braced list in a range-for must share one type, so the plain literal is
  // wrapped in std::string like the concatenated calls.
  for (const std::string& call : {"Dungeon.get_layer_priority(" + past + ")", std::string("Dungeon.get_layer_visibility(-1)"),
                                  "Dungeon.set_layer_priority(" + past + ", 1)"}) {
    orrin::test::LogCapture log;
    Lua(call);
    EXPECT_EQ(log.count("is not among the floor's"), 1) << call << "\n" << log.text();
  }
  // The refused call with priority 1 must not have fallen back to layer 0, which still has the 33
  // set above.
  EXPECT_EQ(layer->GetPriority(), 33);
}

}  // namespace
