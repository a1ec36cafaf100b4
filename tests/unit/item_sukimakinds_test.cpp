// Gap-bag kinds: the catalogue of classes, and what each kind does to an
// item put in (curse, lift the curse, identify, blend, combine, rice cakes,
// heal the one who fills it, send to storage) and to what it carries to the
// next floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/itemthrow.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/sukimakinds.h"
#include "support/drug_floor.h"

namespace {

namespace F = ItemStateFlags;
// Gap-bag types (eSukimaType).
constexpr int kBagStrengthen = 0;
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

class SukimaKindsTest : public orrin::test::DrugFloorTest {
 protected:
  static constexpr int kSukima = static_cast<int>(eItemCategory::Sukima);

  void SetUp() override {
    DrugFloorTest::SetUp();
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[0] += "Desc[1] = { { max_aug = 10 } }\n";
    chunks[4] += "Desc[1] = { buy = 120, sell = 60 }\n";
    // Every orb may sit on equipment.
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    chunks[7] += "for i = 1, 24 do Desc[i] = { buy = 100, sell = 50, stride = { buy = 30, sell = 10 } } end\n";
    chunks[9] += "Desc[14] = { buy = 301, sell = 41 } Desc[2] = { buy = 10, sell = 5 }\n";
    ASSERT_TRUE(kindsDatabase_.load(chunks));
    DestroyDungeonItemManager();  // a fresh one installs its hooks
    manager = CDungeonItemManager::GetInstance();
    ItemServices::Get().addShopDebt = [this](uint32_t amount) { debts.push_back(amount); };
    std::map<std::string, std::string> texts = DrugTexts();
    texts.insert({
        {"const_g_pszHealingSukimaMessage_0", "soothed {0}"},
        {"const_g_pszHealMessage_6", "powerfull {0}"},
        {"const_g_pszHealMessage_7", "cured {0}"},
        {"const_g_pszStorageSukimaMessage_0", "storage full {0}"},
        {"const_g_pszConditionMessages_7", "asleep {0}"},
        {"const_g_pszConditionMessages_43", "cursed {0}"},
        {"const_g_pszConditionMessages_19", "sheltered {0}"},
        {"const_g_pszForgettingTrapMessage_0", "forgot {0}"},
        {"const_g_pszForgettingTrapMessage_1", "kept {0}"},
        {"const_g_szInactiveShelterMessage_0", "no shelter {0}"},
    });
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  void TearDown() override {
    ItemServices::Get().addShopDebt = nullptr;
    CActionManager::DestroyInstance();
    DestroyDungeonItemManager();
    DrugFloorTest::TearDown();
  }

  CSukimaImpl* bag(int type, int capacity) {
    CSukimaImpl* made = AsSukima(manager->CreateItem(kSukima, type));
    EXPECT_NE(made, nullptr);
    if (made) made->SetCapacity(capacity);
    return made;
  }
  IItemImpl* make(eItemCategory category, int type) { return manager->CreateItem(static_cast<int>(category), type); }
  // Puts the item in as the insert action does: the insertion, then the hook
  // at 0.2 s; plays the sequence.
  void insert(CSukimaImpl& into, IItemImpl* item, CActor* actor = nullptr) {
    ASSERT_TRUE(into.Insert(item));
    CCommandController sequence;
    into.OnInsert(sequence, actor ? actor : player_, item, 0.2f);
    play(sequence);
  }

  CDungeonItemManager* manager = nullptr;
  std::vector<uint32_t> debts;

 private:
  orrin::test::LoadedItemDatabase kindsDatabase_;
};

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
    EXPECT_NE(dynamic_cast<CSukimaImpl*>(made.get()), nullptr) << "every type holds items, type " << type;
  }
  EXPECT_NE(dynamic_cast<BlendingSukima*>(CreateItemImpl(kSukima, 22).get()), nullptr);
  EXPECT_NE(dynamic_cast<LamplightSukima*>(CreateItemImpl(kSukima, 16).get()), nullptr);
  EXPECT_EQ(ItemClassName(kSukima, 24), nullptr);
}

TEST_F(SukimaKindsTest, CurseAndOharaiBagsChangeTheCurseOfWhatGoesIn) {
  struct Case {
    int kind;
    uint16_t flags;
    bool cursed;
  };
  const Case cases[] = {
      {kBagCurse, 0, true},
      {kBagCurse, F::Blessed, false},
      {kBagCurse, F::Cursed, true},
      {kBagOharai, F::Cursed, false},
      {kBagOharai, F::Blessed, false},
      {kBagNormal, F::Cursed, true},
  };
  for (const Case& c : cases) {
    CSukimaImpl* into = bag(c.kind, 2);
    IItemImpl* goods = make(eItemCategory::Other, 13);
    goods->flags_ = c.flags;
    insert(*into, goods);
    EXPECT_EQ(goods->HasFlags(F::Cursed), c.cursed) << c.kind << " flags " << c.flags;
    EXPECT_EQ(into->GetAt(0), goods);
  }
}

