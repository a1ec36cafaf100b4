// Faldune's player skills: the meteor shells and their fall, the harmonica,
// the lightning steal and the mecha rabbit with its beam.
#include "game/actor/chars/faldunebazooka.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdtiming.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/action/relocation.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/faldune.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/battle/battlecontext.h"
#include "game/condition/conditiontypes.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/dungeonitemmanager.h"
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

// These are keys, not texts: FormatConstText looks up the message and fills in the values given
// beside the key at the call. A key and its argument list must therefore change together.
constexpr const char* kFaldMeteoBazookaKey = "const_g_pszMeteoBazookaMessage";
constexpr const char* kFaldHarmonicaKey = "const_g_pszHarmonicaBlasterMessage";
constexpr const char* kFaldLightingStealKey = "const_g_pszLightingStealMessage_0";
constexpr const char* kFaldLightingStolenKey = "const_g_pszLightingStealMessage_1";
constexpr const char* kFaldLightingNothingKey = "const_g_pszLightingStealMessage_3";
constexpr const char* kFaldSummonRabbitKey = "const_g_pszSummonMechaRabbitMessage";
constexpr const char* kFaldRabbitBeamKey = "const_g_pszMechaRabbitBeamMessage";
constexpr const char* kFaldTotalKey = "const_g_pszAttackActionMessage_1";
constexpr const char* kFaldAverageKey = "const_g_pszAttackActionMessage_2";
constexpr const char* kFaldOneBlowKey = "const_g_pszAttackActionMessage_3";
constexpr const char* kFaldRabbitCostKey = "const_g_pszDamageMessage_1";

constexpr float kFaldShake = 60.0f;
constexpr int kFaldEaseQuadIn = static_cast<int>(eCmdEasing::QuadIn);
constexpr int kFaldEaseQuadOut = static_cast<int>(eCmdEasing::QuadOut);
constexpr int32_t kFaldAdditive = 3;

// The rabbit's part in the volley: raised and braced while it fires.
constexpr float kFaldRabbitLift = 30.0f;
constexpr float kFaldRabbitVolleyEnd = 1.625f;
constexpr float kFaldRabbitVolleyLead = 0.625f;
constexpr int kFaldRabbitFireAnim = AnimIndex::SkillAttack;

// The shells in flight: one every 1/15 s, each rising for 7/30 s.
constexpr float kFaldShellGap = 1.0f / 15.0f;
// Longer than the gap between shells, so the flights overlap: 7/30 s against 1/15 s keeps three or
// four shells in the air at once.
constexpr float kFaldShellRise = 7.0f / 30.0f;
constexpr float kFaldMuzzleRing = 11.0f / 30.0f;
// The move is in pixels from the muzzle, with negative y pointing up the screen, and the rotation
// is in radians. The two must agree, or a shell flies sideways to its own nose.
struct FaldShellPath {
  FloatPoint move;
  float rotation;
};
// Shell k takes entry k % 3: straight up, up to the right, up to the left. For the second, 382
// right and 369 up is about 46 degrees, which is the 0.803 radians given.
constexpr FaldShellPath kFaldShellPaths[] = {
    {{0.0f, -531.0f}, 0.0f}, {{382.0f, -369.0f}, 0.80285144f}, {{-375.5f, -375.5f}, -std::numbers::pi_v<float> / 4}};

// The fall: a shell every 0.1 s, dropping 1062 pixels in 7/30 s.
constexpr float kFaldFallGap = 0.1f;
constexpr float kFaldFallDrop = 1062.0f;
constexpr float kFaldFallTime = 7.0f / 30.0f;
// Counted from the shell's own start, like the shake times below. The blast begins at 0.2, just
// before the shell lands at 7/30 (about 0.233), so the two run into each other without a gap.
constexpr float kFaldFallBlastAt = 0.2f;
constexpr float kFaldFallShakeFrom = 4.0f / 15.0f;
constexpr float kFaldFallShakeTo = 13.0f / 30.0f;
// Added to the moment of the hit, not to the shell's start.
constexpr float kFaldFallHurtIdle = 0.3f;
constexpr FloatPoint kFallOffset{50.0f, 10.0f};

constexpr float kFaldHarmonicaHitAt = 0.1f;
// An absolute time in the sequence, unlike the hurt times of the fall and the steal, which are
// added to the hit time. Moving the hit at 0.1 does not move this one.
constexpr float kFaldHarmonicaHurtIdle = 0.4f;

// The steal's timeline in seconds: dash from 0.12 to 0.27, then, when the landing cell had to be
// searched for, a jump from 0.37 to 0.67. The hit at 0.22 in Execute falls inside the dash, so
// changing these times means checking that one too.
constexpr float kFaldStealDashFrom = 0.12f;
constexpr float kFaldStealDashTo = 0.27f;
constexpr float kFaldStealJumpFrom = 0.37f;
constexpr float kFaldStealJumpTo = 0.67f;
constexpr float kFaldStealJumpHeight = 150.0f;
constexpr float kFaldStealHurtIdle = 0.3f;
constexpr int kFaldStealPlayerAnim = 25;
constexpr int kFaldStealOtherAnim = 8;
// The floor's item list the steal draws from when the target's own drops do not.
constexpr int kFaldStealItemRow = static_cast<int>(eStockRow::Items);

constexpr float kFaldSummonDelay = 0.15f;
constexpr float kFaldSummonShowAt = 0.2f;
// How long before the end of the attack animation the impact animation begins.
constexpr float kFaldBeamImpactLead = 0.5f;
constexpr float kFaldBeamShake = 120.0f;
constexpr int kFaldBeamDeathKind = static_cast<int>(eAttackType::Skill);

// Null for a missing user and for an actor of another type. The skills here use that to leave out
// the parts that need Faldune's own state, such as the pending fall or the rabbit's cost, so
// callers must check the result.
Faldune* FaldOf(CActor* user) {
  if (user == nullptr || user->actorType_ != Faldune::kActorType) return nullptr;
  return dynamic_cast<Faldune*>(user->GetBehaviour());
}

// A missing map counts as unseen.
bool FaldSeen(const CDungeonMap* map, const QzPoint& cell, const IGameObj* user) {
  return map != nullptr && map->IsVisible(cell, user);
}

FloatPoint FaldAdd(FloatPoint a, FloatPoint b) { return {a.x + b.x, a.y + b.y}; }

// A cell is 100 pixels on each side, so cell (3, 4) gives (300, 400). Callers add their own offset
// for a muzzle, an impact point or an actor's pixelOffset_.
FloatPoint FaldCellPixel(const QzPoint& cell) {
  return {static_cast<float>(cell.x) * 100.0f, static_cast<float>(cell.y) * 100.0f};
}

