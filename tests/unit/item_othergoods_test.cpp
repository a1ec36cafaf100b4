// The Other goods with behaviour: money's names, stacking, throwing and
// check; the experience pieces, mimic item, surprise balls, orb-slot goods
// and fuel; prices; each class's record written, read back and written alike.
// Over the sample item data and texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/levelupaction.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemrecord.h"
#include "game/item/itemthrow.h"
#include "game/item/moneyimpl.h"
#include "game/item/otherimpl.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/condition_support.h"
#include "support/log_capture.h"
#include "support/equip_fixture.h"
#include "support/item_record_roundtrip.h"

namespace orrin::test {
namespace {

// The factory takes the category as an integer. Other is category 9, which is why the refusal
// message below speaks of item 9/1.
constexpr int kOther = static_cast<int>(eItemCategory::Other);
using Lines = std::vector<std::string>;

class OtherGoodsTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    // A fatal failure inside load would only leave load itself. This wrapper also stops SetUp, so
    // no test runs on half-loaded data.
    ASSERT_NO_FATAL_FAILURE(load());
    // The fuel goods reach the carried amount through this service, so it has to point at the
    // fixture's own game data before such an item is used.
    ItemServices::getInstance().gameData = &game_;
    CActionManager::DestroyInstance();
  }
  void TearDown() override {
    // The action and item managers are singletons. They are destroyed before the base class tears
    // down, so that nothing they hold reaches the next test.
    CActionManager::DestroyInstance();
    DestroyDungeonItemManager();
    EquipTest::TearDown();
  }

  // Looks the type up by name, makes the item and narrows it to the wanted class. With the default
  // class the cast succeeds for any item made, so only a missing item fails.
  template <class Kind = IItemImpl>
  static std::unique_ptr<Kind> goods(const char* name) {
    const int type = typeOf(eItemCategory::Other, name);
    std::unique_ptr<IItemImpl> item = CreateInitializedItem(kOther, type);
    auto* kind = dynamic_cast<Kind*>(item.get());
    EXPECT_NE(kind, nullptr) << name;
    if (kind == nullptr) return nullptr;
    item.release();
    return std::unique_ptr<Kind>(kind);
  }
  // SetAmount stores what it is given, even above the ceiling. The damaged-record test depends on
  // this to build a stack of kMaxAmount + 1.
  static std::unique_ptr<Money> money(uint32_t amount) {
    auto coins = goods<Money>("Money");
    coins->SetAmount(amount);
    return coins;
  }
  // The log steps' texts of a sequence.
  static Lines logSteps(const CCommandController& sequence) {
    Lines out;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      if (const auto* step = dynamic_cast<const CCmdLogMessage*>(sequence.GetStep(i))) out.push_back(step->GetText());
    }
    return out;
  }
  static Lines logLines() {
    Lines out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back(line.text);
    return out;
  }
  static void play(CCommandController& sequence) {
    sequence.Start();
    // At most 100 frames of 0.1, about ten seconds of sequence time, so a sequence that never
    // finishes cannot hang the test.
    for (int frame = 0; frame < 100 && !sequence.IsFinished(); ++frame) sequence.Update(0.1f);
  }
  static std::string text(const char* key) { return GetConstText(key); }

  // Must be declared before game_, which is constructed with it: members are initialised in the
  // order they are declared.
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
};

TEST_F(OtherGoodsTest, PricesAreHalvedWhenCursedAndRaisedWhenBlessed) {
  // Other type 86 buys at 40 + 87 × 3 = 301 in the sample.
  auto item = CreateInitializedItem(kOther, 86);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetBuyPrice(), 301);
  // Halving rounds down, so 301 becomes 150. The next assignment replaces the flags, so the
  // blessed price starts again from 301 and adds 1000.
  item->flags_ = ItemStateFlags::Cursed;
  EXPECT_EQ(item->GetBuyPrice(), 150);
  item->flags_ = ItemStateFlags::Blessed;
  EXPECT_EQ(item->GetBuyPrice(), 1301);
}