TEST_F(SukimaKindsTest, TwoDrugsOfAPairBlendIntoOneInTheFirstsPlace) {
  CSukimaImpl* blender = bag(kBagBlending, 3);
  IItemImpl* first = make(eItemCategory::Drug, 14);
  IItemImpl* second = make(eItemCategory::Drug, 14);
  insert(*blender, first);
  insert(*blender, second);
  ASSERT_EQ(blender->GetCount(), 1);
  EXPECT_TRUE(blender->GetAt(0)->IsCategory(eItemCategory::Drug));
  EXPECT_EQ(blender->GetAt(0)->type_, 37);
  EXPECT_EQ(blender->GetAt(0)->holder_, blender);
  EXPECT_EQ(blender->GetCapacity(), 2) << "a slot is spent";
  EXPECT_FALSE(manager->Owns(first));
  EXPECT_FALSE(manager->Owns(second));
  EXPECT_TRUE(debts.empty());

  // Unpaid drugs are charged; an unpaid bag pays for its slot.
  CSukimaImpl* shop = bag(kBagBlending, 3);
  IItemImpl* a = make(eItemCategory::Drug, 0);
  IItemImpl* b = make(eItemCategory::Drug, 0);
  insert(*shop, a);
  shop->flags_ |= F::ShopItem;
  b->flags_ |= F::ShopItem;
  insert(*shop, b);
  ASSERT_EQ(shop->GetCount(), 1);
  EXPECT_EQ(shop->GetAt(0)->type_, 26);
  EXPECT_EQ(debts, (std::vector<uint32_t>{120u, 30u}));

  struct Case {
    const char* what;
    int firstType;
    int secondType;
  };
  for (const Case c : {Case{"two types", 14, 16}, Case{"a type without a pair", 23, 23}}) {
    CSukimaImpl* plain = bag(kBagBlending, 3);
    insert(*plain, make(eItemCategory::Drug, c.firstType));
    insert(*plain, make(eItemCategory::Drug, c.secondType));
    EXPECT_EQ(plain->GetCount(), 2) << c.what;
    EXPECT_EQ(plain->GetCapacity(), 3) << c.what;
  }
  IItemImpl* drug = make(eItemCategory::Drug, 14);
  IItemImpl* goods = make(eItemCategory::Other, 13);
  EXPECT_EQ(GetBlendedDrugType(drug, goods), -1);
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
    CSukimaImpl* healer = bag(c.kind, 2);
    filler.hp_ = 10;
    insert(*healer, make(eItemCategory::Other, 13), &filler);
    EXPECT_EQ(filler.hp_, filler.maxHp_) << "a heal on every insertion";
    EXPECT_FALSE(filler.conditions_.IsActive(static_cast<int>(c.after)));
    filler.hp_ = 10;
    MessageLog::GetInstance().Clear();
    insert(*healer, make(eItemCategory::Other, 13), &filler);
    EXPECT_EQ(filler.hp_, filler.maxHp_);
    EXPECT_TRUE(filler.conditions_.IsActive(static_cast<int>(c.after))) << c.kind;
    ASSERT_FALSE(MessageLog::GetInstance().GetLines().empty());
    EXPECT_NE(MessageLog::GetInstance().GetLines().front().text.find("soothed"), std::string::npos);
  }

  // The heal looks at the bag when it runs: an item gone meanwhile heals nothing.
  CSukimaImpl* healer = bag(kBagHealing, 3);
  IItemImpl* goods = make(eItemCategory::Other, 13);
  ASSERT_TRUE(healer->Insert(goods));
  CCommandController sequence;
  healer->OnInsert(sequence, player_, goods, 0.2f);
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
    IItemImpl* goods = make(eItemCategory::Other, 13);
    ASSERT_TRUE(carrier->Insert(weapon));
    ASSERT_TRUE(carrier->Insert(goods));
    ASSERT_NE(player_->inventory_->Append(carrier), nullptr);
    player_->OnFloorChange(1, 2, 0);
    EXPECT_EQ(weapon->aug_, c.after) << c.kind;
    player_->OnFloorChange(2, 2, 0);
    EXPECT_EQ(weapon->aug_, c.after) << "the same floor again changes nothing";
    player_->inventory_->ReleaseAll();
  }
}

