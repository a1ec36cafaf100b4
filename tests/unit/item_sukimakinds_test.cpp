// Gap-bag kinds: the catalogue of classes, what each kind does to an item
// put in (curse, lift the curse, identify, change, blend, combine, rice
// cakes, heal the one who fills it, send to storage) and to what it carries
// to the next floor, the shelter bag's use, and the throw and break effects.
// The other used kinds are in item_sukimause_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/itemthrow.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimakinds.h"
#include "game/item/tagimpl.h"
#include "game/item/trapimpl.h"
#include "game/script/scriptmanager.h"
#include "support/broken_walls.h"
#include "support/item_mark.h"
#include "support/storage_fill.h"
#include "support/sukima_floor.h"

namespace {

namespace F = ItemStateFlags;
using orrin::test::ItemMark;
// Gap-bag types (eSukimaType).
constexpr int kBagStrengthen = 0;
// Each value is an index into the class list of the first test: 8 is HealingSukima, for example,
// and 12 is a plain CSukimaImpl. Renumbering a type means changing both places.
constexpr int kBagWeaken = 1;
constexpr int kBagGoogle = 2;
constexpr int kBagHealing = 8;
constexpr int kBagNormal = 12;
constexpr int kBagOharai = 13;
constexpr int kBagCurse = 14;
constexpr int kBagLamplight = 16;
constexpr int kBagUnidentified = 17;
constexpr int kBagOhagi = 18;
constexpr int kBagBlending = 22;
constexpr int kBagStorage = 23;
constexpr int kBagShelter = 7;
constexpr int kBagCombine = 21;
constexpr int kBagDigestion = 10;
constexpr int kBagExplosion = 11;
constexpr int kBagMetamorphose = 4;
constexpr int kBagExchange = 9;

// The inherited insert() has finished a kind's effect by the time it returns, so tests can look at
// the result at once. OnInsert, Use, OnThrowHit and OnShatter are given a command controller
// instead, and what they queue there runs only when play() is called.
class SukimaKindsTest : public orrin::test::SukimaFloorTest {};

// The array position is the bag type, so the order of the names is part of the check. Types 5 and
// 12 share the plain CSukimaImpl and have no class of their own.
TEST_F(SukimaKindsTest, EveryTypeIsMadeAsItsCatalogueClass) {
  const char* const classes[] = {"StrengthenSukima", "WeakenSukima",      "GoogleSukima",       "VacuumSukima",
                                 "MetamorphoseSukima", "CSukimaImpl",     "MonsterSukima",      "ShelterSukima",
                                 "HealingSukima",    "ExchangeSukima",    "DigestionSukima",    "ExplosionSukima",
                                 "CSukimaImpl",      "OharaiSukima",      "CurseSukima",        "TunnelSukima",
                                 "LamplightSukima",  "UnidentifiedSukima", "OhagiSukima",       "TrapSukima",
                                 "ExtractionSukima", "CombineSukima",     "BlendingSukima",     "StorageSukima"};
  for (int type = 0; type < 24; ++type) {
    EXPECT_STREQ(ItemClassName(kSukima, type), classes[type]) << type;
    std::unique_ptr<IItemImpl> made = CreateItemImpl(kSukima, type);
    // The cast to the common base proves that code holding a CSukimaImpl can work with the type,
    // which the class name alone would not show.
    EXPECT_NE(dynamic_cast<CSukimaImpl*>(made.get()), nullptr) << "every type holds items, type " << type;
  }
  // The temporary owner lives until the end of the statement, so the cast pointer may be compared
  // with null here but must not be kept.
  EXPECT_NE(dynamic_cast<BlendingSukima*>(CreateItemImpl(kSukima, 22).get()), nullptr);
  EXPECT_NE(dynamic_cast<LamplightSukima*>(CreateItemImpl(kSukima, 16).get()), nullptr);
  // The types run from 0 to 23. The first number past the end gives a null name, not some default
  // class.
  EXPECT_EQ(ItemClassName(kSukima, 24), nullptr);
}

TEST_F(SukimaKindsTest, CurseAndOharaiBagsChangeTheCurseOfWhatGoesIn) {
  struct Case {
    int kind;
    uint16_t flags;
    bool cursed;
  };
  // A blessing shields an item from the curse bag. The plain bag is the control: a cursed item put
  // into it stays cursed.
  const Case cases[] = {
      {kBagCurse, 0, true},
      {kBagCurse, F::Blessed, false},
      {kBagCurse, F::Cursed, true},
      {kBagOharai, F::Cursed, false},
      {kBagOharai, F::Blessed, false},
      {kBagNormal, F::Cursed, true},
  };
  for (const Case& c : cases) {
    // A new bag for each case keeps the goods at index 0 and leaves no full bag behind from an
    // earlier case.
    CSukimaImpl* into = bag(c.kind, 2);
    IItemImpl* goods = make(eItemCategory::Other, 13);
    // Assigned rather than or-ed in, so the item carries the case's flags and nothing else.
    goods->flags_ = c.flags;
    insert(*into, goods);
    EXPECT_EQ(goods->HasFlags(F::Cursed), c.cursed) << c.kind << " flags " << c.flags;
    // The same pointer comes back: the curse is changed on the item itself, which is not replaced
    // by a new one.
    EXPECT_EQ(into->GetAt(0), goods);
  }
}

TEST_F(SukimaKindsTest, TwoDrugsOfAPairBlendIntoOneInTheFirstsPlace) {
  CSukimaImpl* blender = bag(kBagBlending, 3);
  IItemImpl* first = make(eItemCategory::Drug, 14);
  IItemImpl* second = make(eItemCategory::Drug, 14);
  // The marks are taken while both drugs exist. The blend deletes them, so afterwards the raw
  // pointers first and second must not be followed.
  const ItemMark pair[] = {ItemMark(first), ItemMark(second)};
  insert(*blender, first);
  insert(*blender, second);
  ASSERT_EQ(blender->GetCount(), 1);
  EXPECT_TRUE(blender->GetAt(0)->IsCategory(eItemCategory::Drug));
  // Two drugs of type 14 give one of type 37. The result is a new item, so its holder has to be
  // set to the bag as well.
  EXPECT_EQ(blender->GetAt(0)->type_, 37);
  EXPECT_EQ(blender->GetAt(0)->holder_, blender);
  EXPECT_EQ(blender->GetCapacity(), 2) << "a slot is spent";
  for (const ItemMark& drug : pair) EXPECT_FALSE(drug.ListedBy(*manager));
  // Neither the drugs nor the bag are shop goods here, so the blend costs nothing.
  EXPECT_TRUE(debts.empty());

  // Unpaid drugs are charged; an unpaid bag pays for its slot.
  CSukimaImpl* shop = bag(kBagBlending, 3);
  IItemImpl* a = make(eItemCategory::Drug, 0);
  IItemImpl* b = make(eItemCategory::Drug, 0);
  insert(*shop, a);
  // The bag becomes unpaid only after the first drug is in. Both debts below therefore come from
  // the second insertion, which triggers the blend.
  shop->flags_ |= F::ShopItem;
  b->flags_ |= F::ShopItem;
  insert(*shop, b);
  ASSERT_EQ(shop->GetCount(), 1);
  EXPECT_EQ(shop->GetAt(0)->type_, 26);
  // Two separate charges are booked, 120 and then 30, not one sum of 150. The comparison also
  // fixes their order.
  EXPECT_EQ(debts, (std::vector<uint32_t>{120u, 30u}));

  struct Case {
    const char* what;
    int firstType;
    int secondType;
  };
  // There are two ways to find no blend: different types, and equal types that have no result. In
  // both the drugs stay side by side and the bag keeps its three slots.
  for (const Case c : {Case{"two types", 14, 16}, Case{"a type without a pair", 23, 23}}) {
    CSukimaImpl* plain = bag(kBagBlending, 3);
    insert(*plain, make(eItemCategory::Drug, c.firstType));
    insert(*plain, make(eItemCategory::Drug, c.secondType));
    EXPECT_EQ(plain->GetCount(), 2) << c.what;
    EXPECT_EQ(plain->GetCapacity(), 3) << c.what;
  }
  IItemImpl* drug = make(eItemCategory::Drug, 14);
  IItemImpl* goods = make(eItemCategory::Other, 13);
  // -1 means no blend. It is returned for a partner that is not a drug and for a null first
  // argument, so callers need no check of their own for these.
  EXPECT_EQ(GetBlendedDrugType(drug, goods), -1);
  // The same pointer passed twice still gives 37: the function compares types and does not ask
  // whether the two are different items.
  EXPECT_EQ(GetBlendedDrugType(drug, drug), 37);
  EXPECT_EQ(GetBlendedDrugType(nullptr, drug), -1);
}

TEST_F(SukimaKindsTest, FillingTheLastSlotHealsThenPutsToSleepOrCurses) {
  struct Case {
    int kind;
    eConditionType after;
  };
  for (const Case c : {Case{kBagHealing, eConditionType::Sleep},
                       Case{kBagLamplight, eConditionType::Curse}}) {
    CActor& filler = Put(eActorCategory::Enemy, 3, 3);
    // With a capacity of 2 the first insertion leaves a slot free and the second fills the bag, so
    // the two steps of the loop show the two behaviours.
    CSukimaImpl* healer = bag(c.kind, 2);
    filler.hp_ = 10;
    insert(*healer, make(eItemCategory::Other, 13), &filler);
    EXPECT_EQ(filler.hp_, filler.maxHp_) << "a heal on every insertion";
    // The side effect must wait for the last slot. With one of two slots used there is only the
    // heal.
    EXPECT_FALSE(filler.conditions_.IsActive(static_cast<int>(c.after)));
    // Health is lowered again, otherwise the full health left by the first heal would hide a
    // missing second one.
    filler.hp_ = 10;
    // The log is emptied so that the front line belongs to the filling insertion and not to the
    // one before it.
    MessageLog::getInstance().Clear();
    insert(*healer, make(eItemCategory::Other, 13), &filler);
    EXPECT_EQ(filler.hp_, filler.maxHp_);
    EXPECT_TRUE(filler.conditions_.IsActive(static_cast<int>(c.after))) << c.kind;
    ASSERT_FALSE(MessageLog::getInstance().GetLines().empty());
    EXPECT_NE(MessageLog::getInstance().GetLines().front().text.find("soothed"), std::string::npos);
  }

  // The heal looks at the bag when it runs: an item gone meanwhile heals nothing.
  CSukimaImpl* healer = bag(kBagHealing, 3);
  IItemImpl* goods = make(eItemCategory::Other, 13);
  // The parts of an insertion are done by hand here, which leaves room to take the item out
  // between queuing the effect and running it.
  ASSERT_TRUE(healer->Insert(goods));
  CCommandController sequence;
  healer->OnInsert(sequence, player_, goods, 0.2f);
  // The item goes after OnInsert has queued the heal and before play() runs it. A heal that relied
  // on the state at queuing time would still raise the health from 10.
  healer->RemoveAt(0);
  player_->hp_ = 10;
  play(sequence);
  EXPECT_EQ(player_->hp_, 10);
}

TEST_F(SukimaKindsTest, StrengthenAndWeakenBagsShiftAugmentsOnTheNextFloor) {
  struct Case {
    int kind;
    int after;
  };
  for (const Case c : {Case{kBagStrengthen, 4}, Case{kBagWeaken, 2},
                       Case{kBagNormal, 3}}) {
    CSukimaImpl* carrier = bag(c.kind, 2);
    auto* weapon = dynamic_cast<CEquipImpl*>(make(eItemCategory::Weapon, 0));
    ASSERT_NE(weapon, nullptr);
    ASSERT_TRUE(weapon->SetAug(3));
    // An item of another category lies beside the weapon, so the pass over the contents also meets
    // something that is not the weapon under test.
    IItemImpl* goods = make(eItemCategory::Other, 13);
    ASSERT_TRUE(carrier->Insert(weapon));
    ASSERT_TRUE(carrier->Insert(goods));
    // The floor change is announced to the player, and the bag is reached through the inventory. A
    // bag that is not carried would see nothing of it.
    ASSERT_NE(player_->inventory_->Append(carrier), nullptr);
    player_->OnFloorChange(1, 2, 0);
    EXPECT_EQ(weapon->aug_, c.after) << c.kind;
    // Equal floor numbers are no floor change. Without that rule the strengthened weapon would go
    // from 4 to 5 here.
    player_->OnFloorChange(2, 2, 0);
    EXPECT_EQ(weapon->aug_, c.after) << "the same floor again changes nothing";
    // The inventory is emptied so that the next case's bag is carried alone.
    player_->inventory_->ReleaseAll();
  }
}

TEST_F(SukimaKindsTest, StrengthenAndWeakenBagsGiveAndTakeTagUsesAndASpentTagGoes) {
  struct Case {
    const char* what;
    int kind;
    std::vector<int> uses;  // of the tags inside, in order
    std::vector<int> after;  // of the tags still inside
    // A slot is lost for each tag used up, so this is 3 less the number of spent tags.
    int capacity;
  };
  // In the last case the uses 1, 1, 4 fall to 0, 0, 3. Two tags go, the list left is {3}, and the
  // capacity falls from 3 to 1.
  const Case cases[] = {
      {"one more use, ten at most", kBagStrengthen, {3, 10}, {4, 10}, 3},
      {"one use less", kBagWeaken, {3, 2}, {2, 1}, 3},
      // Two spent tags side by side: the one moved into the first one's place is seen too.
      {"spent tags go, a slot each", kBagWeaken, {1, 1, 4}, {3}, 1},
  };
  for (const Case& c : cases) {
    CSukimaImpl* carrier = bag(c.kind, 3);
    std::vector<ItemMark> tags;
    for (int uses : c.uses) {
      CTagImpl* tag = AsTag(make(eItemCategory::Tag, 0));
      ASSERT_NE(tag, nullptr);
      // The tag is drained first, whatever number of uses it was made with, so that AddUses then
      // sets exactly the number the case asks for.
      tag->ConsumeUses(CTagImpl::kMaxUses);
      tag->AddUses(uses);
      ASSERT_TRUE(carrier->Insert(tag));
      tags.emplace_back(tag);
    }
    ASSERT_NE(player_->inventory_->Append(carrier), nullptr);
    player_->OnFloorChange(1, 2, 0);
    std::vector<int> after;
    // AsTag is used without a null check because only tags were put into this bag.
    for (IItemImpl* content : carrier->Contents()) after.push_back(AsTag(content)->GetUses());
    EXPECT_EQ(after, c.after) << c.what;
    EXPECT_EQ(carrier->GetCapacity(), c.capacity) << c.what;
    size_t listed = 0;
    for (const ItemMark& tag : tags) {
      const IItemImpl* kept = tag.In(*manager);
      if (kept == nullptr) continue;
      ++listed;
      // This catches a tag that was taken out of the bag but left in the manager's list, where
      // nothing would hold it any more.
      EXPECT_GE(carrier->IndexOf(kept), 0) << c.what << ": a tag still listed is still inside";
    }
    EXPECT_EQ(listed, c.after.size()) << c.what << ": a spent tag is deleted";
    player_->inventory_->ReleaseAll();
  }
}

TEST_F(SukimaKindsTest, StorageBagsDestroyUnpaidGoodsAndDropWhatAFullStorageRefuses) {
  CSukimaImpl* sender = bag(kBagStorage, 3);
  IItemImpl* unpaid = make(eItemCategory::Other, 13);
  unpaid->flags_ |= F::ShopItem;
  // Marked before the insertion, because the bag deletes an unpaid item and the pointer is then no
  // longer valid.
  const ItemMark destroyed(unpaid);
  insert(*sender, unpaid);
  EXPECT_FALSE(destroyed.ListedBy(*manager));
  EXPECT_EQ(sender->GetCount(), 0);
  // Destroying the unpaid item costs a slot, 3 to 2, and its price of 301 is charged.
  EXPECT_EQ(sender->GetCapacity(), 2);
  EXPECT_EQ(debts, (std::vector<uint32_t>{301u}));

  IItemImpl* paid = make(eItemCategory::Other, 13);
  MessageLog::getInstance().Clear();
  insert(*sender, paid);
  // A refused item stays with the dungeon item manager, so the pointer may still be used for the
  // checks below.
  EXPECT_TRUE(manager->Owns(paid));
  EXPECT_EQ(sender->GetCapacity(), 2) << "nothing stored, no slot spent";
  ASSERT_EQ(MessageLog::getInstance().GetLines().size(), 1u);
  EXPECT_NE(MessageLog::getInstance().GetLines().front().text.find("storage full"), std::string::npos);
  // The drop action has it now: out of the bag, not deleted.
  EXPECT_NE(paid->location_, eItemLocation::Container);
  EXPECT_EQ(sender->GetCount(), 0);
}

TEST_F(SukimaKindsTest, StorageBagsSendPaidGoodsToTheCurrentStorageUntilItIsFull) {
  // The storage managers are created here and destroyed at the end of the test, so that no stored
  // items are carried over into other tests.
  CreateStorageItemManagers();
  StorageItemManager& storage = *StorageItemManager::GetAt(0);
  CSukimaImpl* sender = bag(kBagStorage, 3);
  IItemImpl* paid = make(eItemCategory::Other, 13);
  insert(*sender, paid);
  // Ownership moves over without a copy: the manager gives the item up and the storage entry holds
  // the very same pointer.
  EXPECT_FALSE(manager->Owns(paid)) << "the storage owns it";
  ASSERT_EQ(storage.GetEntryCount(), 1u);
  EXPECT_EQ(storage.GetEntries()[0].item, paid);
  EXPECT_EQ(sender->GetCount(), 0);
  EXPECT_EQ(sender->GetCapacity(), 2);

  IItemImpl* model = make(eItemCategory::Other, 14);
  // The storage is filled up to its entry limit, so the next paid item has no place to go.
  orrin::test::FillStorageWithDistinct(storage, *model, StorageItemManager::kMaxEntries);
  IItemImpl* refused = make(eItemCategory::Other, 14);
  MessageLog::getInstance().Clear();
  insert(*sender, refused);
  EXPECT_TRUE(manager->Owns(refused)) << "dropped, not destroyed";
  // The capacity is still 2 from the first, successful sending. Only goods that really leave for
  // the storage cost a slot.
  EXPECT_EQ(sender->GetCapacity(), 2);
  ASSERT_EQ(MessageLog::getInstance().GetLines().size(), 1u);
  EXPECT_NE(MessageLog::getInstance().GetLines().front().text.find("storage full"), std::string::npos);
  DestroyStorageItemManagers();
}

TEST_F(SukimaKindsTest, GoogleOhagiAndUnidentifiedBagsChangeWhatGoesIn) {
  // The mask has one bit per item category. With the Drug bit set, drugs start the run
  // unidentified, which the assertion below confirms before the bag is tried.
  manager->SetupRunIdentification(1u << static_cast<int>(eItemCategory::Drug));
  CSukimaImpl* google = bag(kBagGoogle, 3);
  IItemImpl* drug = make(eItemCategory::Drug, 2);
  ASSERT_TRUE(drug->IsUnidentified());
  insert(*google, drug);
  EXPECT_FALSE(drug->IsUnidentified());
  IItemImpl* disguised = make(eItemCategory::Other, 13);
  disguised->SetMimicInfo(2, 1);
  insert(*google, disguised);
  ASSERT_EQ(google->GetCount(), 2);
  // The mimic is read through the bag and not through the old pointer, since the revealed item
  // need not be the same object.
  EXPECT_EQ(google->GetAt(1)->type_, kMimicItemType);

  CSukimaImpl* forgetful = bag(kBagUnidentified, 3);
  // The drug that was just identified goes into the second bag, so its change back must be that
  // bag's doing and not its starting state.
  insert(*forgetful, drug);
  EXPECT_TRUE(drug->IsUnidentified());

  CSukimaImpl* ohagi = bag(kBagOhagi, 3);
  IItemImpl* rescued = make(eItemCategory::Other, 13);
  // The rescue flag exempts an item from being turned into food: the bag keeps the very same
  // object.
  rescued->flags_ |= F::Rescue;
  insert(*ohagi, rescued);
  EXPECT_EQ(ohagi->GetAt(0), rescued);
  // No raw pointer is kept, only the mark, because this item is deleted when the food takes its
  // place.
  const ItemMark goods(make(eItemCategory::Other, 13));
  insert(*ohagi, goods.In(*manager));
  ASSERT_EQ(ohagi->GetCount(), 2);
  EXPECT_TRUE(ohagi->GetAt(1)->IsCategory(eItemCategory::Food));
  // The exact food is left open: any type up to 4 passes.
  EXPECT_LE(ohagi->GetAt(1)->type_, 4);
  EXPECT_FALSE(goods.ListedBy(*manager));
}

TEST_F(SukimaKindsTest, ShelterBagsShelterTheUserOrTheActorTheyHit) {
  CSukimaImpl* shelter = bag(kBagShelter, 2);
  // Action points are given first, so that the drop to 0 after the use shows that the turn was
  // taken.
  player_->AddActionPoints(2);
  CCommandController used;
  shelter->Use(used, player_, nullptr, 0.2f);
  play(used);
  EXPECT_TRUE(player_->conditions_.IsActive(static_cast<int>(eConditionType::Sheltered)));
  EXPECT_EQ(player_->GetActionCount(), 0) << "the turn ends";

  CActor& enemy = Put(eActorCategory::Enemy, 4, 3);
  CActor& boss = Put(eActorCategory::Boss, 5, 3);
  ItemThrowHit hit;
  hit.thrower = player_;
  hit.target = &enemy;
  // False tells the caller that the bag has an effect of its own, and the damage stays 0. A cursed
  // bag loses this and deals 1 like an ordinary throw.
  EXPECT_FALSE(shelter->CalcThrowDamage(hit)) << "no damage: the shelter acts instead";
  EXPECT_EQ(hit.damage, 0);
  shelter->flags_ |= F::Cursed;
  EXPECT_TRUE(shelter->CalcThrowDamage(hit));
  EXPECT_EQ(hit.damage, 1);

  MessageLog::getInstance().Clear();
  CCommandController thrown;
  // The bag is still cursed here and the enemy is sheltered all the same: the curse is weighed in
  // CalcThrowDamage, not in OnThrowHit.
  shelter->OnThrowHit(thrown, player_, &enemy, 0, 0.2f);
  // Both hits are queued in one controller and played in order, so the boss's refusal is the last
  // line of the log.
  shelter->OnThrowHit(thrown, player_, &boss, 0, 0.2f);
  play(thrown);
  EXPECT_TRUE(enemy.conditions_.IsActive(static_cast<int>(eConditionType::Sheltered)));
  EXPECT_FALSE(boss.conditions_.IsActive(static_cast<int>(eConditionType::Sheltered)));
  ASSERT_EQ(MessageLog::getInstance().GetLines().size(), 2u);
  // A find result of 0 means the line begins with the text, which is stricter than merely
  // containing it.
  EXPECT_EQ(MessageLog::getInstance().GetLines().back().text.find("no shelter"), 0u);
}

TEST_F(SukimaKindsTest, ABlastBagBlowsUpWithWhatItHoldsUnlessCursed) {
  struct Case {
    bool cursed;
    int damage;
    int held;
  };
  for (const Case c : {Case{false, 0, 0}, Case{true, 1, 3}}) {
    CSukimaImpl* blast = bag(kBagExplosion, 4);
    ASSERT_TRUE(blast->Insert(make(eItemCategory::Drug, 17)));
    ASSERT_TRUE(blast->Insert(make(eItemCategory::Drug, 17)));
    ASSERT_TRUE(blast->Insert(make(eItemCategory::Other, 13)));
    if (c.cursed) blast->flags_ |= F::Cursed;
    // The power is 8 in both cases, so the curse does not lower it. What differs is whether
    // OnShatter sets the blast off.
    EXPECT_EQ(static_cast<ExplosionSukima*>(blast)->GetBlastPower(), 8);
    CActor& enemy = Put(eActorCategory::Enemy, 5, 4);
    ItemThrowHit hit;
    hit.thrower = player_;
    hit.target = &enemy;
    EXPECT_TRUE(blast->CalcThrowDamage(hit)) << "the ordinary outcome, no own effect";
    // The call returns true either way, but only the cursed bag does damage by its impact, 1
    // against 0.
    EXPECT_EQ(hit.damage, c.damage);
    // Counted after everything for this case has been made, so the difference below comes from the
    // breaking alone.
    const size_t listed = manager->GetItems().Size();
    CCommandController broken;
    blast->OnShatter(broken, player_, {5, 4}, 0.2f);
    EXPECT_EQ(blast->GetCount(), c.held) << "a cursed bag only spills";
    // The three contents are deleted by an uncursed bag, listed - 3 + 0, and kept by a cursed one,
    // listed - 3 + 3. This is checked before play(), so the deletion happens inside OnShatter and
    // not in a queued step.
    EXPECT_EQ(manager->GetItems().Size(), listed - 3 + static_cast<size_t>(c.held));
    play(broken);
  }
}

TEST_F(SukimaKindsTest, ADigestionBagBreaksIntoOrbsMimicsAndRescuedItems) {
  CSukimaImpl* stomach = bag(kBagDigestion, 3);
  IItemImpl* weapon = make(eItemCategory::Weapon, 0);
  // Three different orb types are attached in rising order, so the loop below can check both that
  // each comes out and that their order is kept.
  for (int orbType : {12, 13, 14}) weapon->AppendOrb(CreateOrbData(orbType));
  IItemImpl* rescued = make(eItemCategory::Other, 13);
  rescued->flags_ |= F::Rescue;
  IItemImpl* disguised = make(eItemCategory::Other, 13);
  disguised->SetMimicInfo(2, 1);
  ASSERT_TRUE(stomach->Insert(weapon));
  ASSERT_TRUE(stomach->Insert(rescued));
  ASSERT_TRUE(stomach->Insert(disguised));
  // The rescued item is left out of the marks, since it has to survive.
  const ItemMark digested[] = {ItemMark(weapon), ItemMark(disguised)};
  CCommandController broken;
  stomach->OnShatter(broken, player_, {3, 3}, 0.2f);
  // Three orbs, the rescued item and the mimic make five, although the bag was made with three
  // slots: the capacity does not limit what breaking yields. The queued steps are not played, so
  // the change is done by OnShatter itself.
  ASSERT_EQ(stomach->GetCount(), 5);
  for (int i = 0; i < 3; ++i) {
    const IItemImpl* orb = stomach->GetAt(i);
    ASSERT_TRUE(orb->IsCategory(eItemCategory::Orb)) << i;
    ASSERT_NE(orb->GetOrbData(), nullptr);
    EXPECT_EQ(orb->GetOrbData()->GetType(), 12 + i);
    EXPECT_EQ(orb->holder_, stomach);
  }
  // The results stand where their sources stood: the weapon's orbs first, then the rescued item,
  // then the mimic.
  EXPECT_EQ(stomach->GetAt(3), rescued);
  EXPECT_EQ(stomach->GetAt(4)->type_, kMimicItemType);
  for (const ItemMark& item : digested) EXPECT_FALSE(item.ListedBy(*manager));
}

TEST_F(SukimaKindsTest, ACurseBagThrownAtThePlayerCursesUpToItsCapacityUnlessWarded) {
  CSukimaImpl* curse = bag(kBagCurse, 2);
  CActor& enemy = Put(eActorCategory::Enemy, 4, 3);
  ItemThrowHit hit;
  hit.thrower = &enemy;
  hit.target = player_;
  // The outcome depends on the target: for the player the curse replaces the damage, while another
  // enemy is simply hit.
  EXPECT_FALSE(curse->CalcThrowDamage(hit)) << "the curse acts instead of damage";
  hit.thrower = player_;
  hit.target = &enemy;
  EXPECT_TRUE(curse->CalcThrowDamage(hit)) << "an ordinary enemy takes the ordinary hit";

  std::vector<IItemImpl*> carried;
  for (int i = 0; i < 4; ++i) carried.push_back(player_->inventory_->CreateAndAppend(9, 13));
  // Three of the four items can be cursed, one more than the bag's capacity of 2, so the limit is
  // what stops the count.
  carried[0]->flags_ |= F::Blessed;
  for (IItemImpl* item : carried) ASSERT_NE(item, nullptr);
  struct Case {
    const char* what;
    bool warded;
    size_t cursed;
  };
  for (const Case c : {Case{"unprotected", false, 2}, Case{"a ResistCurse orb worn", true, 0}}) {
    // The curses of the previous case are lifted first, otherwise they would be counted again. The
    // cast is needed because ~ widens the flag to int.
    for (IItemImpl* item : carried) item->flags_ &= static_cast<uint16_t>(~F::Cursed);
    // Equipment is cleared in each round so that a ward worn in one case cannot protect in
    // another.
    player_->equipment_ = {};
    if (c.warded) wear(*player_, eEquipSlot::Shield).AppendOrb(CreateOrbData(99));
    CCommandController thrown;
    curse->OnThrowHit(thrown, &enemy, player_, 0, 0.2f);
    play(thrown);
    size_t cursed = 0;
    for (IItemImpl* item : carried) cursed += item->HasFlags(F::Cursed) ? 1 : 0;
    EXPECT_EQ(cursed, c.cursed) << c.what;
    EXPECT_FALSE(carried[0]->HasFlags(F::Cursed)) << c.what << ": the blessed one is spared";
  }
  player_->equipment_ = {};
  player_->inventory_->ReleaseAll();
}

TEST_F(SukimaKindsTest, AFogBottleThrownAtThePlayerMakesEveryKindForgottenUnlessRecorded) {
  // Only the Food bit is set, so drugs start out known and there is something to forget.
  manager->SetupRunIdentification(1u << static_cast<int>(eItemCategory::Food));
  CSukimaImpl* fog = bag(kBagUnidentified, 2);
  // This drug is neither carried nor hit. It serves as a witness that the knowledge lost belongs
  // to the kind and not to a single item.
  IItemImpl* drug = make(eItemCategory::Drug, 2);
  ASSERT_FALSE(drug->IsUnidentified());
  struct Case {
    bool recording;
    bool forgotten;
    const char* line;
  };
  // The protected case has to come first. Once the drug is forgotten nothing here identifies it
  // again, and the case that expects it to stay known would fail.
  for (const Case c : {Case{true, false, "kept"}, Case{false, true, "forgot"}}) {
    player_->equipment_ = {};
    if (c.recording) wear(*player_, eEquipSlot::Amulet).AppendOrb(CreateOrbData(97));
    MessageLog::getInstance().Clear();
    CCommandController thrown;
    // The thrower is null here: the effect needs only the target.
    fog->OnThrowHit(thrown, nullptr, player_, 0, 0.2f);
    play(thrown);
    EXPECT_EQ(drug->IsUnidentified(), c.forgotten) << c.line;
    ASSERT_EQ(MessageLog::getInstance().GetLines().size(), 1u) << c.line;
    EXPECT_EQ(MessageLog::getInstance().GetLines().front().text.find(c.line), 0u);
  }
  player_->equipment_ = {};
}

TEST_F(SukimaKindsTest, ABindingBoxJoinsWhatCombinesWithTheItemBeforeIt) {
  CSukimaImpl* binder = bag(kBagCombine, 3);
  auto* first = dynamic_cast<Money*>(make(eItemCategory::Other, Money::kType));
  auto* second = dynamic_cast<Money*>(make(eItemCategory::Other, Money::kType));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->SetAmount(250);
  second->SetAmount(100);
  second->flags_ |= F::ShopItem;
  // The price is read after the amount and the shop flag are set, and before the join, which
  // deletes this item.
  const int secondPrice = second->GetBuyPrice();
  ASSERT_GT(secondPrice, 0);
  const ItemMark joined(second);
  insert(*binder, first);
  insert(*binder, second);
  ASSERT_EQ(binder->GetCount(), 1);
  EXPECT_EQ(binder->GetAt(0), first);
  // The earlier item survives and takes over the amount, 250 + 100 = 350, while the later one is
  // deleted.
  EXPECT_EQ(first->GetAmount(), 350u);
  EXPECT_FALSE(joined.ListedBy(*manager));
  EXPECT_EQ(binder->GetCapacity(), 2) << "a slot is spent";
  // Only the joined item is charged. The binder is not shop goods, so no second debt for the slot
  // appears.
  EXPECT_EQ(debts, (std::vector<uint32_t>{static_cast<uint32_t>(secondPrice)}));

  // What does not combine stays as it is.
  IItemImpl* goods = make(eItemCategory::Other, 13);
  insert(*binder, goods);
  EXPECT_EQ(binder->GetCount(), 2);
  // Nothing was joined, so no slot is spent: two items now fill the two slots that are left.
  EXPECT_EQ(binder->GetCapacity(), 2);
}

TEST_F(SukimaKindsTest, AnOharaiBagThrownAtAnUnsealedTwelkExorcisesIt) {
  const int twelk = ActorTypeNamed("Twelk");
  ASSERT_GE(twelk, 0);
  struct Case {
    const char* what;
    eActorCategory category;
    bool isTwelk;
    bool sealed;
    bool ordinaryHit;
    bool dies;
  };
  // A boss or an ally Twelk is a third outcome: the bag refuses the ordinary hit, yet the target
  // does not die either.
  const Case cases[] = {
      {"an unsealed enemy Twelk", eActorCategory::Enemy, true, false, false, true},
      {"a sealed Twelk", eActorCategory::Enemy, true, true, true, false},
      {"another enemy", eActorCategory::Enemy, false, false, true, false},
      {"a boss Twelk", eActorCategory::Boss, true, false, false, false},
      {"an ally Twelk", eActorCategory::Friend, true, false, false, false},
  };
  CSukimaImpl* censer = bag(kBagOharai, 2);
  int column = 3;
  for (const Case& c : cases) {
    CActor& target = Put(c.category, column++, 3);
    // The type is overwritten after the actor has been placed, so the targets differ in type but
    // are set up alike.
    if (c.isTwelk) target.actorType_ = twelk;
    if (c.sealed) target.conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, false);
    ASSERT_EQ(target.HasCondition(eConditionType::Sealed), c.sealed) << c.what;
    ItemThrowHit hit;
    hit.thrower = player_;
    hit.target = &target;
    EXPECT_EQ(censer->CalcThrowDamage(hit), c.ordinaryHit) << c.what;
    // The list of deaths grows over the cases, so each one is compared with the size just before
    // its own throw.
    const size_t before = turns_->GetRunner().GetDeaths().size();
    CCommandController thrown;
    // Called even where the ordinary hit applies, so OnThrowHit must itself leave sealed Twelks
    // and other enemies alone.
    censer->OnThrowHit(thrown, player_, &target, 0, 0.2f);
    play(thrown);
    const auto& deaths = turns_->GetRunner().GetDeaths();
    ASSERT_EQ(deaths.size(), before + (c.dies ? 1 : 0)) << c.what;
    if (!c.dies) continue;
    EXPECT_EQ(deaths.back().victim, &target);
    EXPECT_EQ(deaths.back().killer, player_);
    EXPECT_EQ(deaths.back().skillId, 622);
    EXPECT_EQ(deaths.back().visible, 1) << "the room is seen";
    // In view the kill is played as two steps, the hurt and then a call.
    EXPECT_EQ(steps(thrown), (std::vector<std::string>{"hurt", "call"}));
  }
  // Out of sight the death is booked at once, with no steps.
  CActor& unseen = Put(eActorCategory::Enemy, 11, 3);
  unseen.actorType_ = twelk;
  CCommandController thrown;
  censer->OnThrowHit(thrown, player_, &unseen, 0, 0.2f);
  EXPECT_EQ(thrown.GetStepCount(), 0u);
  ASSERT_FALSE(turns_->GetRunner().GetDeaths().empty());
  EXPECT_EQ(turns_->GetRunner().GetDeaths().back().victim, &unseen);
  EXPECT_EQ(turns_->GetRunner().GetDeaths().back().visible, 0);
}

