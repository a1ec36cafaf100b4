// The card base and the card kinds: what the factory makes for each type
// (and reads back from its record), prices and orbs from the description,
// names while unidentified, which cards may never be cursed, the
// designated-card rule for the player (other users always cast), a read card
// spent whatever it did, throwing, a missing or refusing table entry
// appending nothing, the opponent lists in a room and in a corridor, and one
// summary line for a condition given to several.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/useitemaction.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/landform.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/itemthrow.h"
#include "game/item/unidentifiedinfo.h"
#include "support/battle_fixture.h"
#include "support/card_floor.h"
#include "support/item_mark.h"
#include "support/log_capture.h"
#include "support/item_record_roundtrip.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using I = eItemCategory;
using Lines = std::vector<std::string>;
using Orrin::Primitive::QzPoint;
constexpr int kCard = static_cast<int>(eItemCategory::Card);

class CardBaseTest : public CardFloorTest {};

// Walks the whole type range, so a newly added card is covered without touching the test. The
// entries the casters use are gathered on the way and checked afterwards for gaps and duplicates.
TEST_F(CardBaseTest, EveryTypeMakesACardAndTheSpellCastersCastTheirEntry) {
  std::vector<int> casters;
  for (int type = 0; type < kCardTypeCount; ++type) {
    SCOPED_TRACE(type);
    auto made = card(type);
    ASSERT_NE(made, nullptr);
    // The class the factory picks and the answer of SpellIndexOf have to agree. A type is a
    // CSpellCastingCard exactly when its entry index is not negative, and a card registered on
    // just one side fails here.
    const bool caster = dynamic_cast<CSpellCastingCard*>(made.get()) != nullptr;
    EXPECT_EQ(caster, CSpellCastingCard::SpellIndexOf(type) >= 0);
    if (caster) casters.push_back(type);
    // The saved record reads back as the same kind (the item list keeps cards).
    ReloadedItem(*made);
  }
  // A fixed total, so adding or removing a spell-casting card means changing this number too.
  EXPECT_EQ(casters.size(), 40u);
  std::vector<int> cast;
  for (int type : casters) cast.push_back(CSpellCastingCard::SpellIndexOf(type));
  // Both checks below need sorted input: binary_search requires it, and adjacent_find sees a
  // duplicate only when equal entries stand side by side.
  std::sort(cast.begin(), cast.end());
  for (int unused : {3, 4, 5, 7}) EXPECT_FALSE(std::binary_search(cast.begin(), cast.end(), unused)) << unused;
  EXPECT_EQ(std::adjacent_find(cast.begin(), cast.end()), cast.end()) << "no entry is cast by two cards";
  // One below the range, the first value past its end, and one far beyond it. The factory answers
  // null for these and does not fall back to some default card.
  for (int bad : {-1, kCardTypeCount, 0x7FFF}) EXPECT_EQ(CreateItemImpl(kCard, bad), nullptr) << bad;
  EXPECT_EQ(CSpellCastingCard::SpellIndexOf(kCardTypeCount), -1);
}

TEST_F(CardBaseTest, PricesOrderAndOrbsComeFromTheDescription) {
  struct Case {
    const char* what;
    uint16_t flags;
    int buy, sell;
  };
  // The curse halves first and the blessing then adds 1000. Buying at 300 gives 300 / 2 = 150
  // cursed, 300 + 1000 = 1300 blessed, and 150 + 1000 = 1150 with both. The reverse order would
  // give 1300 / 2 = 650. Selling follows the same steps from 150: 75, 1150 and 1075.
  const Case cases[] = {
      {"plain", 0, 300, 150},
      {"cursed", ItemStateFlags::Cursed, 150, 75},
      {"blessed", ItemStateFlags::Blessed, 1300, 1150},
      {"cursed and blessed", ItemStateFlags::Cursed | ItemStateFlags::Blessed, 1150, 1075},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto book = card(eCardType::BookOfLight);
    book->flags_ |= c.flags;
    EXPECT_EQ(book->GetBuyPrice(), c.buy);
    EXPECT_EQ(book->GetSellPrice(), c.sell);
  }
  auto book = card(eCardType::BookOfLight);
  EXPECT_EQ(book->GetSortOrder(), 4u);
  ASSERT_EQ(book->GetOrbs().size(), 1u);
  EXPECT_EQ(book->GetOrbs()[0]->GetType(), 12);
  auto sealing = card(eCardType::FantasticSealing);
  EXPECT_EQ(sealing->GetSellPrice(), 251);
  EXPECT_TRUE(sealing->GetOrbs().empty()) << "a description without orbs";
  // A card type that has no description still answers every query, with a price and sort order of
  // zero and an empty orb list.
  auto undescribed = card(eCardType::Google);
  EXPECT_EQ(undescribed->GetBuyPrice(), 0);
  EXPECT_EQ(undescribed->GetSortOrder(), 0u);
  EXPECT_TRUE(undescribed->GetOrbs().empty());
}