// An effect of the manager held from `start` to `end` (to its own end when
// `end` is below 0); null without a manager.
CEffect* PushFaldEffect(CCommandController& seq, eEffectType type, FloatPoint at, float scale, int layer, float start,
                        float end) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  // Callers must test the result before adding moves or scaling to the effect; with no effect
  // there is nothing to attach those commands to.
  if (effect == nullptr) return nullptr;
  effect->drawLayer_ = layer;
  effect->pixelPos_ = at;
  effect->scaling_ = {scale, scale};
  // A negative end means the natural length: an effect of 0.5 s started at 1.2 is held until 1.7.
  if (end < 0.0f) end = start + CEffect::GetDuration(EffectTypeOf(type));
  seq.Emplace<CCmdPlayEffect>(effect, false, start, end);
  return effect;
}

void PushFaldShake(CCommandController& seq, const IGameObj* around, float amplitude, float from, float to) {
  spellcard::PushCameraShake(seq, around, spellcard::Shake{amplitude, from, to, true, true, 0.0f});
}

// Used in two ways: queued at the start of the brace when the action is shown, and called directly
// when it is not. Both paths have to end the condition, or the outcome would depend on whether the
// player was watching.
void FaldRemoveShelter(CActor* rabbit) {
  if (rabbit != nullptr) rabbit->conditions_.Remove(static_cast<int>(eConditionType::Sheltered));
}
// Touches just the given bits and leaves the other state flags as they are.
void FaldSetState(CActor* actor, uint16_t bits, bool set) {
  if (actor == nullptr) return;
  if (set) actor->stateFlags_ |= bits;
  else actor->stateFlags_ = static_cast<uint16_t>(actor->stateFlags_ & ~bits);
}

// The rabbit raised and braced from `from`, back to rest at `to`.
void FaldPushRabbitBrace(CCommandController& seq, CActor* rabbit, float from, float to) {
  // Read while the sequence is being built, so both location commands work from the same resting
  // point and the second puts the rabbit back exactly where it stood.
  const FloatPoint rest = rabbit->pixelPos_;
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&FaldRemoveShelter, rabbit), from);
  seq.Emplace<CCmdPlayAnim>(rabbit, kFaldRabbitFireAnim, false, from);
  seq.Emplace<CCmdSetLocation>(rabbit, rest.x, rest.y - kFaldRabbitLift, from);
  // Paired with the clearing call at the end. If one of the two is removed, the flag either stays
  // set after the rabbit has come down or is missing while it is raised.
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&FaldSetState, rabbit, ActorState::ShadowStays, true), from);
  seq.Emplace<CCmdIdleAnim>(rabbit, to, true);
  seq.Emplace<CCmdSetLocation>(rabbit, rest.x, rest.y, to);
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&FaldSetState, rabbit, ActorState::ShadowStays, false), to);
}

// The live foes of the user on the cell.
void FaldCollectFoeOn(std::vector<CActor*>& out, const CCell* cell, const CActor& user) {
  // The function appends and does not clear the list, so the caller can gather a cell and its
  // neighbours into one list. Cells beyond the map may be passed as null.
  if (cell == nullptr) return;
  CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
  if (actor != nullptr && actor != &user && actor->IsAlive() && charsteps::AreFoes(user, *actor)) out.push_back(actor);
}

// Forward Fisher-Yates over the game generator.
void FaldShuffleCells(std::vector<QzPoint>& cells) {
  const size_t n = cells.size();
  // Written as i + 1 < n because n is unsigned: n - 1 would wrap round to a huge number for an
  // empty list.
  for (size_t i = 0; i + 1 < n; ++i) {
    // Picks among the cells not yet placed: with four cells the ranges are 4, 3 and 2. One number
    // is drawn per step even when nothing is swapped, so a list of n cells uses n - 1 draws of the
    // shared game generator, and changing that shifts later random results.
    const size_t j = GameRandom::Instance().nextUInt32() % (n - i);
    if (j != 0) std::swap(cells[i], cells[i + j]);
  }
}

}  // namespace

// --- MeteoBazooka ---

int MeteoBazooka::ShellCount(const CActor& user) {
  // Whole fives of the orb value add a shell each: a value of 12 adds 2, and a value of 4 adds
  // none.
  return kBaseShells + static_cast<int>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user)) / 5;
}

bool MeteoBazooka::IsVisible() const { return IsSeenCell(user_); }

