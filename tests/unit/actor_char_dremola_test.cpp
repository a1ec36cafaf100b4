// Dremola and her dolls: each role's skill list and animation table, the
// fidget counting as standing, the doll sprites (slots, removal, bobbing,
// following, drawing side), the summon counter and the giant doll's
// cooldown, the hit reaction, the doll actor's lists and reaction, and the
// three summons (the enemy's doll beside her, the partner's sprites, the
// player's scaled troop), seen and unseen ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/dremola.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/effect.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"
#include "support/condition_floor.h"
#include "support/item_database_chunks.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;

constexpr int kDremolaActor = Dremola::kActorType;
constexpr int kDollActor = Doll::kActorType;
// The three summon constants are positions in the skill lists of different roles, so each one is
// meaningful only for an actor cast in its own role.
constexpr int kPlayerSummon = dremolaskill::kPlayerSummon;
constexpr int kPartnerSummon = dremolaskill::kPartnerSummon;
constexpr int kEnemySummon = dremolaskill::kEnemySummon;

class DremolaTest : public CharFloorTest {
 protected:
  // Builds one map out of the drug, trap and char texts and hands it over in a single call. A
  // later entry replaces an earlier one under the same key, so the summon message set last wins.
  // Its {0} is the summoner and its {1} the doll, the order in which the log checks below build
  // their line. If setting the texts fails, the fatal failure keeps the test body from running.
  void SetUp() override {
    CharFloorTest::SetUp();
    std::map<std::string, std::string> texts = DrugTexts();
    for (const auto& [key, text] : trapTexts()) texts[key] = text;
    for (const auto& [key, text] : charTexts()) texts[key] = text;
    texts["const_g_pszSummonDollMessage_0"] = "{0} summons {1}";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  // Walks the actor list and picks by actor type alone, so dolls that a test cast itself are
  // counted along with the summoned ones, whatever their role or summoner. The order is that of
  // the list; a test that needs a particular doll among several has to tell them apart itself.
  std::vector<CActor*> dolls() const {
    std::vector<CActor*> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      if (actor->actorType_ == kDollActor) out.push_back(actor);
    }
    return out;
  }
  void wall(int col, int row) { map_.GetCell(col, row)->SetCellType(eCellType::Wall); }
  // Fills the eight cells around (col, row) with walls, but the one at (keepCol, keepRow).
  void wallAround(int col, int row, int keepCol = -1, int keepRow = -1) {
    // The centre is skipped by the dx/dy test. With the default keep cell of (-1, -1) nothing else
    // is spared around a centre inside the map: for (4, 3) the loop covers columns 3 to 5 and rows
    // 2 to 4, so all eight cells become wall.
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx != 0 || dy != 0) && !(col + dx == keepCol && row + dy == keepRow)) wall(col + dx, row + dy);
      }
    }
  }
  // Effects the object manager holds and has not let go.
  int liveEffects() const {
    // An effect may sit in the effector list or still be among the pending objects, so both are
    // counted. The type is tested for each object because the pending list is not limited to
    // effects, and released ones are left out although they are still listed.
    int n = 0;
    for (const ObjectList* list : {&objects_->GetList(eGameObjType::Effector), &objects_->GetPending()}) {
      for (IGameObj* obj : *list) n += obj->GetGameObjType() == eGameObjType::Effector && !obj->IsReleased() ? 1 : 0;
    }
    return n;
  }
  // Matches a whole line, not a part of one. The lines are copied into a local first so that begin
  // and end belong to the same container.
  static bool logged(const std::string& line) {
    const auto all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
};

// --- The character ---

TEST_F(DremolaTest, EachRoleHasItsSkillsWithTheirParameters) {
  struct Expect {
    const std::type_info* type;
    int16_t skillId;
    int kind, formula, reach, range, weight;
    float power;
    int sight;
  };
  struct Case {
    eActorCategory category;
    std::vector<Expect> methods;
  };
  // Kind -1 marks an entry of which only the class and the skill id are compared. The loop below
  // stops there, so the zeros, the power and the sight given here are placeholders that no check
  // reads.
  const Expect basic{&typeid(CGeneralAttack), 0, -1, 0, 0, 0, 0, 1.0f, 1};
  const Expect strike{&typeid(CStrikeAttack), 0, -1, 0, 0, 0, 0, 1.0f, 1};
  // The order of the entries matters, because entry i is compared with attack method i. The summon
  // is entry 4 for the player, 2 for the partner and 1 for an enemy or a boss; moving a skill in a
  // list moves the index that other code must use for it.
  const std::vector<Case> cases = {
      {eActorCategory::Player,
       {basic,
        {&typeid(ArtfulSacrificePlayer), 333, 2, 1, 1, 10, 10, 1.0f, 1},
        {&typeid(LittleLegion), 1, 2, 1, 1, 3, 10, 1.0f, 1},
        {&typeid(ShanghaiDoll), 1, 2, 1, 1, 127, 30, 1.25f, 1},
        {&typeid(SummonDollPlayer), 6, 2, 0, 0, 1, 10, 1.0f, 1}}},
      {eActorCategory::Friend,
       {basic,
        {&typeid(DollStrike), 0, 5, 0, 0, 1, 0, 1.0f, 1},
        {&typeid(SummonDollPartner), 6, 4, 0, 4, 1, 20, 1.0f, 1},
        {&typeid(ArtfulSacrifice), 333, 2, 1, 3, 5, 15, 1.0f, 5},
        {&typeid(DollsWar), 334, 4, 2, 4, 1, 3, 1.0f, 1},
        {&typeid(GoliathDoll), 335, 4, 1, 1, 5, 10, 1.75f, 1}}},
      {eActorCategory::NonPlayer, {{strike}}},
      {eActorCategory::Enemy, {strike, {&typeid(SummonDoll), 6, 0, 0, 0, 1, 10, 1.0f, 1}}},
      {eActorCategory::Boss, {strike, {&typeid(SummonDoll), 6, 0, 0, 0, 1, 10, 1.0f, 1}}},
  };
  for (const Case& c : cases) {
    CActor& dremola = cast(kDremolaActor, c.category, 2, 4, 3);
    SCOPED_TRACE(static_cast<int>(c.category));
    EXPECT_EQ(dremola.weaponHand_, 2);
    EXPECT_EQ(dremola.shieldHand_, 2);
    // Fatal on purpose: with a shorter list than expected, the loop would ask for methods past its
    // end.
    ASSERT_EQ(dremola.GetBehaviour()->GetAttackMethodCount(), static_cast<int>(c.methods.size()));
    for (size_t i = 0; i < c.methods.size(); ++i) {
      const Expect& e = c.methods[i];
      const CAttackMethod* m = dremola.GetBehaviour()->GetAttackMethod(static_cast<int>(i));
      SCOPED_TRACE(i);
      // The pointer is dereferenced so that typeid gives the class of the object itself. The match
      // is exact, so a class derived from the expected one fails as well.
      EXPECT_EQ(typeid(*m), *e.type);
      EXPECT_EQ(m->GetSkillId(), e.skillId);
      if (e.kind < 0) continue;
      EXPECT_EQ(m->attackKind_, e.kind);
      EXPECT_EQ(m->damageFormula_, e.formula);
      EXPECT_EQ(static_cast<int>(m->reachShape_), e.reach);
      EXPECT_EQ(m->range_, e.range);
      EXPECT_EQ(m->weight_, e.weight);
      EXPECT_FLOAT_EQ(m->power_, e.power);
      EXPECT_EQ(m->sightRange_, e.sight);
    }
    // The next role is cast on the same cell (4, 3), so each role starts on a floor of its own.
    freshFloor();
  }
}

