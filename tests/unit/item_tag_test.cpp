// The tag base: uses and their "(n)" suffix, prices per use, combining, the
// record (equal bytes on a second save, more than 10 uses refused), the read
// flight (the endpoint at the last visible cell and the effect at that
// arrival, a wall next to the reader, the floor's edge), thrown power and
// durations, and the item guard the Magical tag spends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/condition/condition.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/files/binaryio.h"
#include "support/log_capture.h"
#include "support/tag_floor.h"
#include "support/item_record_roundtrip.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;
using C = eActorCategory;
using TagType = eTagType;

// A tag that records the effects the flight hands it.
class RecordingTag : public CTagImpl {
 public:
  struct Hit {
    CActor* target;
    int power;
    float delay;
  };
  // Returning false lets the flight go on, so one read can record several objects and still reach
  // an actor behind them.
  bool ApplyToItem(CCommandController& /*sequence*/, CActor* /*user*/, IGameObj* object) override {
    passed.push_back(object);
    return false;
  }
  bool ApplyToActor(CCommandController& /*sequence*/, CActor* /*user*/, CActor* target, int power,
                    float delay) override {
    // The power and delay are stored as they arrive, so a test can check what the flight computed
    // without any real effect changing the target.
    hits.push_back({target, power, delay});
    return true;
  }
  // Entries are kept in the order of the calls, and landforms are recorded here as well as items.
  std::vector<IGameObj*> passed;
  std::vector<Hit> hits;
};

class TagBaseTest : public TagFloorTest {
 protected:
  RecordingTag& recording() {
    // A new tag replaces the old one, so a reference from an earlier call is dead after the next
    // call.
    recording_ = std::make_unique<RecordingTag>();
    // The tag is set up as a real type, and only its two effect methods are replaced, so the
    // flight under test is the one from the base class.
    EXPECT_TRUE(recording_->Init(static_cast<int>(eItemCategory::Tag), static_cast<int>(TagType::FreezeTag)));
    return *recording_;
  }
  std::unique_ptr<RecordingTag> recording_;
};

TEST_F(TagBaseTest, EveryTypeIsMadeAsItsOwnKind) {
  for (int type = 0; type < kTagTypeCount; ++type) {
    SCOPED_TRACE(type);
    auto made = tag(static_cast<TagType>(type));
    ASSERT_NE(made, nullptr);
    // Both numbers follow the type in step. The freeze tag, type 2, has skill 586 and sort order
    // 103.
    EXPECT_EQ(made->GetSkillId(), 584 + type);
    EXPECT_EQ(made->GetSortOrder(), 101u + static_cast<unsigned>(type));
  }
  // The type number alone would not show which class was built, so the casts check that the
  // factory picks the special class for these two tags.
  EXPECT_NE(dynamic_cast<CItemguardTag*>(tag(TagType::ItemguardTag).get()), nullptr);
  EXPECT_NE(dynamic_cast<CBurnOutTag*>(tag(TagType::BurnOutTag).get()), nullptr);
}

TEST_F(TagBaseTest, UsesStayWithinZeroAndTenAndShowInTheName) {
  struct Case {
    int start;
    bool add;
    int n;
    int left;
  };
  // The rows cover both limits: 2 - 5 stops at 0 and 7 + 8 stops at 10. The others stay in range
  // or land exactly on 0.
  for (const Case& c : {Case{3, false, 1, 2}, Case{2, false, 5, 0}, Case{7, true, 8, 10}, Case{0, true, 4, 4},
                        Case{10, false, 10, 0}}) {
    SCOPED_TRACE(testing::Message() << c.start << (c.add ? " + " : " - ") << c.n);
    auto item = tag(TagType::AccelerateTag, c.start);
    EXPECT_EQ(item->GetUses(), c.start);
    // Both calls return the uses left after the limit is applied, not the number that was added or
    // taken.
    const int left = c.add ? item->AddUses(c.n) : item->ConsumeUses(c.n);
    EXPECT_EQ(left, c.left);
    const std::string name = item->GetName();
    const std::string suffix = "(" + std::to_string(c.left) + ")";
    // With a name shorter than the suffix the unsigned subtraction below would wrap round and
    // substr would throw, so the length is checked first.
    ASSERT_GE(name.size(), suffix.size());
    EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix);
  }
}