// Launches the shells but hurts nobody. It records the fall with Faldune, and MeteoBazookaFall
// deals the damage later. The recording comes before the check for a shown sequence, so an unseen
// launch brings down the same shells as a seen one.
void MeteoBazooka::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Counted at launch and stored with the fall, so a change of orbs before the shells land does
  // not alter their number.
  const int shells = ShellCount(*user);
  Faldune* owner = FaldOf(user);
  CActor* rabbit = owner != nullptr ? owner->MechaRabbit() : nullptr;
  // The rabbit's shells are also fixed now. MeteoBazookaFall reads the stored count and does not
  // look for the rabbit again, so they fall even if it is gone by then.
  if (owner != nullptr) owner->ScheduleMeteorFall(shells, rabbit != nullptr ? kRabbitShells : 0);
  const std::string text = FormatConstText(kFaldMeteoBazookaKey, {user->GetLogName()});
  // With nothing to show, the message goes out at once. The rabbit's shelter is removed directly
  // because the brace, which would have queued that, is never built.
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    FaldRemoveShelter(rabbit);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  // The time at which the user's own part starts: 0 alone, 0.625 with a rabbit, which braces and
  // shakes the camera first. The times below are counted from it.
  float b = 0.0f;
  if (rabbit != nullptr) {
    FaldPushRabbitBrace(seq, rabbit, 0.0f, kFaldRabbitVolleyEnd);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0647), 0.0f);
    PushFaldShake(seq, user, kFaldShake, 0.2f, kFaldRabbitVolleyLead);
    spellcard::PushCameraRelease(seq, kFaldRabbitVolleyLead);
    b = kFaldRabbitVolleyLead;
  }
  // The bazooka pose belongs to the player's animations; other categories use the general skill
  // pose.
  const int pose = user->category_ == eActorCategory::Player ? Faldune::kBazookaAnim : AnimIndex::SkillAttack;
  seq.Emplace<CCmdPlayAnim>(user, pose, false, b);
  seq.Emplace<CCmdIdleAnim>(user, b + 1.0f, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, b);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0352), b);
  struct Source {
    CActor* actor;
    int shells;
    FloatPoint muzzle;
    eEffectType shell;
  };
  std::vector<Source> sources{{user, shells, {30.0f, -20.0f}, eEffectType::Meteor_crater_1_bullet}};
  if (rabbit != nullptr) sources.push_back({rabbit, kRabbitShells, {50.0f, -45.0f}, eEffectType::Lunarabbit_march_4_crater});
  for (const Source& s : sources) {
    // Measured from the cell and not from the drawn position, so the rabbit's queued lift does not
    // shift it. Height for the raised rabbit has to come from the offset in its source entry.
    const FloatPoint muzzle = FaldAdd(FaldCellPixel(s.actor->GetPoints()), s.muzzle);
    if (CEffect* ring = PushFaldEffect(seq, eEffectType::Meteor_crater_3_ring_add, muzzle, 0.1f, 2, b + kFaldShellGap,
                                       b + kFaldShellGap + kFaldMuzzleRing)) {
      ring->blendMode_ = kFaldAdditive;
      seq.Emplace<CCmdScaling>(ring, FloatPoint{0.1f, 0.1f}, FloatPoint{7.0f, 7.0f}, b + kFaldShellGap,
                               b + kFaldShellGap + kFaldMuzzleRing, kFaldEaseQuadOut);
      seq.Emplace<CCmdSetAlpha>(ring, 255, 0, b + kFaldShellGap, b + kFaldShellGap + kFaldMuzzleRing);
    }
    (void)PushFaldEffect(seq, eEffectType::Meteor_crater_2_exprotion, muzzle, 0.8f, 2, b, -1.0f);
    for (int k = 0; k < s.shells; ++k) {
      // The first shell leaves one gap after the muzzle blast. With a rabbit, shell k = 2 starts
      // at 0.625 + 3/15 = 0.825 and is gone at about 1.058.
      const float start = b + kFaldShellGap + static_cast<float>(k) * kFaldShellGap;
      const FaldShellPath& path = kFaldShellPaths[k % 3];
      CEffect* shell = PushFaldEffect(seq, s.shell, muzzle, 0.2f, 2, start, start + kFaldShellRise);
      // Without an effect the shell is just not drawn; the count stored for the fall is
      // unaffected.
      if (shell == nullptr) continue;
      shell->rotation_ = path.rotation;
      seq.Emplace<CCmdMoveLocation>(shell, muzzle, FaldAdd(muzzle, path.move), start, start + kFaldShellRise, kFaldEaseQuadIn);
      seq.Emplace<CCmdScaling>(shell, FloatPoint{0.2f, 0.2f}, FloatPoint{3.5f, 3.5f}, start, start + kFaldShellRise,
                               kFaldEaseQuadIn);
    }
  }
  PushFaldShake(seq, user, kFaldShake, b + 1.0f / 30.0f, b + 1.0f / 3.0f);
  spellcard::PushCameraRelease(seq, b + 1.0f / 3.0f);
}

// --- MeteoBazookaFall ---

std::vector<QzPoint> MeteoBazookaFall::CandidateCells(const CDungeonMap& map, const CActor& user,
                                                      const QzPoint& centre, int range) {
  // Foes decide the cells: if at least one is in range, the shells go to the foes' cells alone.
  // With none in range they scatter over the existing cells around the centre, so a launch still
  // comes down somewhere.
  std::vector<QzPoint> out;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const CActor* actor = AsActor(obj);
      // The object list is not limited to one floor, so actors whose floorMap_ is another map are
      // dropped here.
      if (actor == nullptr || actor == &user || !actor->IsAlive() || actor->floorMap_ != &map) continue;
      if (!charsteps::AreFoes(user, *actor) || map.GetCellAt(actor->GetPoints()) == nullptr) continue;
      const QzPoint p = actor->GetPoints();
      // Distance is counted in steps along the axes, not diagonally: a foe 3 across and 2 down is
      // at 5, and is left out when the range is 4.
      if (std::abs(p.x - centre.x) + std::abs(p.y - centre.y) <= range) out.push_back(p);
    }
  }
  if (!out.empty()) return out;
  for (int dy = -kEmptyRadius; dy <= kEmptyRadius; ++dy) {
    for (int dx = -kEmptyRadius; dx <= kEmptyRadius; ++dx) {
      // Keeps a diamond rather than a square. A radius of 2, for instance, would give at most 13
      // cells instead of 25.
      if (std::abs(dx) + std::abs(dy) > kEmptyRadius) continue;
      if (map.GetCell(centre.x + dx, centre.y + dy) != nullptr) out.push_back({centre.x + dx, centre.y + dy});
    }
  }
  return out;
}

// Spreads the shells evenly. Full rounds give each candidate one shell, and the remainder goes to
// cells drawn at random without repeats. With 3 candidates and 8 shells, two rounds use 6 and the
// last 2 go to two different cells, so no cell gets more than 3 or fewer than 2.
std::vector<QzPoint> MeteoBazookaFall::ShellCells(std::vector<QzPoint> candidates, int shells) {
  std::vector<QzPoint> out;
  // The check for no candidates is needed by the loop below: with a size of 0 nothing would be
  // subtracted from the count and it would never end.
  if (candidates.empty() || shells <= 0) return out;
  int left = shells;
  while (left >= static_cast<int>(candidates.size())) {
    out.insert(out.end(), candidates.begin(), candidates.end());
    left -= static_cast<int>(candidates.size());
  }
  if (left > 0) {
    FaldShuffleCells(candidates);
    out.insert(out.end(), candidates.begin(), candidates.begin() + left);
  }
  // Breaks up the rounds. The position in this list later decides when a shell lands and whose
  // shell it looks like, so without the shuffle cells would be struck in a repeating order.
  FaldShuffleCells(out);
  return out;
}

bool MeteoBazookaFall::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  CActor* user = AsActor(user_);
  Faldune* owner = FaldOf(user);
  // Only looks at the queued fall and does not take it. Once Execute has taken it, the user's own
  // cell is all that counts, so this has to be asked beforehand.
  if (owner == nullptr || !owner->QueuedFall() || map_ == nullptr) return false;
  const QzPoint c = owner->QueuedFall()->cell;
  // The corners of the square around the centre: for range 3 at (10, 10) they are (7, 7), (13, 7),
  // (7, 13) and (13, 13). One that exists and is visible is enough.
  for (const QzPoint corner : {QzPoint{c.x - range_, c.y - range_}, QzPoint{c.x + range_, c.y - range_},
                               QzPoint{c.x - range_, c.y + range_}, QzPoint{c.x + range_, c.y + range_}}) {
    if (map_->GetCellAt(corner) != nullptr && map_->IsVisible(corner, user)) return true;
  }
  return false;
}

