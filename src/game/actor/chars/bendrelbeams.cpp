// Bendrel's beams and their charge. A beam runs from beside its user to the
// floor's edge, through walls, one, three or five lines wide; every living
// actor on it is hit (a partner's spares the player's side). The hostile
// forms pay for it in HP first, then tear down the walls along their facing
// and remove the items on the lines. An unseen use plays its steps at once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/bendrel.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/attack/skillattack.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// Line k of a beam starts at the user's cell plus offset k of its direction.
constexpr std::array<std::array<QzPoint, 5>, 8> kLineStarts = {{
    {{{0, -1}, {-1, -1}, {1, -1}, {-2, -1}, {2, -1}}},
    {{{1, -1}, {0, -1}, {1, 0}, {0, -2}, {2, 0}}},
    {{{1, 0}, {1, -1}, {1, 1}, {1, -2}, {1, 2}}},
    {{{1, 1}, {1, 0}, {0, 1}, {2, 0}, {0, 2}}},
    {{{0, 1}, {-1, 1}, {1, 1}, {-2, 1}, {2, 1}}},
    {{{-1, 1}, {-1, 0}, {0, 1}, {-2, 0}, {0, 2}}},
    {{{-1, 0}, {-1, -1}, {-1, 1}, {-1, -2}, {-1, 2}}},
    {{{-1, -1}, {-1, 0}, {0, -1}, {-2, 0}, {0, -2}}},
}};
// Where the beam's pictures sit on the user's cell, and their turn, by direction.
constexpr std::array<FloatPoint, 8> kAnchors = {{
    {50, -75}, {115, -35}, {135, 10}, {110, 55}, {50, 65}, {-10, 55}, {-35, 20}, {-5, -35},
}};
constexpr float kPi = 3.14159265f;
// Direction 0 is north and the numbers go on clockwise, so 6 is west. A picture with no turn
// points west, and each further direction adds an eighth of a turn: north is two steps past west,
// hence pi / 2.
constexpr std::array<float, 8> kTurns = {kPi / 2, 3 * kPi / 4, kPi, 5 * kPi / 4, 3 * kPi / 2, 7 * kPi / 4, 0.0f,
                                         kPi / 4};
// Where the charge's glow sits by facing, before the user's scale.
constexpr std::array<FloatPoint, 8> kChargeGlow = {{
    {-21.5f, -69.0f}, {-12.3f, -68.5f}, {12.0f, -60.0f}, {34.0f, -52.0f},
    {18.0f, -53.3f}, {-12.8f, -54.0f}, {-12.0f, -53.0f}, {-9.5f, -51.3f},
}};

constexpr int kEnemyCutIn = 30;
constexpr int kPartnerCutIn = 87;
constexpr int32_t kFarSight = 2147483647;
constexpr const char* kChargeKey = "const_g_pszZudizChargeMessage_0";

int EffectId(eEffectType type) { return EffectTypeOf(type); }

// An effect of the beam on the user's cell: its pivot, offset, scale and
// blend, drawn in front, turned to the direction.
CEffect* BeamPicture(const IGameObj& user, eEffectType type, FloatPoint pivot, FloatPoint offset, FloatPoint scale,
                     bool additive, int direction) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectId(type)) : nullptr;
  // Null when there is no object manager or it gives no effect. PlayTo and PlayOut skip a null
  // effect, so their callers hand the result on unchecked; anything else has to test it first.
  if (effect == nullptr) return nullptr;
  effect->SetPoints(user.GetPoints());
  effect->drawLayer_ = 2;
  effect->rotation_ = kTurns[static_cast<size_t>(direction & 7)];
  effect->centre_ = pivot;
  effect->pixelOffset_ = offset;
  effect->scaling_ = scale;
  if (additive) effect->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
  return effect;
}

// A ring's size at one frame: the scale, the pivot that keeps it at its
// distance along the beam, and its alpha.
void SizeRing(CEffect* ring, FloatPoint scale, FloatPoint pivot, int alpha) {
  ring->scaling_ = scale;
  ring->centre_ = pivot;
  ring->alpha_ = static_cast<uint8_t>(alpha);
}

