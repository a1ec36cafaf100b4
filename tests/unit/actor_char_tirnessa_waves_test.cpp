// Tirnessa's waves, rays and barrages: what each role's wave takes and
// leaves, its power, the partner's hurt turns, the shop's debt, a junk item
// that cannot be made; the fan of rays; the boss's escape and six shots; the
// partner's guarding shot and junk fire; each seen and unseen alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/actor/chars/tirnessa.h"
#include "game/actor/damagerecords.h"
#include "game/battle/battleservices.h"
#include "game/command/command.h"
#include "game/command/commandcontroller.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/delayedmessages.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/trapimpl.h"
#include "support/char_floor.h"
#include "support/command_steps.h"

namespace orrin::test {
namespace {

constexpr int kTirnessa = Tirnessa::kActorType;
constexpr int kFoe = 0;  // a plain fighter

// Fixture for the wave tests. A test builds its floor in a scene lambda, hands it to SkillRun with
// a seed, lets ExpectSeenAndUnseenAlike compare the returned pair, and then reads the floor that
// is left. Since the actors cast in a scene are local to its lambda, the tests look them up again
// in objects_ by type and category.
class TirnessaWavesTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // ActorServices is reached through a global instance, so the pointer to this fixture's game_
    // has to be taken out again in TearDown.
    ActorServices::getInstance().gameData = &game_;
    // The checks match on parts of these texts: " burnt" marks an item turned to junk, and " in
    // all" marks the summary of a barrage. Rewording one here means changing the search that looks
    // for it.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszDestructionWaveMessage_0", "{0} looses the wave"},
        {"const_g_pszDestructionWaveMessage_1", "{0} burnt"},
        {"const_g_pszAndThenWillThereBeNoneMessage", "{0} fades"},
        {"const_g_pszConditionMessages_25", "{0} is hidden"},
        {"const_g_pszAttackActionMessage_1", "{0} hit {1} {2} in all"},
        {"const_g_pszForbiddenGames", "{0} plays with fire"},
    }));
  }
  void TearDown() override {
    // The shop test stores a lambda here that refers to a vector local to its loop. Clearing it at
    // teardown covers an ASSERT that leaves that test early as well.
    ItemServices::getInstance().addShopDebt = nullptr;
    ActorServices::getInstance().gameData = nullptr;
    CharFloorTest::TearDown();
  }
  // An item of the category and type lying on the cell.
  CItem* put(eItemCategory category, int type, int col, int row) {
    CItem* object = map_.CreateItemByType(static_cast<int>(category), type, {col, row}, PlaceExact);
    // This is an EXPECT because ASSERT returns without a value and can't be used in a function
    // that returns a pointer. On failure the caller gets null, so check the result before using
    // it.
    EXPECT_NE(object, nullptr) << static_cast<int>(category) << ":" << type << " at " << col << "," << row;
    return object;
  }
  // What lies on the floor: "category:type@x,y", sorted.
  std::vector<std::string> floorItems() const {
    std::vector<std::string> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      const auto* item = static_cast<const CItem*>(obj);
      // The list can still hold released items, and an item without an impl has no category or
      // type to print, so both are left out. Traps count as items here and appear under their own
      // category.
      if (item->IsReleased() || item->GetImpl() == nullptr) continue;
      out.push_back(std::to_string(int{item->GetImpl()->category_}) + ":" + std::to_string(item->GetImpl()->type_) +
                    "@" + std::to_string(item->GetPoints().x) + "," + std::to_string(item->GetPoints().y));
    }
    // Sorting makes the result independent of the order in the object list. The entries compare as
    // text, not by number, and a list compared with this one as a whole must be in that same
    // order.
    std::sort(out.begin(), out.end());
    return out;
  }
  int landforms() const {
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) n += obj->IsReleased() ? 0 : 1;
    return n;
  }
  static int burntLines(const std::vector<std::string>& lines) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find(" burnt") != l.npos; }));
  }
  // Hurt by a foe in `turns` turns in a row.
  static void hurtFor(CActor& partner, CActor& foe, int turns) {
    // One hurt turn is a hit followed by the turn hook, in that order. Eight rounds of this are
    // expected to give the partner's wave a strength of 5.
    for (int i = 0; i < turns; ++i) {
      DamageResult hurt;
      hurt.hit = 1;
      hurt.damage = 3;
      hurt.attacker = &foe;
      partner.GetBehaviour()->OnDamaged(hurt);
      partner.GetBehaviour()->OnTurnAI();
    }
  }
  // Builds the same text as floorItems for one item. The two formats must change together, or
  // lookups fail on a floor that is right.
  static std::string at(eItemCategory category, int type, int col, int row) {
    return std::to_string(static_cast<int>(category)) + ":" + std::to_string(type) + "@" + std::to_string(col) + "," +
           std::to_string(row);
  }
};