TEST_F(CardBaseTest, AnUnidentifiedCardShowsTheRunsNameAndTheFixedTexts) {
  UnidentifiedInfo info;
  // The services object is shared, so its own table is kept here and put back on the last line,
  // before the local info goes out of scope. The checks between are EXPECTs because a failing
  // ASSERT would return early and leave the shared pointer aimed at a dead local.
  UnidentifiedInfo* const managers = ItemServices::getInstance().unidentified;
  info.ResetAll();
  info.GetEntry(kCard, 0)->fakeName = 0;
  ItemServices::getInstance().unidentified = &info;
  auto book = card(eCardType::BookOfLight);
  EXPECT_EQ(book->GetName(), "scribbled");
  EXPECT_EQ(book->GetYomi(), "?yomi");
  EXPECT_EQ(book->GetCaption(), "?caption");
  // The same card object changes its answers from here on, without being made again. Its texts
  // therefore follow the table's state at the time of each call and are not fixed when the card is
  // created.
  info.IdentifyType(kCard, 0);
  EXPECT_EQ(book->GetName(), "") << "no item texts loaded";
  EXPECT_EQ(book->GetCaption(), "");
  ItemServices::getInstance().unidentified = managers;
}

TEST_F(CardBaseTest, OnlyColonelSalvageAndSardineHeadAreNeverCursed) {
  for (int type = 0; type < kCardTypeCount; ++type) {
    const bool never = type == static_cast<int>(eCardType::ColonelSalvage) ||
                       type == static_cast<int>(eCardType::SardineHead);
    EXPECT_EQ(card(type)->IsCurseable(), !never) << type;
  }
}