// Plays the effect from start and cuts it at end, for pictures that must stop together with the
// beam; PlayOut below gives no end time.
void PlayTo(CCommandController& seq, CEffect* effect, float start, float end) {
  if (effect != nullptr) seq.Emplace<CCmdPlayEffect>(effect, false, start, end);
}
void PlayOut(CCommandController& seq, CEffect* effect, float start) {
  if (effect != nullptr) charsteps::PushEffectPlayedOnce(seq, effect, start);
}

}  // namespace

// ---- BendrelSkill ----

BendrelSkill::BendrelSkill(const SkillRow& row, const char* messageKey, int width)
    : CharSkill(row), messageKey_(messageKey), width_(width) {
  flags_ = MethodFlags::IgnoreWalls;
  sightRange_ = kFarSight;
}

// The player's side may use a beam at any time. A hostile user needs the held charge, and since
// BendrelLacks is true for anyone who is no Bendrel, other hostile actors are refused as well.
bool BendrelSkill::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  return !actor->IsHostileSide() || !BendrelLacks(user, Bendrel::kCharged);
}

// With a target the beam runs toward it, whatever way the user still faces. CanExecute and
// IsVisible depend on this, because only Execute turns the user.
int BendrelSkill::BeamDirection() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr) return 0;
  if (target_ != nullptr) return CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints());
  return user->facing_ & 7;
}

// Walks the middle line first, then the pairs beside it. A visitor that returns false ends the
// whole walk, not just its line. The starts of a direction all lie on different parallel lines, so
// no cell is visited twice.
template <class Visit>
void BendrelSkill::WalkLines(int direction, Visit&& visit) const {
  if (map_ == nullptr || user_ == nullptr) return;
  const QzPoint at = user_->GetPoints();
  // Width 1, 2 or 3 gives 1, 3 or 5 lines. More than 5 would read past the end of a kLineStarts
  // row, so the width must stay at 3 or below.
  const int lines = width_ * 2 - 1;
  for (int k = 0; k < lines; ++k) {
    const QzPoint offset = kLineStarts[static_cast<size_t>(direction & 7)][static_cast<size_t>(k)];
    // A start without a cell drops only its own line. Facing north at width 2 from (4, 4), the
    // lines start at (4, 3), (3, 3) and (5, 3) and go up until there is no neighbour.
    for (CCell* cell = map_->GetCell(at.x + offset.x, at.y + offset.y); cell != nullptr;
         cell = cell->GetNeighbour(direction)) {
      if (!visit(*cell)) return;
    }
  }
}

// The result is always true: a beam that meets nobody is still fired, with an empty target list.
// Both lists are cleared first so that nothing from the last use is hit or removed again.
bool BendrelSkill::CanExecute() {
  targets_.clear();
  items_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr || map_->GetCellAt(user->GetPoints()) == nullptr) return true;
  const bool partner = user->category_ == eActorCategory::Friend;
  const bool hostile = user->IsHostileSide();
  WalkLines(BeamDirection(), [&](CCell& cell) {
    CActor* actor = AsActor(cell.GetObj(eGameObjType::Actor));
    // Only a partner picks by side. The beam of a player or a hostile form takes every living
    // actor but its user, including the user's own allies.
    if (actor != nullptr && actor != user && actor->IsAlive() && (!partner || actor->IsHostileSide())) {
      targets_.push_back(actor);
    }
    // For the other users items_ stays empty, which is what makes DestroyItemsOnPath do nothing
    // for them.
    if (hostile) {
      if (auto* item = static_cast<CItem*>(cell.GetObj(eGameObjType::Item))) items_.push_back(item);
    }
    return true;
  });
  return true;
}

bool BendrelSkill::IsVisible() const {
  if (map_ == nullptr || user_ == nullptr || map_->GetCellAt(user_->GetPoints()) == nullptr) return true;
  bool seen = false;
  WalkLines(BeamDirection(), [&](CCell& cell) {
    seen = map_->IsVisible(cell.GetPoint(), nullptr);
    // Stops at the first seen cell. Going on would overwrite the result with that of a later,
    // unseen cell.
    return !seen;
  });
  return seen;
}