constexpr int kDrug = 0;
constexpr int kJunk = 0;  // the Other item of type 0

TEST_F(TirnessaWavesTest, TheBossAndEnemyWavesTurnWhatTheyReachIntoJunkAndSpareTheRest) {
  using enum eItemCategory;
  const auto scene = [this]() -> std::vector<CActor*> {
    FreshFloorPopulation(false);
    CActor& boss = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 500);
    CActor& foe = cast(kFoe, eActorCategory::Friend, 0, 4, 3, 900);
    // Four drugs are the items to be turned. The junk, the power item and the slow trap beside
    // them are there to show what the wave leaves alone.
    for (const auto& [c, r] : {std::pair{3, 4}, {6, 2}, {6, 4}, {7, 3}}) put(Drug, kDrug, c, r);
    put(Other, kJunk, 6, 3);
    put(Power, 0, 5, 5);
    lay(eTrapType::Slow, 4, 4);
    use(boss, Tirnessa::kBossWaveIndex);
    return {&boss, &foe};
  };
  const auto both = SkillRun(61, scene);
  ExpectSeenAndUnseenAlike(both);
  // The four drugs give the four lines. The junk that was already at (6,3), the power item and the
  // trap give none.
  EXPECT_EQ(burntLines(both.second.lines), 4) << "one line per item turned";
  const std::vector<std::string> left = floorItems();
  // Five cells hold junk afterwards: the four where drugs lay, and (6,3), where the junk lay from
  // the start.
  for (const auto& [c, r] : {std::pair{3, 4}, {6, 2}, {6, 4}, {7, 3}, {6, 3}}) {
    EXPECT_NE(std::find(left.begin(), left.end(), at(Other, kJunk, c, r)), left.end()) << c << "," << r;
  }
  EXPECT_NE(std::find(left.begin(), left.end(), at(Power, 0, 5, 5)), left.end()) << "power items stay";
  EXPECT_NE(std::find(left.begin(), left.end(), at(Trap, static_cast<int>(eTrapType::Slow), 4, 4)), left.end());
  CActor* boss = nullptr;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    if (AsActor(obj)->actorType_ == kTirnessa) boss = AsActor(obj);
  }
  ASSERT_NE(boss, nullptr);
  // The power is read from the method after the use, so it reflects the four items turned in the
  // scene.
  EXPECT_FLOAT_EQ(boss->GetBehaviour()->GetAttackMethod(Tirnessa::kBossWaveIndex)->power_, 1.8f);

  // Power by role and count; usable only with something to destroy.
  freshFloor();
  CActor& rank3 = cast(kTirnessa, eActorCategory::Enemy, 3, 5, 3);
  // PowerFor can be asked directly with a role and a count, without a wave being loosed. Here the
  // count is 2 for an enemy of rank 3.
  EXPECT_FLOAT_EQ(DestructionWave::PowerFor(rank3, 2), 1.16f);
  CAttackMethod* wave = rank3.GetBehaviour()->GetAttackMethod(1);
  // The floor is filled step by step under the same wave: empty, then a trap and junk, then a
  // drug. Because the drug comes last and alone, it must be what turns the answer to true.
  EXPECT_FALSE(wave->CanUse(&rank3)) << "nothing to destroy";
  lay(eTrapType::Slow, 5, 4);
  put(Other, kJunk, 6, 3);
  EXPECT_FALSE(wave->CanUse(&rank3)) << "traps and junk are not its";
  put(Drug, kDrug, 4, 3);
  EXPECT_TRUE(wave->CanUse(&rank3));
}

