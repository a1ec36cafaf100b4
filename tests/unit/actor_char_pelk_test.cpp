// Pelk: the skill list and animation table of each role, the enemy storm's
// weight and value by rank, the fidget counting as standing, the equipment
// sets by what it holds, the effect pictures a leading Pelk keeps, the crow's
// curved flight step, the barrages (stopping shot, piercing beam), the
// crows' choice of target and the partner's turn that sends it, the storms
// (reach by rank, packing at the far end, slam damage, the partner's slide),
// the whirlwind, the ally boost, the double strike, and the seen and unseen
// forms ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/command/cmdobject.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/pelk.h"
#include "game/attack/generalattack.h"
#include "game/dungeon/effect.h"
#include "game/item/itemfactory.h"
#include "game/resource/effecttextures.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"
#include "support/effect_pictures.h"
#include "support/fake_texture_source.h"
#include "support/item_database_chunks.h"
#include "support/wait_for.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;

constexpr int kPelk = Pelk::kActorType;
constexpr int kFoe = ActorTypeOf(eActorType::Mornstel);  // the plain fighter: it only strikes

// Player list: 0 basic, 1 stopping shot, 2 crow, 3 piercing beam, 4 whirlwind.
constexpr int kShot = 1;
// An index has meaning only together with the role. Index 1 is the stopping shot for a player, the
// crow for a partner and the storm for an enemy, so each constant must be used on a Pelk cast in
// the matching role.
constexpr int kCrow = 2;
constexpr int kBeam = 3;
constexpr int kWhirl = 4;
// Partner list: 1 crow, 2 storm beam, 3 ally boost. Enemy list: 1 storm.
constexpr int kPartnerCrow = 1;
constexpr int kPartnerStorm = 2;
constexpr int kBoost = 3;
constexpr int kStorm = 1;