TEST_F(CardBaseTest, ThePlayerCastsOnlyItsOwnCharactersCardsOthersAlwaysCast) {
  struct Case {
    const char* what;
    int cardType;
    C category;
    int actorType;
    bool casts;
  };
  // A player's actor type has to match the card's character, with type 52 accepted as well. Card
  // 63 casts for 162 and 52 but not for 45, while the same 45 does cast card 35. For a friend or
  // an enemy the type is not compared: type 1 casts card 63 too.
  const Case cases[] = {
      {"PlayerFrelka's first card by a partner", 63, C::Friend, 1, true},
      {"... by an enemy", 63, C::Enemy, 1, true},
      {"... by PlayerFrelka", 63, C::Player, 162, true},
      {"... by the copying character", 63, C::Player, 52, true},
      {"... by another player character", 63, C::Player, 45, false},
      {"ChewingSatisfaction is the second card of type 36", 31, C::Player, 36, true},
      {"ExpelleesCanaan its first", 32, C::Player, 36, true},
      {"DivineSpiritOrbs belongs to type 45", 35, C::Player, 45, true},
      {"... and to the copying character", 35, C::Player, 52, true},
      {"... not to type 36", 35, C::Player, 36, false},
      {"Designated_All_01 by anybody", 65, C::Player, 36, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    const int entry = CSpellCastingCard::SpellIndexOf(c.cardType);
    // The recorder goes into the very entry this card casts, so an empty presentedAt means that
    // the card was held back and not that it found no entry.
    RecordingSpellCard& method = install(entry);
    CActor& user = c.category == C::Player ? *player_ : Put(c.category, 4, 3);
    // The player object is reused from case to case, so its type has to be written each time or
    // the one from the case before would decide.
    user.actorType_ = static_cast<uint16_t>(c.actorType);
    use(*card(c.cardType), user);
    EXPECT_EQ(method.presentedAt.size(), c.casts ? 1u : 0u);
    if (c.casts) {
      EXPECT_FLOAT_EQ(method.presentedAt[0], 0.5f);
    } else {
      EXPECT_EQ(lines(), Lines{"nothing"});
      // A card held back by the designated-card rule still gives the user's turn something to
      // play, the message and then the stand. This differs from a missing or refusing entry, which
      // queues no step at all.
      EXPECT_EQ(queued_, (std::vector<std::string>{"log nothing", "stand"}));
    }
    // Empties the table so that the next case starts with only its own recorder. It has to come
    // after the last look at method.
    spellCards_.DestroySpellCardTable();
  }
}

TEST_F(CardBaseTest, AMissingOrRefusingEntryAppendsNothing) {
  // With this type the card gets past the designated-card rule and reaches the table lookup. Were
  // it held back, the game's log would say "nothing" and the two steps of that rule would be
  // queued.
  player_->actorType_ = 45;
  // Listens to the program's log, which is separate from the game's message log that lines()
  // reads. It has to exist before the first use to catch that message.
  LogCapture log;
  use(*card(eCardType::FantasticSealing), *player_);
  EXPECT_TRUE(queued_.empty()) << "entry 0 is empty";
  EXPECT_EQ(log.count("spell 0 has no spell-card entry"), 1);
  // Card and user stay the same as above. Only the table differs now, which separates an entry
  // that is absent from one that is there and declines.
  RecordingSpellCard& method = install(0);
  method.refuse = true;
  use(*card(eCardType::FantasticSealing), *player_);
  EXPECT_TRUE(queued_.empty());
  EXPECT_TRUE(method.presentedAt.empty());
  EXPECT_TRUE(lines().empty()) << "nothing in the game's log";
  EXPECT_EQ(log.count("spell 0 refused by its card"), 1) << "the program's log says why";
}

TEST_F(CardBaseTest, ThePlayerReadingACardSpendsItWhateverItDid) {
  // Reads the carried card (on the chosen item) through the use action and
  // plays it out; answers whether the card left the bag.
  auto read = [this](IItemImpl* card, IItemImpl* chosen) {
    CActionManager::GetInstance()->AddAction(std::make_unique<CUseItemAction>(player_, card, chosen));
    bool done = false;
    // The limit of 2000 frames of 0.1 makes an action that never finishes fail the check below,
    // where an open loop would hang the test run. Objects are updated before the action manager in
    // every frame.
    for (int frame = 0; frame < 2000 && !done; ++frame) {
      objects_->Update(0.1f);  // the reader's motions play out
      done = CActionManager::GetInstance()->Update(0.1f);
    }
    EXPECT_TRUE(done);
    const std::vector<IItemImpl*>& bag = player_->inventory_->Items();
    // Compares addresses only and never reads through card, since a spent card may already be
    // deleted at this point.
    return std::find(bag.begin(), bag.end(), card) == bag.end();
  };
  constexpr int kFrelkasFirst = 63;
  RecordingSpellCard& frelkas = install(CSpellCastingCard::SpellIndexOf(kFrelkasFirst));
  struct Case {
    const char* what;
    int actorType;
    bool casts;
  };
  const Case cases[] = {
      {"another character's designated card", 45, false},
      {"the reader's own card", 162, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // One recorder serves both cases, so its record has to be emptied, or a cast from one case
    // would be counted again in another.
    frelkas.presentedAt.clear();
    player_->actorType_ = static_cast<uint16_t>(c.actorType);
    EXPECT_TRUE(read(player_->inventory_->Append(item(I::Card, kFrelkasFirst)), nullptr));
    EXPECT_EQ(frelkas.presentedAt.size(), c.casts ? 1u : 0u);
    const Lines log = lines();
    // Counts the one line and does not compare the whole log, so other lines written while the
    // action plays don't matter.
    EXPECT_EQ(std::count(log.begin(), log.end(), "nothing"), c.casts ? 0 : 1);
  }

  // An item card on the chosen item, a floor card on the floor.
  IItemImpl* chosen = player_->inventory_->Append(item(I::Weapon, 0));
  // Starting from a cursed item makes both changes visible, the blessing gained and the curse
  // gone. That proves the chosen item is handed through the use action to the card.
  chosen->flags_ |= ItemStateFlags::Cursed;
  EXPECT_TRUE(read(player_->inventory_->Append(item(I::Card, static_cast<int>(eCardType::SardineHead))), chosen));
  EXPECT_TRUE(chosen->HasFlags(ItemStateFlags::Blessed));
  EXPECT_FALSE(chosen->HasFlags(ItemStateFlags::Cursed));
  // Cleared first, so that the lit flag found afterwards can only come from this reading.
  game_.run.floorState.floorRuleFlags = 0;
  EXPECT_TRUE(read(player_->inventory_->Append(item(I::Card, static_cast<int>(eCardType::BookOfLight))), nullptr));
  EXPECT_NE(game_.run.floorState.floorRuleFlags & FloorFlagLit, 0);
}

TEST_F(CardBaseTest, AThrownCardHurtsAsAnyItemButIdeOnlyWhenCursed) {
  CActor& target = Put(C::Enemy, 4, 3);
  struct Case {
    const char* what;
    eCardType type;
    bool cursed;
    bool hurts;
    int damage;  // -1: the thrown-item rules' damage
  };
  // The curse overrides both kinds of outcome. Ide goes from harmless to 1 damage, and the plain
  // card drops from the usual thrown-item damage to 1 as well.
  const Case cases[] = {
      {"Ide", eCardType::Ide, false, false, 0},
      {"a cursed Ide", eCardType::Ide, true, true, 1},
      {"a plain card", eCardType::BookOfLight, false, true, -1},
      {"a cursed plain card", eCardType::BookOfLight, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CCardImpl> thrown = card(c.type);
    if (c.cursed) thrown->flags_ |= ItemStateFlags::Cursed;
    ScriptedBattleRandom draws;
    draws.answers = {0, 0, 0, 0, 0, 0, 0, 0};
    ItemThrowHit hit;
    hit.thrower = player_;
    hit.target = &target;
    hit.random = &draws;
    EXPECT_EQ(thrown->CalcThrowDamage(hit), c.hurts);
    // Two separate answers: the return value says whether the target is hurt, hit.hit whether the
    // throw struck. An Ide without a curse strikes and does no harm, so it returns false with
    // hit.hit set.
    EXPECT_TRUE(hit.hit);
    if (c.damage >= 0) {
      EXPECT_EQ(hit.damage, c.damage);
    } else {
      EXPECT_GT(hit.damage, 0);
    }
    if (c.type != eCardType::Ide) {
      CCommandController landed;
      thrown->OnThrowHit(landed, player_, &target, 0, 0.5f);
      EXPECT_EQ(landed.GetStepCount(), 0u) << "the card does nothing where it lands";
    }
  }
}

TEST_F(CardBaseTest, OpponentsNearTheUserAreTheRoomOrTheNeighboursInACorridor) {
  CActor& inRoom = Put(C::Enemy, 5, 3);
  CActor& onEdge = Put(C::Boss, 8, 3);
  CActor& partner = Put(C::Friend, 3, 3);
  Put(C::Enemy, 10, 3);  // beyond the room's edge
  // Comparing whole vectors fixes the order as well as the members. The boss on the room's edge
  // counts as inside, and the partner is left out as an ally.
  EXPECT_EQ(CCardImpl::CollectOpponentsInRoom(player_), (std::vector<CActor*>{&inRoom, &onEdge}));
  // Opponents are judged from the user's side: for an enemy they are the player and the partner,
  // and the boss in the same room is not listed.
  EXPECT_EQ(CCardImpl::CollectOpponentsInRoom(&inRoom), (std::vector<CActor*>{player_, &partner}));

  CActor& outside = Put(C::Friend, 12, 2);
  CActor& near = Put(C::Enemy, 12, 3);
  CActor& diagonal = Put(C::Enemy, 11, 1);
  Put(C::Enemy, 12, 4).hp_ = 0;  // fallen
  Put(C::Enemy, 13, 5);          // two cells off
  // This user stands at 12,2 in the corridor, so only the eight cells around it count: 12,3 is
  // straight below and 11,1 is diagonal. The order is not part of the check here, hence the
  // searches below.
  const std::vector<CActor*> around = CCardImpl::CollectOpponentsInRoom(&outside);
  EXPECT_EQ(around.size(), 2u);
  EXPECT_NE(std::find(around.begin(), around.end(), &near), around.end());
  EXPECT_NE(std::find(around.begin(), around.end(), &diagonal), around.end());

  const std::vector<CActor*> everyone = CCardImpl::CollectOpponentsOnFloor(player_, false);
  // Nine actors were put down beside the player. Leaving out the fallen one gives 8. With the flag
  // set, the two friends go as well, which leaves 6.
  EXPECT_EQ(everyone.size(), 8u) << "every live actor but the user";
  EXPECT_EQ(CCardImpl::CollectOpponentsOnFloor(player_, true).size(), 6u) << "the enemies and the boss";
}

TEST_F(CardBaseTest, AConditionForSeveralWritesOneSummaryLine) {
  CActor& first = Put(C::Enemy, 4, 3);
  CActor& second = Put(C::Enemy, 5, 3);
  // Any card will do, because the method under test belongs to the common base and this card's own
  // effect is never run.
  auto paresso = card(eCardType::BookOfLight);
  for (const std::vector<CActor*>& list : {std::vector<CActor*>{&first}, std::vector<CActor*>{&first, &second}}) {
    SCOPED_TRACE(list.size());
    MessageLog::getInstance().Clear();
    // The first actor is asleep from the one-actor pass. Without clearing it, the second pass
    // would not be giving the condition to somebody awake.
    first.conditions_.RemoveAll();
    CCommandController sequence;
    paresso->ApplyConditionToList(sequence, list, player_, eConditionType::Sleep, -1, 0.5f);
    // ApplyConditionToList only fills the sequence, so conditions and lines are checked after it
    // has been played.
    play(sequence);
    EXPECT_TRUE(first.HasCondition(eConditionType::Sleep));
    if (list.size() == 1) {
      EXPECT_EQ(lines(), Lines{"asleep " + first.GetLogName()});
    } else {
      // With several targets each one still gets its own line, here with the leading mark, and a
      // single summary closes the group. A lone target gets the plain line and no summary.
      EXPECT_EQ(lines(), (Lines{"~asleep " + first.GetLogName(), "~asleep " + second.GetLogName(), "all asleep"}));
    }
  }
}

}  // namespace
}  // namespace orrin::test

// ---- the cards acting on a chosen item ----

namespace orrin::test {
namespace {

using I = eItemCategory;

class CardKindTest : public CardFloorTest {
 protected:
  static std::string name(IItemImpl* item) { return item->GetLogName(); }
  // A weapon (category 0) or shield of the type in the player's bag.
  CEquipImpl& equipment(I category, int type, int aug, bool cursed) {
    auto* equip = dynamic_cast<CEquipImpl*>(player_->inventory_->Append(item(category, type)));
    EXPECT_NE(equip, nullptr);
    // Written straight into the field, which lets a case start exactly at the item's limit.
    equip->aug_ = aug;
    if (cursed) equip->flags_ |= ItemStateFlags::Cursed;
    return *equip;
  }
};

TEST_F(CardKindTest, EchigoShortReplacesTheChosenItemWhereverItLies) {
  struct Case {
    const char* what;
    bool inBag;
    bool bagFull;
    uint32_t draw;
    int food;
  };
  // The draws 10 and 9 sit on either side of the boundary: 9 still makes the shortcake, type 14,
  // and 10 already makes the rice cake, type 1.
  const Case cases[] = {
      {"in the bag, a rice cake", true, false, 10, 1},
      {"in the bag, a shortcake", true, false, 9, 14},
      {"on the floor, into the bag", false, false, 50, 1},
      {"on the floor with a full bag, dropped", false, true, 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDungeonItemManager::GetInstance()->Clear();
    // Drops whatever actions the previous case left queued, so that each case plays only its own.
    CActionManager::DestroyInstance();
    MessageLog::getInstance().Clear();
    player_->inventory_->ReleaseAll();
    IItemImpl* chosen = item(I::Drug, 0);
    int slot = -1;
    if (c.inBag) {
      // A filler goes in ahead of the chosen item, and the slot is asked for afterwards. The new
      // food has to appear in that very slot, not merely somewhere in the bag.
      player_->inventory_->Append(item(I::Drug, 0));
      player_->inventory_->Append(chosen);
      slot = player_->inventory_->IndexOf(chosen);
    }
    if (c.bagFull) {
      while (!player_->inventory_->IsFull()) player_->inventory_->Append(item(I::Drug, 0));
    }
    const std::string chosenName = name(chosen);
    // Taken before the card is used, because the item is deleted by it and must not be read later.
    // A bare pointer would not be enough either, as the new food could be allocated at the same
    // address.
    const ItemMark chosenMark(chosen);
    // Seeded directly before the use, after all items have been made, so that the card's roll gets
    // the prepared draw.
    SeedGameDraws({PercentDraw(c.draw)});
    use(*card(eCardType::EchigoShort), *player_, chosen);
    EXPECT_FALSE(chosenMark.ListedBy(*CDungeonItemManager::GetInstance())) << "the chosen item is deleted";
    ASSERT_EQ(lines().size(), 1u);
    // rfind with position 0 tests only the start of the line, so the item names that follow the
    // keyword are left open.
    EXPECT_EQ(lines()[0].rfind(c.food == 14 ? "shortcake " : "cake ", 0), 0u) << lines()[0];
    if (c.inBag) {
      IItemImpl* made = player_->inventory_->GetAt(slot);
      ASSERT_NE(made, nullptr);
      EXPECT_TRUE(made->IsCategory(I::Food));
      EXPECT_EQ(made->type_, c.food);
    } else if (!c.bagFull) {
      EXPECT_TRUE(player_->inventory_->HasItem(static_cast<int>(I::Food), c.food, false, -1));
    } else {
      int dropped = 0;
      for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
        const IItemImpl* lying = static_cast<CItem*>(obj)->GetImpl();
        if (lying != nullptr && lying->IsCategory(I::Food) && lying->type_ == c.food) ++dropped;
      }
      EXPECT_EQ(dropped, 1) << "dropped at the player's feet";
    }
  }
}

TEST_F(CardKindTest, EchigoShortRefusesNoItemItselfAndRescuedItems) {
  auto echigo = card(eCardType::EchigoShort);
  IItemImpl* rescued = item(I::Drug, 0);
  rescued->flags_ |= ItemStateFlags::Rescue;
  // The casts give all three elements one type, without which the list's element type could not be
  // deduced. The cases are no choice, the card chosen as its own target, and an item with the
  // Rescue flag.
  for (IItemImpl* chosen : {static_cast<IItemImpl*>(nullptr), static_cast<IItemImpl*>(echigo.get()), rescued}) {
    MessageLog::getInstance().Clear();
    use(*echigo, *player_, chosen);
    EXPECT_EQ(lines(), Lines{"nothing"});
  }
  // The refusal must leave the item alive, since an accepted one would have been replaced and
  // deleted.
  EXPECT_TRUE(CDungeonItemManager::GetInstance()->Owns(rescued));
}

TEST_F(CardKindTest, ColonelSalvageUncursesTheUserAndItsPartners) {
  CActor& partner = Put(C::Friend, 3, 3);
  // Entered by hand into the map's list of friends and taken out again at the end, so the map
  // keeps no pointer to this actor.
  map_.GetFriends().push_back(&partner);
  IItemImpl* mine = player_->inventory_->Append(item(I::Drug, 0));
  IItemImpl* theirs = partner.inventory_->Append(item(I::Drug, 0));
  theirs->flags_ |= ItemStateFlags::Cursed;
  SetCondition(partner, eConditionType::Curse, true);
  use(*card(eCardType::ColonelSalvage), *player_);
  EXPECT_FALSE(theirs->HasFlags(ItemStateFlags::Cursed));
  EXPECT_FALSE(partner.HasCondition(eConditionType::Curse));
  // One line for the items and one for the condition, in that order. The two cures are reported
  // separately because either can occur without the other.
  EXPECT_EQ(lines(), (Lines{"uncursed", "curse lifted"}));
  EXPECT_FALSE(mine->HasFlags(ItemStateFlags::Cursed));

  MessageLog::getInstance().Clear();
  // The first use left neither a cursed item nor the condition, so the card finds no work and says
  // so.
  use(*card(eCardType::ColonelSalvage), *player_);
  EXPECT_EQ(lines(), Lines{"nothing"});
  map_.GetFriends().clear();
}

TEST_F(CardKindTest, GoogleIdentifiesTheChosenItemOrRarelyTheWholeBag) {
  // The draws lie on either side of the boundary: 5 identifies the chosen item alone, 4 the whole
  // bag.
  for (uint32_t draw : {5u, 4u}) {
    SCOPED_TRACE(draw);
    MessageLog::getInstance().Clear();
    player_->inventory_->ReleaseAll();
    IItemImpl* chosen = player_->inventory_->Append(item(I::Drug, 0));
    IItemImpl* other = player_->inventory_->Append(item(I::Weapon, 0));
    chosen->SetUnidentified();
    other->SetUnidentified();
    // The name has to be kept now, because identifying the item changes it and the expected line
    // quotes both the old and the new one.
    const std::string before = name(chosen);
    SeedGameDraws({PercentDraw(draw)});
    use(*card(eCardType::Google), *player_, chosen);
    EXPECT_FALSE(chosen->HasFlags(ItemStateFlags::Unidentified));
    if (draw == 5) {
      EXPECT_EQ(lines(), Lines{"known " + before + " " + name(chosen)});
      EXPECT_TRUE(other->HasFlags(ItemStateFlags::Unidentified));
    } else {
      EXPECT_EQ(lines(), Lines{"all known"});
      EXPECT_FALSE(other->HasFlags(ItemStateFlags::Unidentified));
    }
  }
  MessageLog::getInstance().Clear();
  use(*card(eCardType::Google), *player_, nullptr);
  EXPECT_EQ(lines(), Lines{"nothing"});
}

TEST_F(CardKindTest, BuildUpAndMetalizationUncurseAndRaiseTheAugment) {
  struct Case {
    const char* what;
    eCardType card;
    I category;
    int type;
    int aug;
    bool cursed;
    uint32_t draw;
    int expectedAug;
    size_t lineCount;  // 0: no effect; kAtMost: the line that it can grow no more
  };
  // Not a real count of lines but a marker far above any that occurs, which selects the "at most"
  // check below.
  constexpr size_t kAtMost = 99;
  // At a limit of 10, a draw of 50 adds 1, 80 adds 2 and 95 adds 3, and the sum is held at the
  // limit: 9 + 3 = 12 becomes 10. At a limit of 250 the same draw of 80 adds 5 instead of 2.
  // Lifting a curse counts as an effect by itself, so a cursed item at its limit does not get the
  // "at most" line.
  const Case cases[] = {
      {"a plain raise", eCardType::BuildUp, I::Weapon, 0, 3, false, 50, 4, 1},
      {"a roll of 80 raises by 2", eCardType::BuildUp, I::Weapon, 0, 3, false, 80, 5, 1},
      {"a roll of 95 raises by 3, within the limit", eCardType::BuildUp, I::Weapon, 0, 9, false, 95, 10, 1},
      {"at the limit and cursed: only uncursed", eCardType::BuildUp, I::Weapon, 0, 10, true, 80, 10, 1},
      {"cursed below the limit: both lines", eCardType::BuildUp, I::Weapon, 0, 3, true, 50, 4, 2},
      {"at the limit, not cursed: it says so", eCardType::BuildUp, I::Weapon, 0, 10, false, 50, 10, kAtMost},
      {"a limit of 250 scales the raise", eCardType::BuildUp, I::Weapon, 1, 0, false, 80, 5, 1},
      {"a shield for BuildUp", eCardType::BuildUp, I::Shield, 0, 3, false, 50, 3, 0},
      {"a shield for Metalization", eCardType::Metalization, I::Shield, 0, 3, false, 50, 4, 1},
      {"a weapon for Metalization", eCardType::Metalization, I::Weapon, 0, 3, false, 50, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    CEquipImpl& equip = equipment(c.category, c.type, c.aug, c.cursed);
    // The numbers in the table hold only for these limits, so a change in the item data stops the
    // test here instead of showing up as odd augments.
    ASSERT_EQ(equip.GetMaxAug(), c.type == 1 ? 250 : 10);
    SeedGameDraws({PercentDraw(c.draw)});
    use(*card(c.card), *player_, &equip);
    EXPECT_EQ(equip.aug_, c.expectedAug);
    // Wherever the card had an effect the curse must be gone, whether or not the augment rose.
    EXPECT_FALSE(equip.HasFlags(ItemStateFlags::Cursed) && c.lineCount > 0);
    if (c.lineCount == 0) {
      EXPECT_EQ(lines(), Lines{"nothing"});
    } else if (c.lineCount == kAtMost) {
      EXPECT_EQ(lines(), Lines{"at most " + name(&equip)});
    } else {
      EXPECT_EQ(lines().size(), c.lineCount);
      // The raise is reported last. An unchanged augment therefore ends on the "clean" line, and a
      // cursed item that also grew, 3 to 4, ends on "stronger" as its second line.
      EXPECT_EQ(lines().back(), (c.aug == c.expectedAug ? "clean " : "stronger ") + name(&equip));
    }
  }
}

TEST_F(CardKindTest, SardineHeadBlessesAndUncursesTheChosenItem) {
  IItemImpl* chosen = item(I::Drug, 0);
  chosen->flags_ |= ItemStateFlags::Cursed;
  use(*card(eCardType::SardineHead), *player_, chosen);
  // Cursed and Blessed are separate flags that an item can carry together, so gaining one doesn't
  // show that the other is gone.
  EXPECT_FALSE(chosen->HasFlags(ItemStateFlags::Cursed));
  EXPECT_TRUE(chosen->HasFlags(ItemStateFlags::Blessed));
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].rfind("blessed ", 0), 0u) << "the name as it was before the blessing";
  MessageLog::getInstance().Clear();
  use(*card(eCardType::SardineHead), *player_, nullptr);
  EXPECT_EQ(lines(), Lines{"nothing"});
}

// ---- the cards acting on actors ----

TEST_F(CardKindTest, MadeInHeavenQuickensEveryOpponentOnTheFloor) {
  CActor& near = Put(C::Enemy, 4, 3);
  // Placed well outside the user's room, which tells an effect on the whole floor from one on the
  // room.
  CActor& far = Put(C::Boss, 12, 5);
  CActor& partner = Put(C::Friend, 3, 3);
  use(*card(eCardType::MadeInHeaven), *player_);
  EXPECT_TRUE(near.HasCondition(eConditionType::Quick));
  EXPECT_TRUE(far.HasCondition(eConditionType::Quick));
  EXPECT_FALSE(partner.HasCondition(eConditionType::Quick));
  EXPECT_FALSE(player_->HasCondition(eConditionType::Quick));
  EXPECT_EQ(lines().back(), "all quick");
}

TEST_F(CardKindTest, PlanetMavekSlowsEveryoneElseAndLandsTheFloating) {
  CActor& enemy = Put(C::Enemy, 4, 3);
  CActor& partner = Put(C::Friend, 3, 3);
  // The player floats too, since the card treats its two effects differently: the user is spared
  // the slowing but is brought down like the others.
  SetCondition(*player_, eConditionType::Float, true);
  SetCondition(enemy, eConditionType::Float, true);
  game_.run.floorState.floorRuleFlags = 0;
  use(*card(eCardType::PlanetMavek), *player_);
  EXPECT_TRUE(enemy.HasCondition(eConditionType::Slow));
  EXPECT_TRUE(partner.HasCondition(eConditionType::Slow));
  EXPECT_FALSE(player_->HasCondition(eConditionType::Slow));
  EXPECT_FALSE(player_->HasCondition(eConditionType::Float));
  EXPECT_FALSE(enemy.HasCondition(eConditionType::Float));
  EXPECT_NE(game_.run.floorState.floorRuleFlags & FloorFlagGravity, 0);
  EXPECT_EQ(lines().back(), "gravity");

  MessageLog::getInstance().Clear();
  // On a floor of this type the card does nothing at all. The floating and slowing from the first
  // use would hide that, so a fresh enemy is put down to be checked.
  map_.floorType_ = eFloorType::Stronghold;
  CActor& spared = Put(C::Enemy, 5, 4);
  use(*card(eCardType::PlanetMavek), *player_);
  EXPECT_FALSE(spared.HasCondition(eConditionType::Slow));
  EXPECT_EQ(lines(), Lines{"nothing"});
  map_.floorType_ = eFloorType::Normal;
}

TEST_F(CardKindTest, DeadSpaceInACorridorReachesOnlyTheNeighbours) {
  Move(map_, *player_, 11, 3);
  // The player stands at 11,3, so 12,3 is next to it and 13,3 is two cells away. The partner at
  // 10,3 is just as near as the first enemy and is spared only for being an ally.
  CActor& beside = Put(C::Enemy, 12, 3);
  CActor& twoOff = Put(C::Enemy, 13, 3);
  CActor& partner = Put(C::Friend, 10, 3);
  use(*card(eCardType::DeadSpace), *player_);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Trip));
  EXPECT_TRUE(beside.HasCondition(eConditionType::Berserk));
  EXPECT_FALSE(twoOff.HasCondition(eConditionType::Berserk));
  EXPECT_FALSE(partner.HasCondition(eConditionType::Berserk));
  EXPECT_NE(std::find(lines().begin(), lines().end(), "dead space"), lines().end());
}