TEST_F(TirnessaWavesTest, ThePartnersWaveGrowsWithHerHurtTurnsAndClearsTrapsItemsAndLandforms) {
  using enum eItemCategory;
  struct Case {
    int hurtTurns;
    bool usable;
    int strength;
  };
  // Three hurt turns lie just under the limit for use and four lie on it. Strength is 1 in both
  // cases, so it does not drop to 0 below the limit, and it has risen to 5 by eight turns.
  for (const Case& c : {Case{3, false, 1}, Case{4, true, 1}, Case{8, true, 5}}) {
    SCOPED_TRACE(std::to_string(c.hurtTurns) + " hurt turns");
    freshFloor();
    CActor& t = cast(kTirnessa, eActorCategory::Friend, 2, 4, 3, 500);
    CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 5, 3, 900);
    hurtFor(t, foe, c.hurtTurns);
    CAttackMethod* wave = t.GetBehaviour()->GetAttackMethod(Tirnessa::kPartnerWaveIndex);
    EXPECT_EQ(wave->CanUse(&t), c.usable);
    EXPECT_EQ(DestructionWavePartner::StrengthOf(t), c.strength);
  }
  const auto scene = [this]() -> std::vector<CActor*> {
    putLandform(eLandformType::Puddle, 5, 5);
    CActor& t = cast(kTirnessa, eActorCategory::Friend, 2, 4, 3, 500);
    CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 5, 3, 900);
    CActor& ally = cast(kFoe, eActorCategory::Friend, 0, 3, 4, 900);
    // Four is the smallest number of hurt turns in the table above at which the wave may be used.
    hurtFor(t, foe, 4);
    put(Drug, kDrug, 6, 4);
    put(Power, 0, 7, 4);
    lay(eTrapType::Slow, 6, 2);
    lay(eTrapType::Warp, 3, 2);
    use(t, Tirnessa::kPartnerWaveIndex);
    return {&t, &foe, &ally};
  };
  const auto both = SkillRun(67, scene);
  ExpectSeenAndUnseenAlike(both);
  // The whole list is compared, so an item left over by mistake fails as surely as one missing.
  // The warp trap comes first because floorItems sorts its entry ahead of the junk's.
  const std::vector<std::string> left = {at(Trap, static_cast<int>(eTrapType::Warp), 3, 2), at(Other, kJunk, 6, 4)};
  EXPECT_EQ(floorItems(), left)
      << "the drug junked, the slow trap and the power item removed, the warp trap left";
  EXPECT_EQ(landforms(), 0);
  // The drug turned to junk has a line. The power item and the slow trap are removed without one.
  EXPECT_EQ(burntLines(both.second.lines), 1);
  CActor* foe = nullptr;
  CActor* ally = nullptr;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    CActor* a = AsActor(obj);
    // The foe and the ally share an actor type, so the category tells them apart. The fixture's
    // player is skipped so that he can't be taken for either.
    if (a->actorType_ != kFoe || a == player_) continue;
    (a->category_ == eActorCategory::Enemy ? foe : ally) = a;
  }
  ASSERT_NE(foe, nullptr);
  ASSERT_NE(ally, nullptr);
  // 900 - 35 is 865, and the foe must end below that, so a loss of exactly 35 would not pass.
  EXPECT_LT(foe->hp_, 900 - 35) << "at least the fixed 35";
  EXPECT_LT(ally->hp_, 900) << "an ally caught in the room";
  // Compares the two losses with each other, so the check holds whatever the seed makes of the
  // damage.
  EXPECT_GT(900 - foe->hp_, 900 - ally->hp_) << "the ally takes half";
}

TEST_F(TirnessaWavesTest, ThePlayersWaveWipesEveryItemAndLandformAway) {
  using enum eItemCategory;
  const auto scene = [this]() -> std::vector<CActor*> {
    putLandform(eLandformType::Puddle, 4, 4);
    CActor& t = cast(kTirnessa, eActorCategory::Player, 1, 2, 3, 300);
    CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 3, 3, 900);
    put(Drug, kDrug, 4, 3);
    // The boss's wave leaves junk lying, but the player's must clear it, so one piece is laid here
    // on purpose.
    put(Other, kJunk, 5, 3);
    lay(eTrapType::Slow, 2, 5);
    use(t, 4);
    return {&t, &foe};
  };
  const auto both = SkillRun(71, scene);
  ExpectSeenAndUnseenAlike(both);
  // The streamed part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(floorItems().empty()) << floorItems().front();
  EXPECT_EQ(landforms(), 0);
  // Items wiped away leave no junk behind, so the line that marks a turned item must not appear.
  EXPECT_EQ(burntLines(both.first.lines), 0) << "no junk, no item lines";
  CActor* user = nullptr;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    if (AsActor(obj)->actorType_ == kTirnessa) user = AsActor(obj);
  }
  ASSERT_NE(user, nullptr);
  auto* wave = methodAt<DestructionWavePlayer>(*user, 4);
  ASSERT_NE(wave, nullptr);
  EXPECT_GE(wave->ActorCount(), 1);
  // Four things destroyed at 0.05 each give 1.0 + 0.20 = 1.2. Traps and landforms count towards
  // the power just as items do.
  EXPECT_FLOAT_EQ(wave->power_, 1.0f + 0.05f * 4.0f) << "the drug, the junk, the trap and the puddle";
}