// The floor, the casting and the message log come from CharFloorTest. This layer adds Pelk's own
// message texts and a few shorthands, so a test can place walls and ask whether an actor lost hit
// points.
class PelkTest : public CharFloorTest {
 protected:
  // Tests search the log for pieces of these texts: the partner's turn test looks for "sends the
  // crow". Rewording an entry here means changing that search too.
  static std::map<std::string, std::string> pelkTexts() {
    return {
        {"const_g_pszBarrageMessage_0", "{0} fires"},
        {"const_g_pszCrowBarrageMessage_0", "{0} sends the crow"},
        {"const_g_pszWindStormMessage_0", "{0} storms"},
        {"const_g_pszWindStormMessage_1", "{0} blown"},
        {"const_g_pszWindSickleVeilingMessage_0", "{0} whirls"},
        {"const_g_pszTensonKorinMessage_0", "{0} calls the gale"},
    };
  }
  // The base fixture goes first, then all texts are merged into one map and handed over in a
  // single call. On a key held by two lists the later list wins, so Pelk's own entries have the
  // last word.
  void SetUp() override {
    CharFloorTest::SetUp();
    std::map<std::string, std::string> texts = DrugTexts();
    for (const auto& [key, text] : trapTexts()) texts[key] = text;
    for (const auto& [key, text] : charTexts()) texts[key] = text;
    for (const auto& [key, text] : pelkTexts()) texts[key] = text;
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  void wall(int col, int row) { map_.GetCell(col, row)->SetCellType(eCellType::Wall); }
  // Any loss counts, whatever its size. Tests that care about the amount compare hp_ with maxHp_
  // themselves.
  static bool hurt(const CActor& a) { return a.hp_ < a.maxHp_; }
  static std::vector<std::string> methodClasses(CActor& actor) {
    std::vector<std::string> out;
    for (int i = 0; i < actor.GetBehaviour()->GetAttackMethodCount(); ++i) {
      out.push_back(typeid(*actor.GetBehaviour()->GetAttackMethod(i)).name());
    }
    return out;
  }
};

// --- The character ---

TEST_F(PelkTest, EachRoleHasItsSkillsWithTheirParameters) {
  // One row of expected values for one method. A kind of -1 marks a plain strike, for which only
  // the class and the skill id are compared; the other numbers in such a row are fillers that
  // nothing reads.
  struct Expect {
    const std::type_info* type;
    int16_t skillId;
    int kind, formula, reach, range, weight;
    float power;
    int fixed, sight;
  };
  struct Case {
    eActorCategory category;
    std::vector<Expect> methods;
  };
  const std::vector<Case> cases = {
      {eActorCategory::Player,
       {{&typeid(CGeneralAttack), 0, -1, -1, -1, -1, -1, 1.0f, 0, 1},
        {&typeid(PelkNormalBarrage), 1, 2, 1, 1, 10, 10, 1.0f, 0, 1},
        {&typeid(CrowBarrage), 274, 2, 1, 3, 3, 10, 2.5f, 0, 1},
        {&typeid(PelkPenetrateBarrage), 1, 2, 1, 1, 10, 10, 1.5f, 0, 1},
        {&typeid(WindSickleVeiling), 275, 4, 1, 2, 1, 10, 1.0f, 0, 1}}},
      {eActorCategory::Friend,
       {{&typeid(CGeneralAttack), 0, -1, -1, -1, -1, -1, 1.0f, 0, 1},
        {&typeid(CrowBarragePartner), 274, 2, 1, 3, 5, 20, 1.0f, 0, 5},
        {&typeid(WindStormPartner), 8, 4, 0, 1, 10, 10, 1.75f, 10, 1},
        {&typeid(TensonKorinPartner), 272, 4, 2, 4, 1, 5, 1.0f, 0, 1}}},
      {eActorCategory::NonPlayer, {{&typeid(CStrikeAttack), 0, -1, -1, -1, -1, -1, 1.0f, 0, 1}}},
      {eActorCategory::Enemy,
       {{&typeid(DoubleAttack), 0, -1, -1, -1, -1, -1, 1.0f, 0, 1},
        {&typeid(WindStorm), 8, 4, 0, 1, 5, 20, 1.0f, 10, 1}}},
  };
  for (const Case& c : cases) {
    // Rank 2 matters for the enemy row: the storm's weight is 20 and its fixed value 10 at that
    // rank. At rank 1 the weight would be 0 and the row would fail.
    CActor& pelk = cast(kPelk, c.category, 2, 4, 3);
    SCOPED_TRACE(static_cast<int>(c.category));
    // This has to stop the test on a mismatch, because the loop below asks for a method at each
    // expected index and reads through the pointer it gets.
    ASSERT_EQ(pelk.GetBehaviour()->GetAttackMethodCount(), static_cast<int>(c.methods.size()));
    for (size_t i = 0; i < c.methods.size(); ++i) {
      const Expect& e = c.methods[i];
      const CAttackMethod* m = pelk.GetBehaviour()->GetAttackMethod(static_cast<int>(i));
      SCOPED_TRACE(i);
      // typeid on the dereferenced pointer gives the dynamic class, and the match is exact. A
      // class derived from the expected one fails, which keeps CrowBarrage and CrowBarragePartner
      // apart.
      EXPECT_EQ(typeid(*m), *e.type);
      EXPECT_EQ(m->GetSkillId(), e.skillId);
      if (e.kind >= 0) {
        EXPECT_EQ(m->attackKind_, e.kind);
        EXPECT_EQ(m->damageFormula_, e.formula);
        EXPECT_EQ(static_cast<int>(m->reachShape_), e.reach);
        EXPECT_EQ(m->range_, e.range);
        EXPECT_EQ(m->weight_, e.weight);
        EXPECT_FLOAT_EQ(m->power_, e.power);
        EXPECT_EQ(m->fixedDamage_, e.fixed);
        EXPECT_EQ(m->sightRange_, e.sight);
      }
    }
    // The next role is cast on the same cell (4, 3), so the floor is renewed after each one.
    freshFloor();
  }
}

TEST_F(PelkTest, TheEnemyStormsWeightAndValueFollowTheRank) {
  // Rank byte: weight, fixed value.
  const int expected[][3] = {{0, 0, 10}, {1, 0, 10}, {2, 20, 10}, {3, 20, 20}, {4, 20, 30}, {5, 0, 40}};
  // The fixed values fit ten times one less than the rank, never under 10: rank 5 gives 40, while
  // ranks 0 and 1 would give -10 and 0 and are held at 10. The weight is 20 for ranks 2 to 4 and 0
  // on either side, so both edges of that band are in the table.
  for (const auto& [rank, weight, fixed] : expected) {
    EXPECT_EQ(PelkStormWeight(rank), weight) << "rank " << rank;
    EXPECT_EQ(PelkStormFixedValue(rank), fixed) << "rank " << rank;
  }
  // The functions above could be right and still not reach the method, so two cast actors are
  // checked as well. The second is a boss, which shows that a boss also has the storm at the
  // enemy's index.
  CActor& low = cast(kPelk, eActorCategory::Enemy, 0, 4, 3);
  CActor& high = cast(kPelk, eActorCategory::Boss, 4, 5, 3);
  EXPECT_EQ(low.GetBehaviour()->GetAttackMethod(kStorm)->weight_, 0);
  EXPECT_EQ(low.GetBehaviour()->GetAttackMethod(kStorm)->fixedDamage_, 10) << "never below 10";
  EXPECT_EQ(high.GetBehaviour()->GetAttackMethod(kStorm)->weight_, 20);
  EXPECT_EQ(high.GetBehaviour()->GetAttackMethod(kStorm)->fixedDamage_, 30);
}

TEST_F(PelkTest, EachRoleWearsItsAnimationTable) {
  // A record as the table should hold it: its index, its speed in frames per second and its number
  // of frames. The index is kept in the row because only chosen entries are checked.
  struct Rate {
    int index;
    int fps;
    int frames;
  };
  CActor& player = cast(kPelk, eActorCategory::Player, 0, 4, 3);
  const std::vector<Rate> playerRates = {
      {0, 20, 17}, {8, 30, 8},  {16, 20, 1}, {24, 12, 8},  {25, 30, 8},  {33, 20, 14}, {41, 10, 8},
      {42, 15, 16}, {45, 15, 8}, {46, 15, 2}, {47, 15, 8}, {49, 15, 1},  {50, 10, 15}, {51, 30, 14},
      {52, 30, 2},  {53, 30, 11}, {54, 30, 2}, {55, 15, 38},
  };
  for (const Rate& r : playerRates) {
    // at() throws on an index past the end, so a table that is too short fails the test and is not
    // read out of bounds.
    const AnimDef& def = player.GetAnimTable().at(static_cast<size_t>(r.index));
    EXPECT_EQ(def.fps, r.fps) << "player " << r.index;
    EXPECT_EQ(def.frameCount, r.frames) << "player " << r.index;
  }
  // A duration is frames divided by speed: 17 frames at 20 per second give 0.85. The fidget's 1.5
  // is what 15 frames at 10 per second give.
  EXPECT_NEAR(player.GetAnimDuration(0), 0.85f, 1e-3f);
  EXPECT_NEAR(player.GetAnimDuration(Pelk::kPlayerFidget), 1.5f, 1e-3f);

  CActor& partner = cast(kPelk, eActorCategory::Friend, 0, 5, 3);
  // The same index can hold different records in the two roles: entry 25 has 11 frames here and 8
  // for the player. Entry 33 is alike in both, so these rows cannot simply be copied from the
  // player's list.
  for (const Rate& r : std::vector<Rate>{{25, 30, 11}, {26, 30, 2}, {29, 10, 15}, {33, 20, 14}}) {
    const AnimDef& def = partner.GetAnimTable().at(static_cast<size_t>(r.index));
    EXPECT_EQ(def.fps, r.fps) << "partner " << r.index;
    EXPECT_EQ(def.frameCount, r.frames) << "partner " << r.index;
  }
  // An enemy keeps the shared table.
  CActor& enemy = cast(kPelk, eActorCategory::Enemy, 0, 6, 3);
  EXPECT_EQ(enemy.GetAnimTable().at(0).frames, DefaultAnimDef(0).frames);
}

// Each role is tried with its own fidget and with the other role's, so an answer that accepted
// both numbers for everyone would fail. The enemy gets neither fidget, though the ordinary idle
// entries still count as standing for it.
TEST_F(PelkTest, TheFidgetCountsAsStandingForThePlayerAndThePartnerOnly) {
  struct Case {
    eActorCategory category;
    int anim;
    bool standing;
  };
  const Case cases[] = {
      {eActorCategory::Player, Pelk::kPlayerFidget, true},   {eActorCategory::Player, Pelk::kPartnerFidget, false},
      {eActorCategory::Friend, Pelk::kPartnerFidget, true},  {eActorCategory::Friend, Pelk::kPlayerFidget, false},
      {eActorCategory::Enemy, Pelk::kPlayerFidget, false},   {eActorCategory::Enemy, AnimIndex::Idle + 2, true},
      {eActorCategory::Friend, AnimIndex::Attack, false},
  };
  // All seven actors share one floor, so each takes its own cell, from column 3 to column 9 of row
  // 4.
  int col = 3;
  for (const Case& c : cases) {
    CActor& pelk = cast(kPelk, c.category, 0, col++, 4);
    // The animation number is written straight into the field. That way only the classification is
    // tested, with no dependence on whether the role's table has a record at that index.
    pelk.curAnim_ = static_cast<int16_t>(c.anim);
    EXPECT_EQ(pelk.GetBehaviour()->IsStandingAnim(), c.standing)
        << "category " << static_cast<int>(c.category) << " anim " << c.anim;
  }
}

// The valid numbers are 0 to 28. The values just outside, -1 and 29, must give null, so a caller
// can pass an unknown number and test the result.
TEST_F(PelkTest, EveryOverlayNumberOfTheTableAnswersAndOthersAnswerNone) {
  for (int n = 0; n <= 28; ++n) EXPECT_NE(EquipOverlayGroup(n), nullptr) << n;
  EXPECT_EQ(EquipOverlayGroup(-1), nullptr);
  EXPECT_EQ(EquipOverlayGroup(29), nullptr);
  // This compares only the size of the first direction's list with that of the player side's
  // attack overlay. It shows that group 3 has the same length there, not that the two are the same
  // set.
  EXPECT_EQ(EquipOverlayGroup(3)->directions[0].size(),
            WeaponOverlay(eOverlayKind::Attack, eOverlaySide::PlayerSide, false).directions[0].size());
}

TEST_F(PelkTest, WithNothingEquippedThePlayerWearsTheBaseSet) {
  CActor& pelk = cast(kPelk, eActorCategory::Player, 0, 4, 3);
  // A dual-weapon record is planted in the attack entry first. Without it the check below would
  // also pass if RefreshEquipOverlays did nothing, since the table might already hold the base
  // record.
  pelk.SetAnimation(AnimIndex::Attack, pelkanim::Equip(pelkanim::EquipSet::DualAttack, 0));
  pelk.RefreshEquipOverlays();
  EXPECT_EQ(pelk.GetAnimTable().at(AnimIndex::Attack).frames, pelkanim::Base(AnimIndex::Attack).frames);
  // An entry further into the walk block is checked too, so restoring the first entry alone is not
  // enough.
  EXPECT_EQ(pelk.GetAnimTable().at(AnimIndex::Walk + 3).frames, pelkanim::Base(AnimIndex::Walk + 3).frames);
}

// The gear's sets: walk, idle and attack records and the overlay groups of
// both hands (first, second, third), over the actor's generic rule.
TEST_F(PelkTest, WhatItHoldsPicksItsWalkIdleAttackAndOverlays) {
  ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
  using enum pelkanim::EquipSet;
  using Groups = std::array<int, 3>;
  // A group number of -1 means that Pelk has no set of its own for that slot and layer. The
  // expected overlay is then whatever the generic actor shows with the same gear.
  constexpr Groups kUntouched{-1, -1, -1};  // the generic rule's sets stay
  // One load of gear and what it must lead to. The two group lists belong to the weapon slot and
  // the shield slot, each in the order of the three layers.
  struct Case {
    const char* what;
    int weapon;  // type, or -1 for none
    eItemCategory second;
    bool hasSecond;
    const AnimDef* walk;
    const AnimDef* idle;
    const AnimDef* attack;
    Groups first;
    Groups other;
  };
  const Case cases[] = {
      {"nothing", -1, eItemCategory::Shield, false, &pelkanim::Base(AnimIndex::Walk), &pelkanim::Base(AnimIndex::Idle),
       &pelkanim::Base(AnimIndex::Attack), kUntouched, kUntouched},
      {"a plain weapon", kPlainWeapon, eItemCategory::Shield, false, &pelkanim::Base(AnimIndex::Walk),
       &pelkanim::Base(AnimIndex::Idle), &pelkanim::Equip(OneHandAttack, 0), {7, 12, 18}, kUntouched},
      {"a plain weapon and a shield", kPlainWeapon, eItemCategory::Shield, true, &pelkanim::Base(AnimIndex::Walk),
       &pelkanim::Base(AnimIndex::Idle), &pelkanim::Equip(OneHandAttack, 0), {7, 12, 18}, {25, 26, 28}},
      {"a one-handed thrust weapon and a shield", kThrust, eItemCategory::Shield, true,
       &pelkanim::Base(AnimIndex::Walk), &pelkanim::Base(AnimIndex::Idle), &pelkanim::Base(AnimIndex::Attack),
       {7, 12, 17}, {25, 26, 27}},
      {"two-handed", kTwoHanded, eItemCategory::Shield, false, &pelkanim::Equip(TwoHandWalk, 0),
       &pelkanim::Equip(TwoHandIdle, 0), &pelkanim::Equip(TwoHandAttack, 0), {10, 15, 23}, {11, 16, 24}},
      {"two-handed thrust", kTwoHandedThrust, eItemCategory::Shield, false, &pelkanim::Equip(TwoHandWalk, 0),
       &pelkanim::Equip(TwoHandIdle, 0), &pelkanim::Equip(TwoHandThrustAttack, 0), {10, 15, 21}, {11, 16, 22}},
      {"a weapon in both hands", kPlainWeapon, eItemCategory::Weapon, true, &pelkanim::Equip(DualWalk, 0),
       &pelkanim::Equip(DualIdle, 0), &pelkanim::Equip(DualAttack, 0), {8, 13, 19}, {9, 14, 20}},
      {"two weapons, the first two-handed", kTwoHanded, eItemCategory::Weapon, true, &pelkanim::Equip(DualWalk, 0),
       &pelkanim::Equip(DualIdle, 0), &pelkanim::Equip(DualAttack, 0), {8, 13, 19}, {9, 14, 20}},
      {"nothing again", -1, eItemCategory::Shield, false, &pelkanim::Base(AnimIndex::Walk),
       &pelkanim::Base(AnimIndex::Idle), &pelkanim::Base(AnimIndex::Attack), kUntouched, kUntouched},
  };
  // One Pelk goes through all the cases without being recast, so every row also has to undo the
  // one before it. The closing "nothing again" row makes sure that the two-weapon sets do not
  // linger once the hands are empty.
  CActor& pelk = cast(kPelk, eActorCategory::Player, 0, 4, 3);
  // This actor wears the same gear in every case and serves as the reading for untouched slots. It
  // must be refreshed along with Pelk, or the comparison would use overlays of the previous case.
  CActor& generic = cast(kFoe, eActorCategory::Player, 0, 5, 3);  // the same gear on the generic rule
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IItemImpl* weapon = c.weapon >= 0 ? keptItem(eItemCategory::Weapon, c.weapon) : nullptr;
    // A second weapon goes into the shield slot as well; the item's category, not the slot, tells
    // a shield from a weapon in the other hand. Both are asked for as type 0 of their category.
    IItemImpl* second = c.hasSecond ? keptItem(c.second, 0) : nullptr;
    for (CActor* a : {&pelk, &generic}) {
      a->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = weapon;
      a->equipment_[static_cast<size_t>(eEquipSlot::Shield)] = second;
      a->RefreshEquipOverlays();
    }
    EXPECT_EQ(pelk.GetAnimTable().at(AnimIndex::Walk).frames, c.walk->frames);
    EXPECT_EQ(pelk.GetAnimTable().at(AnimIndex::Idle).frames, c.idle->frames);
    EXPECT_EQ(pelk.GetAnimTable().at(AnimIndex::Attack).frames, c.attack->frames);
    for (int slot = 0; slot < 2; ++slot) {
      const Groups& groups = slot == 0 ? c.first : c.other;
      for (int layer = 0; layer < 3; ++layer) {
        // The two slots alternate within each layer, giving indexes 0 to 5. The shield groups {25,
        // 26, 28}, for example, are looked for at 1, 3 and 5.
        const int index = 2 * layer + slot;  // A, B, C of the slot
        const EquipOverlaySet* expected =
            groups[static_cast<size_t>(layer)] < 0 ? generic.GetEquipOverlay(index)
                                                   : EquipOverlayGroup(groups[static_cast<size_t>(layer)]);
        EXPECT_EQ(pelk.GetEquipOverlay(index), expected) << "slot " << slot << " layer " << layer;
      }
    }
  }
  // The slots are raw pointers to items the actors did not make here, so they are emptied before
  // the test ends and teardown finds nothing in them.
  for (CActor* a : {&pelk, &generic}) a->equipment_ = {};
}