TEST_F(DremolaTest, EachRoleWearsItsAnimationTableAndItsFidgetCountsAsStanding) {
  struct Rate {
    int index, fps, frames;
  };
  CActor& player = cast(kDremolaActor, eActorCategory::Player, 0, 4, 3);
  for (const Rate& r : std::vector<Rate>{{0, 20, 14}, {8, 30, 8}, {16, 20, 1}, {24, 12, 8}, {25, 30, 8},
                                         {33, 20, 14}, {41, 10, 8}, {42, 15, 16}, {45, 15, 8}, {46, 15, 2},
                                         {49, 15, 1}, {50, 10, 15}, {51, 20, 14}, {52, 15, 8}, {53, 15, 2}}) {
    // The checked access throws on a table that is too short, which fails the test instead of
    // reading past the end.
    const AnimDef& def = player.GetAnimTable().at(static_cast<size_t>(r.index));
    EXPECT_EQ(def.fps, r.fps) << "player " << r.index;
    EXPECT_EQ(def.frameCount, r.frames) << "player " << r.index;
    EXPECT_EQ(def.frames.size(), static_cast<size_t>(r.frames)) << "player " << r.index;
  }
  // The duration is the frame count over the rate: 15 frames at 10 a second, the figures listed
  // above for entry 50, make 1.5 seconds.
  EXPECT_NEAR(player.GetAnimDuration(Dremola::kPlayerFidget), 1.5f, 1e-3f);
  CActor& partner = cast(kDremolaActor, eActorCategory::Friend, 0, 5, 3);
  for (const Rate& r : std::vector<Rate>{{0, 20, 14}, {25, 20, 8}, {26, 20, 2}, {30, 11, 14}, {40, 20, 14}}) {
    const AnimDef& def = partner.GetAnimTable().at(static_cast<size_t>(r.index));
    EXPECT_EQ(def.fps, r.fps) << "partner " << r.index;
    EXPECT_EQ(def.frameCount, r.frames) << "partner " << r.index;
  }
  CActor& enemy = cast(kDremolaActor, eActorCategory::Enemy, 0, 6, 3);
  EXPECT_EQ(enemy.GetAnimTable().at(0).frames, DefaultAnimDef(0).frames) << "an enemy keeps the shared table";

  struct Standing {
    CActor* actor;
    int anim;
    bool standing;
  };
  // A fidget counts as standing only for the role that owns it: the player's index does not count
  // for the partner, nor the partner's for the player or an enemy. An idle entry offset by a
  // facing still counts, and an attack does not.
  for (const Standing& s : std::vector<Standing>{{&player, Dremola::kPlayerFidget, true},
                                                 {&player, Dremola::kPartnerFidget, false},
                                                 {&partner, Dremola::kPartnerFidget, true},
                                                 {&partner, Dremola::kPlayerFidget, false},
                                                 {&enemy, Dremola::kPartnerFidget, false},
                                                 {&enemy, AnimIndex::Idle + 3, true},
                                                 {&partner, AnimIndex::Attack, false}}) {
    // The field is written directly, so the query is tested on the index alone, without starting
    // an animation.
    s.actor->curAnim_ = static_cast<int16_t>(s.anim);
    EXPECT_EQ(s.actor->GetBehaviour()->IsStandingAnim(), s.standing)
        << static_cast<int>(s.actor->category_) << " anim " << s.anim;
  }
}