TEST_F(SukimaKindsTest, ACurseBagThrownAtAnUnsealedTwelkGrowsItByRankOrLevel) {
  const int twelk = ActorTypeNamed("Twelk");
  ASSERT_GE(twelk, 0);
  ScriptManager statusScripts;
  ASSERT_TRUE(statusScripts.Initialize());
  statusScripts.OpenLibraries(ScriptManager::LibTable);
  // The loader is given one chunk per actor type, so the other types get an empty status and only
  // the Twelk's is filled in.
  std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
  // Five enemy names give the ranks 0 to 4, which makes rank 4 the last one in the cases below.
  chunks[static_cast<size_t>(twelk)] =
      "Status = { fullname = 'Twelk', enemy = { { name = 'a' }, { name = 'b' }, { name = 'c' }, { name = 'd' },"
      " { name = 'e' } }, friend = { { name = 'a' } }, boss = { { name = 'a' } } }";
  // The status table is a single shared instance. It is cleared before loading and again at the
  // end, so the made-up Twelk does not reach other tests.
  ActorStatusTable::Instance().Clear();
  ASSERT_TRUE(LoadActorStatusChunks(statusScripts, chunks));
  struct Case {
    const char* what;
    eActorCategory category;
    bool isTwelk;
    bool sealed;
    int level;
    int rank;
    bool ordinaryHit;
    std::vector<int> steps;  // the queued level steps
  };
  // A level gain is ten per slot, so the bag's capacity of 2 queues 20. A rank gain queues 3 even
  // at rank 3, where only one rank is left: the queued number is not cut down to what remains.
  const Case cases[] = {
      {"a rank-grown Twelk gains three ranks", eActorCategory::Enemy, true, false, 0, 1, false, {3}},
      {"one rank below its last still grows", eActorCategory::Enemy, true, false, 0, 3, false, {3}},
      {"a Twelk at its last rank stays", eActorCategory::Enemy, true, false, 0, 4, false, {}},
      {"a levelled Twelk gains ten levels a slot", eActorCategory::Enemy, true, false, 7, 0, false, {20}},
      {"a Twelk at the level ceiling stays", eActorCategory::Enemy, true, false, 99999999, 0, false, {}},
      {"a sealed Twelk takes the ordinary hit", eActorCategory::Enemy, true, true, 7, 0, true, {}},
      {"a boss Twelk", eActorCategory::Boss, true, false, 7, 0, false, {}},
      {"an ally Twelk", eActorCategory::Friend, true, false, 7, 0, false, {}},
      {"another enemy", eActorCategory::Enemy, false, false, 7, 0, true, {}},
  };
  CSukimaImpl* curse = bag(kBagCurse, 2);
  int column = 3;
  for (const Case& c : cases) {
    // The action manager is dropped before each case, otherwise queuedLevelSteps() would still see
    // the growth queued by an earlier one.
    CActionManager::DestroyInstance();
    CActor& target = Put(c.category, column++, 3);
    if (c.isTwelk) target.actorType_ = twelk;
    if (c.sealed) target.conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, false);
    target.level_ = c.level;
    target.SetRank(c.rank);
    // Ten points are given so that both results can be told apart: a grown target falls to 0, an
    // unchanged one keeps its 10.
    target.AddActionPoints(10);
    ItemThrowHit hit;
    hit.thrower = player_;
    hit.target = &target;
    EXPECT_EQ(curse->CalcThrowDamage(hit), c.ordinaryHit) << c.what;
    CCommandController thrown;
    curse->OnThrowHit(thrown, player_, &target, 0, 0.2f);
    EXPECT_EQ(thrown.GetStepCount(), 0u) << c.what << ": the growth is an action, not a step";
    EXPECT_EQ(queuedLevelSteps(), c.steps) << c.what;
    EXPECT_EQ(target.GetActionGauge(), c.steps.empty() ? 10 : 0) << c.what << ": a grown Twelk loses its turn";
  }
  ActorStatusTable::Instance().Clear();
}