// A leading Pelk keeps its skill art loaded: asked for at priority 2,
// queued, no reference held. A partner asks for none of it.
TEST_F(PelkTest, AsThePlayerItKeepsItsEffectPicturesLoaded) {
  FakeTextureSource source;
  CTextureContainer container;
  ASSERT_NO_FATAL_FAILURE(SetUpEffectPictures(container, source));
  // The container must be in place before anyone is cast, because the pictures are asked for as a
  // result of casting the player and no later call in this test requests them.
  ActorServices::getInstance().textures = &container;
  const int kept[] = {260, 664, 665, 666};
  // The partner is cast before the player on purpose. After the player the load flags would
  // already be set, and the check that a partner asks for nothing would say nothing.
  CActor& partner = cast(kPelk, eActorCategory::Friend, 0, 5, 3);
  for (int texture : kept) EXPECT_EQ(container.findEntry(TextureGroup::Effects, texture, 0)->loadFlags.load(), 0);
  CActor& player = cast(kPelk, eActorCategory::Player, 0, 4, 3);
  // Loading is not finished when cast returns. The texture pointers below can be relied on only
  // once the container is no longer busy.
  EXPECT_TRUE(waitFor([&] { return !container.isBusy(); }));
  for (int texture : kept) {
    SCOPED_TRACE(texture);
    const TextureEntry* entry = container.findEntry(TextureGroup::Effects, texture, 0);
    EXPECT_EQ(entry->loadFlags.load(), 0x21) << "priority 2, queued";
    EXPECT_EQ(entry->referenceCount.load(), 0);
    EXPECT_NE(entry->texture.load(), nullptr) << "loaded, and kept with no reference";
  }
  // Picture 261 lies right after a kept one and must stay unrequested, so loading a whole range in
  // place of the listed pictures would be noticed.
  EXPECT_EQ(container.findEntry(TextureGroup::Effects, 261, 0)->loadFlags.load(), 0);
  // With a reference count of zero, nothing but the way they were requested holds these pictures.
  // They must still be loaded after the purge.
  container.purge();
  for (int texture : kept) EXPECT_NE(container.findEntry(TextureGroup::Effects, texture, 0)->texture.load(), nullptr);
  // They hold this container's handles: gone before it is.
  for (CActor* actor : {&partner, &player}) {
    // The order matters: an actor leaves its cell first, then it is released, and the call after
    // the loop destroys the released ones. All of this comes before the container is finalized.
    map_.DetachFromCell(actor);
    objects_->Release(actor);
  }
  objects_->DestroyReleased(nullptr);
  // The service holds the address of a local variable. It has to be cleared before the test
  // returns, or it would point at a container that no longer exists.
  ActorServices::getInstance().textures = nullptr;
  container.finalize();
}