// The overlay groups of both hands (first, second, third layer) by what she
// holds, as the player and as a partner, over the generic rule.
TEST_F(DremolaTest, WhatSheHoldsPicksHerOverlayGroups) {
  constexpr int kGenericActor = 0;
  ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
  using Groups = std::array<int, 3>;
  // -1 is not a group number. It marks a layer on which her set must be the very one that the
  // generic actor in the same gear has, whatever that is, null included.
  constexpr Groups kUntouched{-1, -1, -1};  // the generic rule's sets stay
  struct Case {
    const char* what;
    eActorCategory role;
    int weapon;  // type, or -1 for none
    eItemCategory second;
    bool hasSecond;
    Groups first;
    Groups other;
  };
  constexpr eActorCategory kPlayer = eActorCategory::Player;
  constexpr eActorCategory kPartner = eActorCategory::Friend;
  constexpr eItemCategory kShield = eItemCategory::Shield;
  constexpr eItemCategory kWeapon = eItemCategory::Weapon;
  // The cases run in order on the same two pairs of actors, so each one starts from the gear of
  // the case before. That is why the player's empty hands come a second time after the two-handed
  // weapons: the groups put on before must give way to the generic rule again.
  const Case cases[] = {
      {"player, nothing", kPlayer, -1, kShield, false, kUntouched, kUntouched},
      {"player, a plain weapon", kPlayer, kPlainWeapon, kShield, false, {271, 276, 282}, kUntouched},
      {"player, a plain weapon and a shield", kPlayer, kPlainWeapon, kShield, true, {271, 276, 282}, {289, 290, 292}},
      {"player, a thrust weapon and a shield", kPlayer, kThrust, kShield, true, {271, 276, 281}, {289, 290, 291}},
      {"player, two weapons", kPlayer, kPlainWeapon, kWeapon, true, {272, 277, 283}, {273, 278, 284}},
      {"player, two-handed", kPlayer, kTwoHanded, kShield, false, {274, 279, 287}, {275, 280, 288}},
      {"player, two-handed thrust", kPlayer, kTwoHandedThrust, kShield, false, {274, 279, 285}, {275, 280, 286}},
      {"player, nothing again", kPlayer, -1, kShield, false, kUntouched, kUntouched},
      {"partner, a plain weapon and a shield", kPartner, kPlainWeapon, kShield, true, {0, 1, 3}, {4, 5, 6}},
      {"partner, a thrust weapon", kPartner, kThrust, kShield, false, {0, 1, 2}, kUntouched},
  };
  // Each role's Dremola beside an actor that wears the same gear on the generic rule.
  CActor& player = cast(kDremolaActor, kPlayer, 1, 4, 3);
  CActor& playerGeneric = cast(kGenericActor, kPlayer, 0, 5, 3);
  CActor& partner = cast(kDremolaActor, kPartner, 1, 4, 4);
  CActor& partnerGeneric = cast(kGenericActor, kPartner, 0, 5, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& dremola = c.role == kPlayer ? player : partner;
    CActor& generic = c.role == kPlayer ? playerGeneric : partnerGeneric;
    IItemImpl* weapon = c.weapon >= 0 ? keptItem(eItemCategory::Weapon, c.weapon) : nullptr;
    IItemImpl* second = c.hasSecond ? keptItem(c.second, 0) : nullptr;
    // Both actors get the same item pointers, so a difference between their overlays can only come
    // from her own rule and not from the gear. The slots are filled directly, hence the explicit
    // refresh before the overlays are read. A second weapon goes into the shield slot.
    for (CActor* a : {&dremola, &generic}) {
      a->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = weapon;
      a->equipment_[static_cast<size_t>(eEquipSlot::Shield)] = second;
      a->RefreshEquipOverlays();
    }
    for (int slot = 0; slot < 2; ++slot) {
      const Groups& groups = slot == 0 ? c.first : c.other;
      for (int layer = 0; layer < 3; ++layer) {
        // The six overlays alternate between the hands: slot 0 has 0, 2 and 4, slot 1 has 1, 3 and
        // 5. For the two-handed weapon, slot 1 on layer 2 gives index 5, which must hold group
        // 288.
        const int index = 2 * layer + slot;  // A, B, C of the slot
        const int group = groups[static_cast<size_t>(layer)];
        const EquipOverlaySet* expected = group < 0 ? generic.GetEquipOverlay(index) : EquipOverlayGroup(group);
        // The overlays are compared as pointers. A group that does not exist and an overlay that
        // was not set would both be null and pass as equal, so a named group must first prove to
        // exist.
        if (group >= 0) {
          EXPECT_NE(expected, nullptr) << "group " << group;
        }
        EXPECT_EQ(dremola.GetEquipOverlay(index), expected) << "slot " << slot << " layer " << layer;
      }
    }
  }
  // Empties the slots so that none of the four actors still points at the items when the test
  // ends.
  for (CActor* a : {&player, &playerGeneric, &partner, &partnerGeneric}) a->equipment_ = {};
}

TEST_F(DremolaTest, TheGiantDollsCooldownFallsOncePerTurnAndAResetClearsTheCounters) {
  CActor& partner = cast(kDremolaActor, eActorCategory::Friend, 0, 4, 3);
  Dremola& self = behaviourOf<Dremola>(partner);
  self.goliathCooldown_ = Dremola::kGoliathCooldownTurns;
  self.summonCount_ = 2;
  // Nineteen turns leave 1, so the countdown starts at 20 and falls by one per call. The next call
  // brings it to 0, and the one after that checks that it stays there.
  for (int i = 0; i < 19; ++i) self.OnTurnAI();
  EXPECT_EQ(self.goliathCooldown_, 1);
  self.OnTurnAI();
  self.OnTurnAI();
  EXPECT_EQ(self.goliathCooldown_, 0) << "never below 0";
  // The cooldown has run out by now, so it is set again, and a sprite is added, to give the reset
  // something to clear in each of the three places it is checked for.
  self.goliathCooldown_ = 5;
  self.AddDollSprite(Dremola::Doll0, 0);
  self.ResetAI();
  EXPECT_EQ(self.goliathCooldown_, 0);
  EXPECT_EQ(self.summonCount_, 0);
  EXPECT_TRUE(self.GetDollSprites().empty());
}

// --- The doll sprites ---