void MeteoBazookaFall::Execute() {
  CActor* user = AsActor(user_);
  Faldune* owner = FaldOf(user);
  if (owner == nullptr || map_ == nullptr) return;
  // Taking the fall removes it from Faldune, so a second run finds nothing and the same shells
  // cannot land twice.
  const std::optional<Faldune::MeteorFall> fall = owner->TakeQueuedFall();
  if (!fall) return;
  const int ownShells = fall->ownShells;
  // The cells are chosen around the stored centre, not around where the user stands now, while the
  // foes are looked up at their present places.
  const std::vector<QzPoint> cells =
      ShellCells(CandidateCells(*map_, *user, fall->cell, range_), ownShells + fall->rabbitShells);
  // Who each shell's blast reaches, judged before any of them lands.
  std::vector<std::vector<CActor*>> hits(cells.size());
  // Each shell strikes its own cell and the neighbours of that cell. A foe between two target
  // cells is in both lists and is damaged once for each. The lists are complete before damage
  // starts, so a foe moved by one shell is still struck by the others it was listed for.
  for (size_t k = 0; k < cells.size(); ++k) {
    const CCell* cell = map_->GetCellAt(cells[k]);
    FaldCollectFoeOn(hits[k], cell, *user);
    for (int d = 0; d < DirectionCount && cell != nullptr; ++d) FaldCollectFoeOn(hits[k], cell->GetNeighbour(d), *user);
  }
  // A list rather than a map ordered by pointer, so the total lines come out in the order in which
  // the foes were first struck.
  std::vector<std::pair<CActor*, int64_t>> totals;
  const auto addTotal = [&totals](CActor* actor, int damage) {
    auto it = std::find_if(totals.begin(), totals.end(), [actor](const auto& t) { return t.first == actor; });
    if (it == totals.end()) it = totals.insert(totals.end(), {actor, 0});
    // A miss is reported as a negative number and must not lower the total. The foe is still
    // entered, but with a total of 0 it gets no line.
    if (damage > 0) it->second += damage;
  };
  const auto totalLine = [user](CActor* actor, int64_t total) {
    return FormatConstText(kFaldTotalKey, {user->GetLogName(), actor->GetLogName(), std::to_string(total)});
  };
  if (!shown_ || sequence_ == nullptr) {
    for (const std::vector<CActor*>& blast : hits) {
      for (CActor* actor : blast) {
        actor->PlayStandAnim(actor->facing_);
        addTotal(actor, ApplyMethodDamageNow(user, actor, this, true, false));
      }
    }
    for (const auto& [actor, total] : totals) {
      if (total > 0) MessageLog::getInstance().AddMessage(totalLine(actor, total), 0);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  for (size_t k = 0; k < cells.size(); ++k) {
    // Start of shell k; its other times are added to this. The third shell, k = 2, starts at 0.2
    // and hits at about 0.433.
    const float e = kFaldFallGap * static_cast<float>(k);
    const FloatPoint ground = FaldAdd(FaldCellPixel(cells[k]), kFallOffset);
    const FloatPoint sky{ground.x, ground.y - kFaldFallDrop};
    // The first ownShells places in the list are drawn as the user's shells and the rest as the
    // rabbit's. As the cells were shuffled, this says nothing about where either kind lands. It
    // affects the look alone: the damage call is the same for both.
    const eEffectType look =
        static_cast<int>(k) < ownShells ? eEffectType::Meteor_crater_1_bullet : eEffectType::Lunarabbit_march_4_crater;
    if (CEffect* shell = PushFaldEffect(seq, look, sky, 3.5f, 2, e, e + kFaldFallTime)) {
      // Half a turn: at rotation 0 the same picture climbs nose first during the launch, so here
      // it points down.
      shell->rotation_ = std::numbers::pi_v<float>;
      seq.Emplace<CCmdMoveLocation>(shell, sky, ground, e, e + kFaldFallTime, kFaldEaseQuadIn);
      seq.Emplace<CCmdScaling>(shell, FloatPoint{3.5f, 3.5f}, FloatPoint{0.2f, 0.2f}, e, e + kFaldFallTime,
                               kFaldEaseQuadIn);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0644), e);
    (void)PushFaldEffect(seq, eEffectType::Meteor_crater_2_exprotion, ground, 2.5f, 2, e + kFaldFallBlastAt, -1.0f);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0307), e + kFaldFallTime);
    PushFaldShake(seq, user, kFaldShake, e + kFaldFallShakeFrom, e + kFaldFallShakeTo);
    const float hitAt = e + kFaldFallTime;
    for (CActor* actor : hits[k]) {
      PushNotifyPlayerStruck(actor, 0.0f);
      actor->PlayStandAnim(actor->facing_);
      seq.Emplace<CCmdDamageAnim>(actor, false, hitAt);
      seq.Emplace<CCmdSystemVoice>(actor, eVoiceGroup::Damage, hitAt);
      // The damage is returned while the sequence is still being built, which is why the totals
      // can be put into messages queued below before a single shell has been shown.
      addTotal(actor, seq.PushMethodDamage(user, actor, this, hitAt, true, false));
      seq.Emplace<CCmdIdleAnim>(actor, hitAt + kFaldFallHurtIdle, true);
    }
  }
  // One gap after the last shell's start. For 5 shells that is 0.5, so the totals appear at about
  // 0.733, after the last hit at about 0.633, and the camera is released at about 0.933, after the
  // last shake has ended.
  const float end = kFaldFallGap * static_cast<float>(cells.size());
  for (const auto& [actor, total] : totals) {
    if (total > 0) seq.Emplace<CCmdLogMessage>(totalLine(actor, total), end + kFaldFallTime, 0);
  }
  spellcard::PushCameraRelease(seq, end + kFaldFallShakeTo);
}

// --- HarmonicaBlaster ---

int HarmonicaBlaster::Reach(const CActor& user) const {
  const uint32_t orb = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user);
  // Two points of the orb value add one cell: a value of 5 adds 2.
  return range_ + static_cast<int>(orb / 2);
}

