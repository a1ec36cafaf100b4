// The condition set: the type tables, immunities, re-application and
// overwrite, durations and tick rates, innate slots, the save record, the
// passes, and a seeded soak that keeps slots and live objects matched.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditionset.h"
#include "game/condition/conditiontypes.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/orbdata.h"
#include "game/files/binaryio.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/gamerandom.h"
#include "support/actor_fixture.h"
#include "support/condition_support.h"
#include "support/item_database_chunks.h"
#include "support/log_capture.h"
#include "support/orb_holder_item.h"
#include "game/script/luahelpers.h"

namespace {

using T = eConditionType;
using C = eActorCategory;

// The set, its slots and the type tables take plain integers, so the tests name a kind by its enum
// value and convert it here.
constexpr int Type(T type) { return static_cast<int>(type); }

class ConditionSetTest : public orrin::test::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // A fixed seed makes whatever the conditions draw from the game's random source the same in
    // each run.
    GameRandom::Instance().setSeed(51);
  }

  // Makes an actor with just its category set, which is what many of the immunity rules ask about.
  // It lives on the heap, so its address stays the same when the pointer is handed on; the
  // condition set points back to its owner.
  static std::unique_ptr<CActor> Make(C category) {
    auto actor = std::make_unique<CActor>();
    actor->category_ = category;
    return actor;
  }
  // The slot is dereferenced without a check, so the type must be a real kind and not a value
  // outside 0..59.
  static const ConditionSlot& Slot(const CActor& actor, T type) { return *actor.conditions_.GetSlot(Type(type)); }
  static void TickTimes(CActor& actor, int n) {
    for (int i = 0; i < n; ++i) actor.conditions_.Tick();
  }
  // The turn of the tick that removed the type, or 0 within `most`.
  static int TicksUntilGone(CActor& actor, T type, int most) {
    // The check comes after each tick, so a plain duration of 10 returns 10. The type must be
    // active when this is called: one that is absent already would return 1. A result of 0 means
    // it outlasted the limit.
    for (int i = 1; i <= most; ++i) {
      actor.conditions_.Tick();
      if (!actor.HasCondition(type)) return i;
    }
    return 0;
  }
};

// Every active slot has exactly one live object of its type, and no other
// object is live.
void ExpectMatched(const ConditionSet& set, const std::string& where) {
  // The loop compares slots and objects for each known type. The total at the end catches what the
  // loop can't see: an object whose type lies outside 0..59 belongs to no slot and would raise the
  // live count alone.
  int active = 0;
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    int objects = 0;
    for (Condition* c : set.GetLiveConditions()) objects += c->GetType() == type ? 1 : 0;
    EXPECT_EQ(objects, set.IsActive(type) ? 1 : 0) << where << ", type " << type;
    active += set.IsActive(type) ? 1 : 0;
  }
  EXPECT_EQ(set.GetLiveCount(), static_cast<size_t>(active)) << where;
}