TEST_F(TagBaseTest, PricesArePerUseHalvedWhenCursedAndRaisedWhenBlessed) {
  auto item = tag(TagType::FreezeTag, 3);  // type 2: 12 to buy, 7 to sell per use
  // Three uses at 12 make 36 to buy, and three at 7 make 21 to sell.
  EXPECT_EQ(item->GetBuyPrice(), 36);
  EXPECT_EQ(item->GetSellPrice(), 21);
  EXPECT_EQ(CTagImpl::GetTagUsePrice(*item), 12);
  EXPECT_EQ(CTagImpl::GetTagUseSellPrice(*item), 7);
  item->flags_ |= ItemStateFlags::Cursed;
  EXPECT_EQ(item->GetBuyPrice(), 18);
  // This is a plain assignment, so it also removes the curse. Otherwise the halving would still be
  // part of the next price.
  item->flags_ = ItemStateFlags::Blessed;
  // The blessing adds 1000 once, not for each use: 36 + 1000 = 1036.
  EXPECT_EQ(item->GetBuyPrice(), 1036);
  item->ConsumeUses(3);
  // With no uses left the share per use is 0 * 7, so only the 1000 for the blessing remains.
  EXPECT_EQ(item->GetSellPrice(), 1000);
}

TEST_F(TagBaseTest, CombiningKeepsTheBlessingAndAcceptsAnyTagType) {
  auto blessed = tag(TagType::AccelerateTag, 2);
  blessed->flags_ = ItemStateFlags::Blessed;
  auto cursed = tag(TagType::AccelerateTag, 3);
  cursed->flags_ = ItemStateFlags::Cursed | ItemStateFlags::Frozen;
  ASSERT_TRUE(blessed->Combine(cursed.get()));
  // The blessing of the first tag stays and the curse of the second is dropped, but its frozen
  // flag is carried over. The uses add up, 2 + 3 = 5.
  EXPECT_EQ(blessed->flags_, ItemStateFlags::Blessed | ItemStateFlags::Frozen);
  EXPECT_EQ(blessed->GetUses(), 5);

  auto freeze = tag(TagType::FreezeTag, 8);
  auto haste = tag(TagType::AccelerateTag, 4);
  ASSERT_TRUE(freeze->CanCombine(haste.get()));
  ASSERT_TRUE(freeze->Combine(haste.get()));
  // The sum 8 + 4 = 12 is cut to 10, so two uses are lost. The tag that receives the other keeps
  // its own type.
  EXPECT_EQ(freeze->GetUses(), 10);
  EXPECT_EQ(freeze->GetTagType(), TagType::FreezeTag);

  // A disguised mimic and other kinds are refused.
  auto disguised = tag(TagType::FreezeTag, 1);
  disguised->SetMimicInfo(0, 0);
  EXPECT_FALSE(freeze->Combine(disguised.get()));
  std::unique_ptr<IItemImpl> drug = CreateInitializedItem(static_cast<int>(eItemCategory::Drug), 0);
  EXPECT_FALSE(freeze->CanCombine(drug.get()));
  EXPECT_EQ(freeze->GetUses(), 10);
}