TEST_F(CardKindTest, LormiMustDieRaisesTheUsersOpponents) {
  CActor& levelled = Put(C::Enemy, 4, 3);
  levelled.level_ = 5;
  CActor& capped = Put(C::Enemy, 5, 3);
  // A level at the cap can't be raised further, so this enemy must get no step.
  capped.level_ = 99999999;
  Put(C::Boss, 6, 3).level_ = 5;
  Put(C::Friend, 3, 3);
  use(*card(eCardType::LormiMustDie), *player_);
  // The raises are only queued here and not played, so the levels themselves are still unchanged
  // and the steps are what can be examined.
  ASSERT_EQ(queuedLevelSteps().size(), 1u) << "the levelled enemy only: no boss, no capped enemy";

  // Throws away the step queued by the player's card. Otherwise it would be counted with the next
  // two and give 3.
  CActionManager::DestroyInstance();
  use(*card(eCardType::LormiMustDie), levelled);
  const std::vector<int> steps = queuedLevelSteps();
  ASSERT_EQ(steps.size(), 2u) << "the player and the partner";
  // The size of each raise is drawn at random, so only its range of 1 to 3 is checked.
  for (int step : steps) EXPECT_TRUE(step >= 1 && step <= 3) << step;
}

}  // namespace
}  // namespace orrin::test