TEST_F(OtherGoodsTest, MoneyIsNamedByItsAmountAndStacks) {
  auto stack = money(120);
  auto more = money(80);
  EXPECT_TRUE(stack->CanCombine(more.get()));
  EXPECT_TRUE(stack->Combine(more.get()));
  EXPECT_EQ(stack->GetAmount(), 200u);
  EXPECT_EQ(stack->GetName(), "200 coins");

  // A stack stops at the ceiling, so it still loads.
  auto big = money(Money::kMaxAmount - 5);
  auto tail = money(100);
  // Only 5 of the 100 coins fit, yet the call reports success and the amount stops exactly at the
  // ceiling.
  EXPECT_TRUE(big->Combine(tail.get()));
  EXPECT_EQ(big->GetAmount(), Money::kMaxAmount);
  EXPECT_TRUE(big->Validate());

  auto gift = goods<EndowedMoney>("EndowedMoney");
  auto otherGift = goods<EndowedMoney>("EndowedMoney");
  // Endowed money refuses even its own type, and it takes its name from the item data and not from
  // an amount.
  EXPECT_FALSE(gift->CanCombine(otherGift.get()));
  EXPECT_FALSE(gift->Combine(otherGift.get()));
  EXPECT_FALSE(stack->CanCombine(gift.get())) << "another type";
  EXPECT_EQ(gift->GetName(), "Gift Purse");

  // A copy carries the amount and the name.
  auto copy = goods<Money>("Money");
  ASSERT_TRUE(copy->CopyFrom(*stack));
  EXPECT_EQ(copy->GetName(), "200 coins");
  EXPECT_TRUE(copy->IsSameItem(*stack));
  // One coin of difference is enough: the comparison looks at the amount, not only at the type.
  copy->SetAmount(201);
  EXPECT_FALSE(copy->IsSameItem(*stack));
}

TEST_F(OtherGoodsTest, ThrownMoneyMissesTheGuardedHurtsByOneWhenCursedAndHealsTheCatchingPartner) {
  CActor thrower;
  thrower.category_ = eActorCategory::Player;
  struct Case {
    const char* what;
    eActorCategory category;
    const char* type;
    bool invalidMoney, cursed, sealed;
  };
  // Cases that share an actor type differ in one condition, so a different result can only come
  // from that condition.
  const Case cases[] = {
      {"an enemy that money cannot touch", eActorCategory::Enemy, "Grob", true, false, false},
      {"cursed coins", eActorCategory::Enemy, "Grob", false, true, false},
      {"the catching partner", eActorCategory::Friend, "Talvo", false, false, false},
      {"the catching partner, sealed", eActorCategory::Friend, "Talvo", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor target;
    target.category_ = c.category;
    target.actorType_ = static_cast<uint16_t>(ActorTypeNamed(c.type));
    // A maximum of 200 makes a tenth exactly 20, the lowest heal expected for the catching
    // partner.
    target.hp_ = target.maxHp_ = target.baseMaxHp_ = 200;
    // The stable states are kept as bits, and the enum value is the position of the bit.
    if (c.invalidMoney) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidMoney);
    if (c.sealed) SetCondition(target, eConditionType::Sealed, true);
    auto coins = money(150);
    if (c.cursed) coins->flags_ |= ItemStateFlags::Cursed;
    ItemThrowHit hit;
    hit.thrower = &thrower;
    hit.target = &target;
    // The call returns true even when the coins miss. The miss is reported in the hit record, so
    // callers have to read that and not the return value.
    EXPECT_TRUE(coins->CalcThrowDamage(hit));
    if (c.invalidMoney) {
      EXPECT_FALSE(hit.hit);
      EXPECT_EQ(hit.damage, 0);
    } else if (c.cursed) {
      EXPECT_EQ(hit.damage, 1);
    } else if (!c.sealed) {
      EXPECT_EQ(hit.damage, 0);
      // Only a lower bound, because the damage of the coins is added to the fixed 20 and is not
      // pinned down here.
      EXPECT_GE(hit.heal, 20) << "a tenth of 200 and the coins' damage";
    } else {
      // Sealing takes the catch away, so the same partner with the same coins gets no healing.
      EXPECT_EQ(hit.heal, 0);
    }
  }
}