TEST_F(SukimaKindsTest, StorageBagsDestroyUnpaidGoodsAndDropWhatAFullStorageRefuses) {
  CSukimaImpl* sender = bag(kBagStorage, 3);
  IItemImpl* unpaid = make(eItemCategory::Other, 13);
  unpaid->flags_ |= F::ShopItem;
  insert(*sender, unpaid);
  EXPECT_FALSE(manager->Owns(unpaid));
  EXPECT_EQ(sender->GetCount(), 0);
  EXPECT_EQ(sender->GetCapacity(), 2);
  EXPECT_EQ(debts, (std::vector<uint32_t>{301u}));

  IItemImpl* paid = make(eItemCategory::Other, 13);
  MessageLog::GetInstance().Clear();
  insert(*sender, paid);
  EXPECT_TRUE(manager->Owns(paid));
  EXPECT_EQ(sender->GetCapacity(), 2) << "nothing stored, no slot spent";
  ASSERT_EQ(MessageLog::GetInstance().GetLines().size(), 1u);
  EXPECT_NE(MessageLog::GetInstance().GetLines().front().text.find("storage full"), std::string::npos);
  // The drop action has it now: out of the bag, not deleted.
  EXPECT_NE(paid->location_, eItemLocation::Container);
  EXPECT_EQ(sender->GetCount(), 0);
}

TEST_F(SukimaKindsTest, GoogleOhagiAndUnidentifiedBagsChangeWhatGoesIn) {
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
  EXPECT_EQ(google->GetAt(1)->type_, kMimicItemType);

  CSukimaImpl* forgetful = bag(kBagUnidentified, 3);
  insert(*forgetful, drug);
  EXPECT_TRUE(drug->IsUnidentified());

  CSukimaImpl* ohagi = bag(kBagOhagi, 3);
  IItemImpl* rescued = make(eItemCategory::Other, 13);
  rescued->flags_ |= F::Rescue;
  insert(*ohagi, rescued);
  EXPECT_EQ(ohagi->GetAt(0), rescued);
  IItemImpl* goods = make(eItemCategory::Other, 13);
  insert(*ohagi, goods);
  ASSERT_EQ(ohagi->GetCount(), 2);
  EXPECT_TRUE(ohagi->GetAt(1)->IsCategory(eItemCategory::Food));
  EXPECT_LE(ohagi->GetAt(1)->type_, 4);
  EXPECT_FALSE(manager->Owns(goods));
}

TEST_F(SukimaKindsTest, ShelterBagsShelterTheUserOrTheActorTheyHit) {
  CSukimaImpl* shelter = bag(kBagShelter, 2);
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
  EXPECT_FALSE(shelter->CalcThrowDamage(hit)) << "no damage: the shelter acts instead";
  EXPECT_EQ(hit.damage, 0);
  shelter->flags_ |= F::Cursed;
  EXPECT_TRUE(shelter->CalcThrowDamage(hit));
  EXPECT_EQ(hit.damage, 1);

  MessageLog::GetInstance().Clear();
  CCommandController thrown;
  shelter->OnThrowHit(thrown, player_, &enemy, 0, 0.2f);
  shelter->OnThrowHit(thrown, player_, &boss, 0, 0.2f);
  play(thrown);
  EXPECT_TRUE(enemy.conditions_.IsActive(static_cast<int>(eConditionType::Sheltered)));
  EXPECT_FALSE(boss.conditions_.IsActive(static_cast<int>(eConditionType::Sheltered)));
  ASSERT_EQ(MessageLog::GetInstance().GetLines().size(), 2u);
  EXPECT_EQ(MessageLog::GetInstance().GetLines().back().text.find("no shelter"), 0u);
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
    EXPECT_EQ(static_cast<ExplosionSukima*>(blast)->GetBlastPower(), 8);
    CActor& enemy = Put(eActorCategory::Enemy, 5, 4);
    ItemThrowHit hit;
    hit.thrower = player_;
    hit.target = &enemy;
    EXPECT_TRUE(blast->CalcThrowDamage(hit)) << "the ordinary outcome, no own effect";
    EXPECT_EQ(hit.damage, c.damage);
    const size_t listed = manager->GetItems().Size();
    CCommandController broken;
    blast->OnShatter(broken, player_, {5, 4}, 0.2f);
    EXPECT_EQ(blast->GetCount(), c.held) << "a cursed bag only spills";
    EXPECT_EQ(manager->GetItems().Size(), listed - 3 + static_cast<size_t>(c.held));
    play(broken);
  }
}