// Follows three lines from the user: the facing direction and the ones on either side of it. An
// actor does not stop a line, and there is no test for foes, so living friends on the lines are
// taken as well.
std::vector<CActor*> HarmonicaBlaster::ActorsOnLines(const CDungeonMap& map, const CActor& user, int reach) {
  std::vector<CActor*> out;
  const CCell* from = map.GetCellAt(user.GetPoints());
  for (const int turn : {-1, 0, 1}) {
    // The mask wraps the eight directions: facing 0 turned by -1 becomes 7, and facing 7 turned by
    // 1 becomes 0.
    const int direction = (user.facing_ + turn) & 7;
    const CCell* cell = from;
    for (int n = 0; n < reach && cell != nullptr; ++n) {
      cell = cell->GetNeighbour(direction);
      if (cell == nullptr) break;
      CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
      if (actor != nullptr && actor != &user && actor->IsAlive() &&
          std::find(out.begin(), out.end(), actor) == out.end()) {
        out.push_back(actor);
      }
    }
  }
  return out;
}

// The turn has to happen here because both IsVisible and Execute read the facing to find the
// lines. Having no target does not stop the skill; it is then used in the present direction.
bool HarmonicaBlaster::CanExecute() {
  if (target_ != nullptr && user_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool HarmonicaBlaster::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  const int reach = Reach(*user);
  for (const int turn : {-1, 0}) {
    const int direction = (user->facing_ + turn) & 7;
    const CCell* cell = map_->GetCellAt(user->GetPoints());
    for (int n = 0; n < reach && cell != nullptr; ++n) {
      cell = cell->GetNeighbour(direction);
      if (cell != nullptr && map_->IsVisible(cell->GetPoint(), user)) return true;
    }
  }
  return false;
}

void HarmonicaBlaster::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const std::vector<CActor*> targets = ActorsOnLines(*map_, *user, Reach(*user));
  // Decides how results are reported. The damage calls get this flag and its opposite, and the
  // average line at the end is for more than one target.
  const bool several = targets.size() > 1;
  // The orb's rate is added to the base chance. The roll below is 0 to 99, so a sum of 15 succeeds
  // on 0 to 14 and a sum of 100 or more succeeds each time.
  const uint32_t killPercent = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Fatal), user) + kBaseKillPercent;
  const std::string text = FormatConstText(kFaldHarmonicaKey, {user->GetLogName()});
  const bool seen = shown_ && sequence_ != nullptr;
  float x = 0.0f;
  if (seen) {
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
    seq.Emplace<CCmdPlayAnim>(user, Faldune::kHarmonicaAnim + (user->facing_ & 7), false, 0.0f);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
    // Eight animation sets in a row, one for each facing, so their order in the enum must follow
    // the direction numbers. The user's own pose a few lines up is picked the same way.
    const int set = static_cast<int>(eAnim::Harmonica_blaster_1) + (user->facing_ & 7);
    PushPlayAnimation(seq, set, 0.0f, user);
    x = spellcard::SetPlayTime(set);
    seq.Emplace<CCmdIdleAnim>(user, x, true);
  } else {
    MessageLog::getInstance().AddMessage(text, 0);
  }
  int64_t sum = 0;
  int hits = 0;
  for (CActor* target : targets) {
    const bool adjacent = CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints());
    int damage = -1;
    if (seen) {
      CCommandController& seq = *sequence_;
      if (adjacent) PushTurnToward(target, user, kFaldHarmonicaHitAt);
      PushNotifyPlayerStruck(target, kFaldHarmonicaHitAt);
      damage = seq.PushMethodDamage(user, target, this, kFaldHarmonicaHitAt, several, !several);
      // Seeing the target matters for its reaction, flash and sound. The damage has already been
      // settled above and counts either way.
      if (damage >= 0 && map_->IsVisible(target->GetPoints(), user)) {
        seq.Emplace<CCmdDamageAnim>(target, false, kFaldHarmonicaHitAt);
        seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, kFaldHarmonicaHitAt);
        seq.Emplace<CCmdIdleAnim>(target, kFaldHarmonicaHurtIdle, true);
        PushHitFlash(target, HitFlashLook{}, kFaldHarmonicaHitAt);
        seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), kFaldHarmonicaHitAt);
      }
    } else {
      if (adjacent) TurnToward(target, user);
      damage = ApplyMethodDamageNow(user, target, this, several, !several);
    }
    // A miss ends the target's turn here; any hit counts, 0 damage too.
    if (damage < 0) continue;
    sum += damage;
    ++hits;
    // Only ordinary enemies can be felled by the one-blow chance, and those with InvalidDeath
    // cannot. They are sorted out before the roll, so the exempt targets use up no random number.
    if (target->category_ != eActorCategory::Enemy ||
        target->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
      continue;
    }
    if (GameRandom::Instance().nextUInt32() % 100 >= killPercent) continue;
    const std::string blow = FormatConstText(kFaldOneBlowKey, {user->GetLogName(), target->GetLogName()});
    if (seen) {
      sequence_->Emplace<CCmdLogMessage>(blow, kFaldHarmonicaHitAt, 0);
      // Queued for the moment of the hit, so that the death does not come before the blow is seen.
      // The unseen branch records it at once.
      PushCall(MakeDelegator(&RegisterDeathRecord, target, user, true, static_cast<int>(eAttackType::Barrage),
                             GetSkillId(), true, 0.0f),
               kFaldHarmonicaHitAt);
    } else {
      MessageLog::getInstance().AddMessage(blow, 0);
      (void)RegisterDeathRecord(target, user, false, static_cast<int>(eAttackType::Barrage), GetSkillId());
    }
  }
  // Also keeps the division below from dividing by 0 when all targets were missed.
  if (!several || hits == 0) return;
  // Misses are left out of the average, but hits for 0 are counted: 30, 0 and a miss give 30 / 2 =
  // 15.
  const std::string average = FormatConstText(kFaldAverageKey, {std::to_string(sum / hits)});
  if (seen) sequence_->Emplace<CCmdLogMessage>(average, x, 0);
  else MessageLog::getInstance().AddMessage(average, 0);
}

// --- LightingSteal ---

CActor* LightingSteal::FirstFoeOnLine(const CActor& user) const {
  // Walks the facing line and returns the first living foe. A wall or a landform that cannot be
  // thrown over ends the search with null, while friends and dead actors are passed by.
  const CDungeonMap* map = charsteps::FloorOf(const_cast<CActor*>(&user), map_);
  if (map == nullptr) return nullptr;
  const uint32_t orb = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user);
  // Three points of the orb value add one cell: a value of 7 adds 2.
  const int reach = range_ + static_cast<int>(orb / 3);
  const int direction = user.facing_ & 7;
  const CCell* cell = map->GetCellAt(user.GetPoints());
  for (int n = 0; n < reach && cell != nullptr; ++n) {
    const CCell* next = cell->GetNeighbour(direction);
    if (next == nullptr || !map->CanReachNeighbour(cell, next)) return nullptr;
    const auto* landform = static_cast<const CLandform*>(next->GetObj(eGameObjType::Landform));
    if (landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsThrowPassable()) return nullptr;
    CActor* actor = AsActor(next->GetObj(eGameObjType::Actor));
    if (actor != nullptr && actor->IsAlive() && charsteps::AreFoes(user, *actor)) return actor;
    cell = next;
  }
  return nullptr;
}