TEST_F(ConditionSetTest, TypeTablesFlagsIconsAndTexts) {
  struct Row {
    T type;
    uint32_t flags;
    int icon;
  };
  // Each row pins the whole flag word of a kind, so a change to a single bit fails here. An icon
  // of -1 means the kind has none; Dozing shows that a kind may have neither flags nor an icon.
  const Row rows[] = {
      {T::Confusion, 0x1F, 4}, {T::Drunk, 0x3F, 2},       {T::Quick, 0x28, -1},       {T::Armor, 0x38, 34},
      {T::Dozing, 0x00, -1},   {T::Unhinged, 0x34, 13},   {T::Silence, 0x5F, 16},     {T::CounterCurse, 0x13, 23},
      {T::Regenerate, 0x38, 9}, {T::RaceKiller, 0x38, -1}, {T::PIrreversible, 0x58, 45}, {T::Sheltered, 0x08, -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(GetConditionFlags(Type(r.type)), r.flags) << GetConditionTypeName(Type(r.type));
    EXPECT_EQ(GetConditionIcon(Type(r.type)), r.icon) << GetConditionTypeName(Type(r.type));
  }
  // Here -1 and 60 lie just outside the range on either side. Lookups with them must give neutral
  // values, no flags here and an empty name further down, instead of reading past the tables.
  EXPECT_EQ(GetConditionFlags(-1), 0u);
  EXPECT_EQ(GetConditionFlags(60), 0u);
  EXPECT_STREQ(GetConditionTypeName(59), "PIrreversible");
  EXPECT_TRUE(Condition::IsBadType(Type(T::Curse)) && Condition::IsFloorPersistent(Type(T::Curse)));
  EXPECT_TRUE(Condition::IsReapplicable(Type(T::Blind)) && !Condition::IsReapplicable(Type(T::Poisoning)));
  EXPECT_TRUE(Condition::IsDivertedByCounterCurse(Type(T::Sleep)) && !Condition::IsDivertedByCounterCurse(Type(T::CounterGrudge)));
  EXPECT_TRUE(Condition::IsShownInBalloon(Type(T::Giant)) && !Condition::IsShownInBalloon(Type(T::StealthEx)));
  EXPECT_TRUE(Condition::IsConvertibleToDamage(Type(T::Mute)) && !Condition::IsConvertibleToDamage(Type(T::Strong)));

  // The three telling icon records, field for field.
  const auto same = [](const ConditionIconRecord& a, std::vector<int> b) {
    // The fields are copied in a fixed order, and the expected lists below follow it: source
    // position, size, frames per second, frame count, columns, scale, offset, sheet, blend. A
    // field added to the record must be added in both places.
    const std::vector<int> got{a.sourceX, a.sourceY, a.width,   a.height,  a.framesPerSecond, a.frameCount,
                               a.columns, a.scale,   a.offsetX, a.offsetY, a.sheet,           a.blend};
    return got == b;
  };
  EXPECT_TRUE(same(*GetConditionIconRecord(0), {0, 0, 128, 64, 12, 8, 1, 4096, 0, -64, 0, 2}));
  EXPECT_TRUE(same(*GetConditionIconRecord(34), {0, 0, 128, 128, 12, 52, 8, 4608, 0, -120, 3, 2}));
  EXPECT_TRUE(same(*GetConditionIconRecord(45), {0, 0, 64, 64, 5, 8, 1, 4096, 40, -165, 5, 2}));
  EXPECT_EQ(GetConditionIconRecord(kStarvationIcon)->sheet, 1);
  EXPECT_EQ(GetConditionIconRecord(46), nullptr);
  // The period is the frame count divided by the frames per second, so icon 34 with 52 frames at
  // 12 runs about 4.33 seconds. No icon gives 0.
  EXPECT_FLOAT_EQ(GetConditionIconPeriod(34), 52.0f / 12.0f);
  EXPECT_EQ(GetConditionIconPeriod(-1), 0.0f);

  // The number at the end of each key is the type: 50 for Poisoning and 7 for Sleep. Sleep gets an
  // area message but no name, and its name must then read as an empty string. A null pointer would
  // fail the comparison.
  useTexts({{"const_g_pszConditionName_50", "Poisoned"},
            {"const_g_pszConditionMessages_50", "{0} is poisoned!"},
            {"const_g_pszConditionMessagesForArea_7", "Everyone fell asleep."}});
  EXPECT_STREQ(Condition::GetNameText(Type(T::Poisoning)), "Poisoned");
  EXPECT_STREQ(Condition::GetCaptionText(Type(T::Poisoning)), "{0} is poisoned!");
  EXPECT_STREQ(Condition::GetDescriptionText(Type(T::Sleep)), "Everyone fell asleep.");
  EXPECT_STREQ(Condition::GetNameText(Type(T::Sleep)), "") << "a missing text reads empty";
  EXPECT_STREQ(Condition::GetNameText(60), "");
}

TEST_F(ConditionSetTest, ScriptsSeeTheTypesWithTheirMaximum) {
  lua_State* L = scripts_.GetState();
  LuaExportConditionTypes(L);
  // The script joins the five comparisons into a single 1 or 0, because one number is easy to read
  // back. If any enum value were renumbered or not exported, the result would not be 1.
  const ScriptValue v = LuaEvalString(L,
                                      "return (eConditionType.Confusion == 0 and eConditionType.Quick2 == 3 and "
                                      "eConditionType.StandLongUse == 33 and eConditionType.PIrreversible == 59 and "
                                      "eConditionType.MaxCondition == 60) and 1 or 0");
  ASSERT_EQ(v.tag, ScriptValue::Number);
  EXPECT_EQ(v.value.d, 1.0);
}

TEST_F(ConditionSetTest, ImmunitiesByCategoryStateAndEquipment) {
  struct Case {
    const char* what;
    C category;
    std::vector<T> before;  // already active (set through a record)
    T added;
    int result;  // the type that became active, -1 for none
  };
  const Case cases[] = {
      {"Sleepless keeps Sleep off", C::Player, {T::Sleepless}, T::Sleep, -1},
      {"Hibernation keeps Sleep off", C::Enemy, {T::Hibernation}, T::Sleep, -1},
      {"Trip on an enemy is Confusion", C::Enemy, {}, T::Trip, Type(T::Confusion)},
      {"Trip on a partner is Confusion", C::Friend, {}, T::Trip, Type(T::Confusion)},
      {"Trip on the player stays", C::Player, {}, T::Trip, Type(T::Trip)},
      {"Silence on an enemy is Sealed", C::Enemy, {}, T::Silence, Type(T::Sealed)},
      {"Silence on the player stays", C::Player, {}, T::Silence, Type(T::Silence)},
      {"Invincible refuses a bad one", C::Player, {T::Invincible}, T::Poisoning, -1},
      {"MightyGuard refuses a bad one", C::Enemy, {T::MightyGuard}, T::Slow, -1},
      {"Sheltered refuses a bad one", C::Friend, {T::Sheltered}, T::Curse, -1},
      {"Invincible lets a good one in", C::Player, {T::Invincible}, T::Strong, Type(T::Strong)},
      {"Scapegoat only for hostiles", C::Friend, {}, T::Scapegoat, -1},
      {"Scapegoat on a boss", C::Boss, {}, T::Scapegoat, Type(T::Scapegoat)},
      {"Good only for the player side", C::Enemy, {}, T::Good, -1},
      {"PIrreversible on a partner", C::Friend, {}, T::PIrreversible, Type(T::PIrreversible)},
      {"Dozing never on the player side", C::Player, {}, T::Dozing, -1},
      {"Dozing on a non-player", C::NonPlayer, {}, T::Dozing, Type(T::Dozing)},
      {"Dozing refused while Berserk", C::Enemy, {T::Berserk}, T::Dozing, -1},
      {"Slumber not for bosses", C::Boss, {}, T::Slumber, -1},
      {"Slumber refused while Sleepless", C::Enemy, {T::Sleepless}, T::Slumber, -1},
      {"Amnesia only for the player", C::Friend, {}, T::Amnesia, -1},
      {"Amnesia on the player", C::Player, {}, T::Amnesia, Type(T::Amnesia)},
      {"Float refused while Sealed", C::Player, {T::Sealed}, T::Float, -1},
  };
  for (const Case& c : cases) {
    auto actor = Make(c.category);
    // The earlier conditions are set without Add, so they are active without their start step or
    // any immunity check, and the kind under test is the first to meet the rules.
    for (T type : c.before) orrin::test::SetCondition(*actor, type, true);
    // A refused kind must leave this list exactly as it was, down to the same objects in the same
    // order. An accepted one must add one object at the end, of the converted type where the rules
    // convert it.
    const std::vector<Condition*> earlier = actor->conditions_.GetLiveConditions();
    actor->conditions_.Add(Type(c.added), 5, false);
    const std::vector<Condition*> now = actor->conditions_.GetLiveConditions();
    if (c.result < 0) {
      EXPECT_EQ(now, earlier) << c.what;
    } else {
      ASSERT_EQ(now.size(), earlier.size() + 1) << c.what;
      EXPECT_EQ(now.back()->GetType(), c.result) << c.what;
      EXPECT_TRUE(actor->conditions_.IsActive(c.result)) << c.what;
    }
    ExpectMatched(actor->conditions_, c.what);
  }

  // The type is passed by reference. A value outside the range is refused, and the variable is set
  // to -1, so a caller that goes on using it no longer holds the bad number.
  int type = 99;
  int duration = 4;
  EXPECT_FALSE(Make(C::Player)->conditions_.CheckImmunity(type, duration));
  EXPECT_EQ(type, -1);
  auto actor = Make(C::Player);
  actor->conditions_.Add(60, 5, false);
  actor->conditions_.Add(-1, 5, false);
  EXPECT_EQ(actor->conditions_.GetLiveCount(), 0u) << "values outside 0..59 change nothing";
}

TEST_F(ConditionSetTest, RulesOfTheRunAndTheStatusData) {
  // Game-state flag 0x08 keeps Amnesia off; floor rule bits keep Blind and Float off.
  PlayRecord play;
  GameData data(play, [] { return 1u; });
  // Both the play record and the game data are locals. The service pointer is cleared at the end
  // of this block, and the checks in between are EXPECT ones, so a failed check cannot skip that
  // step.
  GameServices::getInstance().gameData = &data;
  data.stateFlags = 0x08;
  auto player = Make(C::Player);
  player->conditions_.Add(Type(T::Amnesia), 5, false);
  EXPECT_FALSE(player->HasCondition(T::Amnesia));
  data.stateFlags = 0;
  data.run.floorState.floorRuleFlags = 0x04 | 0x10;
  player->conditions_.Add(Type(T::Blind), 5, false);
  player->conditions_.Add(Type(T::Float), 5, false);
  EXPECT_FALSE(player->HasCondition(T::Blind) || player->HasCondition(T::Float));
  data.run.floorState.floorRuleFlags = 0;
  // The same player now takes all three kinds that were refused before. With nothing changed but
  // the flags, the refusals above can have come from the flags alone.
  player->conditions_.Add(Type(T::Blind), 5, false);
  player->conditions_.Add(Type(T::Float), 5, false);
  player->conditions_.Add(Type(T::Amnesia), 5, false);
  EXPECT_TRUE(player->HasCondition(T::Blind) && player->HasCondition(T::Float) && player->HasCondition(T::Amnesia));
  GameServices::getInstance().gameData = nullptr;

  // InvalidCondition: only the listed bad conditions reach the actor; good ones always do.
  ASSERT_TRUE(loadStatus({{20, "Status = { enemy = { { name = 'Warden', effective_conditions = { 4 } } } }"}}));
  CActor warden;
  spawn(warden, C::Enemy, 20, 0, 1);
  // With this bit set, the status entry's list of effective conditions is applied. The list holds
  // just 4, so Slow gets in and Poisoning does not, while Strong passes because good kinds are not
  // filtered.
  warden.stableFlags_ |= 1u << 11;
  warden.conditions_.Add(Type(T::Poisoning), 5, false);
  warden.conditions_.Add(Type(T::Slow), 5, false);
  warden.conditions_.Add(Type(T::Strong), 5, false);
  EXPECT_FALSE(warden.HasCondition(T::Poisoning));
  EXPECT_TRUE(warden.HasCondition(T::Slow) && warden.HasCondition(T::Strong));
}

// Orbs on the equipment: Hibernation turns Sleep into Hibernation, Antibody
// keeps Flaccid and Neurotoxin off, Recording keeps Amnesia off; Shortening
// and Wedge give Speedrun and Sealed as innate conditions while worn.
class ConditionOrbTest : public ConditionSetTest {
 protected:
  void SetUp() override {
    ConditionSetTest::SetUp();
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = eOrbFlags.WEAPON + eOrbFlags.SHIELD + eOrbFlags.AMULET } end\n";
    ASSERT_TRUE(database_.load(chunks));
  }
  // Wears a stand-in weapon carrying one orb of the type.
  void Wear(CActor& actor, eOrbType orb) {
    // Assigning a new weapon destroys the one before it. An actor that still has the old one in
    // its equipment must have the slot emptied first, as the tests do after each round.
    weapon_ = std::make_unique<orrin::test::OrbHolderItem>();
    ASSERT_TRUE(weapon_->Init(static_cast<int>(eItemCategory::Weapon), 0));
    weapon_->AppendOrb(CreateOrbData(static_cast<int32_t>(orb)));
    actor.equipment_[0] = weapon_.get();
  }

  orrin::test::LoadedItemDatabase database_;
  std::unique_ptr<orrin::test::OrbHolderItem> weapon_;
};

