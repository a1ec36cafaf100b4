// Using an item: the refusals (Silence, frozen and cursed items, containers),
// the card spent under Mute, the Miracle orb making the amulet pay, bites of
// eatable gear, the food counted in the play record, and the user's part of
// the scene by category and character: own-card cut-ins against the card
// motions 45 and 46, the card master's own motions, the drug drunk without
// standing again, the silent tag, and the sample characters' use voices in
// the built voice archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/deferredcall.h"
#include "game/action/eventaction.h"
#include "game/action/useitemaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/events.h"
#include "game/dungeon/messagelog.h"
#include "game/files/filesystem.h"
#include "game/item/equipimpl.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voicetables.h"
#include "game/state/playrecord.h"
#include "support/item_action_floor.h"
#include "support/item_mark.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"

namespace orrin::test {
namespace {

// Weapon 5 wears down to -2 when eaten, priced at 500, with two orb slots.
constexpr int kEatableWeapon = 5;
using VoiceCall = RunnableMethod<CActor, bool (CActor::*)(int), int>;

// A test drives a use in one of two ways. Scene runs Start alone and turns the pushed steps into
// text, so a test can check what would be shown while the item stays in hand. Use plays the whole
// action, so effects such as spent items, log lines and sounds can be checked. Some tests do both
// on the same item, Scene first, because after Use the item may no longer exist.
class UseItemTest : public ItemActionFloorTest {
 public:
  using ItemActionFloorTest::Carry;
  using LifeActionTest::game;

 protected:
  // The base call comes first because it fills the list: chunks[0] is indexed without a check and
  // would not exist otherwise. Lua rows count from one, so weapon 5 is described by Desc[6]. The
  // assignment replaces the whole row, and fields not named here are left unset.
  void AddItemLua(std::vector<std::string>& chunks) override {
    ItemActionFloorTest::AddItemLua(chunks);
    chunks[0] += "Desc[" + std::to_string(kEatableWeapon + 1) + "] = { { max_aug = 2, buy = 500, orb_slot = 2 } }\n";
  }
  // The recorder is installed after the base SetUp so that nothing done there can overwrite it. It
  // captures this, so the service must not be called once the fixture is destroyed.
  void SetUp() override {
    ItemActionFloorTest::SetUp();
    ItemServices::getInstance().addShopDebt = [this](uint32_t amount) { debts_.push_back(amount); };
  }