TEST_F(SukimaKindsTest, AChangelingBagTurnsWhatGoesInIntoTheFloorsStockUnlessRescued) {
  // Without a floor stock nothing changes.
  CSukimaImpl* changer = bag(kBagMetamorphose, 3);
  IItemImpl* kept = make(eItemCategory::Other, 13);
  insert(*changer, kept);
  EXPECT_EQ(changer->GetAt(0), kept);

  // The stock has a single entry, so the outcome is fixed: a drug of type 1. The macro ends this
  // test if an assertion inside the helper fails, which would otherwise only leave the helper.
  ASSERT_NO_FATAL_FAILURE(useStock("{4, 1, 5}", ""));
  IItemImpl* rescued = make(eItemCategory::Other, 13);
  rescued->flags_ |= F::Rescue;
  // Tried with a stock in place, so it is the rescue flag that keeps this item and not the lack of
  // anything to change into.
  insert(*changer, rescued);
  EXPECT_EQ(changer->GetAt(1), rescued);
  IItemImpl* unpaid = make(eItemCategory::Other, 13);
  unpaid->flags_ |= F::ShopItem;
  // The old item is replaced and deleted, so it is followed by a mark from here on.
  const ItemMark changedFrom(unpaid);
  insert(*changer, unpaid);
  ASSERT_EQ(changer->GetCount(), 3);
  const IItemImpl* changed = changer->GetAt(2);
  EXPECT_TRUE(changed->IsCategory(eItemCategory::Drug));
  EXPECT_EQ(changed->type_, 1);
  EXPECT_EQ(changed->holder_, changer);
  EXPECT_FALSE(changedFrom.ListedBy(*manager));
  EXPECT_EQ(debts, (std::vector<uint32_t>{301u})) << "the unpaid item is charged";
  // Unlike blending or combining, a change spends no slot: three items sit in three slots.
  EXPECT_EQ(changer->GetCapacity(), 3);
}