// Tests the line for the user passed in, not for user_, and without turning, so the foe must
// already be on the facing line.
bool LightingSteal::CanUse(IGameObj* user) const {
  const CActor* u = AsActor(user);
  return u != nullptr && FirstFoeOnLine(*u) != nullptr;
}

// Chooses the target and the cell where the user ends up, for IsVisible and Execute to read. The
// order of preference is two cells behind the foe, one cell behind, the user's own cell if the two
// are adjacent, and last the nearest cell a search finds.
bool LightingSteal::CanExecute() {
  // Cleared first because a landing left over from an earlier use would otherwise be taken for
  // this one.
  hasLanding_ = false;
  searchedLanding_ = false;
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  CActor* target = FirstFoeOnLine(*user);
  target_ = target;
  // Still allowed with nobody on the line: Execute then plays the swing and takes nothing.
  if (target == nullptr) return true;
  const int direction = user->facing_ & 7;
  const QzPoint t = target->GetPoints();
  // With a step of (1, 0) and the foe at (5, 5), this is (7, 5) and the one below it is (6, 5).
  // The farther cell is tried first.
  const QzPoint second{t.x + 2 * DirectionStepX[direction], t.y + 2 * DirectionStepY[direction]};
  const QzPoint first{t.x + DirectionStepX[direction], t.y + DirectionStepY[direction]};
  for (const QzPoint& behind : {second, first}) {
    const CCell* cell = map_->GetCellAt(behind);
    if (cell != nullptr && map_->CanEnter(cell, user, false)) {
      landing_ = behind;
      hasLanding_ = true;
      return true;
    }
  }
  // The user strikes and stays where they are, so the foe may have a wall at its back.
  if (CDungeonMap::IsAdjacent(user->GetPoints(), t)) {
    landing_ = user->GetPoints();
    hasLanding_ = true;
    return true;
  }
  QzPoint found{};
  // The radius is the longer side of the map, so the search can cover the floor. Only when it
  // finds no free cell is the skill refused.
  if (!map_->FindFreeCellAround(found, user, std::max(map_->GetWidth(), map_->GetHeight()), t, false)) return false;
  landing_ = found;
  hasLanding_ = true;
  // Tells Execute that the landing is not on the dash line, so that a jump is added after the
  // dash.
  searchedLanding_ = true;
  return true;
}

// Relies on CanExecute having run, since that is where the target and the landing are set.
bool LightingSteal::IsVisible() const {
  if (IsSeenCell(user_) || IsSeenCell(target_)) return true;
  return hasLanding_ && FaldSeen(map_, landing_, user_);
}

void LightingSteal::MoveUser(CActor* user, const QzPoint& cell) { RelocateActor(user, cell); }

void LightingSteal::Steal(CActor* target) {
  CActor* user = AsActor(user_);
  if (target == nullptr) return;
  IItemImpl* item = nullptr;
  // The same flag marks a target that has already given up its item, so a foe can yield one item
  // at most and later attempts find nothing.
  const bool robbed = target->HasState(ActorState::DroppedItem);
  if (!robbed) {
    CDungeonMap* floor = charsteps::FloorOf(target, map_);
    std::optional<ItemTableEntry> own;
    // The target's own drops are tried on kOwnDropPercent rolls in 100. That may still yield no
    // entry, and then, as on a failed roll, the floor's item list is used.
    if (GameRandom::Instance().nextUInt32() % 100 < kOwnDropPercent) own = target->PickOwnDropEntry();
    // Points into the local above, so that local must outlive the creation of the item.
    const ItemTableEntry* entry = own ? &*own : nullptr;
    const DungeonDescSet* desc = floor != nullptr ? floor->GetPopulation().desc : nullptr;
    if (entry == nullptr && desc != nullptr) entry = desc->PickCategoryItem(kFaldStealItemRow);
    CDungeonItemManager* items = CDungeonItemManager::FindInstance();
    if (entry != nullptr && items != nullptr) item = items->CreateFromItemDesc(*entry);
    if (item != nullptr && floor != nullptr) floor->ApplyRandomCurse(item);
    // Set whether or not an item was made, so a failed attempt also uses up the target's one
    // chance.
    target->stateFlags_ |= ActorState::DroppedItem;
  }
  // Reached both when the target had been robbed before and when no item could be made; the player
  // sees the same message for either.
  if (item == nullptr) {
    MessageLog::getInstance().AddMessage(FormatConstText(kFaldLightingNothingKey, {target->GetLogName()}), 0);
    return;
  }
  MessageLog::getInstance().AddMessage(FormatConstText(kFaldLightingStolenKey, {item->GetLogName()}), 0);
  // The item drops where the user stands at this moment, which is why Execute moves the user
  // before it calls this. Without a user the target's cell serves.
  const QzPoint at = user != nullptr ? user->GetPoints() : target->GetPoints();
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->AddConcurrentAction(std::make_unique<CDropItemAction>(at, item, 0.0f));
  }
}