TEST_F(TagBaseTest, TheRecordRoundTripsAndRefusesMoreThanTenUses) {
  auto item = tag(TagType::BlowOutTag, 7);
  item->flags_ |= ItemStateFlags::Blessed;
  std::unique_ptr<IItemImpl> loaded = orrin::test::ReloadedItem(*item);
  // The reloaded item must be a tag before its uses are read, because AsTag gives null for other
  // kinds.
  ASSERT_NE(AsTag(loaded.get()), nullptr);
  EXPECT_EQ(AsTag(loaded.get())->GetUses(), 7);
  EXPECT_TRUE(loaded->IsSameItem(*item));
  EXPECT_EQ(loaded->GetName(), item->GetName());

  // Eleven uses: the record loads as plain goods, with the reason logged.
  item->uses_ = 11;
  // The 11 is put straight into the field because AddUses would stop at 10. Writing accepts it,
  // and the refusal only comes when the record is read.
  BinaryWriter tooMany;
  WriteItemImpl(tooMany, *item);
  // The capture has to exist before the record is read, since the messages are logged during that
  // read.
  LogCapture log;
  BinaryReader bad(tooMany.Data(), 0);
  std::unique_ptr<IItemImpl> refused = ReadItemImpl(bad);
  // A refused record still gives an item and not null, so the caller has something to hold in its
  // place.
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->IsCategory(eItemCategory::Other));
  EXPECT_EQ(log.count("has 11 uses (at most 10)"), 1);
  EXPECT_EQ(log.count("fails its checks"), 1);
}

TEST_F(TagBaseTest, PlacementRowsGiveNewTagsTheirUses) {
  struct Case {
    int drawn;
    int uses;
  };
  // The draw is added as a byte, at most 10.
  for (const Case& c : {Case{4, 4}, Case{0, 0}, Case{12, 10}, Case{256 + 3, 3}}) {
    // The draw of 259 tells the order of the two steps: as a byte it is 3, which is under the
    // limit. Applying the limit first would give 10. The draw of 12 fits a byte and is cut to 10.
    SCOPED_TRACE(c.drawn);
    ItemTableEntry entry;
    entry.category = static_cast<uint8_t>(eItemCategory::Tag);
    entry.type = static_cast<uint16_t>(TagType::FreezeTag);
    // Equal bounds leave the draw no choice, so each row knows its exact number of uses.
    entry.minimum = entry.maximum = c.drawn;
    const CTagImpl* made = AsTag(CDungeonItemManager::GetInstance()->CreateFromItemDesc(entry));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetUses(), c.uses);
  }
}

TEST_F(TagBaseTest, TheFlightEndsAtTheLastVisibleCellAndActsAtThatArrival) {
  // East from (2, 2): columns 3..8 are seen, 9 and beyond are dark.
  player_->facing_ = 2;
  // The foe stands in the dark, three cells beyond the last visible one, and must still be hit.
  CActor& foe = Put(C::Enemy, 11, 2);
  RecordingTag& item = recording();
  read(item, *player_);
  ASSERT_EQ(item.hits.size(), 1u);
  EXPECT_EQ(item.hits[0].target, &foe);
  EXPECT_EQ(item.hits[0].power, 1);
  // Half a cell ahead of the player (300, 225) to the centre of (8, 2) (850, 225).
  EXPECT_FLOAT_EQ(item.hits[0].delay, 0.2f + 0.0005f * 550.0f);
  CCommandController sequence;
  // The flight is walked a second time because read() doesn't hand back where it ended. The drawn
  // end at (8, 2) and the actor hit at (11, 2) are separate results.
  const CTagImpl::Flight flight = item.WalkFlight(sequence, player_);
  ASSERT_NE(flight.endpoint, nullptr);
  EXPECT_EQ(flight.endpoint->GetPoint(), (QzPoint{8, 2}));
  EXPECT_EQ(flight.hit, &foe);
}

TEST_F(TagBaseTest, AWallBesideTheReaderStillAnimatesAndTheEdgeDoesNothing) {
  player_->facing_ = 2;
  map_.SetCellTypeAt(3, 2, eCellType::Wall);
  // The trap and the foe stand on the same line behind the wall. If the flight went through, they
  // would appear among the passed objects and the hits.
  lay(eTrapType::Slow, 4, 2);
  Put(C::Enemy, 5, 2);
  RecordingTag& item = recording();
  read(item, *player_);
  EXPECT_TRUE(item.hits.empty());
  EXPECT_TRUE(item.passed.empty());
  EXPECT_FALSE(queued_.empty());
  EXPECT_NE(std::find(queued_.begin(), queued_.end(), "sound 6"), queued_.end());
  CCommandController sequence;
  const CTagImpl::Flight flight = item.WalkFlight(sequence, player_);
  ASSERT_NE(flight.endpoint, nullptr);
  // The endpoint is the wall's own cell, not the reader's, which gives the flight one cell to
  // animate.
  EXPECT_EQ(flight.endpoint->GetPoint(), (QzPoint{3, 2}));

  // Facing the floor's edge: no step at all.
  CActor& edge = Put(C::Friend, 0, 3);
  // From column 0, facing 6 points west and off the floor, so there is no cell for a first step.
  edge.facing_ = 6;
  RecordingTag& other = recording();
  read(other, edge);
  // The read before this one left entries in the queue, so this check also relies on read()
  // starting with a fresh one.
  EXPECT_TRUE(queued_.empty());
  EXPECT_TRUE(other.hits.empty());
}