  // Hands a fresh action to Play, which takes ownership and runs it. Any name, price or mark a
  // test needs from an item that gets used up must be taken before this call, since the pointer
  // may dangle afterwards.
  bool Use(CActor& user, IItemImpl* item, IItemImpl* target = nullptr) {
    return Play(std::make_unique<CUseItemAction>(&user, item, target));
  }
  // The steps Start pushes for the use, described (nothing is played).
  std::vector<std::string> Scene(CActor& user, IItemImpl* item) {
    // The action lives on the stack and owns the sequence read below, so only copied strings leave
    // this function. The map has to be set before Start, which builds the steps.
    CUseItemAction action(&user, item, nullptr);
    action.SetMap(&map);
    // A refused use must return true here as well: the refusal is itself a pushed log step, not a
    // failed Start. The Silence test, for one, reads the refusal from scene[0].
    EXPECT_TRUE(action.Start());
    std::vector<std::string> out;
    const CCommandController& steps = action.GetSequence();
    for (size_t i = 0; i < steps.GetStepCount(); ++i) {
      const ICommand* step = steps.GetStep(i);
      // The first matching cast names the step, and a step of another kind leaves no entry.
      // Indices in the result therefore count described steps and are not positions in the
      // sequence. The blocking suffix is part of the text, so "anim 45" and "anim 45 blocking" are
      // two different steps to Has and At.
      if (const auto* anim = dynamic_cast<const CCmdPlayAnim*>(step)) {
        out.push_back("anim " + std::to_string(anim->GetAnimation()) + (anim->IsBlocking() ? " blocking" : ""));
      } else if (const auto* cutIn = dynamic_cast<const CCmdPlayCutIn*>(step)) {
        out.push_back("cutin " + std::to_string(cutIn->GetCutIn()));
      } else if (const auto* group = dynamic_cast<const CCmdSystemVoice*>(step)) {
        out.push_back("sysvoice " + std::to_string(group->GetGroup()));
      } else if (const auto* se = dynamic_cast<const CCmdPlaySE*>(step)) {
        out.push_back("se " + std::to_string(se->GetId()));
      } else if (const auto* line = dynamic_cast<const CCmdLogMessage*>(step)) {
        out.push_back("log " + line->GetText());
      } else if (dynamic_cast<const CCmdIdleAnim*>(step) != nullptr) {
        out.push_back("idle");
      } else if (dynamic_cast<const CCmdWait*>(step) != nullptr) {
        // Both come from the same command class: "wait" holds the sequence up, while "pause" is
        // the non-blocking form.
        out.push_back(step->IsBlocking() ? "wait" : "pause");
      } else if (const auto* call = dynamic_cast<const CCmdCallFunction*>(step)) {
        // A deferred call is reported as a voice only when its type is exactly VoiceCall, a CActor
        // method taking one int and returning bool. Other calls are dropped without a trace. If
        // the voice method's signature changes, the alias has to change with it, or the voice
        // entries vanish from the scenes.
        if (const auto* voice = dynamic_cast<const VoiceCall*>(call->GetCall())) {
          out.push_back("voice " + std::to_string(std::get<0>(voice->GetArguments())));
        }
      }
    }
    return out;
  }
  // Compares whole strings, never prefixes, so the id, the suffix and the full log text must all
  // match.
  static bool Has(const std::vector<std::string>& scene, const std::string& step) {
    return std::find(scene.begin(), scene.end(), step) != scene.end();
  }
  // The positions of the steps, in the order they were pushed; npos-like -1 when missing.
  static int At(const std::vector<std::string>& scene, const std::string& step) {
    // Finds the first occurrence. Since a missing step gives -1, a plain "later than" check would
    // pass against a missing first step; a caller comparing two positions must first make sure the
    // earlier one is there.
    auto it = std::find(scene.begin(), scene.end(), step);
    return it == scene.end() ? -1 : static_cast<int>(it - scene.begin());
  }
  // The type is written after Place has returned, so whatever Place itself does still sees the
  // earlier type. Call this before Scene, because the cut-ins, motions and voices pushed by Start
  // depend on the type.
  CActor& PlaceUser(int actorType) {
    CActor& user = Place(eActorCategory::Player, 2, 2);
    user.actorType_ = static_cast<uint16_t>(actorType);
    return user;
  }

