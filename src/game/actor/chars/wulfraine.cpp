/*
 * Builds a fighter's list of two attacks and carries out the second, a leap that strikes a target
 * and ends on a cell beside it. Setup fills the list from a table, then overwrites the leap's
 * range and power from the actor's rank. For one leap, CanTarget only asks whether a landing cell
 * exists, while CanExecute chooses it and keeps it in landing_. Execute and IsVisible read that
 * field, so CanExecute has to run before them on the same object. Execute then either applies
 * everything at once or queues a timed sequence in which the move to the new cell comes last.
 */
#include "game/actor/chars/wulfraine.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numbers>
#include <string>

#include "game/action/damagesequences.h"
#include "game/action/relocation.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kBeastCannonMessageKey = "const_g_pszBeastCannonMessage_0";
constexpr int kLeapWeight = 15;

constexpr SkillRow kWulfraineMethods[] = {
    BasicRow<CStrikeAttack>(),
    // Range and power are the rank's (set in Setup).
    SkillRowOf<BeastCannon>(eSkillId::BeastCannon, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond,
                            2, kLeapWeight, 1),
};
// Position of the leap in kWulfraineMethods. Reordering the rows without changing this would make
// Setup give the rank's range and power to another method.
constexpr int kLeapIndex = 1;

// The leap flies 0.8 of a cell past the landing cell, toward the target.
constexpr float kLeapOvershoot = 80.0f;
constexpr float kLeapHeight = 20.0f;
constexpr float kSpringHeight = 10.0f;
constexpr float kLeapStrikeLag = 0.16f;
constexpr FloatPoint kFangOffset{50.0f, 15.0f};
constexpr FloatPoint kLeapHitOffset{50.0f, 30.0f};
constexpr float kLeapHitScale = 1.5f;

// The fang by facing, north clockwise: mirrored for the eastern facings, the
// held frame 0 (south), 1 (sideways) or 2 (north).
constexpr float kFangQuarterTurn = std::numbers::pi_v<float> / 4.0f;
// Indexed by facing. The angle unit is pi / 4, or 45 degrees, so 7 units are 315 degrees, the same
// as 45 degrees the other way. The last number also indexes kFangCentres, so it must stay within 0
// to 2.
constexpr std::array<BeastCannon::FangLook, DirectionCount> kFangLooks = {{
    {1.2f, 0.0f, 2},
    {-1.2f, 7.0f * kFangQuarterTurn, 1},
    {-1.2f, 0.0f, 1},
    {-1.2f, kFangQuarterTurn, 1},
    {1.2f, 0.0f, 0},
    {1.2f, 7.0f * kFangQuarterTurn, 1},
    {1.2f, 0.0f, 1},
    {1.2f, kFangQuarterTurn, 1},
}};
// The fang's centre by its held frame.
constexpr std::array<FloatPoint, 3> kFangCentres = {{{0.5f, 0.5f}, {0.34f, 0.5f}, {0.5f, 0.34f}}};

// The user's own cell is accepted before CanEnter is asked, because she may strike from where she
// stands.
bool IsLeapSquareFree(const CDungeonMap& map, const CCell* cell, const CActor& user) {
  return cell->GetPoint() == user.GetPoints() || map.CanEnter(cell, &user, false);
}

}  // namespace

void Wulfraine::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Wulfraine", kActorType);
  // The list is emptied first so that the table's rows start at index 0, which kLeapIndex relies
  // on, and a repeated Setup adds no duplicates.
  ClearAttackMethods();
  AddSkills(*this, kWulfraineMethods);
  if (CAttackMethod* leap = GetAttackMethod(kLeapIndex)) {
    const int rank = owner->rank_;
    // Rank 3 gives range 4 and power 1.75. The sum is capped at 127 before the cast, since a
    // larger one would not fit in int8_t.
    leap->range_ = static_cast<int8_t>(std::min(rank + 1, static_cast<int>(std::numeric_limits<int8_t>::max())));
    leap->power_ = 1.0f + kLeapPowerPerRank * static_cast<float>(rank);
  }
}

// --- BeastCannon ---

BeastCannon::FangLook BeastCannon::FangLookOf(int facing) { return kFangLooks[static_cast<size_t>(facing & 7)]; }

// Applies the same test to the eight neighbours as CanExecute but stops at the first free one and
// leaves landing_ untouched.
bool BeastCannon::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* u = AsActor(user);
  const CActor* t = AsActor(target);
  const CDungeonMap* map = charsteps::FloorOf(user, map_);
  if (u == nullptr || t == nullptr || map == nullptr) return false;
  const CCell* at = map->GetCellAt(t->GetPoints());
  if (at == nullptr) return false;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* n = at->GetNeighbour(d);
    if (n != nullptr && IsLeapSquareFree(*map, n, *u)) return true;
  }
  return false;
}