TEST_F(TirnessaWavesTest, ShopGoodsRaiseTheDebtAndAnItemWithoutJunkStaysAsItWas) {
  using enum eItemCategory;
  struct Case {
    const char* what;
    eActorCategory category;
    int index;
    bool shopRoom;
    bool charged;
  };
  // The first two cases differ in the kind of the room alone, which shows that the boss's wave
  // charges for goods when the player is in the shop. The third has no shop room and still
  // charges, because the wave is the player's own.
  const Case cases[] = {
      {"the boss's wave, the player in the shop", eActorCategory::Boss, Tirnessa::kBossWaveIndex, true, true},
      {"the boss's wave, the player elsewhere", eActorCategory::Boss, Tirnessa::kBossWaveIndex, false, false},
      {"the player's wave", eActorCategory::Player, 4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    FreshFloorPopulation(false);
    std::vector<uint32_t> debts;
    // Each call is recorded, not just a sum, so a price charged twice would show as two entries.
    // The vector is new for each case.
    ItemServices::getInstance().addShopDebt = [&debts](uint32_t amount) { debts.push_back(amount); };
    // The fixture's player stands at (2,2), so this makes the room he is in the shop.
    if (c.shopRoom) map_.GetRoom(map_.GetRoomIndex(2, 2)).kind = eRoomType::Shop;
    CActor& t = cast(kTirnessa, c.category, 1, 4, 3, 300);
    CItem* goods = put(Drug, kDrug, 5, 3);
    ASSERT_NE(goods, nullptr);
    ASSERT_TRUE(goods->GetImpl()->SetShopFlag());
    // The price is read before the wave, since afterwards the goods have been turned or wiped away
    // and can't be asked.
    const int price = goods->GetImpl()->GetBuyPrice();
    // A price of zero would make the comparison of debts below say little, so it is ruled out
    // first.
    ASSERT_GT(price, 0);
    use(t, c.index);
    EXPECT_EQ(debts, c.charged ? std::vector<uint32_t>{static_cast<uint32_t>(price)} : std::vector<uint32_t>{});
  }
  // No junk can be made: the item stays as it was and the wave goes on.
  freshFloor();
  FreshFloorPopulation(false);
  CActor& boss = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 500);
  CActor& foe = cast(kFoe, eActorCategory::Friend, 0, 4, 3, 900);
  put(Drug, kDrug, 6, 4);
  // The maker is replaced after the drug has been laid, so it can affect only what is made from
  // here on. It yields null for every category and type.
  CDungeonItemManager::GetInstance()->SetItemMaker([](int, int) { return std::unique_ptr<IItemImpl>(); });
  use(boss, Tirnessa::kBossWaveIndex);
  EXPECT_EQ(floorItems(), std::vector<std::string>{at(Drug, kDrug, 6, 4)});
  // The foe is still hurt, which shows that the failed junk did not end the wave early.
  EXPECT_LT(foe.hp_, 900);
}