// ---- the cards acting on the floor and the map ----

namespace orrin::test {
namespace {

class CardFloorKindTest : public CardKindTest {
 protected:
  int exploredCells() {
    int count = 0;
    for (int row = 0; row < map_.GetHeight(); ++row) {
      for (int col = 0; col < map_.GetWidth(); ++col) count += map_.GetCell(col, row)->explored_ != 0 ? 1 : 0;
    }
    return count;
  }
  CItem* trap(int type, int col, int row) {
    CItem* object = map_.CreateItemByType(static_cast<int>(eItemCategory::Trap), type, {col, row}, 0);
    EXPECT_NE(object, nullptr) << "trap " << type;
    return object;
  }
  // Searches the object lists by address and never reads through the argument, which may point at
  // something the card has already deleted. Passing such a pointer is how the tests below ask
  // whether an object is gone.
  bool onFloor(const IGameObj* object) {
    for (eGameObjType type : {eGameObjType::Item, eGameObjType::Landform}) {
      for (IGameObj* obj : objects_->GetList(type)) {
        // The address is compared first, then the listed object is asked whether it was released.
        // One that is released but still in the list counts as gone.
        if (obj == object && !obj->IsReleased()) return true;
      }
    }
    return false;
  }
};

TEST_F(CardFloorKindTest, BookOfLightMapsTheFloorAndThenNeuralyzerForgetsNothing) {
  SetCondition(*player_, eConditionType::Blind, true);
  SetCondition(*player_, eConditionType::Amnesia, true);
  // Starts from an unlit floor, so the flag checked below is the card's own doing.
  game_.run.floorState.floorRuleFlags = 0;
  use(*card(eCardType::BookOfLight), *player_);
  EXPECT_EQ(exploredCells(), map_.GetWidth() * map_.GetHeight());
  EXPECT_FALSE(player_->HasCondition(eConditionType::Blind));
  EXPECT_FALSE(player_->HasCondition(eConditionType::Amnesia));
  EXPECT_NE(game_.run.floorState.floorRuleFlags & FloorFlagLit, 0);
  EXPECT_EQ(lines(), Lines{"mapped"});

  MessageLog::getInstance().Clear();
  // The floor is still lit from the card before, and while it is, the player forgets nothing:
  // every cell stays explored and the line says "kept".
  use(*card(eCardType::Neuralyzer), *player_);
  EXPECT_EQ(lines(), Lines{"kept " + player_->GetLogName()});
  EXPECT_EQ(exploredCells(), map_.GetWidth() * map_.GetHeight());

  MessageLog::getInstance().Clear();
  // Taking the flag away by hand is the only difference from the use above, and it turns the
  // outcome from "kept" to "forgot".
  game_.run.floorState.floorRuleFlags = 0;
  use(*card(eCardType::Neuralyzer), *player_);
  EXPECT_EQ(lines(), Lines{"forgot " + player_->GetLogName()});
  EXPECT_LT(exploredCells(), map_.GetWidth() * map_.GetHeight()) << "only around the player again";
  EXPECT_GT(exploredCells(), 0);
}

TEST_F(CardFloorKindTest, TrapCancellationAndGiantRollerClearTheUsersRoomOrEverythingOutsideRooms) {
  FreshFloorPopulation(true);
  struct Case {
    const char* what;
    eCardType card;
    const char* line;
    bool landforms;  // else traps
    QzPoint inRoom, outside, again;
  };
  // The three points are a cell in the user's room, one outside any room, and a second room cell
  // that is filled only after the first use.
  const Case cases[] = {
      {"traps", eCardType::TrapCancellation, "disarmed", false, {4, 4}, {11, 5}, {3, 4}},
      {"landforms", eCardType::GiantRoller, "flattened", true, {5, 3}, {12, 5}, {6, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The return type is written out because the two branches give different pointer types, which
    // a deduced one would not allow.
    auto lay = [&](const QzPoint& at) -> IGameObj* {
      if (!c.landforms) return trap(1, at.x, at.y);
      return map_.CreateLandform(static_cast<int>(eLandformType::Puddle), at, PlaceExact);
    };
    MessageLog::getInstance().Clear();
    // The previous case leaves the player in the corridor, so it has to be brought back into the
    // room before the first use.
    Move(map_, *player_, 2, 2);
    IGameObj* inRoom = lay(c.inRoom);
    IGameObj* outside = lay(c.outside);
    ASSERT_NE(inRoom, nullptr);
    ASSERT_NE(outside, nullptr);
    use(*card(c.card), *player_);
    EXPECT_FALSE(onFloor(inRoom));
    EXPECT_TRUE(onFloor(outside));
    EXPECT_EQ(lines(), Lines{c.line});

    // The first object in the room is gone by now. A new one is needed to show that a user in the
    // corridor leaves rooms alone, while the outside object that survived the first use is now
    // cleared.
    IGameObj* again = lay(c.again);
    ASSERT_NE(again, nullptr);
    Move(map_, *player_, 11, 2);
    use(*card(c.card), *player_);
    EXPECT_FALSE(onFloor(outside)) << "a corridor user clears everything outside rooms";
    EXPECT_TRUE(onFloor(again));
  }
  Move(map_, *player_, 2, 2);
  // Lies in the user's own room, where the trap of type 1 was removed, so only its type can be
  // what keeps it.
  CItem* warp = trap(TrapTypeWarp, 5, 4);
  use(*card(eCardType::TrapCancellation), *player_);
  EXPECT_TRUE(onFloor(warp)) << "warps stay";
}

}  // namespace
}  // namespace orrin::test