TEST_F(DremolaTest, SpritesTakeAtMostThreeSlotsAndRemovalRenumbersWithoutMovingThem) {
  CActor& partner = cast(kDremolaActor, eActorCategory::Friend, 0, 4, 3);
  Dremola& self = behaviourOf<Dremola>(partner);
  std::vector<int> free;
  self.ListFreeDollSlots(free);
  EXPECT_EQ(free, (std::vector<int>{0, 1, 2}));
  // The list keeps the order of adding, not that of the slots: Doll1 takes slot 1, Doll2 asks for
  // slot 7 and gets 0, and Doll0 takes the remaining slot 2. The removal checks below rely on this
  // mix of list index and slot.
  self.AddDollSprite(Dremola::Doll1, 1);
  self.AddDollSprite(Dremola::Doll2, 7);  // past the slots: the lowest free one
  EXPECT_EQ(self.GetDollSprites()[1].slot, 0);
  self.AddDollSprite(Dremola::Doll0, 2);
  EXPECT_EQ(self.FindFreeDollSlot(), -1);
  self.AddDollSprite(Dremola::Doll0, 3);
  ASSERT_EQ(self.GetDollSprites().size(), 3u) << "a fourth is ignored";
  for (unsigned i = 0; i < 3; ++i) {
    ASSERT_NE(self.GetDollSpriteEffect(i), nullptr);
    EXPECT_EQ(self.GetDollSpriteEffect(i)->visible_, 0) << "only her hooks draw a resting sprite";
    EXPECT_EQ(self.GetDollSpriteEffect(i)->GetEffectType(),
              Dremola::RestEffect(self.GetDollSpriteKind(i), partner.facing_));
  }
  // An index past the end is answered with None and null, so callers may probe a position without
  // checking the size first.
  EXPECT_EQ(self.GetDollSpriteKind(3), Dremola::None);
  EXPECT_EQ(self.GetDollSpriteEffect(3), nullptr);

  const int effectsBefore = liveEffects();
  // Index 0 is Doll1 in slot 1. The other two move down one place in the list but keep slots 0 and
  // 2, so nothing jumps on the screen, and slot 1 becomes the free one.
  self.RemoveDollSprite(0);
  EXPECT_EQ(liveEffects(), effectsBefore - 1) << "its effect is released";
  ASSERT_EQ(self.GetDollSprites().size(), 2u);
  EXPECT_EQ(self.GetDollSpriteKind(0), Dremola::Doll2);
  EXPECT_EQ(self.GetDollSprites()[0].slot, 0);
  EXPECT_EQ(self.GetDollSpriteKind(1), Dremola::Doll0);
  EXPECT_EQ(self.GetDollSprites()[1].slot, 2);
  self.RemoveDollSprite(5);
  EXPECT_EQ(self.GetDollSprites().size(), 2u) << "out of range does nothing";
  EXPECT_EQ(self.FindFreeDollSlot(), 1);
  self.ClearDollSprites();
  EXPECT_TRUE(self.GetDollSprites().empty());
  // The count was taken with three sprites up: one effect went with the removal and two with the
  // clearing.
  EXPECT_EQ(liveEffects(), effectsBefore - 3);
}

TEST_F(DremolaTest, ARestingSpriteBobsAboveItsSlotAndAWalkingOneFollowsAtMost900PixelsASecond) {
  EXPECT_FLOAT_EQ(Dremola::HoverLift(0.0f), 5.0f);
  EXPECT_FLOAT_EQ(Dremola::HoverLift(0.5f), 15.0f) << "the peak, 10 above the lowest";
  CActor& partner = cast(kDremolaActor, eActorCategory::Friend, 0, 4, 3);
  partner.facing_ = 4;
  Dremola& self = behaviourOf<Dremola>(partner);
  self.AddDollSprite(Dremola::Doll0, 0);
  const FloatPoint offset = Dremola::SlotOffset(0, 4);
  // The resting point is her own pixel position plus the offset of the slot for her facing. The
  // lift is taken off y, since up is the smaller value, so rest.y - drawn.y gives the height of
  // the bob.
  const FloatPoint rest{partner.pixelPos_.x + offset.x, partner.pixelPos_.y + offset.y};
  partner.curAnim_ = AnimIndex::Idle + 4;
  // Both start beyond any possible lift, so the first frame sets them.
  float lowest = 1e9f, highest = -1e9f;
  // Two seconds at 60 frames a second. That is enough for the bob to come within half a pixel of
  // its peak, which the last check after the loop demands; the two checks before it keep the lift
  // between 5 and 15.
  for (int frame = 0; frame < 120; ++frame) {
    self.OnUpdate(1.0f / 60.0f);
    const FloatPoint drawn = self.GetDollSpriteEffect(0)->pixelPos_;
    EXPECT_FLOAT_EQ(drawn.x, rest.x);
    lowest = std::min(lowest, rest.y - drawn.y);
    highest = std::max(highest, rest.y - drawn.y);
  }
  EXPECT_GE(lowest, 5.0f - 1e-3f);
  EXPECT_LE(highest, 15.0f + 1e-3f);
  EXPECT_GT(highest, 14.5f);

  // She walks away: the sprite follows no faster than 900 pixels a second,
  // and snaps onto its point once within 15 pixels.
  partner.curAnim_ = AnimIndex::Walk + 4;
  // Her new point lies 300 pixels below the sprite. One update of 0.1 seconds at 900 pixels a
  // second covers 90 of them, so the sprite stops at rest.y + 90 with 210 still to go.
  partner.pixelPos_.y += 300.0f;
  const float dt = 0.1f;
  self.OnUpdate(dt);
  EXPECT_NEAR(self.GetDollSprites()[0].position.y, rest.y + 90.0f, 1e-3f);
  EXPECT_EQ(self.GetDollSpriteEffect(0)->visible_, 1) << "far from her and seen: the floor draws it";
  // The offset is taken out here because the update adds it again: her point becomes rest.y + 100,
  // while the sprite stands at rest.y + 90. The gap of 10 is inside the 15 pixels, so the sprite
  // must land exactly on the point and go back to being drawn by her hooks.
  partner.pixelPos_.y = rest.y - offset.y + 90.0f + 10.0f;  // 10 pixels short of the new point
  self.OnUpdate(dt);
  EXPECT_FLOAT_EQ(self.GetDollSprites()[0].position.y, partner.pixelPos_.y + offset.y);
  EXPECT_EQ(self.GetDollSpriteEffect(0)->visible_, 0);
}