TEST_F(TirnessaWavesTest, TheRaysFanAroundHerFacingAndEachStopsAtTheFirstActor) {
  // East gives north to south; north gives west to east.
  std::vector<int> east, north;
  // The fan starts two steps to one side of the facing and wraps round at eight directions. Facing
  // 2 starts at 0 and runs to 4; facing 0 starts at 0 - 2, which wraps to 6, and runs 6, 7, 0, 1,
  // 2.
  for (int j = 0; j < Catadioptric::kRays; ++j) {
    east.push_back(Catadioptric::RayDirection(2, j));
    north.push_back(Catadioptric::RayDirection(0, j));
  }
  EXPECT_EQ(east, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(north, (std::vector<int>{6, 7, 0, 1, 2}));

  struct Case {
    const char* what;
    int orb;           // CannonShot value, 0 none
    bool bamboo;       // a bamboo on the east ray's first cell
    bool wall;         // a wall there
    size_t targets;
    int8_t range;
  };
  // With no obstacle, the north, east and south-east rays each find a foe and the other two find
  // none, which makes three. An obstacle at (4,3) takes away the east foe and leaves two. The orb
  // of value 3 lengthens the range from 5 to 8 and brings the east foe back in spite of the wall.
  const Case cases[] = {
      {"three rays find three foes", 0, false, false, 3, 5},
      {"a bamboo ends the east ray", 0, true, false, 2, 5},
      {"a wall ends it", 0, false, true, 2, 5},
      {"a CannonShot orb passes the wall", 3, false, true, 3, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto scene = [&]() -> std::vector<CActor*> {
      if (c.bamboo) putLandform(eLandformType::Bamboo, 4, 3);
      if (c.wall) wall(4, 3);
      CActor& t = cast(kTirnessa, eActorCategory::Player, 1, 3, 3, 300);
      t.facing_ = 2;
      if (c.orb > 0) wearWithOrb(t, eEquipSlot::Weapon, eOrbType::CannonShot, static_cast<uint16_t>(c.orb));
      CActor& east = cast(kFoe, eActorCategory::Enemy, 0, 5, 3, 900);
      // Stands on the east ray directly behind another foe and well within the range, so that only
      // the stop at the first actor keeps it from being hit.
      CActor& behind = cast(kFoe, eActorCategory::Enemy, 0, 6, 3, 900);
      CActor& up = cast(kFoe, eActorCategory::Enemy, 0, 3, 1, 900);
      CActor& diagonal = cast(kFoe, eActorCategory::Enemy, 0, 5, 5, 900);
      use(t, 2);
      return {&t, &east, &behind, &up, &diagonal};
    };
    const auto both = SkillRun(73, scene);
    ExpectSeenAndUnseenAlike(both);
    CActor* user = nullptr;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      if (AsActor(obj)->actorType_ == kTirnessa) user = AsActor(obj);
    }
    ASSERT_NE(user, nullptr);
    auto* rays = methodAt<Catadioptric>(*user, 2);
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->targets_.size(), c.targets);
    EXPECT_EQ(rays->range_, c.range) << "the range stays until the next use";
    // No other foe in the scene stands in column 6, so the column is enough to recognise the one
    // behind.
    for (IGameObj* obj : rays->targets_) EXPECT_NE(obj->GetPoints().x, 6) << "the one behind is never hit";
  }
  // One foe: no summary line.
  freshFloor();
  CActor& t = cast(kTirnessa, eActorCategory::Player, 1, 3, 3, 300);
  t.facing_ = 2;
  cast(kFoe, eActorCategory::Enemy, 0, 5, 3, 900);
  use(t, 2);
  for (const std::string& line : lines()) EXPECT_EQ(line.find("on average"), std::string::npos) << line;
}