void LightingSteal::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  CActor* target = AsActor(target_);
  const std::string text = FormatConstText(kFaldLightingStealKey, {user->GetLogName()});
  // The damage is worked out before the user moves, using a copy of the attack whose formula is
  // set to Normal, so the skill's own attack data keeps its formula. The result is kept in
  // fixedDamage_ before either damage path runs.
  if (target != nullptr) {
    BattleAttack attack = GetBattleAttack();
    attack.formula = eDamageFormula::Normal;
    BattleContext battle;
    battle.Init(user, target, &attack);
    fixedDamage_ = battle.CalcNormalDamage(0);
  }
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    if (target != nullptr) {
      // The order matters: move, strike, steal. Stealing first would drop the item at the old
      // cell.
      if (hasLanding_) MoveUser(user, landing_);
      NotifyPlayerStruck(target);
      target->PlayStandAnim(target->facing_);
      (void)ApplyMethodDamageNow(user, target, this, false, true);
      Steal(target);
    }
    user->PlayStandAnim(user->facing_);
    return;
  }
  CCommandController& seq = *sequence_;
  const int offset = user->category_ == eActorCategory::Player ? kFaldStealPlayerAnim : kFaldStealOtherAnim;
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  seq.Emplace<CCmdAttackAnim>(user, offset, false, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), 0.0f);
  if (target == nullptr) {
    seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(offset + (user->facing_ & 7)), true);
    return;
  }
  PushNotifyPlayerStruck(target, 0.0f);
  // With a landing the blow falls during the dash, as the user passes the foe; without one it
  // falls at the time the dash would have begun.
  const float h = hasLanding_ ? 0.22f : kFaldStealDashFrom;
  // The moment the user has arrived, at which the move and the steal are run: 0.12 without a
  // landing, 0.27 after a dash and 0.67 after a dash and a jump.
  float l = kFaldStealDashFrom;
  if (hasLanding_) {
    const FloatPoint from = user->pixelPos_;
    const int direction = user->facing_ & 7;
    const QzPoint t = target->GetPoints();
    // With a searched landing the dash still runs to two cells past the foe, for show, and the
    // jump goes from there to the real cell. Otherwise the dash ends on the landing itself.
    const QzPoint beyond =
        searchedLanding_ ? QzPoint{t.x + 2 * DirectionStepX[direction], t.y + 2 * DirectionStepY[direction]} : landing_;
    const FloatPoint dash = FaldAdd(FaldCellPixel(beyond), user->pixelOffset_);
    seq.Emplace<CCmdMoveLocation>(user, from, dash, kFaldStealDashFrom, kFaldStealDashTo, kFaldEaseQuadIn);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0614), kFaldStealDashFrom);
    l = kFaldStealDashTo;
    if (searchedLanding_) {
      seq.Emplace<CCmdParabolicMove>(user, dash, FaldAdd(FaldCellPixel(landing_), user->pixelOffset_), kFaldStealJumpHeight,
                                     kFaldStealJumpFrom, kFaldStealJumpTo);
      l = kFaldStealJumpTo;
    }
    // Until now only the picture has moved. The user's cell changes here, at the end of the
    // movement, and the steal queued below for the same time comes after it so that it sees the
    // new cell.
    PushCall(MakeDelegator(this, &LightingSteal::MoveUser, user, landing_), l);
  }
  seq.Emplace<CCmdDamageAnim>(target, false, h);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, h);
  seq.Emplace<CCmdIdleAnim>(target, h + kFaldStealHurtIdle, true);
  (void)seq.PushMethodDamage(user, target, this, h, false, true);
  PushHitFlash(target, HitFlashLook{}, h);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), h);
  PushCall(MakeDelegator(this, &LightingSteal::Steal, target), l);
  seq.Emplace<CCmdIdleAnim>(user, h + kFaldStealHurtIdle, true);
}

// --- SummonMechaRabbit ---

CActor* SummonMechaRabbit::FindRabbit(const CDungeonMap& map) {
  // Looks through the floor's actors instead of asking Faldune for her recorded handle, so it also
  // works for a user who is not Faldune. The first living, summoned mecha rabbit of the Friend
  // category on this map is taken.
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return nullptr;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor != nullptr && actor->floorMap_ == &map && actor->category_ == eActorCategory::Friend &&
        actor->actorType_ == ActorTypeOf(eActorType::MechaRabbit) && actor->HasState(ActorState::Summoned) &&
        actor->IsAlive()) {
      return actor;
    }
  }
  return nullptr;
}

// A tenth of the base, rounded down, and at least 1: 19 costs 1, 20 costs 2 and 57 costs 5.
int32_t SummonMechaRabbit::BeamCost(int32_t baseHp) { return baseHp < 20 ? 1 : baseHp / 10; }

// Takes the cost from both the maximum and the current hit points. With a base of 50 and 12 left,
// a cost of 5 leaves 45 and 7; at full health it leaves 45 and 45. The cost comes from the base
// Faldune recorded, which is not changed here, so it does not shrink along with the rabbit's
// maximum.
void SummonMechaRabbit::PayBeamCost(CActor* rabbit, int32_t cost, int16_t skillId) {
  if (rabbit == nullptr) return;
  const int32_t baseMax = rabbit->baseMaxHp_ - cost;
  const int32_t left = rabbit->hp_ - cost;
  rabbit->baseMaxHp_ = baseMax;
  // The current value is held between 0 and the new base, which is why the base is lowered first.
  // A rabbit with 3 left that pays 5 ends at 0 and dies below.
  rabbit->SetHp(left < 0 ? 0 : std::min(left, baseMax));
  rabbit->RecalcMaxHp();
  MessageLog::getInstance().AddMessage(
      FormatConstText(kFaldRabbitCostKey, {rabbit->GetLogName(), std::to_string(cost)}), 0);
  if (rabbit->hp_ < 1) {
    const CDungeonMap* map = rabbit->floorMap_;
    (void)RegisterDeathRecord(rabbit, rabbit, FaldSeen(map, rabbit->GetPoints(), rabbit), kFaldBeamDeathKind, skillId);
  }
}

void SummonMechaRabbit::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // One skill with two uses: with a rabbit on the floor it fires the beam, and without one it
  // summons.
  if (CActor* rabbit = FindRabbit(*map_)) Beam(*user, *rabbit);
  else Summon(*user);
}

// The pose and voice are queued before it is known whether a rabbit can be made. A user who is not
// Faldune, or a floor with no room, therefore gets the gesture but neither rabbit nor message.
void SummonMechaRabbit::Summon(CActor& user) {
  const bool seen = shown_ && sequence_ != nullptr;
  float e = 0.0f;
  if (seen) {
    CCommandController& seq = *sequence_;
    if (user.category_ == eActorCategory::Player) {
      seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::SpellCardBrandish, false, 0.0f);
      seq.Emplace<CCmdIdleAnim>(&user, user.GetAnimDuration(AnimIndex::SpellCardBrandish), true);
    } else {
      if (user.category_ == eActorCategory::Enemy || user.category_ == eActorCategory::Boss) {
        PlaySkillSeAndEffect(&user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
        // Enemies and bosses show an activation effect first, and the rest of the summoning is
        // pushed back by its length.
        e = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
      }
      seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack, false, e);
      seq.Emplace<CCmdIdleAnim>(&user, e + user.GetAnimDuration(AnimIndex::SkillAttack), true);
    }
    const bool ownVoice = user.actorType_ == Faldune::kActorType &&
                          (user.category_ == eActorCategory::Player || user.category_ == eActorCategory::Friend);
    if (ownVoice) spellcard::PushVoice(seq, &user, voiceid::Dalla_Chapter_05_031, e);
    else seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Barrage, e);
  }
  Faldune* owner = FaldOf(&user);
  if (owner == nullptr) return;
  e += kFaldSummonDelay;
  // The rabbit is made now, while the sequence is being built, and not when it is seen to appear.
  CActor* rabbit = owner->CreateMechaRabbit();
  if (rabbit == nullptr) return;
  const std::string text = FormatConstText(kFaldSummonRabbitKey, {user.GetLogName()});
  if (!seen) {
    MessageLog::getInstance().AddMessage(text, 0);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, e, 0);
  seq.PushAppearEffect(rabbit, e, false);
  // It already stands on the floor, so it is hidden at once and shown 0.2 s into the appearance
  // effect. Without the later command it would stay invisible.
  rabbit->visible_ = false;
  seq.Emplace<CCmdSetVisibility>(rabbit, true, e + kFaldSummonShowAt);
}