// --- The crow's flight ---

TEST(PelkCrowFlight, NothingMovesBeforeTheStartAndAFramePastTheEndSnapsToIt) {
  CEffect crow(nullptr);
  // The starting position (7, 9) is neither end of the flight, so a crow moved too early shows up
  // at once.
  crow.pixelPos_ = {7.0f, 9.0f};
  crow.animLength_ = 10.0f;
  // The flight runs from time 0.5 to time 1.0, and Update receives the time passed since the last
  // call. The steps 0.2 and 0.3 add up to 0.5, the very start of the curve; the later step of 0.9
  // brings the clock to 1.4, past the end.
  CCmdIporateMoveLocation flight(&crow, {0.0f, 0.0f}, {300.0f, 100.0f}, 170.0f, {500.0f, 0.0f}, 0.5f, 1.0f);
  EXPECT_EQ(flight.GetType(), eCommandType::MoveLocation);
  EXPECT_FALSE(flight.Update(0.0f));
  EXPECT_FALSE(flight.Update(0.2f));
  EXPECT_FLOAT_EQ(crow.pixelPos_.x, 7.0f) << "before its start the object stays";
  EXPECT_FLOAT_EQ(crow.pixelPos_.y, 9.0f);
  // Inside: at the start it stands `height` above the start point, heading east (mirrored, frame 4).
  EXPECT_FALSE(flight.Update(0.3f));
  EXPECT_NEAR(crow.pixelPos_.x, 0.0f, 1e-3f);
  // Screen y grows downwards, so standing 170 above a start point at y 0 means -170.
  EXPECT_NEAR(crow.pixelPos_.y, -170.0f, 1e-3f);
  // The minus sign on x alone mirrors the picture, and the size stays 0.6 on both axes.
  EXPECT_FLOAT_EQ(crow.scaling_.x, -0.6f);
  EXPECT_FLOAT_EQ(crow.scaling_.y, 0.6f);
  EXPECT_FLOAT_EQ(crow.animTime_, 4.0f);
  // The frame shows the heading, not a moment of a running animation. The effect's own clock must
  // therefore be paused, or it would move on from frame 4.
  EXPECT_TRUE(crow.animPaused_);
  EXPECT_TRUE(flight.Update(0.9f)) << "a frame past the end finishes";
  // The end point is compared as an exact position: an overlong frame must place the crow on the
  // target and not carry it further along the curve.
  EXPECT_FLOAT_EQ(crow.pixelPos_.x, 300.0f);
  EXPECT_FLOAT_EQ(crow.pixelPos_.y, 100.0f);
}