TEST_F(SukimaKindsTest, ADigestionBagBreaksIntoOrbsMimicsAndRescuedItems) {
  CSukimaImpl* stomach = bag(kBagDigestion, 3);
  IItemImpl* weapon = make(eItemCategory::Weapon, 0);
  for (int orbType : {12, 13, 14}) weapon->AppendOrb(CreateOrbData(orbType));
  IItemImpl* rescued = make(eItemCategory::Other, 13);
  rescued->flags_ |= F::Rescue;
  IItemImpl* disguised = make(eItemCategory::Other, 13);
  disguised->SetMimicInfo(2, 1);
  ASSERT_TRUE(stomach->Insert(weapon));
  ASSERT_TRUE(stomach->Insert(rescued));
  ASSERT_TRUE(stomach->Insert(disguised));
  CCommandController broken;
  stomach->OnShatter(broken, player_, {3, 3}, 0.2f);
  ASSERT_EQ(stomach->GetCount(), 5);
  for (int i = 0; i < 3; ++i) {
    const IItemImpl* orb = stomach->GetAt(i);
    ASSERT_TRUE(orb->IsCategory(eItemCategory::Orb)) << i;
    ASSERT_NE(orb->GetOrbData(), nullptr);
    EXPECT_EQ(orb->GetOrbData()->GetType(), 12 + i);
    EXPECT_EQ(orb->holder_, stomach);
  }
  EXPECT_EQ(stomach->GetAt(3), rescued);
  EXPECT_EQ(stomach->GetAt(4)->type_, kMimicItemType);
  EXPECT_FALSE(manager->Owns(weapon));
  EXPECT_FALSE(manager->Owns(disguised));
}

TEST_F(SukimaKindsTest, ACurseBagThrownAtThePlayerCursesUpToItsCapacityUnlessWarded) {
  CSukimaImpl* curse = bag(kBagCurse, 2);
  CActor& enemy = Put(eActorCategory::Enemy, 4, 3);
  ItemThrowHit hit;
  hit.thrower = &enemy;
  hit.target = player_;
  EXPECT_FALSE(curse->CalcThrowDamage(hit)) << "the curse acts instead of damage";
  hit.thrower = player_;
  hit.target = &enemy;
  EXPECT_TRUE(curse->CalcThrowDamage(hit)) << "an ordinary enemy takes the ordinary hit";

  std::vector<IItemImpl*> carried;
  for (int i = 0; i < 4; ++i) carried.push_back(player_->inventory_->CreateAndAppend(9, 13));
  carried[0]->flags_ |= F::Blessed;
  for (IItemImpl* item : carried) ASSERT_NE(item, nullptr);
  struct Case {
    const char* what;
    bool warded;
    size_t cursed;
  };
  for (const Case c : {Case{"unprotected", false, 2}, Case{"a ResistCurse orb worn", true, 0}}) {
    for (IItemImpl* item : carried) item->flags_ &= static_cast<uint16_t>(~F::Cursed);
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
  manager->SetupRunIdentification(1u << static_cast<int>(eItemCategory::Food));
  CSukimaImpl* fog = bag(kBagUnidentified, 2);
  IItemImpl* drug = make(eItemCategory::Drug, 2);
  ASSERT_FALSE(drug->IsUnidentified());
  struct Case {
    bool recording;
    bool forgotten;
    const char* line;
  };
  for (const Case c : {Case{true, false, "kept"}, Case{false, true, "forgot"}}) {
    player_->equipment_ = {};
    if (c.recording) wear(*player_, eEquipSlot::Amulet).AppendOrb(CreateOrbData(97));
    MessageLog::GetInstance().Clear();
    CCommandController thrown;
    fog->OnThrowHit(thrown, nullptr, player_, 0, 0.2f);
    play(thrown);
    EXPECT_EQ(drug->IsUnidentified(), c.forgotten) << c.line;
    ASSERT_EQ(MessageLog::GetInstance().GetLines().size(), 1u) << c.line;
    EXPECT_EQ(MessageLog::GetInstance().GetLines().front().text.find(c.line), 0u);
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
  const int secondPrice = second->GetBuyPrice();
  ASSERT_GT(secondPrice, 0);
  insert(*binder, first);
  insert(*binder, second);
  ASSERT_EQ(binder->GetCount(), 1);
  EXPECT_EQ(binder->GetAt(0), first);
  EXPECT_EQ(first->GetAmount(), 350u);
  EXPECT_FALSE(manager->Owns(second));
  EXPECT_EQ(binder->GetCapacity(), 2) << "a slot is spent";
  EXPECT_EQ(debts, (std::vector<uint32_t>{static_cast<uint32_t>(secondPrice)}));

  // What does not combine stays as it is.
  IItemImpl* goods = make(eItemCategory::Other, 13);
  insert(*binder, goods);
  EXPECT_EQ(binder->GetCount(), 2);
  EXPECT_EQ(binder->GetCapacity(), 2);
}

}  // namespace