TEST_F(DremolaTest, SlotsAreDrawnBehindOrInFrontByFacingAndADashTakesTheAttackPose) {
  struct Case {
    int slot, facing;
    bool front;
  };
  // The side depends on the slot and the facing together: slot 0 is behind her at facing 0 and in
  // front at 4, while slot 2 is in front at 0 and 7 and behind at 3.
  for (const Case& c : {Case{0, 0, false}, Case{0, 4, true}, Case{1, 1, true}, Case{1, 5, false}, Case{2, 0, true},
                        Case{2, 3, false}, Case{2, 7, true}}) {
    EXPECT_EQ(Dremola::DrawnInFront(c.slot, c.facing), c.front) << c.slot << "/" << c.facing;
  }
  CActor& partner = cast(kDremolaActor, eActorCategory::Friend, 0, 4, 3);
  partner.facing_ = 2;
  Dremola& self = behaviourOf<Dremola>(partner);
  self.AddDollSprite(Dremola::Doll1, 0);
  // She stands at (4, 3), so the dash goes two cells due east, and its vector must have a positive
  // x.
  self.LaunchDollSprite(0, QzPoint{6, 3});
  EXPECT_FLOAT_EQ(self.GetDollSprites()[0].dashTimer, Dremola::kDashSeconds);
  // Two updates bring the sprite 0.13 seconds into the dash. The checks that follow need it still
  // under way: past its start, in the attack pose, and drawn by the floor.
  self.OnUpdate(0.065f);
  self.OnUpdate(0.065f);
  const CEffect* effect = self.GetDollSpriteEffect(0);
  const Dremola::DollSprite& sprite = self.GetDollSprites()[0];
  // The expected direction is worked out from the dash vector and not from her facing, as the pose
  // has to follow the flight.
  EXPECT_EQ(effect->GetEffectType(),
            Dremola::AttackEffect(1, CDungeonMap::DirectionFromVector(sprite.dashVector.x, sprite.dashVector.y)))
      << "facing along its dash";
  EXPECT_EQ(effect->visible_, 1);
  EXPECT_GT(sprite.position.x, sprite.dashStart.x) << "on its way east";
  EXPECT_GT(sprite.dashVector.x, 0.0f);
}

// --- The hit reaction ---