// --- The barrages ---

TEST_F(PelkTest, TheStoppingShotEndsOnTheFirstActorOrAWall) {
  CActor& pelk = cast(kPelk, eActorCategory::Player, 0, 2, 4);
  // Directions are numbers, and 2 points towards growing columns. Both targets below stand on that
  // line in row 4, three and five cells away.
  pelk.facing_ = 2;  // east
  CActor& near = cast(kFoe, eActorCategory::Enemy, 0, 5, 4);
  CActor& far = cast(kFoe, eActorCategory::Enemy, 0, 7, 4);
  use(pelk, kShot);
  EXPECT_TRUE(hurt(near));
  EXPECT_FALSE(hurt(far)) << "the first actor stops the shot";

  // The second half needs an empty floor: the first foe at (5, 4) would otherwise stand between
  // the shooter and the target at (6, 4).
  freshFloor();
  CActor& shooter = cast(kPelk, eActorCategory::Player, 0, 2, 4);
  shooter.facing_ = 2;
  // The wall lies between the shooter at column 2 and the foe at column 6, well inside the shot's
  // ten cells, so only the wall can explain a miss.
  wall(4, 4);
  CActor& behind = cast(kFoe, eActorCategory::Enemy, 0, 6, 4);
  use(shooter, kShot);
  EXPECT_FALSE(hurt(behind)) << "a wall stops it";
  EXPECT_FALSE(lines().empty()) << "the shot still says it was fired";
}

TEST_F(PelkTest, ThePiercingBeamHitsEveryActorOnTheLineBehindWallsWithOneAverageLine) {
  CActor& pelk = cast(kPelk, eActorCategory::Player, 0, 1, 4);
  pelk.facing_ = 2;
  wall(3, 4);
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 5, 4);
  CActor& friendly = cast(kFoe, eActorCategory::Friend, 0, 8, 4);
  // Ten cells from column 1 end at column 11, so column 12 is the first one out of reach. The
  // other two targets are 4 and 7 cells away, both behind the wall at column 3.
  CActor& beyond = cast(kFoe, eActorCategory::Enemy, 0, 12, 4);  // 11 cells away
  use(pelk, kBeam);
  EXPECT_TRUE(hurt(foe));
  EXPECT_TRUE(hurt(friendly)) << "friend or foe";
  EXPECT_FALSE(hurt(beyond)) << "past the tenth cell";
  const std::vector<std::string> all = lines();
  // The log is searched for the summary's wording, not for a whole line, so names and numbers may
  // change without breaking the count.
  const auto averages = std::count_if(all.begin(), all.end(), [](const std::string& l) {
    return l.find("on average") != std::string::npos;
  });
  EXPECT_EQ(averages, 1) << "one summary line for two hits";
}

TEST_F(PelkTest, TheBeamStrikesAFloatingTargetCriticallyUnlessTheUserIsSealed) {
  for (bool sealed : {false, true}) {
    // Each pass starts on a new floor, so the seal and the floating state of one pass cannot reach
    // the other.
    freshFloor();
    CActor& pelk = cast(kPelk, eActorCategory::Player, 0, 1, 4);
    pelk.facing_ = 2;
    if (sealed) pelk.conditions_.Add(static_cast<int>(eConditionType::Sealed), 10, false);
    CActor& floating = cast(kFoe, eActorCategory::Enemy, 0, 4, 4, 1000);
    floating.conditions_.Add(static_cast<int>(eConditionType::Float), 10, false);
    CAttackMethod* beam = pelk.GetBehaviour()->GetAttackMethod(kBeam);
    use(pelk, kBeam);
    // The rate is read from the method after the skill has run, so it must still hold the value
    // used for this target. A sealed user ends with 0, not with some lower chance.
    EXPECT_EQ(beam->criticalRate_, sealed ? 0 : 100) << "sealed " << sealed;
  }
}

// --- The crows ---

