#pragma once
// Battle calculation tests' set-up: a scripted draw source that logs every
// draw it answers, actors set up by hand (status values, stable states,
// conditions), worn stand-in items with orbs of given parameters over an item
// database whose orb descriptions allow weapons, shields and amulets, and the
// game state that holds the player's money.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/battle/battlecontext.h"
#include "game/battle/battleservices.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "condition_support.h"
#include "item_database_chunks.h"
#include "services_record.h"

namespace orrin::test {

// Answers each draw with the next scripted value as it stands (then 0 for a
// raw draw, the low bound for ranged ones) and logs it: "raw",
// "range lo hi", "float lo hi".
class ScriptedBattleRandom : public IBattleRandom {
 public:
  uint32_t Raw() override {
    log.push_back("raw");
    return static_cast<uint32_t>(Next(0.0));
  }
  int32_t Range(int32_t lo, int32_t hi) override {
    log.push_back("range " + std::to_string(lo) + " " + std::to_string(hi));
    return static_cast<int32_t>(Next(lo));
  }
  float RangeFloat(float lo, float hi) override {
    log.push_back("float " + Trim(lo) + " " + Trim(hi));
    return static_cast<float>(Next(lo));
  }

  std::deque<double> answers;
  std::vector<std::string> log;

 private:
  double Next(double fallback) {
    if (answers.empty()) return fallback;
    const double v = answers.front();
    answers.pop_front();
    return v;
  }
  static std::string Trim(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    addItemLua(chunks);
    ASSERT_TRUE(database_.load(chunks));
    BattleServices::getInstance() = BattleServices{};
    services_ = std::make_unique<ServicesRecord>();
    GameServices::getInstance().gameData = &game_;
  }
  // Lua a derived fixture appends to the item description chunks (0
  // weapons, 1 shields, 2 amulets, 8 orbs) before they load.
  virtual void addItemLua(std::vector<std::string>& chunks) { (void)chunks; }

  void TearDown() override {
    actors_.clear();
    services_.reset();
    BattleServices::getInstance() = BattleServices{};
  }

  // An actor of the category with plain monster values: attack 10, power 8,
  // no defense, 100 HP, level 1.
  CActor& actor(eActorCategory category) {
    actors_.push_back(std::make_unique<CActor>());
    CActor& a = *actors_.back();
    a.category_ = category;
    a.attack_ = 10;
    a.effPower_ = 8;
    a.defense_ = 0;
    a.addAttack_ = 0;
    a.addDefense_ = 0;
    a.hp_ = a.maxHp_ = 100;
    a.level_ = 1;
    return a;
  }
  static void stable(CActor& a, eStableState state) { a.stableFlags_ |= 1u << static_cast<int>(state); }
  static void race(CActor& a, eActorRace r) { a.raceBits_ |= 1u << static_cast<int>(r); }
  static void condition(CActor& a, eConditionType type) { SetCondition(a, type, true); }

  // A stand-in item of the slot's category worn in the slot.
  IItemImpl& wear(CActor& a, eEquipSlot slot) {
    static constexpr eItemCategory kCategory[] = {eItemCategory::Weapon, eItemCategory::Shield,
                                                  eItemCategory::Amulet};
    items_.push_back(std::make_unique<IItemImpl>());
    IItemImpl& item = *items_.back();
    EXPECT_TRUE(item.Init(static_cast<int>(kCategory[static_cast<int>(slot)]), 0));
    a.equipment_[static_cast<size_t>(slot)] = &item;
    return item;
  }
  // An orb of the kind's class put on the item; its fields are the test's.
  template <class Kind>
  static Kind& orb(IItemImpl& item, eOrbType type) {
    std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(type));
    auto* kind = dynamic_cast<Kind*>(made.get());
    EXPECT_NE(kind, nullptr) << "orb type " << static_cast<int>(type);
    item.AppendOrb(std::move(made));
    return *kind;
  }
  static void rateOrb(IItemImpl& item, eOrbType type, uint32_t rate) { orb<RateOrb>(item, type).rate = rate; }
  static void antiOrb(IItemImpl& item, eOrbType type, int32_t target, int16_t mul, int16_t add) {
    AntiOrb& o = orb<AntiOrb>(item, type);
    o.SetTarget(target);
    o.mul = mul;
    o.add = add;
  }

  LoadedItemDatabase database_;
  std::unique_ptr<ServicesRecord> services_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  std::vector<std::unique_ptr<IItemImpl>> items_;
  std::vector<std::unique_ptr<CActor>> actors_;
  ScriptedBattleRandom draws_;
};

}  // namespace orrin::test
