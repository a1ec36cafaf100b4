// The landform kinds that move through the air: the cold and ill drafts, the
// updraft and the turbulent air, on the death tests' floor. A reaction seen
// and the same reaction unseen end in the same floor state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/actiontype.h"
#include "game/command/commandcontroller.h"
#include "game/action/dropitemaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorturnservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformair.h"
#include "game/dungeon/landformdraft.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/landformpoison.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/bagfire.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equippedorbs.h"
#include "game/item/foodkinds.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "game/dungeon/messagelog.h"
#include "support/const_texts.h"
#include "support/item_database_chunks.h"
#include "support/life_actions.h"
#include "support/landform_kinds.h"

namespace orrin::test {
namespace {

// ---- drafts ----

TEST_F(LandformKindTest, AColdDraftFreezesAWeaponNotATrap) {
  CItem* weapon = FloorItem(static_cast<int>(eItemCategory::Weapon), 1, {2, 3});
  CItem* trap = FloorItem(static_cast<int>(eItemCategory::Trap), 1, {3, 3});
  // The items lie there before the drafts are made, because a draft acts at once on what it finds
  // on its cell; nothing steps onto it afterwards.
  Make(eLandformType::ColdDraft, {2, 3});
  Make(eLandformType::ColdDraft, {3, 3});
  EXPECT_TRUE(weapon->GetImpl()->HasFlags(ItemStateFlags::Frozen));
  EXPECT_FALSE(trap->GetImpl()->HasFlags(ItemStateFlags::Frozen));
}

TEST_F(LandformKindTest, TheColdLovingPlayerGainsSpeedAndStrength) {
  player->actorType_ = ActorTypeOf(eActorType::PlayerFrelka);
  // Points are given first so that the empty gauge checked at the end is the draft's doing.
  player->AddActionPoints(150);
  CLandform* draft = Make(eLandformType::ColdDraft, {2, 2});
  // Here the draft is made on a free cell and the player is moved onto it, so the reaction comes
  // from entering and not from the making.
  map.SetGameObjCell(2, 2, player);
  Enter(draft, player);
  EXPECT_TRUE(player->HasCondition(eConditionType::Quick));
  EXPECT_TRUE(player->HasCondition(eConditionType::Strong));
  EXPECT_EQ(player->GetActionGauge(), 0);
}

TEST_F(LandformKindTest, ADraftSeenStopsTheActorItChillsOrCurses) {
  // The stop message ends a dash: the chilled player, the cold-loving player
  // and a cursed actor get it when seen; a slowed enemy and unseen ones do not.
  struct Case {
    const char* what;
    eLandformType draft;
    eActorCategory category;
    int type;
    LandformCell at;
    bool stopped;
  };
  const Case cases[] = {
      {"cold-loving player", eLandformType::ColdDraft, eActorCategory::Player, ActorTypeOf(eActorType::PlayerFrelka), {2, 2}, true},
      {"chilled player", eLandformType::ColdDraft, eActorCategory::Player, 1, {2, 2}, true},
      {"cursed enemy", eLandformType::DangerDraft, eActorCategory::Enemy, 1, kSeenLandformCell, true},
      {"cursed enemy unseen", eLandformType::DangerDraft, eActorCategory::Enemy, 1, kUnseenLandformCell, false},
      {"slowed enemy", eLandformType::ColdDraft, eActorCategory::Enemy, 1, kSeenLandformCell, false},
  };
  std::vector<int32_t> stopped;
  // Keeps only messages of kind -1 with argument 0, the stop message; other messages sent to the
  // same actors are left out.
  turns->GetMessages().SetReceiver([&stopped](IGameObj* target, const DelayedMessage& message) {
    if (message.kind == -1 && message.argument == 0) stopped.push_back(target->GetHandle());
  });
  for (const Case& c : cases) {
    stopped.clear();
    CActor* actor = player;
    if (c.category == eActorCategory::Player) {
      player->actorType_ = c.type;
      map.SetGameObjCell(c.at.x, c.at.y, player);
    } else {
      actor = &Place(c.category, c.at.x, c.at.y, c.type);
    }
    // The actor already stands on the cell, so making the draft is what sets it off, and
    // RunActions then plays whatever it queued.
    CLandform* draft = map.CreateLandform(static_cast<int>(c.draft), c.at, PlaceExact);
    ASSERT_NE(draft, nullptr) << c.what;
    ASSERT_TRUE(RunActions());
    // Compares the whole list, so a second stop message or one sent to another actor fails as
    // well.
    EXPECT_EQ(stopped, c.stopped ? std::vector<int32_t>{actor->GetHandle()} : std::vector<int32_t>{}) << c.what;
    // A draft may have used itself up in the reaction, so it is destroyed only if it still stands.
    if (Standing(draft)) DestroyLandform(draft);
    if (actor != player) map.DestroyGameObj(actor);
    // The player serves two cases in a row; a condition left from the first could change how the
    // second draft acts on it.
    player->conditions_.RemoveAll();
  }
  map.SetGameObjCell(1, 1, player);
  // The receiver writes to a local vector, so it has to be removed before the test returns.
  turns->GetMessages().SetReceiver(nullptr);
}

// Runs the same reaction from the same seed with an empty bag and with one item, then takes the
// next number as a fingerprint. Equal numbers mean that both runs used the generator equally, so
// what the player carries does not shift later random events.
TEST_F(LandformKindTest, ADraftDrawsHowManyItemsEvenForAnEmptyBag) {
  // An empty bag and a bag of one (whose shuffle draws nothing) take the same
  // draws, so the generator goes on alike.
  for (eLandformType kind : {eLandformType::ColdDraft, eLandformType::DangerDraft}) {
    std::vector<uint32_t> after;
    for (bool carries : {false, true}) {
      player->inventory_->DeleteAll();
      if (carries) {
        ASSERT_NE(Carried(*player, static_cast<int>(eItemCategory::Weapon), 1), nullptr);
      }
      map.SetGameObjCell(2, 2, player);
      // Seeded only after the bag is filled, so draws made while creating the weapon do not count.
      GameRandom::Instance().setSeed(11);
      CLandform* draft = map.CreateLandform(static_cast<int>(kind), {2, 2}, PlaceExact);
      ASSERT_NE(draft, nullptr);
      ASSERT_TRUE(RunActions());
      after.push_back(GameRandom::Instance().nextUInt32());
      if (Standing(draft)) DestroyLandform(draft);
      // Back to the start cell, so that the next draft again finds the player placed there afresh.
      map.SetGameObjCell(1, 1, player);
    }
    // Index 0 is the empty bag, index 1 the bag of one.
    EXPECT_EQ(after[0], after[1]) << static_cast<int>(kind);
  }
  player->inventory_->DeleteAll();
}

TEST_F(LandformKindTest, SunBathingSparesThePlayerTheChill) {
  std::vector<int32_t> stopped;
  // Unlike the test above, this takes messages of every kind, so the spared player must get none
  // at all.
  turns->GetMessages().SetReceiver([&stopped](IGameObj* target, const DelayedMessage&) {
    stopped.push_back(target->GetHandle());
  });
  for (bool sunBathing : {false, true}) {
    stopped.clear();
    // Passing -1 asks for a weapon without an orb, which makes the first pass the control: that
    // weapon freezes and the player is stopped.
    ASSERT_NO_FATAL_FAILURE(Outfit({2, 2}, eItemCategory::Weapon, eEquipSlot::Weapon,
                                   sunBathing ? static_cast<int>(eOrbType::SunBathing) : -1));
    IItemImpl* weapon = player->inventory_->GetAt(0);
    CLandform* draft = map.CreateLandform(static_cast<int>(eLandformType::ColdDraft), {2, 2}, PlaceExact);
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(weapon->HasFlags(ItemStateFlags::Frozen), !sunBathing) << sunBathing;
    EXPECT_EQ(stopped.size(), sunBathing ? 0u : 1u) << sunBathing;
    if (Standing(draft)) DestroyLandform(draft);
  }
  // The slots hold plain pointers to items in the bag, so they are emptied before DeleteAll
  // removes those items.
  player->equipment_ = {};
  player->inventory_->DeleteAll();
  map.SetGameObjCell(1, 1, player);
  turns->GetMessages().SetReceiver(nullptr);
}

TEST_F(LandformKindTest, AnIllWindTurnsAnApotropaicAmuletIntoACursedTalismanOneTimeInFive) {
  struct Case {
    bool apotropaic;
    int low;
    int high;
  };
  // 200 tries: about 40 turn with the orb (20 in 100), none without it.
  const Case cases[] = {{true, 20, 65}, {false, 0, 0}};
  // With 200 tries at 20 in 100 the expected count is 40 and the standard deviation about 5.7, so
  // the limits of 20 and 65 lie more than three deviations away on either side.
  for (const Case& c : cases) {
    int turned = 0;
    for (int i = 0; i < 200; ++i) {
      // Each try needs a fresh amulet, because one that has turned is no longer the item under
      // test.
      ASSERT_NO_FATAL_FAILURE(Outfit({2, 2}, eItemCategory::Amulet, eEquipSlot::Amulet,
                                     c.apotropaic ? static_cast<int>(eOrbType::Apotropaic) : -1));
      CLandform* draft = map.CreateLandform(static_cast<int>(eLandformType::DangerDraft), {2, 2}, PlaceExact);
      ASSERT_TRUE(RunActions());
      EXPECT_FALSE(Standing(draft));
      // The talisman takes the amulet's place: the bag still holds one item, whether or not it
      // turned.
      ASSERT_EQ(player->inventory_->Size(), 1);
      const IItemImpl* now = player->inventory_->GetAt(0);
      // Type 15 among the amulets is the cursed talisman, so category and type are checked
      // together.
      if (now->IsCategory(eItemCategory::Amulet) && now->type_ == 15) {
        ++turned;
        EXPECT_TRUE(now->HasFlags(ItemStateFlags::Cursed));
      }
    }
    EXPECT_GE(turned, c.low) << c.apotropaic;
    EXPECT_LE(turned, c.high) << c.apotropaic;
  }
  player->equipment_ = {};
  player->inventory_->DeleteAll();
  map.SetGameObjCell(1, 1, player);
}

TEST_F(LandformKindTest, AColdLovingEnemyIsStrengthenedEveryTurnEnd) {
  CActor& enemy = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y, ActorTypeOf(eActorType::Frelka));
  CLandform* draft = Make(eLandformType::ColdDraft, kUnseenLandformCell);
  // Whether the draft goes is checked before each turn end, and 20 turn ends are the most it gets.
  for (int turn = 0; turn < 20 && Standing(draft); ++turn) {
    // Taken away before each turn end, so the strength found afterwards was given in this turn and
    // is not left over. This holds for the turn in which the draft blows away as well.
    enemy.conditions_.Remove(static_cast<int>(eConditionType::Strong));
    TurnEnd(draft);
    EXPECT_TRUE(enemy.HasCondition(eConditionType::Strong)) << turn;
  }
  EXPECT_FALSE(Standing(draft)) << "it blows away in time";
}

TEST_F(LandformKindTest, AnIllWindWaitsOutItsOwnKindAndEndsAtTheNext) {
  CActor& twelk = Place(eActorCategory::Enemy, kSeenLandformCell.x, kSeenLandformCell.y, ActorTypeOf(eActorType::Twelk));
  CLandform* draft = Make(eLandformType::DangerDraft, kSeenLandformCell);
  // The enemy was there when the draft was made, and a Twelk does not use it up.
  EXPECT_TRUE(Standing(draft));
  map.DestroyGameObj(&twelk);
  // No type is given this time, so the newcomer is not a Twelk, and entering both slows it and
  // ends the draft.
  CActor& other = Place(eActorCategory::Enemy, kSeenLandformCell.x, kSeenLandformCell.y);
  Enter(draft, &other);
  EXPECT_FALSE(Standing(draft));
  EXPECT_TRUE(other.HasCondition(eConditionType::Slow));
}

// ---- currents ----

TEST_F(LandformKindTest, AnUpdraftLiftsAndAKnownCharacterChangesACurrent) {
  struct Case {
    eLandformType current;
    int type;
    bool floating;
    eLandformType becomes;
  };
  const Case cases[] = {
      {eLandformType::Updraft, ActorTypeOf(eActorType::Twelk), false, eLandformType::DangerDraft},
      {eLandformType::Updraft, ActorTypeOf(eActorType::Ostrevik), false, eLandformType::PoisonFog},
      {eLandformType::TurbulentAir, ActorTypeOf(eActorType::Drustelle), false, eLandformType::PoisonFog},
      {eLandformType::TurbulentAir, ActorTypeOf(eActorType::Twelk), false, eLandformType::DangerDraft},
  };
  for (const Case& c : cases) {
    CActor& actor = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y, c.type);
    CLandform* current = Make(c.current, kUnseenLandformCell);
    Enter(current, &actor);
    EXPECT_FALSE(Standing(current));
    // The new one acts on what stands there at once: a fog may already be used up.
    const CLandform* made = nullptr;
    // A landform made during the reaction may still wait in the pending list, so both lists are
    // searched.
    for (const ObjectList* list : {&objects->GetList(eGameObjType::Landform), &objects->GetPending()}) {
      for (IGameObj* obj : *list) {
        // The old current can remain listed after it has gone, so it is passed over by address.
        if (obj->GetGameObjType() != eGameObjType::Landform || obj == current) continue;
        const auto* landform = static_cast<const CLandform*>(obj);
        if (landform->IsType(c.becomes) && obj->GetPoints() == kUnseenLandformCell) made = landform;
      }
    }
    EXPECT_NE(made, nullptr) << c.type;
    // The lift is checked only for the updraft; the turbulent air rows test the change of landform
    // alone.
    if (c.current == eLandformType::Updraft) {
      EXPECT_TRUE(actor.HasCondition(eConditionType::Float));
    }
    // Guards against destroying twice: a fog that was used up at once is already released but may
    // still be found in the lists.
    if (made && !made->IsReleased()) map.DestroyGameObj(const_cast<CLandform*>(made));
    map.DestroyGameObj(&actor);
  }
}