TEST_F(TirnessaWavesTest, TheBossEscapesTwiceIntoStealthAndThenFiresSixShots) {
  CActor& boss = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 1000);
  auto* escape = methodAt<AndThenWillThereBeNone>(boss, 4);
  auto* barrage = methodAt<TirnessaBarrageBoss>(boss, 5);
  ASSERT_NE(escape, nullptr);
  ASSERT_NE(barrage, nullptr);
  // Below half first; at 30 % after one use not yet; below a quarter once
  // more; never a third time; never while hidden.
  struct Step {
    int hp;
    bool usable;
    bool thenUse;
  };
  // Traced with 1000 HP: 500 is not below half, 490 is. After that use the limit is a quarter, so
  // 300 is refused and 249 allowed. At 10 the HP would do, but both uses are spent.
  const Step steps[] = {
      {500, false, false}, {490, true, true}, {300, false, false}, {249, true, true}, {10, false, false},
  };
  for (const Step& step : steps) {
    boss.hp_ = step.hp;
    EXPECT_EQ(escape->CanUse(&boss), step.usable) << step.hp << " HP after " << escape->Uses() << " uses";
    if (step.thenUse) {
      // CanExecute does more than answer: it is the call that counts a use, as the total of two
      // below shows. CanUse runs on every step and leaves the count alone.
      ASSERT_TRUE(escape->CanExecute());
    }
  }
  EXPECT_EQ(escape->Uses(), 2);
  // Counting the uses has not hidden her, since the method was not carried through, so the barrage
  // is still refused.
  EXPECT_FALSE(barrage->CanUse(&boss)) << "only under StealthEx";

  // Her use: StealthEx for four turns, a free cell of her room, seen and unseen alike.
  const auto scene = [this]() -> std::vector<CActor*> {
    CActor& b = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 1000);
    // 400 of 1000 HP is below half, as her first escape requires.
    b.hp_ = 400;
    use(b, 4);
    return {&b};
  };
  const auto both = SkillRun(79, scene);
  ExpectSeenAndUnseenAlike(both);
  CActor* hidden = nullptr;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    if (AsActor(obj)->actorType_ == kTirnessa) hidden = AsActor(obj);
  }
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->HasCondition(eConditionType::StealthEx));
  EXPECT_FALSE(hidden->GetBehaviour()->GetAttackMethod(0)->CanUse(hidden)) << "no plain blow while hidden";
  EXPECT_TRUE(hidden->GetBehaviour()->GetAttackMethod(5)->CanUse(hidden));

  // The six shots by the number of opponents in the room.
  // The fixture's player stands in the room too: one opponent more than the foes cast.
  struct Spread {
    int foes;
    int most;   // shots at the most shot opponent
    int least;  // at the least shot one
  };
  // Six shots are spread as evenly as they go. One opponent takes all six; four take 2, 2, 1 and
  // 1; of eight, six take one each and two take none.
  for (const Spread& sp : {Spread{0, 6, 6}, Spread{3, 2, 1}, Spread{7, 1, 0}}) {
    SCOPED_TRACE(std::to_string(sp.foes + 1) + " opponents");
    freshFloor();
    // Seven free cells, as many as the largest case needs. A case with more foes would have to add
    // cells here.
    const std::pair<int, int> cells[] = {{2, 3}, {3, 3}, {4, 4}, {6, 4}, {7, 2}, {3, 5}, {6, 5}};
    CActor& b = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 1000);
    // The condition is set by hand, because the barrage is usable only under it and this part does
    // not go through her escape.
    b.conditions_.Add(static_cast<int>(eConditionType::StealthEx), 4, false);
    for (int i = 0; i < sp.foes; ++i) cast(kFoe, eActorCategory::Friend, 0, cells[i].first, cells[i].second, 900);
    auto* shots = methodAt<TirnessaBarrageBoss>(b, 5);
    use(b, 5);
    const int opponents = static_cast<int>(shots->targets_.size());
    ASSERT_EQ(opponents, sp.foes + 1);
    std::vector<int> per(static_cast<size_t>(opponents), 0);
    // LastShots holds indices into targets_, one for each shot, so counting them gives the shots
    // per opponent.
    for (const int shot : shots->LastShots()) ++per[static_cast<size_t>(shot)];
    EXPECT_EQ(static_cast<int>(shots->LastShots().size()), TirnessaBarrageBoss::kShots);
    EXPECT_EQ(*std::max_element(per.begin(), per.end()), sp.most);
    EXPECT_EQ(*std::min_element(per.begin(), per.end()), sp.least);
  }
  // Nobody to shoot: no shot, no line.
  freshFloor();
  // At column 11 she is far from the player at (2,2), and no foe is cast, so she finds no
  // opponent.
  CActor& alone = cast(kTirnessa, eActorCategory::Boss, 2, 11, 3, 1000);
  alone.conditions_.Add(static_cast<int>(eConditionType::StealthEx), 4, false);
  use(alone, 5);
  EXPECT_TRUE(methodAt<TirnessaBarrageBoss>(alone, 5)->LastShots().empty());
  for (const std::string& line : lines()) EXPECT_EQ(line.find(" in all"), std::string::npos) << line;
}