TEST_F(ConditionOrbTest, EquipmentOrbsChangeWhatTakesHold) {
  struct Case {
    eOrbType orb;
    T added;
    int result;
  };
  // Two rows are controls: Poisoning under Antibody and Sleep under Health take hold as usual.
  // They show that an orb stops or converts particular kinds, and that wearing some orb is not
  // enough.
  const Case cases[] = {
      {eOrbType::Hibernation, T::Sleep, Type(T::Hibernation)},
      {eOrbType::Antibody, T::Flaccid, -1},
      {eOrbType::Antibody, T::Neurotoxin, -1},
      {eOrbType::Antibody, T::Poisoning, Type(T::Poisoning)},
      {eOrbType::Recording, T::Amnesia, -1},
      {eOrbType::Health, T::Sleep, Type(T::Sleep)},
  };
  for (const Case& c : cases) {
    auto actor = Make(C::Player);
    Wear(*actor, c.orb);
    actor->conditions_.Add(Type(c.added), 5, false);
    const std::vector<Condition*> live = actor->conditions_.GetLiveConditions();
    EXPECT_EQ(live.empty() ? -1 : live.back()->GetType(), c.result) << static_cast<int>(c.orb) << " " << Type(c.added);
    actor->equipment_ = {};
  }

  auto actor = Make(C::Player);
  Wear(*actor, eOrbType::Shortening);
  // The weapon was written straight into the equipment, which by itself starts nothing.
  // RecalcStatus is the step that turns worn orbs into innate conditions, and the same call takes
  // them away again when the orb is gone.
  actor->RecalcStatus();
  EXPECT_TRUE(actor->HasCondition(T::Speedrun));
  EXPECT_NE(Slot(*actor, T::Speedrun).flags & ConditionSlotFlag::Innate, 0);
  // An innate slot does not count, so 20 ticks leave Speedrun in place.
  TickTimes(*actor, 20);
  EXPECT_TRUE(actor->HasCondition(T::Speedrun));
  actor->equipment_ = {};
  actor->RecalcStatus();
  EXPECT_FALSE(actor->HasCondition(T::Speedrun)) << "Speedrun goes with the orb";
  // This Speedrun was given by Add and never came from an orb, yet the recalculation removes it
  // because no Shortening is worn. Sealed, checked next, follows another rule and stays in the
  // same situation.
  actor->conditions_.Add(Type(T::Speedrun), 9, false);
  actor->RecalcStatus();
  EXPECT_FALSE(actor->HasCondition(T::Speedrun)) << "whatever gave it";

  // Sealed from elsewhere stays when no Wedge is worn; the Wedge's own goes with it.
  actor->conditions_.Add(Type(T::Sealed), 9, false);
  actor->RecalcStatus();
  EXPECT_TRUE(actor->HasCondition(T::Sealed));
  // The Sealed given by hand is cleared first, so that the one found after the next recalculation
  // is the Wedge's own and may go with the orb.
  actor->conditions_.Remove(Type(T::Sealed));
  Wear(*actor, eOrbType::Wedge);
  actor->RecalcStatus();
  EXPECT_TRUE(actor->HasCondition(T::Sealed));
  actor->equipment_ = {};
  actor->RecalcStatus();
  EXPECT_FALSE(actor->HasCondition(T::Sealed));
  ExpectMatched(actor->conditions_, "after the orbs");
}