void BendrelSkill::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  // The turn comes before facing_ is read: the pose index below and the walls broken later both go
  // by the facing, not by the target.
  if (target_ != nullptr) TurnToward(user, target_);
  // The charge is spent on firing, before any damage is known, so a beam that hits nobody uses it
  // up too.
  if (Bendrel* own = BendrelOf(user)) own->SpendCharge();
  const std::string text = FormatConstText(messageKey_, {user->GetLogName()});
  // The HP paid is worked out now and taken when the beam leaves.
  const int32_t cost = GetHpCost();
  const bool hostile = user->IsHostileSide();
  const eActorCategory category = user->category_;
  const int facing = user->facing_ & 7;

  charsteps::FollowActor(map_, user);
  // Type 30 alone has cut-ins; the roll is made seen or not, so that both
  // forms go on with the same draws, and only a seen beam shows it.
  if (user->actorType_ == Bendrel::kActorType) {
    int cutIn = -1;
    if (hostile && ShouldPlayCutIn(kEnemyCutIn)) cutIn = kEnemyCutIn;
    if (category == eActorCategory::Friend && ShouldPlayCutInOnce(kPartnerCutIn)) cutIn = kPartnerCutIn;
    if (shown_ && cutIn >= 0) seq.Emplace<CCmdPlayCutIn>(cutIn, 0.0f, true);
  }
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  // The times build on each other: g starts the pose, h the beam, m is the end of its main picture
  // and t the hit. For the player and the partner g is 0 and h 0.3; the hostile forms first play
  // their opening effect in full, which moves everything back by its length.
  float g = 0.0f;
  if (category == eActorCategory::Player) {
    seq.Emplace<CCmdPlayAnim>(user, Bendrel::kPlayerBeamAnim + facing, false, 0.0f);
  } else if (category == eActorCategory::Friend) {
    seq.Emplace<CCmdPlayAnim>(user, Bendrel::kPartnerBeamAnim + facing, false, 0.0f);
  } else {
    PlaySkillSeAndEffect(user, seq, EffectId(eEffectType::hatsudoR), 0.0f);
    g = CEffect::GetDuration(EffectId(eEffectType::hatsudoR));
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + facing, false, g);
  }
  const float h = g + 0.3f;
  const float m = h + CEffect::GetDuration(EffectId(eEffectType::Zudiz));
  seq.Emplace<CCmdIdleAnim>(user, m, true);
  // The chance stands last, so a random number is drawn only for this skill and a user who is not
  // an Enemy. Moving it forward would change the draws that follow.
  const bool ownLine = GetSkillId() == SkillIdOf(eSkillId::ZizazoDiver) && category != eActorCategory::Enemy &&
                       GameRandom::Instance().chance(0.5);
  if (ownLine) {
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Gorm_Battle_089), g);
  } else {
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, g);
  }
  PushBeamEffects(h);
  int32_t paid = 0;
  // No cost pushes no damage and leaves paid at 0. The beams' damage is worked out from paid, the
  // amount reported back here, and not from cost, so this has to come before the loop over the
  // targets.
  if (cost >= 1) {
    seq.PushComputedDamage(user, user, eAttackType::Skill, GetSkillId(), static_cast<float>(cost), h, false, &paid,
                           nullptr, DamageLine::TargetOnly);
  }
  charsteps::PushFollowViewer(seq, map_, m);
  const float t = m + 0.1f;
  const bool several = targets_.size() > 1;
  int64_t sum = 0;
  int hits = 0;
  for (IGameObj* obj : targets_) {
    PushNotifyPlayerStruck(obj, 0.0f);
    // Worked out anew for each target, right before its hit, because fixedDamage_ holds a single
    // value. With any other formula GetBeamDamage is not called, and critical_ is not set either.
    if (damageFormula_ == static_cast<int8_t>(eDamageFormula::Fixed)) fixedDamage_ = GetBeamDamage(obj, paid);
    const int r = seq.PushMethodDamage(user, obj, this, t, several, true);
    // A result below 1 is no hit: it gets no sound or shake and stays out of the sum. A hit on an
    // unseen cell does count in the sum, but shows nothing.
    if (r < 1) continue;
    ++hits;
    sum += r;
    CActor* struck = AsActor(obj);
    if (struck == nullptr || !IsSeenCell(struck)) continue;
    charsteps::PushSpecaStruck(seq, *struck, t, t, t + 0.2f);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), t);
    if (critical_) {
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), t);
      seq.Emplace<CCmdShakeCamera>(80.0f, 0.36f, GameRandom::Range(4, 5), t, false);
    }
  }
  const std::string average = charsteps::AverageLine(sum, hits, targets_.size(), 1);
  if (several && !average.empty()) seq.Emplace<CCmdLogMessage>(average, t);
  // Walls and items go at the moment of the hit, not now, so items_ has to keep its contents until
  // that step has run.
  PushCall(MakeDelegator(this, &BendrelSkill::BreakWallsOnPath), t);
  PushCall(MakeDelegator(this, &BendrelSkill::DestroyItemsOnPath), t);
  // Stands after the last push, so that the damage, the walls and the items are all among the
  // steps played at once.
  if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
}