// The rabbit aims but the user strikes: foes and reach are judged from the rabbit, while the
// damage is dealt in the user's name. The rabbit pays for the beam once the damage has been dealt,
// even when nobody was hit.
void SummonMechaRabbit::Beam(CActor& user, CActor& rabbit) {
  std::vector<CActor*> targets;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* actor = AsActor(obj);
      if (actor == nullptr || actor == &rabbit || !actor->IsAlive() || actor->floorMap_ != map_) continue;
      if (charsteps::AreFoes(rabbit, *actor) && IsInReach(&rabbit, actor)) targets.push_back(actor);
    }
  }
  const bool several = targets.size() > 1;
  const bool seen = shown_ && sequence_ != nullptr;
  const std::string text = FormatConstText(kFaldRabbitBeamKey, {rabbit.GetLogName()});
  Faldune* owner = FaldOf(&user);
  // For a user who is not Faldune there is no recorded base, and the payment is skipped altogether
  // further down.
  const int32_t cost = owner != nullptr ? BeamCost(owner->RabbitBaseHp()) : 0;
  if (!seen) {
    MessageLog::getInstance().AddMessage(text, 0);
    FaldRemoveShelter(&rabbit);
    int64_t sum = 0;
    int hits = 0;
    for (CActor* x : targets) {
      NotifyPlayerStruck(x);
      x->PlayStandAnim(x->facing_);
      const int damage = ApplyMethodDamageNow(&user, x, this, several, !several);
      if (damage >= 0) {
        sum += damage;
        ++hits;
      }
    }
    // Asks for two hits, not just two targets: if one of two foes is missed, no average is given.
    if (several && hits > 1) {
      MessageLog::getInstance().AddMessage(FormatConstText(kFaldAverageKey, {std::to_string(sum / hits)}), 0);
    }
    if (owner != nullptr) PayBeamCost(&rabbit, cost, GetSkillId());
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  const FloatPoint aim = FaldAdd(rabbit.pixelPos_, FloatPoint{0.0f, 8.0f});
  seq.Emplace<CCmdMoveCamera>(nullptr, aim, 0.0f, 0.0f, 0);
  const bool player = user.category_ == eActorCategory::Player;
  const int first = player ? AnimIndex::SpellCardBrandish : AnimIndex::SkillAttack;
  const int second = player ? AnimIndex::SpellCardChant : AnimIndex::SkillAttack + 1;
  seq.Emplace<CCmdPlayAnim>(&user, first, false, 0.0f);
  seq.Emplace<CCmdPlayAnim>(&user, second, false, user.GetAnimDuration(first));
  seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Spell, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0647), 0.0f);
  const int attackSet = static_cast<int>(eAnim::MechaRabbitChanBeam_Attack);
  const int impactSet = static_cast<int>(eAnim::MechaRabbitChanBeam_Impact);
  PushPlayAnimation(seq, attackSet, 0.0f, &rabbit);
  const float m = spellcard::SetPlayTime(attackSet);
  // Suppose the attack lasts 2.0 s and the impact 1.2 s: the impact starts at 1.5 and ends at 2.7.
  // That end is then when the rabbit comes down, the camera is released and the cost is paid. The
  // limit at 0 covers an attack shorter than the lead.
  const float impactAt = std::max(m - kFaldBeamImpactLead, 0.0f);
  PushPlayAnimation(seq, impactSet, impactAt, &rabbit);
  const float t = std::max(impactAt + spellcard::SetPlayTime(impactSet), m);
  FaldPushRabbitBrace(seq, &rabbit, 0.0f, t);
  seq.Emplace<CCmdAnimationShakeCamera>(aim, kFaldBeamShake, spellcard::kShakePeriod, m, t, true, true, 0.0f);
  // Timed backwards from the end so that the hit effect finishes together with the scene. If the
  // scene ends at 2.7 and the effect lasts 0.5, the blow lands at 2.2.
  const float d = std::max(t - CEffect::GetDuration(EffectTypeOf(eEffectType::speca_Hit)), 0.0f);
  int64_t sum = 0;
  int hits = 0;
  for (CActor* x : targets) {
    PushNotifyPlayerStruck(x, 0.0f);
    x->PlayStandAnim(x->facing_);
    const int damage = seq.PushMethodDamage(&user, x, this, d, several, !several);
    if (damage >= 0) {
      sum += damage;
      ++hits;
    }
    // Comes after the counting on purpose: a hit for 0 belongs in the average but shows no flinch,
    // flash or sound.
    if (damage <= 0) continue;
    seq.Emplace<CCmdDamageAnim>(x, false, m);
    seq.Emplace<CCmdSystemVoice>(x, eVoiceGroup::Damage, m);
    seq.Emplace<CCmdIdleAnim>(x, t, true);
    HitFlashLook look;
    look.effectId = EffectTypeOf(eEffectType::speca_Hit);
    look.offset = {50.0f, 25.0f};
    PushHitFlash(x, look, d);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), d);
  }
  seq.Emplace<CCmdIdleAnim>(&user, t, true);
  spellcard::PushCameraRelease(seq, t, t);
  if (several && hits > 1) {
    seq.Emplace<CCmdLogMessage>(FormatConstText(kFaldAverageKey, {std::to_string(sum / hits)}), t, 0);
  }
  // Queued for the very end, because the payment may kill the rabbit and it has to stay standing
  // while its beam is shown. The cost and the skill id are fixed now and passed along.
  if (owner != nullptr) PushCall(MakeDelegator(&SummonMechaRabbit::PayBeamCost, &rabbit, cost, GetSkillId()), t);
}