  // Amounts in the order they were charged, so back() is the latest one.
  std::vector<uint32_t> debts_;
};

TEST_F(UseItemTest, SilenceStopsGearFoodDrugsAndCardsOnly) {
  struct Case {
    eItemCategory category;
    bool refused;
  };
  const Case cases[] = {
      {eItemCategory::Weapon, true}, {eItemCategory::Food, true},  {eItemCategory::Drug, true},
      {eItemCategory::Card, true},   {eItemCategory::Tag, false},  {eItemCategory::Sukima, false},
      {eItemCategory::Orb, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    // Each row gets a fresh floor, so conditions, items and log lines of the row before cannot
    // leak in. The assertion wrapper is needed because a fatal failure inside a helper only leaves
    // that helper; without it the row would go on with a half-built floor.
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Place(eActorCategory::Player, 2, 2);
    user.conditions_.Add(static_cast<int>(eConditionType::Silence), 5, true);
    IItemImpl* item = Carry(user, c.category, 0);
    if (CSukimaImpl* bag = AsSukima(item)) bag->SetCapacity(1);  // a full bag is refused for that
    const std::vector<std::string> scene = Scene(user, item);
    ASSERT_FALSE(scene.empty());
    // The two checks work as a pair. A refused use consists of the silent line and nothing else; a
    // use that goes ahead must start differently and have at least two steps, as an empty scene
    // was ruled out above.
    EXPECT_EQ(scene[0] == "log " + user.GetLogName() + " is silent", c.refused) << scene[0];
    EXPECT_EQ(scene.size() == 1, c.refused);
  }
}

// The user's UseItem event follows a use that goes ahead, with the item's
// category and type; a refused use, or a card spent under Mute, raises none.
TEST_F(UseItemTest, AUseThatGoesAheadQueuesTheUsersUseItemEventWithTheItemsKind) {
  struct Case {
    const char* name;
    eItemCategory category;
    int type;
    // Runs after the item is in the bag and before Start, so it can change the user or the item,
    // whichever the refusal depends on.
    std::function<void(CActor&, IItemImpl&)> setUp;
    bool queued;
  };
  const Case cases[] = {
      {"food eaten", eItemCategory::Food, 2, [](CActor&, IItemImpl&) {}, true},
      {"a drug drunk", eItemCategory::Drug, 1, [](CActor&, IItemImpl&) {}, true},
      {"silenced",
       eItemCategory::Food,
       2,
       [](CActor& user, IItemImpl&) { user.conditions_.Add(static_cast<int>(eConditionType::Silence), 5, true); },
       false},
      {"frozen", eItemCategory::Drug, 1, [](CActor&, IItemImpl& item) { item.flags_ |= ItemStateFlags::Frozen; }, false},
      {"a card under Mute",
       eItemCategory::Card,
       0,
       [](CActor& user, IItemImpl&) { user.conditions_.Add(static_cast<int>(eConditionType::Mute), 5, true); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Place(eActorCategory::Player, 2, 2);
    auto* event = new EventInfo();
    event->type = static_cast<int32_t>(eEventType::Cashbox);
    event->mode = static_cast<int32_t>(ObjectEventMode::UseItem);
    // The info carries the UseItem mode and is also stored in the slot of that mode. Its item
    // category and type are left unset on purpose of the checks below: the values found there
    // later must have been filled in by the use.
    user.SetEvent(static_cast<int>(ObjectEventMode::UseItem), event);
    IItemImpl* item = Carry(user, c.category, c.type);
    c.setUp(user, *item);
    const CActionManager* actions = CActionManager::GetInstance();  // the floor's queue, as play has it
    // Only Start is run, so the queued event stays in the queue, where it can be inspected instead
    // of being carried out.
    CUseItemAction action(&user, item, nullptr);
    action.SetMap(&map);
    ASSERT_TRUE(action.Start());
    // An event counts only when it is the sole entry in the queue. If a use that should raise one
    // queued two actions, this would be null and the assertion would print the queue size.
    const CEventAction* queued =
        actions->GetQueueSize() == 1 ? dynamic_cast<const CEventAction*>(actions->GetQueued(0)) : nullptr;
    ASSERT_EQ(queued != nullptr, c.queued) << actions->GetQueueSize() << " queued";
    // Null was the expected result for this row, so there is no event to look into.
    if (queued == nullptr) continue;
    EXPECT_EQ(queued->GetOther(), nullptr);
    const EventInfo& info = queued->GetEvent()->GetInfo();
    EXPECT_EQ(info.itemCategory, static_cast<int32_t>(c.category));
    EXPECT_EQ(info.itemType, c.type);
    EXPECT_EQ(info.mode, static_cast<int32_t>(ObjectEventMode::UseItem));
  }
}

TEST_F(UseItemTest, FrozenItemsAndCursedItemsPastGearAreRefusedWithTheirRowsLine) {
  struct Case {
    const char* name;
    eItemCategory category;
    uint16_t flags;
    const char* line;  // after the item's name; null: the use goes ahead
    bool jingle;
  };
  // Curse and frost differ for gear: a cursed sword goes ahead, while cursed drugs and cards are
  // refused with jingle 6. Frozen items are refused without the jingle, and frozen food is
  // expected to use the gear wording.
  const Case cases[] = {
      {"a cursed sword is eaten like any gear", eItemCategory::Weapon, ItemStateFlags::Cursed, nullptr, false},
      {"a cursed drug", eItemCategory::Drug, ItemStateFlags::Cursed, " cursed drug", true},
      {"a cursed card", eItemCategory::Card, ItemStateFlags::Cursed, " cursed card", true},
      {"a frozen food", eItemCategory::Food, ItemStateFlags::Frozen, " frozen gear", false},
      {"a frozen drug", eItemCategory::Drug, ItemStateFlags::Frozen, " frozen drug", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Place(eActorCategory::Player, 2, 2);
    IItemImpl* item = Carry(user, c.category, 0);
    item->flags_ |= c.flags;
    const std::vector<std::string> scene = Scene(user, item);
    ASSERT_FALSE(scene.empty());
    if (c.line != nullptr) {
      EXPECT_EQ(scene[0], "log " + item->GetLogName() + c.line);
    } else {
      EXPECT_TRUE(Has(scene, "log " + user.GetLogName() + " eats " + item->GetLogName()));
    }
    EXPECT_EQ(Played(CSoundManager::Jingle, 6), false) << "nothing plays before the sequence runs";
    // The same item is used for real after Scene has merely built its steps, which is what
    // separates a pushed jingle from a played one. The item is not touched after this call,
    // because the sword row may have eaten it.
    Use(user, item);
    EXPECT_EQ(Played(CSoundManager::Jingle, 6), c.jingle);
  }
}

TEST_F(UseItemTest, AnItemInAContainerThatGivesNothingBackIsNotUsed) {
  CActor& user = Place(eActorCategory::Player, 2, 2);
  IItemImpl* bag = Carry(user, eItemCategory::Sukima, 0);
  IItemImpl* inside = Make(eItemCategory::Drug, 0);
  // The holder link is set directly instead of through Insert, as the link is what the refusal is
  // read from.
  inside->SetContainerHolder(bag);
  EXPECT_EQ(Scene(user, inside), std::vector<std::string>{"log " + bag->GetLogName() + " gives nothing back"});
  // Cursing the same bag changes the line, so the bag's own state picks the wording. In both
  // states the refusal is the whole scene.
  bag->flags_ |= ItemStateFlags::Cursed;
  EXPECT_EQ(Scene(user, inside), std::vector<std::string>{"log " + bag->GetLogName() + " is a cursed bag"});
  // Breaks the hand-made link before the fixture is torn down, so the drug no longer refers to the
  // bag.
  inside->ClearHolder();
}

TEST_F(UseItemTest, ACardReadUnderMuteIsSpentWithoutEffect) {
  CActor& user = Place(eActorCategory::Player, 2, 2);
  user.conditions_.Add(static_cast<int>(eConditionType::Mute), 5, true);
  IItemImpl* card = Carry(user, eItemCategory::Card, 0);
  // Read before the use, because the card is gone by the time the log is compared.
  const std::string name = card->GetLogName();
  Use(user, card);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{user.GetLogName() + " reads " + name, "no voice"}));
  EXPECT_EQ(user.inventory_->Size(), 0) << "the card is spent";
}

TEST_F(UseItemTest, MiracleMakesTheAmuletPayAndWithoutOneTheDrugStays) {
  for (const bool withAmulet : {true, false}) {
    SCOPED_TRACE(withAmulet ? "an amulet worn" : "no amulet");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Place(eActorCategory::Player, 2, 2);
    IItemImpl* weapon = CarryWorn(user, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
    PutWeaponOrb(*weapon, eOrbType::Miracle, 100);
    IItemImpl* amulet = withAmulet ? CarryWorn(user, eItemCategory::Amulet, 0, eEquipSlot::Amulet) : nullptr;
    // The name is kept now because a paying amulet is removed during the use.
    const std::string amuletName = amulet != nullptr ? amulet->GetLogName() : "";
    IItemImpl* drug = Carry(user, eItemCategory::Drug, 0);
    Use(user, drug);
    EXPECT_TRUE(Items().Owns(drug));
    EXPECT_EQ(drug->holder_, &user) << "the drug stays in the bag";
    EXPECT_EQ(user.GetEquipment(eEquipSlot::Amulet), nullptr);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), amuletName + " paid"), withAmulet ? 1 : 0);
    // Both rows end at two by different routes: with the amulet, three items less the one that
    // paid; without it, the two that were there from the start.
    EXPECT_EQ(user.inventory_->Size(), 2) << "the weapon and the drug; a paying amulet is gone";
  }
}

TEST_F(UseItemTest, EatableGearIsBittenDownAndEatenUpWithTheShopChargedForWhatItLost) {
  CActor& user = Place(eActorCategory::Player, 2, 2);
  auto* gear = dynamic_cast<CEquipImpl*>(Carry(user, eItemCategory::Weapon, kEatableWeapon));
  ASSERT_NE(gear, nullptr);
  ASSERT_EQ(gear->GetMaxAug(), 2);
  PutWeaponOrb(*gear, eOrbType::eatable, 1);
  gear->flags_ |= ItemStateFlags::ShopItem;
  user.satiety_ = 50;
  // Prices are sampled around the bite instead of being written as numbers, so the test does not
  // depend on how wear and orbs enter the price.
  const int priceWhole = gear->GetBuyPrice();
  Use(user, gear);
  EXPECT_EQ(gear->aug_, -1);
  EXPECT_EQ(user.satiety_, user.maxSatiety_);
  const std::vector<std::string> lines = LogLines();
  // Stops the test when there are fewer than two lines, since size() - 2 is unsigned and would
  // wrap to a huge index.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], user.GetLogName() + " ate 100");
  EXPECT_EQ(lines.back(), user.GetLogName() + " is full");
  const int priceBitten = gear->GetBuyPrice();
  // A bite that leaves the price unchanged must charge nothing, not zero, so the expected list is
  // empty then. The comparison also keeps a negative difference from being cast to a huge unsigned
  // amount.
  const std::vector<uint32_t> firstBite =
      priceWhole > priceBitten ? std::vector<uint32_t>{static_cast<uint32_t>(priceWhole - priceBitten)}
                               : std::vector<uint32_t>{};
  EXPECT_EQ(debts_, firstBite) << "a bite charges the price it took off";

  // The mark is taken while the gear still exists; after the second bite the item list is asked
  // through the mark and the gear pointer is left alone.
  const ItemMark eaten(gear);
  Use(user, gear);
  EXPECT_FALSE(eaten.ListedBy(Items())) << "eaten up";
  EXPECT_EQ(user.inventory_->Size(), 0);
  ASSERT_EQ(debts_.size(), firstBite.size() + 1);
  // The last bite charges what remained, so the bites add up to the whole price. If the price fell
  // from 500 to 450, say, the debts would be 50 and then 450.
  EXPECT_EQ(debts_.back(), static_cast<uint32_t>(priceBitten)) << "the price from before the last bite";
}

TEST_F(UseItemTest, FoodEatenCountsInThePlayRecordAndIsUsedUp) {
  CActor& user = Place(eActorCategory::Player, 2, 2);
  CharacterPlayRecord* record = game.CurrentPlayRecord();
  ASSERT_NE(record, nullptr);
  // Starts at the cap, so one more meal must leave the number as it is. The second meal starts
  // from 3 and shows that ordinary counting still gives 4.
  record->foodUsed = 999999999;
  Use(user, Carry(user, eItemCategory::Food, 0));
  EXPECT_EQ(record->foodUsed, 999999999) << "capped";
  record->foodUsed = 3;
  Use(user, Carry(user, eItemCategory::Food, 0));
  EXPECT_EQ(record->foodUsed, 4);
  EXPECT_EQ(user.inventory_->Size(), 0);
}

TEST_F(UseItemTest, ItemsPastOtherCannotBeUsed) {
  CActor& user = Place(eActorCategory::Player, 2, 2);
  const std::vector<std::string> scene = Scene(user, Carry(user, eItemCategory::Material, 0));
  EXPECT_TRUE(Has(scene, "log " + user.GetLogName() + " cannot"));
  EXPECT_TRUE(Has(scene, "se 6"));
}

TEST_F(UseItemTest, OwnCardsShowTheirCutInOthersPlayTheCardMotions) {
  struct Case {
    const char* name;
    int actorType;
    int card;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The pairing of user and card decides the row: card 27 gives type 81 a cut-in and no card
  // motions, but gives type 2 motions 45 and 46. For type 3 motion 45 does not block and the scene
  // holds a separate wait, so "anim 45" is listed as present and "anim 45 blocking" as absent.
  const std::vector<Case> cases = {
      {"a character's own card", 81, 27, {"cutin 50", "se 235"}, {"anim 45 blocking", "anim 46"}},
      {"another character's card", 2, 27, {"anim 45 blocking", "anim 46"}, {"cutin 50"}},
      {"its motion opens card 57", 118, 57, {"anim 70", "cutin 53"}, {"anim 45 blocking"}},
      {"the card master's card 22", 45, 22, {"cutin 0", "anim 52", "anim 53", "voice 3017"}, {"anim 45 blocking"}},
      {"the card master's other cards", 45, 0, {"sysvoice 5", "anim 45 blocking", "anim 46"}, {"anim 52"}},
      {"card 24 has its voice", 9, 24, {"voice 8338", "anim 45 blocking"}, {"sysvoice 5"}},
      {"card voices of type 51", 51, 33, {"cutin 68", "anim 45 blocking", "voice 6339"}, {}},
      {"any other character", 3, 0, {"sysvoice 5", "anim 45", "wait"}, {"anim 45 blocking", "anim 46"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = PlaceUser(c.actorType);
    const std::vector<std::string> scene = Scene(user, Carry(user, eItemCategory::Card, c.card));
    // Steps are looked up one by one, so their order is not checked here.
    for (const std::string& step : c.present) EXPECT_TRUE(Has(scene, step)) << step;
    for (const std::string& step : c.absent) EXPECT_FALSE(Has(scene, step)) << step;
  }
}

TEST_F(UseItemTest, TheCardMastersSecondMotionFollowsItsFirst) {
  CActor& user = PlaceUser(45);
  const std::vector<std::string> scene = Scene(user, Carry(user, eItemCategory::Card, 23));
  // This must hold before the comparison: with motion 54 missing, At would give -1 and any
  // position of motion 55 would pass. A missing motion 55 fails by itself, as -1 is never greater.
  ASSERT_GE(At(scene, "anim 54"), 0);
  EXPECT_GT(At(scene, "anim 55"), At(scene, "anim 54"));
  EXPECT_TRUE(Has(scene, "voice 3018"));
}

TEST_F(UseItemTest, DrugsDrinkWithTheirMotionAndDrug17DoesNotStandAgain) {
  struct Case {
    int drug;
    const char* motion;
    bool idle;
  };
  // Drugs 3 and 17 share motion 44, so the missing idle step belongs to drug 17 and not to the
  // motion.
  const Case cases[] = {{0, "anim 43", true}, {3, "anim 44", true}, {17, "anim 44", false}, {75, "anim 43", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drug);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = PlaceUser(3);
    IItemImpl* drug = Carry(user, eItemCategory::Drug, c.drug);
    const std::vector<std::string> scene = Scene(user, drug);
    EXPECT_TRUE(Has(scene, c.motion));
    EXPECT_EQ(Has(scene, "idle"), c.idle);
    EXPECT_TRUE(Has(scene, "log " + user.GetLogName() + " drinks " + drug->GetLogName()));
    EXPECT_TRUE(Has(scene, "se 9"));
  }
}

// Every voice a use asks of the sample characters (the main character, type
// 45, and the partner, type 46) is a clip of the built voice archive of the
// kind the use calls for. Each case is taken with the draws that make the
// character's own lines play and with those that leave them out.
TEST_F(UseItemTest, TheSampleCharactersUseVoicesAreClipsOfTheirKind) {
  // Locals are destroyed in reverse order, so the game files are released before the run folder is
  // left. Keep the two declarations in this order.
  InRunFolder runFolder;
  MountedGameFiles files;
  using Clips = std::vector<std::string>;
  const Clips eat = {"voice_group_eat.wav"};
  const Clips drink = {"voice_group_eat.wav", "voice_lead_drink.wav"};
  const Clips spell = {"voice_group_spell.wav"};
  const Clips ownCardLine = {"voice_lead_card.wav"};
  const Clips cardLine = {"voice_lead_cast.wav", "voice_lead_cast_alt.wav"};
  struct Case {
    const char* name;
    int actorType;
    eItemCategory category;
    int type;
    // Names accepted for this row under both draws, so a list may hold more than one draw alone
    // would ask for.
    Clips clips;
  };
  const std::vector<Case> cases = {
      {"the main character eats", 45, eItemCategory::Food, 0, eat},
      {"the main character bites gear", 45, eItemCategory::Weapon, 0, eat},
      {"the main character drinks a quick drug", 45, eItemCategory::Drug, 0, drink},
      {"the main character drinks another drug", 45, eItemCategory::Drug, 3, eat},
      {"the main character reads a card", 45, eItemCategory::Card, 0, spell},
      {"the main character reads card 24", 45, eItemCategory::Card, 24, cardLine},
      {"the main character's card 22", 45, eItemCategory::Card, 22, ownCardLine},
      {"the main character's card 23", 45, eItemCategory::Card, 23, ownCardLine},
      {"the main character's card 35", 45, eItemCategory::Card, 35, ownCardLine},
      {"the partner eats", 46, eItemCategory::Food, 0, eat},
      {"the partner drinks", 46, eItemCategory::Drug, 0, eat},
      {"the partner reads a card", 46, eItemCategory::Card, 0, spell},
      {"the partner reads card 24", 46, eItemCategory::Card, 24, spell},
  };
  for (const Case& c : cases) {
    for (const uint32_t draw : {0u, 99u}) {
      SCOPED_TRACE(std::string(c.name) + (draw == 0 ? ", draws that succeed" : ", draws that fail"));
      ASSERT_NO_FATAL_FAILURE(StartFreshCase());
      // Set after the fresh start and before Scene, so the value is in place when Start makes its
      // draws.
      draws_.raw = draw;
      CActor& user = PlaceUser(c.actorType);
      std::vector<int> voices;
      for (const std::string& step : Scene(user, Carry(user, c.category, c.type))) {
        // The prefix "voice " is six characters long, so "voice 3017" gives 3017. "sysvoice 5"
        // does not start with it and goes on to the group lookup, where nine characters are cut to
        // leave 5.
        if (step.starts_with("voice ")) voices.push_back(std::stoi(step.substr(6)));
        if (!step.starts_with("sysvoice ")) continue;
        const ActorVoiceSet* set = FindActorVoiceSet(static_cast<int16_t>(c.actorType), 0, 0);
        ASSERT_NE(set, nullptr);
        const auto& lines = set->groups[std::stoi(step.substr(9))];
        EXPECT_FALSE(lines.empty()) << step;
        // The step names a group and not a line, so the whole group is added and each of its lines
        // has to have a fitting clip.
        voices.insert(voices.end(), lines.begin(), lines.end());
      }
      // Without this, a use that asks for no voice would pass, because the loop below would have
      // nothing to check.
      EXPECT_FALSE(voices.empty());
      for (const int id : voices) {
        const FileRecord* clip = FileSystem::Instance().findRecord(FileGroup::Voice, static_cast<uint32_t>(id));
        // Two different failures: no record at all means the id lies outside the archive, while a
        // record without an archive path is a known id with no clip behind it. The first has to
        // stop the test, since the record is read next.
        ASSERT_NE(clip, nullptr) << "voice " << id << " is past the archive";
        EXPECT_NE(clip->archivePath, nullptr) << "voice " << id << " has no clip";
        // A hand-made clip of the kind, or the line's own clip (made from its
        // group's score: content/audio/voices/lines.txt).
        const bool own = clip->name == "voice_" + std::to_string(id) + ".ogg";
        EXPECT_TRUE(own || std::find(c.clips.begin(), c.clips.end(), clip->name) != c.clips.end())
            << "voice " << id << " plays " << clip->name;
      }
    }
  }
}

TEST_F(UseItemTest, Tag13AndChoosingTagsShowNoUseLine) {
  for (const int tag : {0, 13}) {
    SCOPED_TRACE(tag);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Place(eActorCategory::Player, 2, 2);
    IItemImpl* item = Carry(user, eItemCategory::Tag, tag);
    const std::vector<std::string> scene = Scene(user, item);
    // Tag 0 must show the sticking line and tag 13 must not; no target is passed in either case.
    EXPECT_EQ(Has(scene, "log " + user.GetLogName() + " sticks " + item->GetLogName()), tag != 13);
  }
}

TEST_F(UseItemTest, GapBagsOrbsAndOtherItemsHaveTheirLineAndSound) {
  struct Case {
    eItemCategory category;
    const char* verb;
    bool motion;
  };
  const Case cases[] = {{eItemCategory::Sukima, " opens ", true},
                        {eItemCategory::Orb, " holds up ", false},
                        {eItemCategory::Other, " uses ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Place(eActorCategory::Player, 2, 2);
    IItemImpl* item = Carry(user, c.category, 0);
    // Gives the bag free places, so it is not refused as full. For the orb and the other item
    // AsSukima gives null and nothing is set.
    if (CSukimaImpl* bag = AsSukima(item)) bag->SetCapacity(3);
    const std::vector<std::string> scene = Scene(user, item);
    EXPECT_TRUE(Has(scene, "log " + user.GetLogName() + c.verb + item->GetLogName()));
    EXPECT_TRUE(Has(scene, "se 17"));
    EXPECT_EQ(Has(scene, "anim 47"), c.motion);
  }
}

TEST_F(UseItemTest, AFullGapBagIsRefusedWithItsLine) {
  struct Case {
    const char* name;
    int capacity;
    int held;
    bool refused;
  };
  // A bag is refused once the items held reach its capacity: 1 of 2 goes ahead, 2 of 2 is refused,
  // and so is 0 of 0, although that bag is empty.
  const Case cases[] = {
      {"room for one more", 2, 1, false},
      {"every place taken", 2, 2, true},
      {"a bag without places", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Place(eActorCategory::Player, 2, 2);
    CSukimaImpl* bag = AsSukima(Carry(user, eItemCategory::Sukima, 0));
    ASSERT_NE(bag, nullptr);
    bag->SetCapacity(c.capacity);
    for (int n = 0; n < c.held; ++n) ASSERT_TRUE(bag->Insert(Make(eItemCategory::Drug, 0)));
    const std::vector<std::string> scene = Scene(user, bag);
    if (c.refused) {
      EXPECT_EQ(scene, std::vector<std::string>{"log " + bag->GetLogName() + " is full"});
    } else {
      EXPECT_TRUE(Has(scene, "log " + user.GetLogName() + " opens " + bag->GetLogName()));
    }
  }
}

TEST_F(UseItemTest, MonsterShelterAndTrapBagsAreUsedUpWithTheirContents) {
  struct Case {
    const char* name;
    int type;
    bool usedUp;
  };
  const Case cases[] = {
      {"monster bag", 6, true}, {"shelter bag", 7, true}, {"trap bag", 19, true}, {"vacuum bag stays", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Place(eActorCategory::Player, 2, 2);
    auto* bag = dynamic_cast<CSukimaImpl*>(Carry(user, eItemCategory::Sukima, c.type));
    ASSERT_NE(bag, nullptr);
    // One item in three places keeps the bag clear of the refusal for full bags.
    bag->SetCapacity(3);
    IItemImpl* inside = Make(eItemCategory::Drug, 0);
    ASSERT_TRUE(bag->Insert(inside));
    const ItemMark bagMark(bag);
    const ItemMark insideMark(inside);
    Use(user, bag);
    EXPECT_EQ(bagMark.ListedBy(Items()), !c.usedUp);
    EXPECT_EQ(insideMark.ListedBy(Items()), !c.usedUp) << "what it held goes with it";
    // The drug inside does not count towards the user's inventory, so the size is 1 when the bag
    // stays and 0 when it is used up.
    EXPECT_EQ(user.inventory_->Size(), c.usedUp ? 0 : 1);
  }
}

TEST_F(UseItemTest, ASuspendAfterUsesContinuesWithoutTheSpentItemsAndWithTheSameBytes) {
  CActor& user = Place(eActorCategory::Player, 2, 2);
  auto* gear = dynamic_cast<CEquipImpl*>(Carry(user, eItemCategory::Weapon, kEatableWeapon));
  ASSERT_NE(gear, nullptr);
  PutWeaponOrb(*gear, eOrbType::eatable, 1);
  Use(user, Carry(user, eItemCategory::Food, 0));
  Use(user, gear);
  // Added after the uses, so it takes the place behind the bitten weapon. The shop flag gives the
  // round trip an item state to preserve besides the wear.
  Carry(user, eItemCategory::Drug, 0)->flags_ |= ItemStateFlags::ShopItem;
  ExpectRoundTrip(user);
  ASSERT_EQ(user.inventory_->Size(), 2) << "the food is gone";
  // Items are fetched from the inventory again, not through the earlier gear pointer, because a
  // continued run may hold rebuilt objects. The weapon was carried first and is at 0; the drug
  // moved up to 1 because the food is gone.
  const auto* bitten = dynamic_cast<const CEquipImpl*>(user.inventory_->GetAt(0));
  ASSERT_NE(bitten, nullptr);
  EXPECT_EQ(bitten->aug_, -1);
  EXPECT_TRUE(user.inventory_->GetAt(1)->IsShopItem());
}

}  // namespace
}  // namespace orrin::test