TEST_F(DremolaTest, AnEnemyAnswersAHitBySummoningOnlyBelowHerRankAndForAHitSheSurvives) {
  struct Case {
    const char* what;
    eActorCategory category;
    int rank;
    int summons;
    int32_t damage;
    bool reacts;
  };
  // Her HP is 100 in each case. A hit of 10 leaves her alive and reacts; 100 and 150 would kill
  // her, and 0 is no hit. The summons used are compared with her rank, so 2 of 2 leaves none, and
  // at rank 0 the limit is reached before the first one.
  const Case cases[] = {
      {"a hit", eActorCategory::Enemy, 2, 0, 10, true},
      {"a boss", eActorCategory::Boss, 1, 0, 10, true},
      {"rank 0", eActorCategory::Enemy, 0, 0, 10, false},
      {"summons used up", eActorCategory::Enemy, 2, 2, 10, false},
      {"her whole HP", eActorCategory::Enemy, 2, 0, 100, false},
      {"more than her HP", eActorCategory::Enemy, 2, 0, 150, false},
      {"nothing", eActorCategory::Enemy, 2, 0, 0, false},
      {"a partner", eActorCategory::Friend, 2, 0, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& dremola = cast(kDremolaActor, c.category, c.rank, 4, 3, 100);
    dremola.conditions_.Add(static_cast<int>(eConditionType::Unhinged), 10, false);  // no chance draw
    Dremola& self = behaviourOf<Dremola>(dremola);
    self.summonCount_ = static_cast<uint16_t>(c.summons);
    DamageResult hit = PlainHit(dremola, c.damage);
    hit.attacker = player_;
    // The filter is called directly with the request carried by the hit. It only queues the
    // reaction, so the test reads the queue and nothing is summoned here.
    self.FilterIncomingDamage(hit, hit.request);
    const auto queued = queuedReactions();
    // Fatal, because the checks below read the first entry, which must exist. The parameter of
    // that entry is the index of the skill she will answer with.
    ASSERT_EQ(queued.size(), c.reacts ? 1u : 0u);
    if (c.reacts) {
      EXPECT_EQ(queued[0].actor, &dremola);
      EXPECT_EQ(queued[0].other, player_);
      EXPECT_EQ(queued[0].parameter, kEnemySummon);
    }
    // Each case expects the queue to hold its own reaction only, so it must start on a fresh
    // floor.
    freshFloor();
  }
  // Not unhinged, one draw decides: below 20 out of 100.
  for (const auto& [draw, reacts] : std::vector<std::pair<uint32_t, bool>>{{19, true}, {20, false}}) {
    CActor& dremola = cast(kDremolaActor, eActorCategory::Enemy, 2, 4, 3, 100);
    DamageResult hit = PlainHit(dremola, 10);
    // Seeded after the cast and right before the filter, so that no draw made while setting up the
    // actor can use up the value meant for the chance.
    SeedGameDraws({PercentDraw(draw)});
    behaviourOf<Dremola>(dremola).FilterIncomingDamage(hit, hit.request);
    EXPECT_EQ(queuedReactions().size(), reacts ? 1u : 0u) << draw;
    freshFloor();
  }
}

// --- Summoning ---

TEST_F(DremolaTest, AnEnemySummonsAMarkedDollOfHerRankBesideHerAndCountsIt) {
  CActor& dremola = cast(kDremolaActor, eActorCategory::Enemy, 2, 5, 3);
  Dremola& self = behaviourOf<Dremola>(dremola);
  // Runs the skill to its end, so the doll is already on the floor and visible when the checks
  // read it.
  use(dremola, kEnemySummon, player_);
  ASSERT_EQ(dolls().size(), 1u);
  CActor& doll = *dolls()[0];
  EXPECT_TRUE(CDungeonMap::IsAdjacent(doll.GetPoints(), dremola.GetPoints()));
  EXPECT_EQ(doll.category_, eActorCategory::Enemy);
  EXPECT_EQ(doll.rank_, 2);
  EXPECT_EQ(doll.level_, dremola.level_);
  EXPECT_TRUE(doll.HasState(ActorState::Summoned));
  EXPECT_EQ(doll.summoner_, dremola.GetHandle());
  EXPECT_EQ(doll.partnerTactics_, 2);
  EXPECT_EQ(doll.visible_, 1) << "shown when the presentation ends";
  EXPECT_EQ(self.summonCount_, 1);
  EXPECT_TRUE(logged(dremola.GetLogName() + " summons " + doll.GetLogName()));
  // Two of rank 2: the second is her last.
  SummonDoll& summon = *methodAt<SummonDoll>(dremola, kEnemySummon);
  // One summon of two is used, so the skill is still open. The second use brings the count to 2,
  // equal to her rank, and closes it.
  EXPECT_TRUE(summon.CanUse(&dremola));
  use(dremola, kEnemySummon, player_);
  EXPECT_FALSE(summon.CanUse(&dremola)) << "her summons match her rank";
  EXPECT_EQ(dolls().size(), 2u);
  // For rank 0 the limit is 0, which a count of 0 already meets.
  CActor& rankless = cast(kDremolaActor, eActorCategory::Enemy, 0, 3, 4);
  EXPECT_FALSE(methodAt<SummonDoll>(rankless, kEnemySummon)->CanUse(&rankless)) << "rank 0 never summons";
}

TEST_F(DremolaTest, ADollStrikesAndAPlayersDollFiresTheBarragesAndAnEnemysSummonsOnlyByReaction) {
  struct Case {
    eActorCategory category;
    std::vector<const std::type_info*> methods;
  };
  const std::vector<Case> cases = {
      {eActorCategory::Player,
       {&typeid(CStrikeAttack), &typeid(CGeneralBarrage), &typeid(CGeneralSpreadBarrage),
        &typeid(CGeneralPenetrateBarrage)}},
      {eActorCategory::Friend, {&typeid(CStrikeAttack)}},
      {eActorCategory::NonPlayer, {&typeid(CStrikeAttack)}},
      {eActorCategory::Enemy, {&typeid(CStrikeAttack), &typeid(SummonDoll)}},
      {eActorCategory::Boss, {&typeid(CStrikeAttack), &typeid(SummonDoll)}},
  };
  // The dolls share one floor, so each takes the next column of row 4, from 3 to 7.
  int col = 3;
  for (const Case& c : cases) {
    CActor& doll = cast(kDollActor, c.category, 1, col++, 4);
    ASSERT_EQ(doll.GetBehaviour()->GetAttackMethodCount(), static_cast<int>(c.methods.size()))
        << static_cast<int>(c.category);
    for (size_t i = 0; i < c.methods.size(); ++i) {
      const CAttackMethod* m = doll.GetBehaviour()->GetAttackMethod(static_cast<int>(i));
      EXPECT_EQ(typeid(*m), *c.methods[i]) << static_cast<int>(c.category) << " " << i;
    }
    // Only the enemy's and the boss's lists have two entries, so the size picks out the dolls that
    // have a summon. Its weight of 0 keeps it out of the ordinary choice of skills and leaves it
    // to the reaction.
    if (c.methods.size() == 2) {
      EXPECT_EQ(doll.GetBehaviour()->GetAttackMethod(Doll::kSummonIndex)->weight_, 0);
    }
  }
}

TEST_F(DremolaTest, ADollSummonsADollOneRankLowerAndReactsAtMostOnce) {
  struct Case {
    int rank, summoned;
  };
  // The child is one rank below its parent but never below 0: 4 gives 3, and 0 gives 0 again.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{4, 3}}) {
    CActor& doll = cast(kDollActor, eActorCategory::Enemy, c.rank, 5, 3);
    EXPECT_EQ(doll.GetBehaviour()->GetAttackMethod(Doll::kSummonIndex)->weight_, 0) << "only as a reaction";
    // The skill is run directly, past the weight and the reaction, which is why even a rank-0 doll
    // summons here although it never reacts to a hit.
    use(doll, Doll::kSummonIndex, player_);
    const auto all = dolls();
    ASSERT_EQ(all.size(), 2u) << c.rank;
    // The list holds the parent and the child in no promised order, so the child is whichever is
    // not the parent.
    CActor* child = all[0] == &doll ? all[1] : all[0];
    EXPECT_EQ(child->rank_, c.summoned) << c.rank;
    freshFloor();
  }
  // Unhinged, so no chance draw: the first hit reacts, the second does not; rank 0 never.
  CActor& doll = cast(kDollActor, eActorCategory::Enemy, 2, 5, 3, 100);
  doll.conditions_.Add(static_cast<int>(eConditionType::Unhinged), 10, false);
  Doll& self = behaviourOf<Doll>(doll);
  // The first hit queues a reaction and sets reactionUsed_; the second finds it set and adds
  // nothing.
  for (int i = 0; i < 2; ++i) {
    DamageResult hit = PlainHit(doll, 10);
    self.FilterIncomingDamage(hit, hit.request);
  }
  EXPECT_EQ(queuedReactions().size(), 1u);
  EXPECT_EQ(self.reactionUsed_, 1);
  CActor& low = cast(kDollActor, eActorCategory::Enemy, 0, 6, 4, 100);
  low.conditions_.Add(static_cast<int>(eConditionType::Unhinged), 10, false);
  DamageResult hit = PlainHit(low, 10);
  behaviourOf<Doll>(low).FilterIncomingDamage(hit, hit.request);
  // The queue still holds the first doll's reaction, so an unchanged count of 1 means that the
  // rank-0 doll added none.
  EXPECT_EQ(queuedReactions().size(), 1u) << "rank 0 never reacts";
  // Carries out the queued reaction. Two dolls were cast and one is summoned, which makes three.
  settle();
  EXPECT_EQ(dolls().size(), 3u) << "the reaction summoned";
}