bool BeastCannon::CanExecute() {
  // Forgets the previous choice, so a failed call cannot leave an old landing cell for Execute.
  landing_ = nullptr;
  const CActor* user = AsActor(user_);
  const CCell* at = map_ != nullptr && target_ != nullptr ? map_->GetCellAt(target_->GetPoints()) : nullptr;
  if (user == nullptr || at == nullptr) return false;
  int best = std::numeric_limits<int>::max();
  const QzPoint from = user->GetPoints();
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* n = at->GetNeighbour(d);
    if (n == nullptr) continue;
    // Her own cell wins outright, even over a candidate found earlier, as no distance can be below
    // zero.
    if (n->GetPoint() == from) {
      landing_ = n;
      break;
    }
    if (!map_->CanEnter(n, user, false)) continue;
    const int dx = n->GetColumn() - from.x;
    const int dy = n->GetRow() - from.y;
    // Squared distance is enough for comparing. From (2,5) to a target at (5,5), cell (4,5) scores
    // 4 and beats (4,4) and (4,6), which score 5 each.
    const int dist = dx * dx + dy * dy;
    if (dist < best) {  // ties keep the earlier direction
      landing_ = n;
      best = dist;
    }
  }
  return landing_ != nullptr;
}

bool BeastCannon::IsVisible() const {
  if (IsSeenCell(user_) || IsSeenCell(target_)) return true;
  return landing_ != nullptr && map_ != nullptr && map_->IsVisible(landing_->GetPoint(), user_);
}

void BeastCannon::LandAt(CActor* actor, const CCell* cell) {
  if (actor == nullptr || cell == nullptr || actor->GetPoints() == cell->GetPoint()) return;
  RelocateActor(actor, cell->GetPoint());
}

void BeastCannon::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  const std::string text = FormatConstText(kBeastCannonMessageKey, {user->GetLogName()});
  // Without a presentation all takes effect now. She is moved before the target turns, so the
  // target faces her new cell.
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    LandAt(user, landing_);
    if (target != nullptr) {
      TurnToward(target, user);
      target->PlayStandAnim(target->facing_);
      (void)ApplyMethodDamageNow(user, target, this, false, true);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  const float d = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  // Three times drive the sequence: d is the launch, e the hit and a the end of the attack
  // animation. With d at 0.5 and a 0.4 second animation, e is 0.66 and a is 0.9. The spring back
  // fills e to a, so the animation must last longer than kLeapStrikeLag.
  const float e = d + kLeapStrikeLag;
  const float a = d + user->GetAnimDuration(AnimIndex::Attack);
  const int facing = user->facing_ & 7;
  const float dx = static_cast<float>(DirectionStepX[facing]);
  const float dy = static_cast<float>(DirectionStepY[facing]);
  const FloatPoint start = user->pixelPos_;
  FloatPoint land = start;
  if (landing_ != nullptr) user->CellToPixel(land, landing_->GetPoint());
  const FloatPoint past{land.x + kLeapOvershoot * dx, land.y + kLeapOvershoot * dy};

  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  if (target != nullptr) PushNotifyPlayerStruck(target, 0.0f);
  seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, d);
  seq.Emplace<CCmdIdleAnim>(user, a, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, d);
  seq.Emplace<CCmdParabolicMove>(user, start, past, kLeapHeight, d, e);
  seq.Emplace<CCmdParabolicMove>(user, past, land, kSpringHeight, e, a);
  // The two arcs only move her picture; her cell changes here, when the second arc ends.
  PushCall(MakeDelegator(&BeastCannon::LandAt, user, landing_), a);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0373), d);

  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* fang = objects->CreateEffect(EffectTypeOf(eEffectType::FangBullet))) {
      const FangLook look = FangLookOf(facing);
      fang->scaling_ = {look.scaleX, kFangScaleY};
      fang->rotation_ = look.rotation;
      fang->centre_ = kFangCentres[static_cast<size_t>(look.frame)];
      fang->pixelOffset_ = kFangOffset;
      fang->SetPoints(user->GetPoints());
      fang->drawLayer_ = 2;
      const QzPoint at = user->GetPoints();
      const FloatPoint from{static_cast<float>(at.x * CellPixels) + kFangOffset.x,
                            static_cast<float>(at.y * CellPixels) + kFangOffset.y};
      // The far end comes from her own flight, so her pixelOffset_ is taken out, whereas the start
      // is built from the bare cell.
      const FloatPoint to{past.x + kFangOffset.x - user->pixelOffset_.x, past.y + kFangOffset.y - user->pixelOffset_.y};
      seq.Emplace<CCmdPlayEffectPause>(fang, look.frame, d, e);
      // Same times and height as her first arc, which keeps the fang level with her until the hit.
      seq.Emplace<CCmdParabolicMove>(fang, from, to, kLeapHeight, d, e);
    }
  }

  if (target == nullptr) return;
  const int dealt = seq.PushMethodDamage(user, target, this, e, false, true);
  PushTurnToward(target, user, e);
  // The damage is already known while the sequence is being built. When nothing is dealt the
  // target still turns, but shows no pain, flash or hit sound.
  if (dealt <= 0) return;
  seq.Emplace<CCmdDamageAnim>(target, false, e);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, e);
  seq.Emplace<CCmdIdleAnim>(target, a, true);
  HitFlashLook hit;
  hit.scale = kLeapHitScale;
  hit.speed = 1.0f;
  hit.offset = kLeapHitOffset;
  PushHitFlash(target, hit, e);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0102), e);
}