TEST_F(LandformKindTest, ACurrentChangesOnlyWhereTheNewLandformMayLie) {
  // The new landform is placed by the floor's own rules: not onto the stairs.
  CItem* stairs = FloorItem(static_cast<int>(eItemCategory::Stair), 0, kUnseenLandformCell);
  CLandform* current = Make(eLandformType::Updraft, kUnseenLandformCell);
  CActor& twelk = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y, ActorTypeOf(eActorType::Twelk));
  Enter(current, &twelk);
  // The current is gone even though nothing could take its place, so its end does not depend on
  // the new landform being made.
  EXPECT_FALSE(Standing(current));
  int made = 0;
  for (const ObjectList* list : {&objects->GetList(eGameObjType::Landform), &objects->GetPending()}) {
    for (IGameObj* obj : *list) {
      // Released landforms are skipped, since the spent updraft may still be in a list.
      if (obj->GetGameObjType() == eGameObjType::Landform && !obj->IsReleased()) ++made;
    }
  }
  EXPECT_EQ(made, 0) << "no ill wind is made over the stairs";
  EXPECT_EQ(map.GetCellAt(kUnseenLandformCell)->GetObj(eGameObjType::Item), stairs);
  map.DestroyGameObj(&twelk);
}

TEST_F(LandformKindTest, TurbulentAirBlowsOnlyFloatingActors) {
  CActor& walker = Place(eActorCategory::Enemy, kSeenLandformCell.x, kSeenLandformCell.y);
  CLandform* air = Make(eLandformType::TurbulentAir, kSeenLandformCell);
  CActionManager* actions = CActionManager::GetInstance();
  // Called directly and not through Enter, so a queued action is left in the queue to be looked at
  // and is not played.
  air->AffectObject(&walker);
  EXPECT_EQ(actions->GetQueueSize(), 0u);
  walker.conditions_.Add(static_cast<int>(eConditionType::Float), -1, true);
  air->AffectObject(&walker);
  // The same actor on the same air now queues one action, so floating is what makes the
  // difference.
  ASSERT_EQ(actions->GetQueueSize(), 1u);
  EXPECT_EQ(CActionManager::GetInstance()->GetQueued(0)->GetType(), eActionType::Warp);
}