TEST_F(SukimaKindsTest, AnExchangeBagBreaksIntoNewItemsOrMoneyAndKeepsRescuedOnes) {
  struct Case {
    const char* what;
    const char* stock;
  };
  for (const Case c : {Case{"a stocked floor", "{4, 1, 5}"}, Case{"an empty table", ""}}) {
    ASSERT_NO_FATAL_FAILURE(useStock("", c.stock));
    CSukimaImpl* purse = bag(kBagExchange, 3);
    IItemImpl* a = make(eItemCategory::Other, 13);
    IItemImpl* b = make(eItemCategory::Weapon, 0);
    IItemImpl* rescued = make(eItemCategory::Other, 13);
    rescued->flags_ |= F::Rescue;
    // The rescued item goes in the middle, so its place at index 1 afterwards shows that the new
    // items take the positions of the ones they replace.
    for (IItemImpl* item : {a, rescued, b}) ASSERT_TRUE(purse->Insert(item));
    const ItemMark exchanged[] = {ItemMark(a), ItemMark(b)};
    purse->flags_ |= F::Cursed;  // cursed or not
    CCommandController broken;
    // The exchange is checked without playing the controller, so it is finished when OnShatter
    // returns.
    purse->OnShatter(broken, player_, {3, 3}, 0.2f);
    ASSERT_EQ(purse->GetCount(), 3) << c.what;
    EXPECT_EQ(purse->GetAt(1), rescued) << c.what;
    for (const ItemMark& gone : exchanged) EXPECT_FALSE(gone.ListedBy(*manager)) << c.what;
    EXPECT_NE(purse->GetAt(0), purse->GetAt(2)) << "each content gets its own new item";
    for (int i : {0, 2}) {
      const IItemImpl* made = purse->GetAt(i);
      EXPECT_EQ(made->holder_, purse);
      if (std::string(c.stock).empty()) {
        const auto* money = dynamic_cast<const Money*>(made);
        ASSERT_NE(money, nullptr) << c.what;
        // When the floor has no item to offer, money takes its place. The amount may vary, so only
        // the range from 100 to 300 is checked.
        EXPECT_GE(money->GetAmount(), 100u);
        EXPECT_LE(money->GetAmount(), 300u);
      } else {
        EXPECT_TRUE(made->IsCategory(eItemCategory::Drug)) << c.what;
        EXPECT_EQ(made->type_, 1);
      }
    }
  }
}

}  // namespace