TEST_F(DremolaTest, NoFreeNeighbourMeansNoSummonAndCellsThatFillAfterTheChoiceGiveNothing) {
  CActor& dremola = cast(kDremolaActor, eActorCategory::Enemy, 3, 4, 3);
  SummonDoll& summon = *methodAt<SummonDoll>(dremola, kEnemySummon);
  // Leaves (5, 3) as the only open neighbour, so that one cell decides whether she can summon.
  wallAround(4, 3, 5, 3);
  EXPECT_TRUE(summon.CanUse(&dremola)) << "one free cell";
  wall(5, 3);
  EXPECT_FALSE(summon.CanUse(&dremola));
  // The cell was free when she chose; it filled before she acted.
  map_.GetCell(5, 3)->SetCellType(eCellType::Floor);
  EXPECT_TRUE(summon.CanUse(&dremola));
  // This time an actor blocks the cell and not a wall. The skill is then used although the earlier
  // answer no longer holds, so it has to look for a free cell again when it acts.
  cast(1, eActorCategory::Enemy, 0, 5, 3);
  // Counted after the cast and just before the use, so any new line would come from the summon.
  const size_t before = lines().size();
  use(dremola, kEnemySummon, player_);
  EXPECT_TRUE(dolls().empty());
  for (const std::string& line : lines()) EXPECT_EQ(line.find("summons"), std::string::npos) << line;
  EXPECT_EQ(lines().size(), before) << "no line either";
}

TEST_F(DremolaTest, ThePartnerSummonsTheKindsSheLacksIntoHerFreeSlots) {
  CActor& partner = cast(kDremolaActor, eActorCategory::Friend, 0, 4, 3);
  Dremola& self = behaviourOf<Dremola>(partner);
  SummonDollPartner& summon = *methodAt<SummonDollPartner>(partner, kPartnerSummon);
  // With Doll1 in slot 0, the kinds she lacks are Doll0 and Doll2 and the free slots are 1 and 2.
  // They are paired in ascending order, behind the sprite already in the list.
  self.AddDollSprite(Dremola::Doll1, 0);
  EXPECT_TRUE(summon.CanUse(&partner));
  use(partner, kPartnerSummon, player_);
  ASSERT_EQ(self.GetDollSprites().size(), 3u);
  EXPECT_EQ(self.GetDollSpriteKind(1), Dremola::Doll0);
  EXPECT_EQ(self.GetDollSprites()[1].slot, 1);
  EXPECT_EQ(self.GetDollSpriteKind(2), Dremola::Doll2);
  EXPECT_EQ(self.GetDollSprites()[2].slot, 2);
  EXPECT_FALSE(summon.CanUse(&partner)) << "three is all she keeps";
  CActor& enemy = cast(kDremolaActor, eActorCategory::Enemy, 2, 6, 4);
  EXPECT_FALSE(summon.CanUse(&enemy)) << "partners only";
}