TEST_F(TagBaseTest, TheFlightPassesItemsAndLandformsBeforeTheActor) {
  player_->facing_ = 2;
  CTrapImpl& trap = lay(eTrapType::Slow, 4, 2);
  CItem* mapItem = nullptr;
  // lay() returns the trap's item data, while the flight reports the object on the map, so the
  // matching map object has to be looked up for the comparison.
  for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
    if (static_cast<CItem*>(obj)->GetImpl() == &trap) mapItem = static_cast<CItem*>(obj);
  }
  CLandform* puddle = map_.CreateLandform(static_cast<int>(eLandformType::Puddle), {5, 2}, PlaceExact);
  ASSERT_NE(puddle, nullptr);
  Put(C::Enemy, 6, 2);
  RecordingTag& item = recording();
  read(item, *player_);
  // The order follows the distance: the trap at column 4 comes before the puddle at column 5.
  // Neither stops the flight, so the foe at column 6 is hit as well.
  EXPECT_EQ(item.passed, (std::vector<IGameObj*>{mapItem, puddle}));
  EXPECT_EQ(item.hits.size(), 1u);
}

TEST_F(TagBaseTest, ThrownPowerIsTheUsesAndQuickOnAnAllyLastsTwoToThreeTimesIt) {
  CActor& ally = Put(C::Friend, 3, 3);
  CActor& foe = Put(C::Enemy, 4, 3);
  // The duration is drawn at random, so several rounds are run. With four uses it must lie between
  // 2 * 4 = 8 and 3 * 4 = 12 turns.
  for (int round = 0; round < 8; ++round) {
    // The old condition is removed so that each round measures a new one and not an extension of
    // the last.
    ally.conditions_.RemoveAll();
    hit(*tag(TagType::AccelerateTag, 4), player_, ally);
    ASSERT_TRUE(ally.HasCondition(eConditionType::Quick));
    const int turns = ally.conditions_.GetSlot(static_cast<int>(eConditionType::Quick))->duration;
    EXPECT_GE(turns, 8);
    EXPECT_LE(turns, 12);
  }
  // An enemy gets the condition's own default, for good.
  hit(*tag(TagType::AccelerateTag, 4), player_, foe);
  ASSERT_TRUE(foe.HasCondition(eConditionType::Quick));
  const ConditionSlot& slot = *foe.conditions_.GetSlot(static_cast<int>(eConditionType::Quick));
  // For an enemy the flag is what matters and not a number of turns, since the condition doesn't
  // run out.
  EXPECT_NE(slot.flags & ConditionSlotFlag::NoExpiry, 0);
}