TEST_F(ConditionSetTest, ReapplicationOverwriteAndShortening) {
  auto actor = Make(C::Player);
  ConditionSet& set = actor->conditions_;
  set.Add(Type(T::Poisoning), 10, false);
  Condition* poison = set.Find(Type(T::Poisoning));
  // Three ticks make the outcomes easy to tell apart: an untouched slot reads 10 turns with 3
  // elapsed, an overwritten one 20 with 0. The object is compared as well, because an overwrite
  // renews the slot and must not replace the condition.
  TickTimes(*actor, 3);
  set.Add(Type(T::Poisoning), 20, false);
  EXPECT_EQ(Slot(*actor, T::Poisoning).duration, 10) << "not re-applicable: left alone";
  EXPECT_EQ(Slot(*actor, T::Poisoning).elapsed, 3.0f);
  set.Add(Type(T::Poisoning), 20, true);
  EXPECT_EQ(Slot(*actor, T::Poisoning).duration, 20) << "overwrite";
  EXPECT_EQ(Slot(*actor, T::Poisoning).elapsed, 0.0f);
  EXPECT_EQ(set.Find(Type(T::Poisoning)), poison) << "the object stays";

  set.Add(Type(T::Strong), 8, false);
  set.Add(Type(T::Blind), 10, false);
  // Blind is given the same 10 turns again, so its duration can't show whether anything happened.
  // The four ticks before it do: the elapsed count must go from 4 back to 0.
  TickTimes(*actor, 4);
  set.Add(Type(T::Blind), 10, false);
  EXPECT_EQ(Slot(*actor, T::Blind).elapsed, 0.0f) << "re-applicable: the count restarts";
  EXPECT_EQ(Slot(*actor, T::Blind).duration, 10);
  std::vector<int> order;
  for (Condition* c : set.GetLiveConditions()) order.push_back(c->GetType());
  EXPECT_EQ(order, (std::vector<int>{Type(T::Poisoning), Type(T::Strong), Type(T::Blind)})) << "list order kept";

  // Relief halves a bad condition's duration, Plummet makes it 2; good ones keep theirs.
  struct Case {
    int stable;
    T type;
    int duration;
    int expected;
  };
  // Bit 14 halves and rounds down, so 30 becomes 15 and 7 becomes 3. Bit 15 cuts Slow from 30 to 2
  // but leaves Strong, a good kind, at 30. The row without a bit is the control.
  const Case cases[] = {{14, T::Poisoning, 30, 15}, {14, T::Poisoning, 7, 3},  {15, T::Slow, 30, 2},
                        {15, T::Strong, 30, 30},    {0, T::Poisoning, 30, 30}, {14, T::Bind, 30, 15}};
  for (const Case& c : cases) {
    auto shortened = Make(C::Player);
    if (c.stable > 0) shortened->stableFlags_ = 1u << c.stable;
    shortened->conditions_.Add(Type(c.type), c.duration, false);
    EXPECT_EQ(Slot(*shortened, c.type).duration, c.expected) << "stable " << c.stable << ", type " << Type(c.type);
  }
  auto relieved = Make(C::Player);
  relieved->stableFlags_ = 1u << 14;
  relieved->conditions_.Add(Type(T::Poisoning), 30, false);
  // The stored duration is also run to its end: halved from 30, the poison is gone on tick 15.
  EXPECT_EQ(TicksUntilGone(*relieved, T::Poisoning, 100), 15);
}

// An overwrite starts an active kind's count again with the duration the
// kind chooses: the default for -1, endless where the kind is, halved where
// the floor halves it; a new kind keeps the duration its start chose.
TEST_F(ConditionSetTest, OverwriteTakesTheDurationTheKindChooses) {
  struct Case {
    const char* what;
    C category;
    T type;
    int before;  // the duration given first without overwriting; none below -1
    int given;   // the overwriting application's
    int duration;
    bool endless;
  };
  const Case cases[] = {
      {"new, the default", C::Player, T::Poisoning, -2, -1, 10, false},
      {"active, the default again", C::Player, T::Poisoning, 5, -1, 10, false},
      {"active, the value given", C::Player, T::Poisoning, 5, 12, 12, false},
      {"restarting kind, the value given", C::Player, T::Blind, 15, 7, 7, false},
      {"restarting kind, the default", C::Player, T::Blind, 7, -1, 15, false},
      {"endless for an enemy", C::Enemy, T::Quick, -2, -1, 1, true},
      {"active endless stays endless", C::Enemy, T::Slow, -1, -1, 1, true},
      {"an enemy's endless hibernation", C::Enemy, T::Hibernation, -2, -1, 1, true},
      {"a party default", C::Player, T::Sheltered, 5, -1, 20, false},
      {"a replacing kind", C::Player, T::RaceKiller, 4, -1, 10, false},
      {"halved on a Boss floor", C::Player, T::MightyGuard, -2, 40, 20, false},
  };
  CDungeonMap bossFloor;
  bossFloor.floorType_ = eFloorType::Boss;
  for (const Case& c : cases) {
    auto actor = Make(c.category);
    actor->hp_ = actor->maxHp_ = 100;
    // This kind depends on the floor it is given on. The local Boss floor is lent to the actor so
    // that 40 turns become 20, and the link is cut again at the end of the round.
    if (c.type == T::MightyGuard) actor->floorMap_ = &bossFloor;
    ConditionSet& set = actor->conditions_;
    // Here -1 is a real value that asks for the default, so "nothing given before" needs another
    // marker: the -2 of the table fails this test and skips the first application.
    if (c.before >= -1) {
      set.Add(Type(c.type), c.before, false);
      // One tick moves the count of a slot that runs out off 0, so the check for 0 after the
      // overwrite proves a restart.
      set.Tick();
    }
    set.Add(Type(c.type), c.given, true);
    ASSERT_TRUE(actor->HasCondition(c.type)) << c.what;
    EXPECT_EQ(Slot(*actor, c.type).duration, c.duration) << c.what;
    EXPECT_EQ(Slot(*actor, c.type).elapsed, 0.0f) << c.what;
    EXPECT_EQ((Slot(*actor, c.type).flags & ConditionSlotFlag::NoExpiry) != 0, c.endless) << c.what;
    actor->floorMap_ = nullptr;
  }

  // A condition a script or a hit made endless stays endless when a later
  // hit renews it.
  auto marked = Make(C::Player);
  marked->conditions_.Add(Type(T::Poisoning), 5, false);
  // The flag is set by hand, as a script would do it. The overwriting application then changes the
  // duration from 5 to 3 but must leave the flag alone, so the poison still never runs out.
  marked->conditions_.GetSlot(Type(T::Poisoning))->flags |= ConditionSlotFlag::NoExpiry;
  marked->conditions_.Add(Type(T::Poisoning), 3, true);
  EXPECT_EQ(Slot(*marked, T::Poisoning).duration, 3);
  EXPECT_NE(Slot(*marked, T::Poisoning).flags & ConditionSlotFlag::NoExpiry, 0);

  // Overwritten with the default, a poison still runs its ten turns.
  auto poisoned = Make(C::Player);
  poisoned->conditions_.Add(Type(T::Poisoning), 3, false);
  // The earlier 3 turns must not shorten the renewed count: with the default taken, the poison
  // lasts 10 ticks from here.
  poisoned->conditions_.Add(Type(T::Poisoning), -1, true);
  EXPECT_EQ(TicksUntilGone(*poisoned, T::Poisoning, 100), 10);
}