TEST_F(PelkTest, TheCrowPrefersTheFoeInFrontOverANearerOne) {
  CActor& pelk = cast(kPelk, eActorCategory::Player, 0, 4, 3);
  pelk.facing_ = 2;
  CActor& front = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
  // This foe is one cell south and the other one cell east, so distance cannot decide between
  // them. Only the user's facing of 2 singles out the eastern one.
  CActor& other = cast(kFoe, eActorCategory::Enemy, 0, 4, 4);
  auto* crow = methodAt<CrowBarrage>(pelk, kCrow);
  ASSERT_NE(crow, nullptr);
  crow->Prepare(&pelk, nullptr, nullptr);
  // The target is read once Prepare and CanExecute have both run, in that order. The answer of
  // CanExecute is dropped because only the choice matters here.
  crow->CanExecute();
  EXPECT_EQ(crow->target_, &front) << "the one in front, though the other is as near";
  (void)other;

  // Nobody in front: the nearest by Chebyshev distance within the diamond.
  freshFloor();
  CActor& user = cast(kPelk, eActorCategory::Player, 0, 4, 3);
  // Facing 6 leaves all three foes out of the cell in front, so the choice falls back to distance.
  user.facing_ = 6;
  cast(kFoe, eActorCategory::Enemy, 0, 7, 3);                   // Chebyshev 3
  // From (4, 3) this foe is 1 column and 2 rows away: Manhattan 3, Chebyshev 2. The other two are
  // also at Manhattan 3 but at Chebyshev 3, so a choice by Manhattan distance would see a tie. It
  // is cast between them, so neither the first nor the last in order can win by luck.
  CActor& nearest = cast(kFoe, eActorCategory::Enemy, 0, 5, 5);  // Chebyshev 2
  cast(kFoe, eActorCategory::Enemy, 0, 4, 0);                   // Manhattan 3, Chebyshev 3
  auto* second = methodAt<CrowBarrage>(user, kCrow);
  second->Prepare(&user, nullptr, nullptr);
  second->CanExecute();
  EXPECT_EQ(second->target_, &nearest);
}

// Two separate rules are tested: CanUse looks at the partner's own surroundings, CanTarget at
// where the foe stands relative to the player. The first two foes are both two cells from the
// partner, so neither blocks its use.
TEST_F(PelkTest, ThePartnersCrowWaitsWhileAFoeIsBesideItAndAimsOnlyBesideThePlayer) {
  CActor& pelk = cast(kPelk, eActorCategory::Friend, 0, 5, 3);
  const CAttackMethod* crow = pelk.GetBehaviour()->GetAttackMethod(kPartnerCrow);
  CActor& byPlayer = cast(kFoe, eActorCategory::Enemy, 0, 3, 2);  // the player stands at (2, 2)
  CActor& away = cast(kFoe, eActorCategory::Enemy, 0, 7, 5);
  EXPECT_TRUE(crow->CanUse(&pelk));
  EXPECT_TRUE(crow->CanTarget(&pelk, &byPlayer));
  EXPECT_FALSE(crow->CanTarget(&pelk, &away));
  // The cell (6, 4) touches the partner at (5, 3) by a corner, so a diagonal neighbour counts as
  // beside it. The same method object now answers differently, which means that the floor is
  // looked at on each call.
  cast(kFoe, eActorCategory::Enemy, 0, 6, 4);
  EXPECT_FALSE(crow->CanUse(&pelk)) << "a foe beside the partner";
}

TEST_F(PelkTest, ThePartnersChoiceFindsTheCrowForAFoeBesideThePlayer) {
  CActor& pelk = cast(kPelk, eActorCategory::Friend, 0, 4, 4);
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 2, 3);  // beside the player at (2, 2), two cells off
  IActorImpl& behaviour = *pelk.GetBehaviour();
  bool crowChosen = false;
  // The choice is drawn at random among the usable skills, so one call may well pick another. Up
  // to 40 draws are made, and the target is checked in the draw that picks the crow.
  for (int roll = 0; roll < 40 && !crowChosen; ++roll) {
    behaviour.ChooseSkill(true);
    crowChosen = behaviour.GetChosenMethod() == behaviour.GetAttackMethod(kPartnerCrow);
    if (crowChosen) {
      EXPECT_EQ(behaviour.GetChosenTarget()->target, &foe);
    }
  }
  EXPECT_TRUE(crowChosen);
}

// The partner's whole turn, as the turn runs it: its controller decides,
// then attacks; beside the player (2, 2), two cells from the foe.
TEST_F(PelkTest, ThePartnersTurnSendsTheCrowAtAFoeBesideThePlayer) {
  CActor& pelk = cast(kPelk, eActorCategory::Friend, 0, 1, 3);
  // The partner at (1, 3) and the foe at (3, 1) each touch the player at (2, 2) by a corner, on
  // opposite sides. They are two cells apart in both directions, too far for a neighbouring
  // strike.
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 3, 1);
  IActorController& controller = *pelk.GetController();
  IActorImpl& behaviour = *pelk.GetBehaviour();
  int sent = 0;
  for (uint32_t seed = 1; seed <= 60 && sent == 0; ++seed) {
    // Setting the seed before each try makes the search repeatable: the same turn sends the crow
    // on every run.
    GameRandom::Instance().setSeed(seed);
    // A result other than 1 means that this turn did not settle on an attack, so the next seed is
    // tried with nothing to undo.
    if (controller.DecideAttack(&behaviour) != 1) continue;
    ASSERT_TRUE(controller.Attack(&behaviour)) << "seed " << seed;
    if (behaviour.GetChosenMethod() != behaviour.GetAttackMethod(kPartnerCrow)) {
      // Attack has already queued the other skill's actions. They are cleared, not played, so the
      // foe is still unhurt and everyone still in place when a later seed sends the crow.
      CActionManager::GetInstance()->Clear();
      continue;
    }
    ++sent;
    // Only here are the queued actions run to their end; the hit points and messages checked below
    // do not exist before it.
    settle();
  }
  ASSERT_EQ(sent, 1) << "no turn of 60 sent the crow";
  EXPECT_TRUE(hurt(foe));
  const std::vector<std::string> all = lines();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                          [](const std::string& l) { return l.find("sends the crow") != std::string::npos; }));
  EXPECT_EQ(pelk.GetPoints(), (QzPoint{1, 3})) << "it stays beside the player";
}

// No foe is cast, so neither crow has a target and visibility can depend on the user alone. Both
// users are set up alike except for their column, 4 against 11.
TEST_F(PelkTest, WithoutATargetTheCrowIsSeenFromTheUserAlone) {
  CActor& seen = cast(kPelk, eActorCategory::Player, 0, 4, 3);
  CActor& unseen = cast(kPelk, eActorCategory::Player, 0, 11, 3);
  for (CActor* user : {&seen, &unseen}) {
    CAttackMethod* crow = user->GetBehaviour()->GetAttackMethod(kCrow);
    crow->Prepare(user, nullptr, nullptr);
    EXPECT_EQ(crow->IsVisible(), user == &seen);
  }
}