TEST_F(OtherGoodsTest, AMoneyRecordAboveTheCeilingLoadsAsPlainGoods) {
  auto coins = money(Money::kMaxAmount);
  BinaryWriter writer;
  WriteItemImpl(writer, *coins);
  std::vector<uint8_t> bytes = writer.Data();
  // The state blob's amount is the record's last four bytes.
  const uint32_t tooMany = Money::kMaxAmount + 1;
  // Writes the amount low byte first. One above the ceiling is 1000000000, or 0x3B9ACA00, so the
  // last four bytes become 00 CA 9A 3B.
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(tooMany >> (8 * i));
  BinaryReader reader(bytes, 0);
  std::unique_ptr<IItemImpl> loaded = ReadItemImpl(reader);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(dynamic_cast<Money*>(loaded.get()), nullptr);
  // The item is kept as type 0 of its category; it is not dropped and its amount is not clamped.
  EXPECT_EQ(loaded->type_, 0);

  // In a saved list the refusal is logged once with the amount, and only that item changes.
  ItemList saved;
  saved.Append(goods("Takenoko"));
  saved.Append(money(tooMany));
  saved.Append(money(777));
  saved.Append(goods("Dream_Piece"));
  BinaryWriter listBytes;
  saved.Save(listBytes);
  // The capture has to exist before the list is loaded, since the refusal is logged during the
  // load.
  LogCapture log;
  ItemList list;
  BinaryReader listReader(listBytes.Data(), 0);
  list.Load(listReader);
  ASSERT_EQ(list.Size(), 4u);
  EXPECT_EQ(log.count("item 9/1 holds 1000000000 coins"), 1) << log.text();
  // The refused stack keeps its place in the list. The items after it still load correctly, so its
  // record must be consumed to the end before it is replaced.
  EXPECT_EQ(dynamic_cast<Money*>(list.At(1)), nullptr);
  EXPECT_EQ(list.At(0)->type_, saved.At(0)->type_);
  auto* kept = dynamic_cast<Money*>(list.At(2));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetAmount(), 777u);
  EXPECT_NE(dynamic_cast<DreamPiece*>(list.At(3)), nullptr);
}

TEST_F(OtherGoodsTest, EachClassWritesReadsAndWritesTheSameRecord) {
  std::vector<std::unique_ptr<IItemImpl>> items;
  items.push_back(money(12345));
  items.push_back(goods("EndowedMoney"));
  items.push_back(goods("Mimic"));
  items.push_back(goods("Takenoko"));
  items.push_back(goods("SurpriseBall"));
  items.push_back(goods("Shirikodama"));
  items.push_back(goods("QUIBFuel"));
  items.push_back(goods("Dream_Piece"));
  items.push_back(goods("Desire_Piece"));
  items.push_back(CreateInitializedItem(kOther, 94));  // ThousandGruidae
  // Index 7 is the Dream_Piece pushed above, so the order of the list matters to this cast. Each
  // byte of the value is different, which would expose a cut or swapped byte.
  static_cast<ExpPiece&>(*items[7]).value_ = 0x0102030405060708ull;
  for (const auto& item : items) {
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->type_);
    std::unique_ptr<IItemImpl> loaded = orrin::test::ReloadedItem(*item);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), item->GetName());
  }
}

TEST_F(OtherGoodsTest, TheRunItemManagerKeepsTheGoodsAcrossItsSaveSection) {
  CDungeonItemManager* manager = CDungeonItemManager::GetInstance();
  // The position in this list is used below: index 0 is type 1, the money, and index 7 is type 62,
  // an experience piece. Insert new types at the end.
  for (int type : {1, 2, 3, 5, 9, 11, 12, 62, 63, 94}) ASSERT_NE(manager->CreateItem(kOther, type), nullptr) << type;
  auto* coins = dynamic_cast<Money*>(manager->GetItems().At(0));
  ASSERT_NE(coins, nullptr);
  coins->SetAmount(4321);
  static_cast<ExpPiece*>(manager->GetItems().At(7))->value_ = 77;
  BinaryWriter first;
  manager->Save(first);
  BinaryReader reader(first.Data(), 0);
  // Loads into the manager that still holds the ten items. The size stays 10, so Load replaces the
  // contents and does not append to them.
  manager->Load(reader);
  ASSERT_EQ(manager->GetItems().Size(), 10u);
  BinaryWriter second;
  manager->Save(second);
  EXPECT_EQ(first.Data(), second.Data());
  // The item is fetched again, because the earlier pointer belonged to the contents before the
  // load.
  auto* loaded = dynamic_cast<Money*>(manager->GetItems().At(0));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetAmount(), 4321u);
  EXPECT_EQ(loaded->GetName(), "4321 coins");
}