// A kind without a slot starts nothing and says so, whatever it is given,
// and does none of what taking hold would do.
TEST_F(ConditionSetTest, EveryKindRefusesToStartWithoutASlot) {
  auto actor = Make(C::Player);
  actor->maxHp_ = 100;
  // Half of the maximum leaves room for a heal to show. At full hit points, a kind that healed on
  // starting would go unnoticed.
  actor->hp_ = 50;
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    std::unique_ptr<Condition> kind(CreateCondition(&actor->conditions_, type));
    ASSERT_NE(kind, nullptr) << type;
    // The kind is made by hand and attached with no slot, so the set never holds it. Each one must
    // then return false from Apply for the default, for zero and for a positive duration.
    kind->Attach(actor.get(), &actor->conditions_, nullptr, std::nullopt);
    for (int duration : {-1, 0, 5}) EXPECT_FALSE(kind->Apply(duration)) << "type " << type << ", " << duration;
  }
  EXPECT_EQ(actor->hp_, 50) << "no heal";
  // Together with the hit points, these checks cover the side effects of a start: no flag on the
  // set, no state flag on the actor, and no live object.
  EXPECT_EQ(actor->conditions_.GetFlags(), 0);
  EXPECT_EQ(actor->stateFlags_, 0);
  EXPECT_EQ(actor->conditions_.GetLiveCount(), 0u);
}

TEST_F(ConditionSetTest, TickRatesEndlessAndInnateSlots) {
  struct Case {
    const char* what;
    T rateGiver;  // a condition that changes the rate, or Confusion for none
    T type;
    int duration;
    int ticks;
  };
  // A tick normally counts 1. Speedrun makes it 2 for a bad kind, so 10 turns pass in 5 ticks.
  // StandLongUse makes it a half for a good kind, so 20 turns take 40 ticks. The other rows show
  // which kinds keep the plain rate.
  const Case cases[] = {
      {"plain count", T::Confusion, T::Poisoning, 10, 10},
      {"Speedrun doubles a bad one", T::Speedrun, T::Poisoning, 10, 5},
      {"Speedrun leaves a good one", T::Speedrun, T::Strong, 10, 10},
      {"StandLongUse halves a good one", T::StandLongUse, T::Strong, 20, 40},
      {"StandLongUse leaves a bad one", T::StandLongUse, T::Slow, 20, 20},
      {"PIrreversible is not slowed", T::StandLongUse, T::PIrreversible, 20, 20},
  };
  for (const Case& c : cases) {
    auto actor = Make(C::Player);
    // Confusion stands for "no rate changer" and is not added. The check at the end of the round
    // uses the same marker: a real rate changer must still be active, and Confusion must not be.
    if (c.rateGiver != T::Confusion) actor->conditions_.Add(Type(c.rateGiver), -1, false);
    actor->conditions_.Add(Type(c.type), c.duration, false);
    EXPECT_EQ(TicksUntilGone(*actor, c.type, 100), c.ticks) << c.what;
    EXPECT_EQ(actor->HasCondition(c.rateGiver), c.rateGiver != T::Confusion) << c.what << ": -1 never runs out";
  }

  // Innate and endless slots never tick; a change of floor removes all but the innate ones.
  auto actor = Make(C::Player);
  ConditionSet& set = actor->conditions_;
  set.Add(Type(T::Strong), 3, false);
  // Strong has just 3 turns, so without this flag it would be gone long before the 50 ticks below
  // are over. Its elapsed count stays at exactly 0, which shows that an innate slot is not counted
  // at all.
  set.GetSlot(Type(T::Strong))->flags |= ConditionSlotFlag::Innate;
  set.Add(Type(T::Poisoning), 3, false);
  set.Add(Type(T::Armor), -1, false);  // until used
  EXPECT_FALSE(set.Find(Type(T::Strong))->IsRemovable());
  TickTimes(*actor, 50);
  EXPECT_TRUE(actor->HasCondition(T::Strong) && actor->HasCondition(T::Armor));
  EXPECT_FALSE(actor->HasCondition(T::Poisoning));
  EXPECT_EQ(Slot(*actor, T::Strong).elapsed, 0.0f);
  auto regrown = Make(C::Player);
  regrown->conditions_.Add(Type(T::Regenerate), -1, false);
  regrown->conditions_.Add(Type(T::Regenerate), 4, true);
  EXPECT_EQ(TicksUntilGone(*regrown, T::Regenerate, 100), 4) << "overwritten, the given duration counts";
  // The first poison ran out during the 50 ticks. A new one is added so that the change of floor
  // has to remove a counting condition as well as the endless Armor.
  set.Add(Type(T::Poisoning), 3, false);
  actor->OnFloorChange(0, 1, 0);
  EXPECT_TRUE(actor->HasCondition(T::Strong));
  EXPECT_FALSE(actor->HasCondition(T::Poisoning) || actor->HasCondition(T::Armor));
  ExpectMatched(set, "after the floor change");
}