TEST_F(TirnessaWavesTest, TheBossShotsShowTheHurtOnlyOnAHitAndTellThePlayerOncePerOpponent) {
  // Six shots over the fixture's player at (2,2) and a partner beside him:
  // three each. Every shot misses, or every shot hits.
  struct Case {
    bool hits;
    int hurts;  // hurt motions, hurt voices and sparks queued
  };
  for (const Case c : {Case{false, 0}, Case{true, TirnessaBarrageBoss::kShots}}) {
    SCOPED_TRACE(c.hits ? "every shot hits" : "every shot misses");
    freshFloor();
    CActor& b = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 1000);
    b.conditions_.Add(static_cast<int>(eConditionType::StealthEx), 4, false);
    cast(kFoe, eActorCategory::Friend, 0, 3, 3, 900);
    auto* shots = methodAt<TirnessaBarrageBoss>(b, 5);
    ASSERT_NE(shots, nullptr);
    // Hits are forced through the battle services and misses through the method's own accuracy, so
    // neither case depends on the random rolls.
    if (c.hits) {
      BattleServices::getInstance().everyHitLands = [] { return true; };
    } else {
      shots->accuracy_ = 0;
    }
    std::vector<int32_t> stopped;
    // The receiver keeps only the floor messages that carry Stop and notes whom each was sent to.
    // It is set before the shots are prepared, so none is missed.
    TurnManager::getInstance()->GetMessages().SetReceiver([&stopped](IGameObj* to, const DelayedMessage& message) {
      if (message.kind == kFloorMessageKind && message.argument == static_cast<int32_t>(eFloorMessage::Stop)) {
        stopped.push_back(to->GetHandle());
      }
    });
    // The test owns the sequence and goes through the calls one by one, so that the queued steps
    // can be counted before they play. The target is null because the barrage picks its own
    // opponents.
    CCommandController sequence;
    shots->Prepare(&b, nullptr, &sequence);
    ASSERT_TRUE(shots->CanExecute());
    // CanExecute has filled the targets by now: the player and his partner.
    ASSERT_EQ(shots->targets_.size(), 2u);
    ASSERT_TRUE(shots->IsVisible());
    // Set by hand so that Execute queues the steps a watching player would see.
    shots->shown_ = true;
    shots->Execute();
    EXPECT_EQ(CountSteps(sequence, eCommandType::DamageAnim), c.hurts);
    EXPECT_EQ(CountSteps(sequence, eCommandType::PlayOneShotEffect), c.hurts);
    // Six hits give seven voices and six misses give one, because her own is heard either way.
    EXPECT_EQ(CountSteps(sequence, eCommandType::SystemVoice), 1 + c.hurts) << "her own voice and one per hit";
    // A hit queues, after its damage: the hurt motion, voice and pose, the spark, the sound.
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      if (sequence.GetStep(i)->GetType() != eCommandType::DamageAnim) continue;
      // Makes sure that the whole group of five steps is there before the four after the hurt
      // motion are read.
      ASSERT_LT(i + 4, sequence.GetStepCount());
      EXPECT_EQ(sequence.GetStep(i + 1)->GetType(), eCommandType::SystemVoice);
      EXPECT_EQ(sequence.GetStep(i + 2)->GetType(), eCommandType::IdleAnim);
      EXPECT_EQ(sequence.GetStep(i + 3)->GetType(), eCommandType::PlayOneShotEffect);
      EXPECT_EQ(sequence.GetStep(i + 4)->GetType(), eCommandType::PlaySound);
    }
    sequence.Start();
    // The limit of 2000 frames at 60 a second is about 33 seconds of play. A sequence that hangs
    // then fails the check below instead of blocking the run.
    for (int frame = 0; frame < 2000 && !sequence.IsFinished(); ++frame) sequence.Update(1.0f / 60.0f);
    EXPECT_TRUE(sequence.IsFinished());
    // Struck or not, the player hears of each opponent shot at once: himself and his partner.
    EXPECT_EQ(stopped, (std::vector<int32_t>{player_->GetHandle(), player_->GetHandle()}));
    // The hook and the receiver are global. With the hook left in place, the mixed runs below
    // would have no misses, and the receiver refers to a vector that ends with this pass.
    BattleServices::getInstance().everyHitLands = nullptr;
    TurnManager::getInstance()->GetMessages().SetReceiver({});
  }
  // Hits and misses mixed, seen and unseen end alike.
  for (const uint32_t seed : {5u, 9u, 23u}) {
    const auto scene = [this]() -> std::vector<CActor*> {
      CActor& b = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 1000);
      b.conditions_.Add(static_cast<int>(eConditionType::StealthEx), 4, false);
      CActor& partner = cast(kFoe, eActorCategory::Friend, 0, 3, 3, 900);
      // Half accuracy lets one barrage hold both hits and misses. Three seeds vary the mix.
      methodAt<TirnessaBarrageBoss>(b, 5)->accuracy_ = 50;
      use(b, 5);
      return {&b, &partner, player_};
    };
    ExpectSeenAndUnseenAlike(SkillRun(seed, scene), "seed " + std::to_string(seed));
  }
}