TEST_F(DremolaTest, ThePlayersTroopGrowsByThreeUpToFiveAndAFullTroopIsStrengthened) {
  struct Case {
    int before;
    size_t after;
    std::vector<eConditionType> buffs;
  };
  // Each use brings three dolls up to a limit of five. From 2 all three fit; from 3 one is left
  // over and gives one buff; from 4 two are left over and give two. From 5 none fits, and the
  // troop gets all four buffs, so the buffs do not simply match the surplus.
  const std::vector<Case> cases = {
      {0, 3, {}},
      {2, 5, {}},
      {3, 5, {eConditionType::Strengthening}},
      {4, 5, {eConditionType::Strengthening, eConditionType::Hardening}},
      {5, 5,
       {eConditionType::Strengthening, eConditionType::Hardening, eConditionType::Quick, eConditionType::Regenerate}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    player_->SetActorType(kDremolaActor, true);
    // All three HP fields are set together, so her current HP, her maximum and its base agree
    // before the dolls are scaled from her.
    player_->hp_ = player_->maxHp_ = player_->baseMaxHp_ = 200;
    for (int i = 0; i < c.before; ++i) {
      // Three to a row from (4, 3), so five dolls fill (4, 3) to (6, 3) and then (4, 4) and (5,
      // 4). They get the summoned mark by hand, as they did not come from the skill.
      CActor& doll = cast(kDollActor, eActorCategory::Friend, 1, 4 + i % 3, 3 + i / 3);
      doll.stateFlags_ |= ActorState::Summoned;
    }
    use(*player_, kPlayerSummon);
    const auto troop = dolls();
    ASSERT_EQ(troop.size(), c.after);
    for (CActor* doll : troop) {
      EXPECT_EQ(doll->category_, eActorCategory::Friend);
      EXPECT_TRUE(doll->HasState(ActorState::Summoned));
      // All four buffs are tested on old and new dolls alike, so a buff given too early fails as
      // surely as a missing one.
      for (eConditionType buff : {eConditionType::Strengthening, eConditionType::Hardening, eConditionType::Quick,
                                  eConditionType::Regenerate}) {
        const bool wanted = std::find(c.buffs.begin(), c.buffs.end(), buff) != c.buffs.end();
        EXPECT_EQ(doll->HasCondition(buff), wanted) << static_cast<int>(buff);
      }
    }
    for (CActor* doll : troop) {
      // Dolls cast by the test do not have her as summoner. Only those made by the skill are held
      // to its tactics, rank range and full HP.
      if (doll->summoner_ != player_->GetHandle()) continue;
      EXPECT_EQ(doll->partnerTactics_, 1);
      EXPECT_GE(doll->rank_, 1);
      EXPECT_LE(doll->rank_, 4);
      EXPECT_EQ(doll->hp_, doll->maxHp_);
    }
    freshFloor();
  }
}

TEST_F(DremolaTest, ATroopDollsRankAndStatusFollowTheDraw) {
  struct Rank {
    uint32_t draw;
    int rank;
  };
  // The pairs are the first and last draw of each rank. Rank 1 covers twenty draws, 0 to 19, and
  // the ranks above it ten each, up to 49.
  for (const Rank& r : {Rank{0, 1}, Rank{19, 1}, Rank{20, 2}, Rank{29, 2}, Rank{30, 3}, Rank{39, 3}, Rank{40, 4},
                        Rank{49, 4}}) {
    EXPECT_EQ(SummonDollPlayer::RankOfDraw(r.draw), r.rank) << r.draw;
  }
  // Rank 4 is the draws 40 to 49: 110 % to 119 % of her HP.
  const auto low4 = SummonDollPlayer::ScaleFrom(1000, 8, 10.0, 5.0, 40 + 70);
  // The last argument is the percentage, the draw plus 70. Draw 49 gives 119, and 1000 HP at 119 %
  // is 1190.
  const auto high4 = SummonDollPlayer::ScaleFrom(1000, 8, 10.0, 5.0, 49 + 70);
  EXPECT_EQ(low4.maxHp, 1100);
  EXPECT_EQ(high4.maxHp, 1190);
  struct Power {
    int32_t power;
    int percent;
    int32_t scaled;
  };
  // The scaled power is kept between 1 and 15: 1 at 70 % would fall below 1 and is raised to it,
  // 15 at 119 % would be 17 and is cut to 15, and 200 ends at 15 too.
  for (const Power& p : {Power{0, 70, 1}, Power{1, 70, 1}, Power{8, 100, 8}, Power{15, 119, 15}, Power{200, 119, 15}}) {
    EXPECT_EQ(SummonDollPlayer::ScaleFrom(100, p.power, 1.0, 1.0, p.percent).power, p.scaled) << p.power;
  }
  // Nothing may scale down to zero: HP, attack and defense are each at least 1, even from a
  // summoner with none.
  const auto tiny = SummonDollPlayer::ScaleFrom(0, 1, 0.0, 0.0, 70);
  EXPECT_EQ(tiny.maxHp, 1);
  EXPECT_EQ(tiny.attack, 1);
  EXPECT_EQ(tiny.defense, 1);
  // The upper ends: HP stops at 999999999, and attack at the largest 32-bit signed value, so
  // neither a 119 % scale nor a huge input can overflow the field.
  EXPECT_EQ(SummonDollPlayer::ScaleFrom(999999999, 8, 1e12, 1e12, 119).maxHp, 999999999);
  EXPECT_EQ(SummonDollPlayer::ScaleFrom(10, 8, 1e12, 1e12, 119).attack, 2147483647);
}

TEST_F(DremolaTest, TheSummonsEndAlikeSeenAndUnseen) {
  // The lambda sets up the whole scene itself and returns the actors to watch, so nothing has to
  // be prepared outside it.
  const auto enemy = SkillRun(41, [this] {
    CActor& dremola = cast(kDremolaActor, eActorCategory::Enemy, 2, 4, 3);
    use(dremola, kEnemySummon, player_);
    return std::vector<CActor*>{&dremola};
  });
  ExpectSeenAndUnseenAlike(enemy, "the enemy's call", DeathsCompared::No);
  // Two runs in which nothing was summoned would be alike too, so the first run's actor record is
  // searched as well.
  EXPECT_NE(enemy.first.actors.find("new 6"), std::string::npos);

  // From an empty troop, and from troops of 3, 4 and 5 that the summon strengthens.
  for (int before : {0, 3, 4, 5}) {
    SCOPED_TRACE(before);
    const auto troop = SkillRun(42, [this, before] {
      player_->SetActorType(kDremolaActor, true);
      std::vector<CActor*> watched = {player_};
      for (int i = 0; i < before; ++i) {
        CActor& doll = cast(kDollActor, eActorCategory::Friend, 1, 4 + i % 3, 3 + i / 3);
        doll.stateFlags_ |= ActorState::Summoned;
        watched.push_back(&doll);
      }
      use(*player_, kPlayerSummon);
      return watched;
    });
    ExpectSeenAndUnseenAlike(troop, "the troop", DeathsCompared::No);
    // A start of 0 leaves room for all three dolls and brings no buff, so only the fuller troops
    // are searched for one.
    if (before >= 3) {
      // The spaces on both sides make the number match as a whole, not as part of a longer one.
      const std::string strengthened = " " + std::to_string(static_cast<int>(eConditionType::Strengthening)) + " ";
      EXPECT_NE(troop.first.actors.find(strengthened), std::string::npos) << troop.first.actors;
    }
  }
}

}  // namespace
}  // namespace orrin::test