TEST_F(OtherGoodsTest, DreamPieceGivesExperienceOnlyToThePlayersSide) {
  struct Case {
    const char* what;
    eActorCategory category;
    uint64_t value;
    bool gives;
  };
  const Case cases[] = {
      {"value 0", eActorCategory::Player, 0, false},
      {"used by an enemy", eActorCategory::Enemy, 500, false},
      {"the player", eActorCategory::Player, 500, true},
      {"a partner", eActorCategory::Friend, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // Each case starts without actions left behind by the case before it.
    CActionManager::DestroyInstance();
    CActor user;
    user.category_ = c.category;
    user.exp_ = 100;
    auto piece = goods<DreamPiece>("Dream_Piece");
    piece->value_ = c.value;
    CCommandController sequence;
    piece->Use(sequence, &user, nullptr, 0.5f);
    // Checked without playing the sequence, so the experience is given inside Use itself: 100 +
    // 500 = 600.
    EXPECT_EQ(user.exp_, c.gives ? 600u : 100u);
    if (!c.gives) {
      EXPECT_EQ(logSteps(sequence), (Lines{text("const_g_pszNoEffectMessage_0")}));
    }
  }
  // Experience saturates.
  CActor full;
  full.category_ = eActorCategory::Player;
  // Adding 10 to this value would wrap round to 8 in 64 bits, so the expected maximum proves that
  // the sum is clamped.
  full.exp_ = UINT64_MAX - 1;
  auto piece = goods<DreamPiece>("Dream_Piece");
  piece->value_ = 10;
  CCommandController sequence;
  piece->Use(sequence, &full, nullptr, 0.5f);
  EXPECT_EQ(full.exp_, UINT64_MAX);
}

TEST_F(OtherGoodsTest, DesirePieceNeedsEquipment) {
  CActor player;
  player.category_ = eActorCategory::Player;
  auto piece = goods<DesirePiece>("Desire_Piece");
  piece->value_ = 300;
  // Thrown at the player who wears nothing.
  CCommandController bare;
  // A thrown piece looks for equipment on the actor it hits, and the thrower may be null. With
  // nothing worn, only the no-effect message is queued.
  piece->OnThrowHit(bare, nullptr, &player, 0, 0.5f);
  EXPECT_EQ(logSteps(bare), (Lines{text("const_g_pszNoEffectMessage_0")}));
  // Used on something that is not equipment.
  auto shoot = goods("Takenoko");
  CCommandController wrong;
  piece->Use(wrong, &player, shoot.get(), 0.5f);
  EXPECT_EQ(logSteps(wrong), (Lines{text("const_g_pszNoEffectMessage_0")}));
  // Used on a weapon in the bag: its experience grows.
  auto stick = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  const uint64_t before = stick->exp_;
  CCommandController used;
  piece->Use(used, &player, stick.get(), 0.5f);
  // The weapon grows during Use, before the sequence is played, and it need not be worn.
  EXPECT_EQ(stick->exp_, before + 300);
}

TEST_F(OtherGoodsTest, MimicItemIsNamedAndPricedByItsDisguise) {
  struct Case {
    int16_t kind, level;
    int buy, sell;
  };
  // Selling brings half of buying, rounded down: 197999 gives 98999. Kind 7 at level 10 costs 8000
  // + 4250 = 12250 and sells for 6125.
  const Case cases[] = {
      {2, 10, 3060, 1530},
      {0, 0, 500, 250},
      {7, 10, 8000 + 4250, (8000 + 4250) / 2},  // above 4: the last row
      {4, 999, 197999, 98999},                 // the ceiling
  };
  auto mimic = goods<MimicItem>("Mimic");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.level);
    // The previous pass left the item blessed, which would raise this pass's first price by 1000.
    mimic->flags_ = 0;
    mimic->SetMimicInfo(c.kind, c.level);
    EXPECT_EQ(mimic->GetBuyPrice(), c.buy);
    EXPECT_EQ(mimic->GetSellPrice(), c.sell);
    mimic->flags_ = ItemStateFlags::Blessed;
    // The blessed surcharge comes on top of the ceiling, so the last case reaches 198999.
    EXPECT_EQ(mimic->GetBuyPrice(), c.buy + 1000);
  }
  mimic->flags_ = 0;
  mimic->SetMimicInfo(1, 0);
  // The enemy's name (the status table's, empty where none is loaded), with no number at level 0.
  const std::string plain = mimic->GetName();
  // The name depends on whether a status table is loaded, so only its ending is checked. An empty
  // name has to be tested first, because back() needs at least one character.
  EXPECT_TRUE(plain.empty() || plain.back() < '0' || plain.back() > '9') << plain;
  mimic->SetMimicInfo(1, 12);
  EXPECT_EQ(mimic->GetName(), plain + "12");
  // Clearing keeps the disguise.
  mimic->ClearMimicInfo();
  EXPECT_EQ(mimic->mimicKind_, 1);
}