// --- The storms ---

TEST_F(PelkTest, TheStormReachesTenCellsBelowTheFourthRankAndTheWallFromIt) {
  struct Case {
    int rank;
    int endCol;
  };
  // Ranks count from 0, so rank 3 is the fourth. Rank 1 covers ten cells from column 1 and ends at
  // 11; rank 3 runs on to column 13, the last one the storm can use in this row.
  for (const Case& c : {Case{1, 11}, Case{3, 13}}) {
    freshFloor();
    CActor& pelk = cast(kPelk, eActorCategory::Enemy, c.rank, 1, 6);
    pelk.facing_ = 2;
    auto* storm = methodAt<WindStorm>(pelk, kStorm);
    storm->Prepare(&pelk, nullptr, nullptr);
    // Nobody stands in the storm's way, yet it may still be used. The end column is worked out
    // from the floor and the rank, not from the targets.
    ASSERT_TRUE(storm->CanExecute());
    EXPECT_EQ(storm->endCol_, c.endCol) << "rank " << c.rank;
  }
}

TEST_F(PelkTest, BlownActorsPackAtTheFarEndAndOnlyTheStoppedOnesSlam) {
  CActor& pelk = cast(kPelk, eActorCategory::Enemy, 3, 1, 6);
  pelk.facing_ = 2;
  // The wall at column 9 makes column 8 the end cell. The farther actor takes it and the nearer
  // one stops at 7, so both come to rest against something.
  wall(9, 6);
  CActor& nearer = cast(kFoe, eActorCategory::Friend, 0, 3, 6);
  CActor& farther = cast(kFoe, eActorCategory::Friend, 0, 5, 6);
  use(pelk, kStorm);
  EXPECT_EQ(farther.GetPoints(), (QzPoint{8, 6})) << "the farther one on the end cell";
  EXPECT_EQ(nearer.GetPoints(), (QzPoint{7, 6})) << "the nearer one beside it";
  // Rank 3 has a fixed value of 20. The exact equality also shows that the wind itself takes
  // nothing and the slam is the whole loss.
  EXPECT_EQ(farther.hp_, farther.maxHp_ - 20) << "slammed into the wall: the fixed value";
  EXPECT_EQ(nearer.hp_, nearer.maxHp_ - 20) << "slammed into the other";

  // An open end: nobody is stopped, nobody is hurt.
  freshFloor();
  CActor& caller = cast(kPelk, eActorCategory::Enemy, 1, 1, 6);
  caller.facing_ = 2;
  // At rank 1 the storm ends at column 11 and column 12 is open. The actor is carried 8 cells,
  // from 3 to 11, and nothing stops it, so it takes no slam damage.
  CActor& free = cast(kFoe, eActorCategory::Friend, 0, 3, 6);
  use(caller, kStorm);
  EXPECT_EQ(free.GetPoints(), (QzPoint{11, 6}));
  EXPECT_EQ(free.hp_, free.maxHp_) << "a free cell beyond it";
}

// Rank 4 has the long reach, so the floor's edge and not the ten-cell limit ends this storm. The
// target already stands on the last column, and the grid's edge must act like a wall: no move, but
// a slam.
TEST_F(PelkTest, AStormAtTheFloorsEdgeBlowsNothingPastTheGrid) {
  CActor& pelk = cast(kPelk, eActorCategory::Enemy, 4, 11, 6);
  pelk.facing_ = 2;
  CActor& edge = cast(kFoe, eActorCategory::Friend, 0, 13, 6);
  use(pelk, kStorm);
  EXPECT_EQ(edge.GetPoints(), (QzPoint{13, 6}));
  EXPECT_LT(edge.hp_, edge.maxHp_) << "the edge stops it";
}

// The farthest target has to settle before the one behind it moves. The wall at 9 holds the first
// at 8, the next slides from 5 to 7 and the last from 3 to 6. Moved in the other order, the nearer
// ones would be stopped by actors that have not moved yet.
TEST_F(PelkTest, ThePartnersBeamSlidesTheFarthestFirstAndEveryTargetTakesTheWind) {
  CActor& pelk = cast(kPelk, eActorCategory::Friend, 0, 1, 6);
  pelk.facing_ = 2;
  wall(9, 6);
  CActor& a = cast(kFoe, eActorCategory::Enemy, 0, 3, 6, 1000);
  CActor& b = cast(kFoe, eActorCategory::Enemy, 0, 5, 6, 1000);
  CActor& stuck = cast(kFoe, eActorCategory::Enemy, 0, 8, 6, 1000);
  use(pelk, kPartnerStorm);
  EXPECT_EQ(stuck.GetPoints(), (QzPoint{8, 6})) << "against the wall already";
  EXPECT_EQ(b.GetPoints(), (QzPoint{7, 6}));
  EXPECT_EQ(a.GetPoints(), (QzPoint{6, 6})) << "in their starting order";
  // Only a lower bound is checked. The method's fixed damage is 10, and the target that could not
  // move must lose at least that much as well.
  for (const CActor* t : {&a, &b, &stuck}) EXPECT_LE(t->hp_, t->maxHp_ - 10) << "the wind hit";
}

// --- Whirlwind, ally boost, double strike ---

TEST_F(PelkTest, TheWhirlwindStrikesAndBlowsEveryFoeAround) {
  CActor& pelk = cast(kPelk, eActorCategory::Player, 0, 6, 3, 1000);
  CActor& east = cast(kFoe, eActorCategory::Enemy, 0, 7, 3, 1000);
  CActor& north = cast(kFoe, eActorCategory::Enemy, 0, 6, 2, 1000);
  // The ally stands on a neighbouring corner cell, within the whirlwind's reach. Its place and hit
  // points must both stay the same, so being spared covers the push as well as the damage.
  CActor& ally = cast(kFoe, eActorCategory::Friend, 0, 5, 4, 1000);
  use(pelk, kWhirl);
  EXPECT_TRUE(hurt(east));
  EXPECT_TRUE(hurt(north));
  EXPECT_FALSE(hurt(ally)) << "the player side spares its own";
  // Each foe is pushed one cell straight away from the user at (6, 3): the eastern one gains a
  // column, the northern one loses a row.
  EXPECT_EQ(east.GetPoints(), (QzPoint{8, 3}));
  EXPECT_EQ(north.GetPoints(), (QzPoint{6, 1}));
  EXPECT_EQ(ally.GetPoints(), (QzPoint{5, 4}));
}