TEST_F(ConditionSetTest, StatusDataGivesInnateConditionsAndEnemiesLoseTheirsOnAChangeOfType) {
  // In these entries 38 is Float and 52 is Sleepless. The second enemy type lists no conditions,
  // so changing to it has nothing to give back.
  ASSERT_TRUE(loadStatus({{30, "Status = { friend = { { name = 'Ward', conditions = { 38, 52 } } } }"},
                          {31, "Status = { enemy = { { name = 'Bat', conditions = { 38 } } } }"},
                          {32, "Status = { enemy = { { name = 'Rat' } } }"}}));
  CActor ward;
  spawn(ward, C::Friend, 30, 0, 1);
  for (T type : {T::Float, T::Sleepless}) {
    EXPECT_TRUE(ward.HasCondition(type)) << Type(type);
    EXPECT_EQ(Slot(ward, type).flags & ConditionSlotFlag::Innate, ConditionSlotFlag::Innate) << Type(type);
  }
  ward.conditions_.Add(Type(T::Sleep), 5, false);
  EXPECT_FALSE(ward.HasCondition(T::Sleep)) << "the innate Sleepless keeps it off";
  // The innate pair must come through a change of floor, which removes ordinary conditions.
  ward.OnFloorChange(2, 3, 0);
  EXPECT_TRUE(ward.HasCondition(T::Float) && ward.HasCondition(T::Sleepless));

  CActor bat;
  spawn(bat, C::Enemy, 31, 0, 1);
  bat.conditions_.Add(Type(T::Poisoning), 9, false);
  EXPECT_TRUE(bat.HasCondition(T::Float) && bat.HasCondition(T::Poisoning));
  // Changing the type removes Float, which came from the old type's data, and also the poison,
  // which was added by hand and has nothing to do with the type.
  bat.SetActorType(32, false);
  EXPECT_FALSE(bat.HasCondition(T::Float) || bat.HasCondition(T::Poisoning));
  ExpectMatched(bat.conditions_, "after the change of type");
}

TEST_F(ConditionSetTest, PassesFlagsAndDeath) {
  auto actor = Make(C::Player);
  ConditionSet& set = actor->conditions_;
  // Both flags are set so that the owner's turn can be seen to clear them together. Slow adds no
  // flag of its own on that turn, and the result is 0.
  set.SetFlags(ConditionSetFlag::Incapacitated | ConditionSetFlag::Revived);
  set.Add(Type(T::Slow), 4, false);
  set.OnOwnerTurn();
  EXPECT_EQ(set.GetFlags(), 0);
  EXPECT_TRUE(actor->HasCondition(T::Slow)) << "Slow keeps its turn";

  // Slow never looks at the death record: any bytes serve.
  alignas(16) unsigned char record[64] = {};
  const auto& info = *reinterpret_cast<const DeadInfo*>(record);
  EXPECT_TRUE(set.OnOwnerDeath(info));
  // With Revived set, the pass returns false and the death does not go ahead. The flag is used up
  // by that, so it can cancel one death, while Incapacitated is left as it was.
  set.SetFlags(ConditionSetFlag::Revived | ConditionSetFlag::Incapacitated);
  EXPECT_FALSE(set.OnOwnerDeath(info)) << "a revival cancels the death";
  EXPECT_EQ(set.GetFlags(), ConditionSetFlag::Incapacitated);

  // Slow does not end at the beginning or end of a turn, and it was added without a source actor.
  // None of the three passes may remove it, even when the list of sources names its owner.
  set.RemoveEndingAtTurnBegin();
  set.RemoveEndingAtTurnEnd();
  set.RemoveBySourceList({actor.get()});
  EXPECT_TRUE(actor->HasCondition(T::Slow));
  set.Add(Type(T::Strong), 4, false);
  set.Remove(Type(T::Poisoning));  // inactive: nothing
  set.RemoveAll();
  EXPECT_EQ(set.GetLiveCount(), 0u);
  ExpectMatched(set, "after RemoveAll");
}

// The record of a set with two slots filled.
std::vector<uint8_t> GoldenRecord() {
  // The record is 4 bytes of flags, 4 of count and 60 slots of 12 bytes each, 728 in all. The slot
  // of a type starts at 8 + 12 * type.
  std::vector<uint8_t> bytes(ConditionSet::kRecordSize, 0);
  bytes[0] = 0x01;  // flags: incapacitated
  bytes[4] = 60;    // count
  // Writes a slot byte by byte, lowest byte first: flags at 0, duration at 2, counter at 4 and
  // elapsed at 8. Bytes 6 and 7 stay zero. The expected record thus depends neither on
  // BinaryWriter nor on the byte order of the machine.
  const auto slot = [&bytes](int type, uint16_t flags, int16_t duration, int16_t counter, float elapsed) {
    uint8_t* p = &bytes[8 + 12 * static_cast<size_t>(type)];
    p[0] = static_cast<uint8_t>(flags);
    p[1] = static_cast<uint8_t>(flags >> 8);
    p[2] = static_cast<uint8_t>(duration);
    p[3] = static_cast<uint8_t>(static_cast<uint16_t>(duration) >> 8);
    p[4] = static_cast<uint8_t>(counter);
    p[5] = static_cast<uint8_t>(static_cast<uint16_t>(counter) >> 8);
    const auto bits = std::bit_cast<uint32_t>(elapsed);
    for (int i = 0; i < 4; ++i) p[8 + i] = static_cast<uint8_t>(bits >> (8 * i));
  };
  // Flag value 1 is an active slot and nothing more. The 7 of Speedrun adds the endless and innate
  // bits, and an endless slot stores a duration of 1.
  slot(Type(T::Drunk), 0x1, 12, 0, 2.5f);
  slot(Type(T::Speedrun), 0x7, 1, 3, 0.0f);
  return bytes;
}