TEST_F(OtherGoodsTest, SurpriseBallsBringEquipmentOnAndGiveNothingAtTheTop) {
  auto stick = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  const auto level = static_cast<uint32_t>(stick->level_);
  const uint64_t need = stick->GetNecessaryExp(level);
  const uint64_t next = stick->GetNecessaryExp(level + 1);
  // The amounts below are unsigned differences. Without a real gap between the two levels, the
  // grants would be zero or wrap round, and the checks would mean nothing.
  ASSERT_GT(next, need);
  // Type 8 grants a flat 500, limited to the experience needed for the top level. Type 9 grants a
  // quarter of the step between two levels, and type 10 whatever is still missing to the next.
  EXPECT_EQ(SurpriseBall::GrantFor(8, *stick), std::min<uint64_t>(500, stick->GetNecessaryExp(stick->GetMaxLevel())));
  EXPECT_EQ(SurpriseBall::GrantFor(9, *stick), (next - need) / 4);
  EXPECT_EQ(SurpriseBall::GrantFor(10, *stick), next - stick->exp_);

  // Type 10 reaches the next level's need exactly.
  auto ball = goods<SurpriseBall>("MostSurpriseBall");
  CCommandController sequence;
  ball->Use(sequence, nullptr, stick.get(), 0.5f);
  play(sequence);
  EXPECT_EQ(stick->exp_, next);

  // At the maximum level every type gives the no-effect line.
  const uint64_t top = stick->GetNecessaryExp(stick->GetMaxLevel());
  // Adds exactly the missing experience, so the stick stands at the need of its last level and
  // there is nothing left to grant.
  stick->AddExp(top - stick->exp_);
  for (int16_t type : {int16_t{8}, int16_t{9}, int16_t{10}}) {
    EXPECT_EQ(SurpriseBall::GrantFor(type, *stick), 0u) << type;
  }
  // The text is read from the log after playing, so lines from the first ball must be gone. For
  // goods that are not equipment, the same text is already a queued step.
  MessageLog::getInstance().Clear();
  CCommandController topped;
  ball->Use(topped, nullptr, stick.get(), 0.5f);
  play(topped);
  EXPECT_EQ(stick->exp_, top);
  EXPECT_EQ(logLines(), (Lines{text("const_g_pszNoEffectMessage_0")}));

  // Not equipment: the no-effect step.
  auto shoot = goods("Takenoko");
  CCommandController wrong;
  ball->Use(wrong, nullptr, shoot.get(), 0.5f);
  EXPECT_EQ(logSteps(wrong), (Lines{text("const_g_pszNoEffectMessage_0")}));
}