TEST_F(TirnessaWavesTest, ThePartnersShotGuardsThePlayerAndMayDestroyItsTargetOutright) {
  // The fixture's player stands at (2,2).
  CActor& t = cast(kTirnessa, eActorCategory::Friend, 2, 4, 4, 500);
  // This foe is one cell from the player and the next is four columns away, so the distance to the
  // player is what separates the two answers below.
  CActor& byPlayer = cast(kFoe, eActorCategory::Enemy, 0, 3, 2, 900);
  CActor& far = cast(kFoe, eActorCategory::Enemy, 0, 6, 2, 900);
  auto* shot = methodAt<TirnessaBarrage>(t, 1);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->CanUse(&t));
  EXPECT_TRUE(shot->CanTarget(&t, &byPlayer));
  EXPECT_FALSE(shot->CanTarget(&t, &far)) << "only foes next to the player";
  // Cast only after the first CanUse has passed, so this foe next to her is what turns the answer.
  CActor& close = cast(kFoe, eActorCategory::Enemy, 0, 5, 4, 900);
  EXPECT_FALSE(shot->CanUse(&t)) << "never with a foe next to her";
  (void)close;

  // Hit or miss, one use in ten destroys the target outright.
  int destroyed = 0;
  // At one in ten, 60 runs should destroy about six targets. The bounds of 1 to 19 leave wide
  // room, and fixed seeds keep the outcome the same from run to run.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const auto scene = [this]() -> std::vector<CActor*> {
      CActor& p = cast(kTirnessa, eActorCategory::Friend, 2, 4, 4, 500);
      CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 3, 2, 900);
      use(p, 1, &foe);
      return {&p, &foe};
    };
    const auto both = SkillRun(seed, scene);
    ExpectSeenAndUnseenAlike(both, "seed " + std::to_string(seed));
    // Counts runs in which somebody died, not the number of deaths.
    destroyed += both.second.deaths.empty() ? 0 : 1;
  }
  EXPECT_GT(destroyed, 0);
  EXPECT_LT(destroyed, 20);
}

TEST_F(TirnessaWavesTest, TheJunkFireGrowsWithTheJunkStrikesHerOpponentsAndSetsTheJunkAblaze) {
  // Each junk item adds a quarter: 3 give 1.75 and 16 give 5.0. Since 40 also give 5.0, the power
  // is capped there.
  EXPECT_FLOAT_EQ(ForbiddenGames::PowerFor(0), 1.0f);
  EXPECT_FLOAT_EQ(ForbiddenGames::PowerFor(3), 1.75f);
  EXPECT_FLOAT_EQ(ForbiddenGames::PowerFor(16), 5.0f);
  EXPECT_FLOAT_EQ(ForbiddenGames::PowerFor(40), 5.0f);
  // The second number is a percentage added on top: 30 and half of it again make 45, and 0 leaves
  // 30 as it was.
  EXPECT_EQ(ForbiddenGames::WithBagua(30, 50), 45);
  EXPECT_EQ(ForbiddenGames::WithBagua(30, 0), 30);

  using enum eItemCategory;
  const auto scene = [this]() -> std::vector<CActor*> {
    FreshFloorPopulation(true);  // the floor makes the fires
    CActor& t = cast(kTirnessa, eActorCategory::Friend, 2, 4, 4, 500);
    CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 6, 3, 900);
    CActor& ally = cast(kFoe, eActorCategory::Friend, 0, 3, 4, 900);
    // Lying under the foe, this piece shows that an occupied cell is set ablaze too.
    put(Other, kJunk, 6, 3);  // under the foe
    put(Other, kJunk, 5, 2);
    put(Other, kJunk, 7, 5);
    use(t, 4);
    return {&t, &foe, &ally};
  };
  const auto both = SkillRun(83, scene);
  ExpectSeenAndUnseenAlike(both);
  CActor* user = nullptr;
  CActor* ally = nullptr;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    CActor* a = AsActor(obj);
    if (a->actorType_ == kTirnessa) user = a;
    if (a->category_ == eActorCategory::Friend && a->actorType_ == kFoe) ally = a;
  }
  ASSERT_NE(user, nullptr);
  ASSERT_NE(ally, nullptr);
  // Three junk items give 1 + 3 x 0.25 = 1.75, so the use counted all the junk on the floor.
  EXPECT_FLOAT_EQ(user->GetBehaviour()->GetAttackMethod(4)->power_, 1.75f);
  // Only hostile actors take Scapeally, and a partner's opponents are struck
  // anyway; her plain ally is not.
  const std::vector<IGameObj*>& struck = user->GetBehaviour()->GetAttackMethod(4)->targets_;
  EXPECT_EQ(std::find(struck.begin(), struck.end(), ally), struck.end()) << "her ally is spared";
  EXPECT_EQ(struck.size(), 1u) << "the foe alone";
  int fires = 0;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
    const auto* l = static_cast<const CLandform*>(obj);
    // Released landforms and those of another type are passed over, so only burning cells add to
    // the sum.
    fires += !l->IsReleased() && l->IsType(eLandformType::Fire) ? 1 : 0;
  }
  EXPECT_EQ(fires, 3) << "every junk cell ablaze";
}

}  // namespace
}  // namespace orrin::test