TEST_F(LandformKindTest, TurbulentAirAimsAtTheNearestActorPastNoWallAndWithNoReachLeftDropsTheItemBeside) {
  // The flight on is the throw tests' (ThrowActionTest).
  // Air at (3, 4); an actor two cells east, a nearer one north behind a wall.
  CLandform* air = Make(eLandformType::TurbulentAir, {3, 4});
  Place(eActorCategory::Enemy, 6, 4);
  Place(eActorCategory::Enemy, 3, 2);
  // With (3, 3) walled off, the enemy at (3, 2) is out of reach and the farther one at (6, 4) is
  // the target. Once the wall is gone, the nearer enemy wins.
  map.GetCell(3, 3)->SetCellType(eCellType::Wall);
  auto* turbulent = KindOf<CTurbulentAirImpl>(air);
  // Repeated because one right answer could be luck; the choice must not vary between calls.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(turbulent->ChooseDirection(), Dir(eDirectionType::East));
  map.GetCell(3, 3)->SetCellType(eCellType::Floor);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(turbulent->ChooseDirection(), Dir(eDirectionType::North));
  CItem* thrown = FloorItem(static_cast<int>(eItemCategory::Weapon), 1, {4, 2});
  // The item is followed by its IItemImpl, because the CItem found on the floor afterwards need
  // not be the one that was thrown.
  IItemImpl* item = thrown->GetImpl();
  CCommandController commands;
  // The reach passed is 0, so the item is not sent on towards an enemy but comes down at the air.
  ASSERT_TRUE(turbulent->OnThrownItemLands(commands, thrown, player, 0, 0.0f));
  PlaySteps(commands);
  ASSERT_TRUE(RunActions());
  const CItem* lying = nullptr;
  // Searches the nine cells around (3, 4). The item began at (4, 2), outside this square, so
  // finding it here shows that it was moved.
  for (int y = 3; y <= 5; ++y) {
    for (int x = 2; x <= 4; ++x) {
      const CItem* found = AsLandformItem(map.GetCell(x, y)->GetObj(eGameObjType::Item));
      if (found && found->GetImpl() == item) lying = found;
    }
  }
  EXPECT_NE(lying, nullptr) << "dropped on the air's cell or beside it";
}

}  // namespace
}  // namespace orrin::test