TEST_F(OtherGoodsTest, OrbSlotGoodsFitTheirCategoriesBelowTheMaximum) {
  auto pearl = goods<OrbSlotGoods>("Shirikodama");
  auto crane = std::unique_ptr<OrbSlotGoods>(dynamic_cast<OrbSlotGoods*>(CreateInitializedItem(kOther, 94).release()));
  ASSERT_NE(crane, nullptr);
  auto stick = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  auto lid = shield(typeOf(eItemCategory::Shield, "LidOfPot"));
  auto cord = amulet(typeOf(eItemCategory::Amulet, "CalmingTalisman"));
  // The pearl fits weapons and shields and the crane fits amulets, so neither can stand in for the
  // other.
  EXPECT_TRUE(pearl->Fits(stick.get()));
  EXPECT_TRUE(pearl->Fits(lid.get()));
  EXPECT_FALSE(pearl->Fits(cord.get()));
  EXPECT_TRUE(crane->Fits(cord.get()));
  EXPECT_FALSE(crane->Fits(stick.get()));

  const int slots = stick->GetMaxOrbSlot();
  CCommandController sequence;
  pearl->Use(sequence, nullptr, stick.get(), 0.5f);
  play(sequence);
  // The slot is checked after playing, and one use adds exactly one slot.
  EXPECT_EQ(stick->GetMaxOrbSlot(), slots + 1);

  // At the database's maximum: the no-effect step.
  stick->ExpandOrbSlot(255);
  ASSERT_GE(stick->GetMaxOrbSlot(), GetItemGlobalDesc()->MaxOrbSlot);
  CCommandController full;
  pearl->Use(full, nullptr, stick.get(), 0.5f);
  EXPECT_EQ(logSteps(full), (Lines{text("const_g_pszNoEffectMessage_0")}));
  CCommandController amuletTry;
  pearl->Use(amuletTry, nullptr, cord.get(), 0.5f);
  EXPECT_EQ(logSteps(amuletTry), (Lines{text("const_g_pszNoEffectMessage_0")}));
}

TEST_F(OtherGoodsTest, FuelStaysBelowItsCeiling) {
  struct Case {
    int16_t type;
    uint32_t carried;
    uint32_t low, high;
  };
  // The grant is cut to the room left below 99999. With 99980 carried at most 19 fit; with 99000
  // carried, a draw from 800 to 1200 ends between 800 and 999; at 99999 nothing fits.
  const Case cases[] = {
      {12, 0, 50, 100},       {92, 0, 300, 600},  {93, 0, 800, 1200},
      {12, 99980, 0, 19},     {93, 99000, 800, 999}, {12, 99999, 0, 0},
  };
  for (const Case& c : cases) {
    // The amount is random, so a few fixed seeds try different draws while every run stays
    // repeatable.
    for (uint32_t seed : {1u, 9u, 33u}) {
      GameRandom::Instance().setSeed(seed);
      const uint32_t amount = QUIBFuel::AmountFor(c.type, c.carried);
      EXPECT_GE(amount, c.low) << c.type << "/" << c.carried;
      EXPECT_LE(amount, c.high) << c.type << "/" << c.carried;
      EXPECT_LE(amount + c.carried, GameData::kFuelCarriedLimit);
    }
  }
  auto fuel = goods<QUIBFuel>("QUIBFuel");
  game_.SetFuel(99999);
  CCommandController full;
  fuel->Use(full, nullptr, nullptr, 0.5f);
  play(full);
  EXPECT_EQ(game_.FuelCarried(), 99999u);
  // The steps can still be read after the sequence has played. At the ceiling the fuel stays
  // unchanged and only this message is given.
  EXPECT_EQ(logSteps(full), (Lines{text("const_g_pszQUIBFuelMessage_1")}));

  game_.SetFuel(1000);
  CCommandController some;
  fuel->Use(some, nullptr, nullptr, 0.5f);
  play(some);
  // The 1000 carried plus the 50 to 100 that type 12 grants.
  EXPECT_GE(game_.FuelCarried(), 1050u);
  EXPECT_LE(game_.FuelCarried(), 1100u);
}

TEST_F(OtherGoodsTest, BambooShootsBake) {
  // Baking depends on the type and not on the category: all three goods are of category Other, but
  // only the first two can be baked.
  EXPECT_TRUE(goods("Takenoko")->IsBakeable());
  EXPECT_TRUE(goods("Kinoko")->IsBakeable());
  EXPECT_FALSE(goods("GoldenBall")->IsBakeable());
}

}  // namespace
}  // namespace orrin::test