TEST_F(ConditionSetTest, SaveRecordBytesAndLoads) {
  auto actor = Make(C::Player);
  ConditionSet& set = actor->conditions_;
  set.Add(Type(T::Drunk), 12, false);
  set.Add(Type(T::Speedrun), -1, false);
  set.GetSlot(Type(T::Speedrun))->flags |= ConditionSlotFlag::Innate;
  set.Find(Type(T::Speedrun))->SetCounter(3);
  // A fraction is written into the count so that the record has to keep elapsed as a float.
  // Rounded to whole turns, 2.5 would come back changed.
  set.GetSlot(Type(T::Drunk))->elapsed = 2.5f;
  set.SetFlags(ConditionSetFlag::Incapacitated);
  BinaryWriter writer;
  set.Save(writer);
  EXPECT_EQ(writer.Data(), GoldenRecord());
  EXPECT_EQ(writer.Data().size(), 8u + 60u * 12u);

  // An active slot loads its object as it was saved, without Apply (which
  // would restart the count).
  auto loaded = Make(C::Enemy);
  BinaryReader reader(GoldenRecord(), 0);
  loaded->conditions_.Load(reader);
  EXPECT_TRUE(reader.Exhausted());
  // The saved 2.5 must still be there, since starting the condition would set it to 0. The counter
  // of 3 and the set's flags likewise come straight from the record.
  EXPECT_EQ(Slot(*loaded, T::Drunk).elapsed, 2.5f);
  EXPECT_EQ(Slot(*loaded, T::Speedrun).counter, 3);
  EXPECT_EQ(loaded->conditions_.GetFlags(), ConditionSetFlag::Incapacitated);
  EXPECT_EQ(loaded->conditions_.GetLiveCount(), 2u);
  ExpectMatched(loaded->conditions_, "golden");

  struct Case {
    const char* what;
    int32_t count;
    size_t records;    // whole records present
    size_t extra;      // bytes after them
    size_t taken;      // slots that keep what the data holds
    uint32_t leftOver;  // bytes the reader has not consumed
  };
  // The count field is not trusted on its own. Sixty announced with two whole records present
  // fills two slots, and the 5 odd bytes are used up without filling a third. Seventy records fill
  // sixty slots and the other ten are read past, leaving the 4 bytes that follow. A count of 0 or
  // below reads no slot.
  const Case cases[] = {
      {"count 0", 0, 0, 4, 0, 4},
      {"negative count", -5, 0, 4, 0, 4},
      {"short: two whole records of sixty", 60, 2, 5, 2, 0},
      {"oversized: seventy records", 70, 70, 4, 60, 4},
      {"absurd count", 0x7FFFFFFF, 60, 7, 60, 0},
      {"flags only", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    BinaryWriter w;
    w.WriteI32(0x2);
    if (std::string(c.what) != "flags only") w.WriteI32(c.count);
    for (size_t i = 0; i < c.records; ++i) {
      w.WriteU16(1);  // every record active
      // Each slot gets its own duration, type + 1, so a record read into the wrong slot would show
      // in the check below.
      w.WriteI16(static_cast<int16_t>(i + 1));
      w.WriteI16(0);
      w.WriteU16(0xBEEF);  // reserved, ignored
      w.WriteU32(0);
    }
    for (size_t i = 0; i < c.extra; ++i) w.WriteU8(0xAA);
    auto target = Make(C::Player);
    // PIrreversible is type 59, the last slot. It stays active just in the two cases with at least
    // sixty whole records, and there its duration must be the record's 60 instead of this 9.
    target->conditions_.Add(Type(T::PIrreversible), 9, false);  // dropped unless the record keeps it active
    BinaryReader r(w.Data(), 0);
    target->conditions_.Load(r);
    EXPECT_EQ(r.Remaining(), c.leftOver) << c.what;
    for (int type = 0; type < 60; ++type) {
      const bool kept = static_cast<size_t>(type) < c.taken;
      EXPECT_EQ(target->conditions_.IsActive(type), kept) << c.what << ", type " << type;
      // A slot that the data does not reach must be cleared, not just inactive: its duration has
      // to read 0.
      EXPECT_EQ(Slot(*target, static_cast<T>(type)).duration, kept ? type + 1 : 0) << c.what << ", type " << type;
    }
    ExpectMatched(target->conditions_, c.what);
  }
}

TEST_F(ConditionSetTest, SeededSoakKeepsSlotsAndObjectsMatched) {
  // The soak has its own generator with a fixed seed, apart from the game's random source, so
  // draws made by the conditions don't shift the sequence of operations.
  std::mt19937 random(5151);
  CActor actor;
  actor.category_ = C::Player;
  CActor mirror;
  mirror.category_ = C::Player;
  for (int step = 0; step < 4000; ++step) {
    const uint32_t op = random() % 10;
    // The remainder runs from 0 to 61, so the type runs from -1 to 60. That takes in all sixty
    // kinds and one bad value on each side, which the set has to ignore.
    const int type = static_cast<int>(random() % 62) - 1;  // also -1 and 60
    switch (op) {
      case 0:
      case 1:
      case 2: actor.conditions_.Add(type, static_cast<int>(random() % 25) - 1, random() % 2 == 0); break;
      case 3: actor.conditions_.Remove(type); break;
      case 4:
      case 5: actor.conditions_.Tick(); break;
      case 6: actor.conditions_.OnOwnerTurn(); break;
      case 7:
        // The slot may be null for the two bad types, hence the check before it is used. Marking
        // an active slot as innate first gives the sweep that follows something to keep as well as
        // something to remove.
        if (ConditionSlot* slot = actor.conditions_.GetSlot(type); slot && slot->IsActive()) {
          slot->flags |= ConditionSlotFlag::Innate;
        }
        actor.conditions_.RemoveRemovable();
        break;
      case 8: {  // save and load into the same set
        BinaryWriter w;
        actor.conditions_.Save(w);
        BinaryReader r(w.Data(), 0);
        actor.conditions_.Load(r);
        break;
      }
      default: {  // save and load into another, then compare the records
        BinaryWriter w;
        actor.conditions_.Save(w);
        BinaryReader r(w.Data(), 0);
        // The mirror is not emptied between rounds, so each load must replace all it held before.
        // Saving it again and comparing the bytes would show a slot left over from an earlier
        // round.
        mirror.conditions_.Load(r);
        BinaryWriter back;
        mirror.conditions_.Save(back);
        ASSERT_EQ(back.Data(), w.Data()) << "step " << step;
        ExpectMatched(mirror.conditions_, "mirror at step " + std::to_string(step));
        break;
      }
    }
    ExpectMatched(actor.conditions_, "step " + std::to_string(step));
    // The matching checks don't stop the test when they fail. Leaving here reports the first
    // broken step without the thousands that would follow from it.
    if (HasFailure()) return;
  }
}

TEST_F(ConditionSetTest, GiantFlowerAndFlaccidChangeTheDerivedValues) {
  struct Case {
    const char* what;
    std::vector<T> conditions;
    int32_t baseMaxHp;
    uint8_t power, maxPower;
    int32_t maxHp;
    uint8_t effPower, effMaxPower;
  };
  // Giant doubles 100 hit points to 200, and power 8 to 16, which is held at 15. Flaccid then sets
  // the usable power to 1 and leaves the maximum alone. With Flower, power 4 becomes 8 + 1 = 9,
  // its maximum 6 becomes 13, and the hit points are doubled twice to 400.
  const Case cases[] = {
      {"none", {}, 100, 8, 8, 100, 8, 8},
      {"Giant doubles, power to the limit", {T::Giant}, 100, 8, 8, 200, 15, 15},
      {"Giant and Flaccid", {T::Giant, T::Flaccid}, 100, 8, 8, 200, 1, 15},
      {"Flower adds one", {T::Flower}, 100, 5, 9, 200, 6, 10},
      {"Giant and Flower quadruple", {T::Giant, T::Flower}, 100, 4, 6, 400, 9, 13},
      {"the first doubling is capped", {T::Giant, T::Flower}, 300000000, 8, 8, 999999999, 16, 16},
      {"Neurotoxin halves first", {T::Neurotoxin, T::Giant}, 101, 8, 8, 100, 15, 15},
  };
  for (const Case& c : cases) {
    auto actor = Make(C::Player);
    actor->baseMaxHp_ = c.baseMaxHp;
    actor->maxPower_ = c.maxPower;
    actor->power_ = c.power;
    // The conditions are added first and the values worked out once afterwards. The order shows in
    // the results: power 8 is doubled, held at 15, and then raised by Flower to 16. Neurotoxin
    // halves 101 to 50 before Giant makes it 100; the other way round would give 101.
    for (T type : c.conditions) actor->conditions_.Add(Type(type), 10, false);
    actor->RecalcStatus();
    EXPECT_EQ(actor->maxHp_, c.maxHp) << c.what;
    EXPECT_EQ(actor->effPower_, c.effPower) << c.what;
    EXPECT_EQ(actor->effMaxPower_, c.effMaxPower) << c.what;
  }
}

}  // namespace