TEST_F(TagBaseTest, TheSimpleKindsPutTheirConditionOnTheActorHitAndSilenceGroundsAFloater) {
  struct Case {
    TagType type;
    eConditionType condition;
    int turns;  // -1: not checked
  };
  for (const Case& c : {Case{TagType::DecelerateTag, eConditionType::Slow, -1}, Case{TagType::FreezeTag, eConditionType::Freeze, 60},
                        Case{TagType::SilenceTag, eConditionType::Sealed, -1},
                        Case{TagType::MimicTag, eConditionType::Scapegoat, 40},
                        Case{TagType::CounterGrudgeTag, eConditionType::CounterGrudge, -1},
                        Case{TagType::CounterCurse, eConditionType::CounterCurse, -1}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CActor& foe = Put(C::Enemy, 4, 4);
    // Each tag has two uses here, so the 60 and 40 turns in the table are the values for a thrown
    // power of 2.
    hit(*tag(c.type, 2), player_, foe);
    EXPECT_TRUE(foe.HasCondition(c.condition));
    if (c.turns >= 0) {
      EXPECT_EQ(foe.conditions_.GetSlot(static_cast<int>(c.condition))->duration, c.turns);
    }
    objects_->Release(&foe);
    // The next row puts its foe on the same cell, so the cell must not go on pointing at the
    // released actor.
    map_.GetCell(4, 4)->SetObj(eGameObjType::Actor, nullptr);
  }
  // Silenced in the air, an actor comes down: it is queued as moved, so the
  // floor reacts to its landing.
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "standing");
    CActor& foe = Put(C::Enemy, 4, 4);
    // The floating foe is the case that must be queued as moved, and the standing one shows that
    // silence alone doesn't queue anybody.
    if (floating) foe.conditions_.Add(static_cast<int>(eConditionType::Float), 10, false);
    ASSERT_EQ(foe.HasCondition(eConditionType::Float), floating);
    // The queue is emptied just before the hit, so an entry found afterwards can only come from
    // the silence.
    turns_->GetRunner().Reset();
    hit(*tag(TagType::SilenceTag, 1), player_, foe);
    EXPECT_EQ(turns_->GetRunner().IsInMovedQueue(&foe), floating);
    // The queue may hold the foe, so it is emptied before the foe is released.
    turns_->GetRunner().Reset();
    objects_->Release(&foe);
    map_.GetCell(4, 4)->SetObj(eGameObjType::Actor, nullptr);
  }
}

TEST_F(TagBaseTest, TheGuardIsTheUncursedItemguardWithTheFewestUses) {
  auto three = tag(TagType::ItemguardTag, 3);
  auto one = tag(TagType::ItemguardTag, 1);
  auto cursed = tag(TagType::ItemguardTag, 1);
  cursed->flags_ |= ItemStateFlags::Cursed;
  auto otherOne = tag(TagType::ItemguardTag, 1);
  auto haste = tag(TagType::AccelerateTag, 1);
  // The cursed tag comes before the expected one and has just as few uses, so only its curse rules
  // it out. Between the two uncursed tags with one use, the first in the list wins.
  EXPECT_EQ(CItemguardTag::FindItemGuard({haste.get(), three.get(), cursed.get(), one.get(), otherOne.get()}),
            one.get());
  EXPECT_EQ(CItemguardTag::FindItemGuard({haste.get(), cursed.get()}), nullptr);
  // The message names the tag as it was before the use was spent, so the name must be read first.
  const std::string before = three->GetLogName();
  CItemguardTag::SpendItemGuard(three.get());
  EXPECT_EQ(three->GetUses(), 2);
  EXPECT_EQ(lines().back(), "guarded " + before);
}

TEST_F(TagBaseTest, MagicalBagChangeIsTakenByTheGuard) {
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  IItemImpl* kept = player_->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Drug), 0);
  auto* guard = AsTag(player_->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Tag),
                                                           static_cast<int>(TagType::ItemguardTag)));
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(guard, nullptr);
  // The new guard gets a single use, so guarding once uses it up. It then leaves the inventory,
  // and this pointer must not be used after the change.
  guard->AddUses(1);
  CMagicalTag::ChangeBagItem(player_);
  // The guard's one use is spent and it goes; the drug stays.
  EXPECT_EQ(player_->inventory_->Items(), (std::vector<IItemImpl*>{kept}));
  // Without a guard one item becomes water.
  CMagicalTag::ChangeBagItem(player_);
  ASSERT_EQ(player_->inventory_->Size(), 1);
  // The item is fetched from the inventory again, since the change may have put a new item in
  // place of the one that kept points to.
  const IItemImpl* water = player_->inventory_->GetAt(0);
  EXPECT_TRUE(water->IsCategory(eItemCategory::Drug));
  EXPECT_EQ(water->type_, 5);
  static_cast<void>(items);
}

}  // namespace
}  // namespace orrin::test