void BendrelSkill::BreakWallsOnPath() {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr || map_->floorType_ != eFloorType::Normal || user->IsPlayerSide()) return;
  const int f = user->facing_ & 7;
  // The reach to the sides handed to BreakWallsAcross: on a diagonal the width itself, on a
  // straight line one less. Width 1 gives 1 and 0, width 3 gives 3 and 2.
  const int across = (f & 1) != 0 ? width_ : width_ - 1;
  CCell* cell = map_->GetCellAt(user->GetPoints());
  for (cell = cell != nullptr ? cell->GetNeighbour(f) : nullptr; cell != nullptr; cell = cell->GetNeighbour(f)) {
    map_->BreakWallsAcross(cell, across, f);
  }
}

void BendrelSkill::DestroyItemsOnPath() {
  if (map_ == nullptr) return;
  for (CItem* item : items_) map_->RemoveItem(item);
  // Drops the pointers to the removed items, so that a second call finds nothing to remove.
  items_.clear();
}

// ---- the three beams ----

ZizazoDiverMethod::ZizazoDiverMethod(const SkillRow& row)
    : BendrelSkill(row, "const_g_pszGlareboltMessage_0", 1) {}

int32_t ZizazoDiverMethod::GetHpCost() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || !user->IsHostileSide()) return 0;
  // A twentieth of the HP for each point of rank_, rounded down: rank_ 4 with 400 HP pays 80,
  // rank_ 0 pays nothing. The product is taken in 64 bits so that it can't overflow.
  return static_cast<int32_t>(static_cast<int64_t>(user->rank_) * user->hp_ / 20);
}

int32_t ZizazoDiverMethod::GetBeamDamage(IGameObj* /*target*/, int32_t paid) {
  const CActor* user = AsActor(user_);
  // With 80 HP paid at rank_ 4 the beam deals 80 + 200 = 280.
  return paid + (user != nullptr ? user->rank_ * 50 : 0);
}

void ZizazoDiverMethod::PushBeamEffects(float at) {
  CCommandController& seq = *sequence_;
  const int d = BeamDirection();
  const FloatPoint anchor = kAnchors[static_cast<size_t>(d)];
  PlayOut(seq, BeamPicture(*user_, eEffectType::Zudiz, {1.0f, 0.5f}, anchor, {5.0f, 1.2f}, false, d), at);
  PlayOut(seq, BeamPicture(*user_, eEffectType::Maspahead, {0.5f, 0.5f}, anchor, {3.5f, 3.5f}, true, d), at);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0309), at);
}

FinalSparkMethod::FinalSparkMethod(const SkillRow& row) : BendrelSkill(row, "const_g_pszFinalSparkMessage_0", 2) {}

int32_t FinalSparkMethod::GetHpCost() const {
  const CActor* user = AsActor(user_);
  // Only a Boss pays, an eighth of its HP; for every other category the shot is free.
  return user != nullptr && user->category_ == eActorCategory::Boss ? user->hp_ / 8 : 0;
}