namespace {

TEST_F(ConditionSetTest, TheActorRecordCarriesTheSet) {
  CActor actor;
  actor.category_ = C::Friend;
  actor.conditions_.Add(Type(T::Poisoning), 7, false);
  actor.conditions_.Add(Type(T::Strong), -1, false);
  // One tick gives the poison an elapsed count of 1, which has to come back with the record. A
  // load that started the condition again would show 0.
  actor.conditions_.Tick();
  BinaryWriter writer;
  actor.Save(writer);
  CActor loaded;
  loaded.category_ = C::Enemy;  // the record's category comes with it
  BinaryReader reader(writer.Data(), 0);
  loaded.Load(reader);
  // Nothing may be left unread: the set is one part of the actor's record, and reading it with the
  // wrong length would put whatever comes after it out of place.
  EXPECT_TRUE(reader.Exhausted());
  EXPECT_TRUE(loaded.HasCondition(T::Poisoning) && loaded.HasCondition(T::Strong));
  EXPECT_EQ(Slot(loaded, T::Poisoning).elapsed, 1.0f);
  EXPECT_EQ(loaded.conditions_.GetLiveCount(), 2u);
  // The owner must be the actor that was loaded, not the one that was saved, since the restored
  // conditions act through it.
  EXPECT_EQ(loaded.conditions_.GetOwner(), &loaded);
}

TEST_F(ConditionSetTest, TheRaceKillersRaceComesBackWithItsCondition) {
  // The race rides in the RaceKiller slot's spare bytes as race + 1; a record
  // without it (0, as every one before it was kept) or naming no race loads
  // as none, said once when the condition lasts.
  constexpr size_t kRaceBytes = 8 + static_cast<size_t>(T::RaceKiller) * ConditionSet::kSlotRecordSize + 6;
  struct Case {
    const char* what;
    bool lasting;
    std::optional<uint16_t> field;  // written over the saved one
    int race;
    int said;
  };
  // The stored number is the race plus 1, so 0 is free to mean none. ActorRaceCount therefore
  // names the last race, and one more than that names nothing and loads as -1. The message is
  // expected when the condition lasts without a race, so the row with neither stays silent.
  const Case cases[] = {
      {"saved and loaded", true, std::nullopt, static_cast<int>(eActorRace::Fairy), 0},
      {"an older record: no race", true, uint16_t{0}, -1, 1},
      {"a field naming no race", true, uint16_t{ActorRaceCount + 1}, -1, 1},
      {"the last race", true, uint16_t{ActorRaceCount}, ActorRaceCount - 1, 0},
      {"no race and no lasting condition", false, uint16_t{0}, -1, 0},
  };
  for (const Case& c : cases) {
    auto actor = Make(C::Boss);
    if (c.lasting) actor->conditions_.Add(Type(T::RaceKiller), 10, false);
    actor->raceKillerRace_ = static_cast<int8_t>(eActorRace::Fairy);
    BinaryWriter writer;
    actor->conditions_.Save(writer);
    std::vector<uint8_t> bytes = writer.Data();
    ASSERT_EQ(bytes.size(), ConditionSet::kRecordSize) << c.what;
    // The race is written whether or not the slot is active: this check also holds for the row in
    // which RaceKiller was never added.
    EXPECT_EQ(bytes[kRaceBytes] | bytes[kRaceBytes + 1] << 8, static_cast<int>(eActorRace::Fairy) + 1) << c.what;
    if (c.field) {
      // The replacement goes in lowest byte first, the same order in which the check above puts
      // the two bytes together.
      bytes[kRaceBytes] = static_cast<uint8_t>(*c.field & 0xFF);
      bytes[kRaceBytes + 1] = static_cast<uint8_t>(*c.field >> 8);
    }
    auto loaded = Make(C::Boss);
    // The loading actor starts with a race different from the saved one, so a load that left the
    // field alone would be noticed even where no race is expected.
    loaded->raceKillerRace_ = static_cast<int8_t>(eActorRace::Human);  // whatever it held goes
    orrin::test::LogCapture log;
    BinaryReader reader(bytes, 0);
    loaded->conditions_.Load(reader);
    EXPECT_EQ(loaded->HasCondition(T::RaceKiller), c.lasting) << c.what;
    EXPECT_EQ(loaded->raceKillerRace_, c.race) << c.what;
    EXPECT_EQ(log.count("RaceKiller"), c.said) << c.what << ": " << log.text();
    // Saved again, the loaded race (or none) is what the record keeps.
    BinaryWriter again;
    loaded->conditions_.Save(again);
    // No race is -1 and is stored as 0 again, so a record that came without a race can be saved
    // and loaded repeatedly with the same result. The low byte alone is compared.
    EXPECT_EQ(again.Data()[kRaceBytes], static_cast<uint8_t>(c.race + 1)) << c.what;
  }
}

}  // namespace