TEST_F(PelkTest, TheBoostQuickensEveryAllyInTheRoomAndStrikesTheFoes) {
  CActor& pelk = cast(kPelk, eActorCategory::Friend, 0, 4, 3, 1000);
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 6, 4, 1000);
  // This foe is here to show that the strike ends with the room. It also keeps the number of
  // damaged targets at one, which the check for a missing summary line depends on.
  CActor& outside = cast(kFoe, eActorCategory::Enemy, 0, 11, 4, 1000);
  use(pelk, kBoost);
  EXPECT_TRUE(hurt(foe));
  EXPECT_FALSE(hurt(outside)) << "beyond the room";
  // The user counts among its own allies, so both Pelk and the player must be quickened.
  for (const CActor* ally : {&pelk, player_}) {
    EXPECT_TRUE(ally->HasCondition(eConditionType::Quick)) << "ally type " << ally->actorType_;
  }
  EXPECT_FALSE(foe.HasCondition(eConditionType::Quick));
  const std::vector<std::string> all = lines();
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& l) { return l.find("on average") != std::string::npos; }),
            0)
      << "one damaged target gives no summary";
}

TEST_F(PelkTest, TheEnemysStrikeSwingsTwice) {
  CActor& pelk = cast(kPelk, eActorCategory::Enemy, 0, 4, 3);
  auto* strike = methodAt<DoubleAttack>(pelk, 0);
  ASSERT_NE(strike, nullptr);
  cast(kFoe, eActorCategory::Friend, 0, 5, 3, 1000);
  // The strike is given its target directly, taken from the cell where the ally was just cast. The
  // other skills in these tests find their own targets.
  use(pelk, 0, map_.GetCell(5, 3)->GetObj(eGameObjType::Actor));
  // The records are read from the method after the strike is over, one for each swing.
  EXPECT_EQ(strike->GetSwingRecords().size(), 2u);
}

// --- Seen and unseen ---

TEST_F(PelkTest, SeenAndUnseenEndAlike) {
  // A scene sets up its own actors, uses one skill and returns everyone whose final state is to be
  // compared. It must cast them anew on each call and keep nothing between calls, since it is
  // handed over to be played, not played here.
  struct Scene {
    const char* name;
    std::function<std::vector<CActor*>()> play;
  };
  const std::vector<Scene> scenes = {
      {"shot",
       [this] {
         CActor& p = cast(kPelk, eActorCategory::Player, 0, 2, 4);
         p.facing_ = 2;
         CActor& f = cast(kFoe, eActorCategory::Enemy, 0, 6, 4);
         use(p, kShot);
         return std::vector<CActor*>{&p, &f};
       }},
      {"beam",
       [this] {
         CActor& p = cast(kPelk, eActorCategory::Player, 0, 2, 4);
         p.facing_ = 2;
         CActor& f = cast(kFoe, eActorCategory::Enemy, 0, 4, 4);
         CActor& g = cast(kFoe, eActorCategory::Enemy, 0, 6, 4);
         use(p, kBeam);
         return std::vector<CActor*>{&p, &f, &g};
       }},
      {"crow",
       [this] {
         CActor& p = cast(kPelk, eActorCategory::Player, 0, 4, 3);
         CActor& f = cast(kFoe, eActorCategory::Enemy, 0, 6, 4);
         use(p, kCrow);
         return std::vector<CActor*>{&p, &f};
       }},
      {"storm",
       [this] {
         // Rank 3 gives the enemy the long reach and a fixed value of 20, and two targets on the
         // line make them pack at the far end, so both the order of moving and the slam enter the
         // comparison.
         CActor& p = cast(kPelk, eActorCategory::Enemy, 3, 1, 4);
         p.facing_ = 2;
         CActor& f = cast(kFoe, eActorCategory::Friend, 0, 3, 4);
         CActor& g = cast(kFoe, eActorCategory::Friend, 0, 6, 4);
         use(p, kStorm);
         return std::vector<CActor*>{&p, &f, &g};
       }},
      {"partner storm",
       [this] {
         CActor& p = cast(kPelk, eActorCategory::Friend, 0, 1, 4);
         p.facing_ = 2;
         CActor& f = cast(kFoe, eActorCategory::Enemy, 0, 3, 4, 500);
         CActor& g = cast(kFoe, eActorCategory::Enemy, 0, 5, 4, 500);
         use(p, kPartnerStorm);
         return std::vector<CActor*>{&p, &f, &g};
       }},
      {"whirlwind",
       [this] {
         CActor& p = cast(kPelk, eActorCategory::Player, 0, 5, 3);
         CActor& f = cast(kFoe, eActorCategory::Enemy, 0, 6, 3, 500);
         CActor& g = cast(kFoe, eActorCategory::Enemy, 0, 4, 2, 500);
         use(p, kWhirl);
         return std::vector<CActor*>{&p, &f, &g};
       }},
      {"boost",
       [this] {
         CActor& p = cast(kPelk, eActorCategory::Friend, 0, 4, 3, 500);
         CActor& f = cast(kFoe, eActorCategory::Enemy, 0, 6, 4, 500);
         CActor& g = cast(kFoe, eActorCategory::Enemy, 0, 3, 5, 500);
         use(p, kBoost);
         return std::vector<CActor*>{&p, &f, &g};
       }},
  };
  // Each scene gets its own fixed seed, counting up from 41. Inserting a scene in the middle
  // shifts the seeds of those after it, so new ones are best added at the end.
  uint32_t seed = 41;
  for (const Scene& scene : scenes) {
    const auto both = SkillRun(seed++, scene.play);
    SCOPED_TRACE(scene.name);
    // Two empty logs would also count as alike. Asking for at least one line makes sure that the
    // skill really ran before the two results are compared.
    EXPECT_FALSE(both.first.lines.empty()) << "the skill says what it did";
    ExpectSeenAndUnseenAlike(both);
  }
}

}  // namespace
}  // namespace orrin::test