int32_t FinalSparkMethod::GetBeamDamage(IGameObj* target, int32_t paid) {
  CActor* user = AsActor(user_);
  // Reset for each target, or one critical hit would shake the camera for the targets after it as
  // well.
  critical_ = false;
  if (user == nullptr) return 0;
  // Everyone but the partner: a boss with 800 HP pays 100, and a draw of 30 makes it 2 * (100 +
  // 30) = 260.
  if (user->category_ != eActorCategory::Friend) return 2 * (paid + GameRandom::Range(20, 40));
  const BattleAttack attack = GetBattleAttack();
  BattleContext context;
  context.Init(user, target, &attack);
  int64_t damage = context.CalcDamage(eDamageFormula::Skill);
  if (GameRandom::Instance().nextUInt32() % 100 < kCriticalRate) {
    critical_ = true;
    damage = static_cast<int64_t>(static_cast<float>(damage) * RandomFacade::Instance().RangeFloat2(1.25f, 2.0f));
  }
  // Added after the critical factor, so it isn't multiplied by it, but before the orb's rate,
  // which does raise it. Level 60 adds 600 / 25 = 24.
  damage += user->level_ * 10 / 25;
  if (const uint32_t rate = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), user); rate != 0) {
    // The rate is a percentage on top: a rate of 20 turns 424 into 424 * 120 / 100 = 508.
    damage = damage * (static_cast<int64_t>(rate) + 100) / 100;
  }
  // Capped while still in 64 bits, so the value fits before it is narrowed.
  return static_cast<int32_t>(std::min<int64_t>(damage, BattleContext::kDamageCap));
}

void FinalSparkMethod::PushBeamEffects(float at) {
  CCommandController& seq = *sequence_;
  const int d = BeamDirection();
  const FloatPoint anchor = kAnchors[static_cast<size_t>(d)];
  // The same moment as m in Execute, as both add the length of the Zudiz effect to the beam's
  // start.
  const float end = at + CEffect::GetDuration(EffectId(eEffectType::Zudiz));
  PlayTo(seq, BeamPicture(*user_, eEffectType::Maspsplash, {0.4f, 0.5f}, {50, 25}, {5.0f, 5.0f}, true, d), at, end);
  PlayOut(seq, BeamPicture(*user_, eEffectType::Zudiz, {1.0f, 0.5f}, anchor, {5.0f, 2.0f}, false, d), at);
  PlayOut(seq, BeamPicture(*user_, eEffectType::Maspahead, {0.5f, 0.5f}, anchor, {5.5f, 5.5f}, true, d), at);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0309), at);
  seq.Emplace<CCmdShakeCamera>(80.0f, 0.4f, 8, at, false);
}

FinalZizazoDiverMethod::FinalZizazoDiverMethod(const SkillRow& row)
    : BendrelSkill(row, "const_g_pszFinalGlareboltMessage_0", 3) {}

int32_t FinalZizazoDiverMethod::GetHpCost() const {
  const CActor* user = AsActor(user_);
  // A fifth of the HP for any user; unlike the other two beams this one doesn't look at side or
  // category.
  return user != nullptr ? user->hp_ / 5 : 0;
}

int32_t FinalZizazoDiverMethod::GetBeamDamage(IGameObj* /*target*/, int32_t paid) {
  // With 100 HP paid and a draw of 70 this is 2 * (70 + 150) = 440. Multiplying by 3 before
  // halving loses less to rounding.
  return 2 * (GameRandom::Range(50, 100) + 3 * paid / 2);
}

void FinalZizazoDiverMethod::PushBeamEffects(float at) {
  CCommandController& seq = *sequence_;
  const int d = BeamDirection();
  const FloatPoint anchor = kAnchors[static_cast<size_t>(d)];
  const float end = at + CEffect::GetDuration(EffectId(eEffectType::Zudiz));
  PlayTo(seq, BeamPicture(*user_, eEffectType::Maspastar, {1.0f, 0.5f}, {50, 25}, {6.0f, 6.0f}, true, d), at, end);
  PlayTo(seq, BeamPicture(*user_, eEffectType::Maspsplash, {0.4f, 0.5f}, {50, 25}, {5.0f, 5.0f}, true, d), at, end);
  PlayOut(seq, BeamPicture(*user_, eEffectType::Zudiz, {1.0f, 0.5f}, anchor, {5.0f, 3.0f}, false, d), at);
  PlayOut(seq, BeamPicture(*user_, eEffectType::Maspahead, {0.5f, 0.5f}, anchor, {8.0f, 8.0f}, true, d), at);
  // Five rings along the beam, each growing in, then swelling and fading.
  struct Ring {
    float scale, delay, along;
  };
  constexpr Ring kRings[] = {{3.0f, 0.0f, -136.0f},
                             {3.83f, 0.06667f, -234.7f},
                             {2.59f, 0.13333f, -346.4f},
                             {3.83f, 0.2f, -463.2f},
                             {2.59f, 0.26667f, -608.1f}};
  for (const Ring& ring : kRings) {
    CEffect* effect = BeamPicture(*user_, eEffectType::Maspring, {0.5f, 0.5f}, {50, 25}, {0.0f, 0.0f}, true, d);
    if (effect == nullptr) continue;
    PlayTo(seq, effect, at + ring.delay, end);
    const auto size = [this, effect, ring](float when, float scale, int alpha) {
      // The pivot's distance from the middle shrinks as the scale grows, so their product stays
      // the same and the ring keeps its place on the beam. For along -136, scale 3 gives about
      // 0.854 and scale 2 about 1.031, both 1.0625 after scaling. Scale 0 would divide by zero, so
      // it takes the middle.
      const FloatPoint pivot = scale > 0.0f ? FloatPoint{0.5f - ring.along / (scale * 128.0f), 0.5f}
                                            : FloatPoint{0.5f, 0.5f};
      PushCall(MakeDelegator(&SizeRing, effect, FloatPoint{scale, scale}, pivot, alpha), when);
    };
    for (int j = 0; j <= 5; ++j) size(at + static_cast<float>(j) / 60.0f, ring.scale / 6.0f * static_cast<float>(j), 255);
    // Over these ten frames a ring of scale 3 swells to about 10.1 while its alpha falls from 255
    // to 30, which still fits the uint8_t in SizeRing.
    for (int j = 48; j <= 57; ++j) {
      size(at + static_cast<float>(j) / 60.0f, ring.scale + static_cast<float>(j - 48) * (10.93f - ring.scale) / 10.0f,
           255 - 25 * (j - 48));
    }
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0309), at);
  seq.Emplace<CCmdShakeCamera>(200.0f, 0.4f, 4, at, false);
}

// ---- ZudizCharge ----

bool ZudizCharge::CanUse(IGameObj* user) const {
  const Bendrel* own = BendrelOf(user);
  // Once CompleteCharge has run, this turns false and the hostile forms' beams become usable.
  // Firing clears both bits, so the next charge needs the user armed again.
  return own != nullptr && own->Has(Bendrel::kArmed) && !own->Has(Bendrel::kCharged);
}

bool ZudizCharge::IsVisible() const { return IsSeenCell(user_); }

void ZudizCharge::Execute() {
  CActor* user = AsActor(user_);
  Bendrel* own = BendrelOf(user);
  if (user == nullptr || own == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  // Turned first, because the facing picks the glow's place and its layer below.
  if (target_ != nullptr) TurnToward(user, target_);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kChargeKey, {user->GetLogName()}), 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectId(eEffectType::hatsudoB), 0.0f);
  PushNotifyPlayerStruck(target_, 0.0f);
  const float b = CEffect::GetDuration(EffectId(eEffectType::hatsudoB));
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
  // The charge counts as held only when this step runs, after the opening effect, and not when
  // Execute returns.
  PushCall(MakeDelegator(own, &Bendrel::CompleteCharge), b);
  const int facing = user->facing_ & 7;
  const FloatPoint glow = kChargeGlow[static_cast<size_t>(facing)];
  // Only the glow's own offset grows with the user; the fixed part is added afterwards. Facing
  // east at scale 1 gives (62, -5), at scale 2 (74, -65).
  const FloatPoint offset{glow.x * user->scaling_.x + 50.0f, glow.y * user->scaling_.y + 55.0f};
  if (CEffect* effect = charsteps::EffectOnCell(eEffectType::Zudiz_charge, *user, 2.0f, offset)) {
    effect->drawLayer_ = facing <= 2 ? 0 : 2;
    effect->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
    charsteps::PushEffectPlayedOnce(seq, effect, b);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0609), b);
  // Needed for the state and not just the pictures: for an unseen user this is what runs the
  // pushed CompleteCharge at once.
  if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
}
