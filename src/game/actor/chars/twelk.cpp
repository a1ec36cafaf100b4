/*
 * Setup gives an actor its looks and one of two skill lists, chosen by whether it is in the Player
 * category. For the fan strike, Prepare settles map_, which SelectTargets then reads to fill
 * targets_. The curse works out ward, side and plan at the top of Execute, then either changes the
 * actors at once or lays the outcome on a timed command sequence. A thrown item that reaches her
 * goes through OnItemHit, which may queue a fresh throw from where she stands. The throw's
 * direction and the items to curse are drawn while the sequence is built, not while it plays.
 */
#include "game/actor/chars/twelk.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/throwaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cursewards.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kCurseKey = "const_g_pszBadLuckMessage_0";
constexpr const char* kFoeCursedKey = "const_g_pszBadLuckMessage_1";
constexpr const char* kCursedKey = "const_g_pszCurseMessage_0";
constexpr const char* kNoEffectKey = "const_g_pszNoEffectMessage_0";
constexpr const char* kDeflectKey = "const_g_pszRotationDefense_0";

constexpr int8_t kCurseWeight = 20;

constexpr SkillRow kTwelkPlayerMethods[] = {
    BasicRow<RotationAttack>(),
    BasicRow<CGeneralBarrage>(),
    BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralPenetrateBarrage>(),
    SkillRowOf<BadLuckCurse>(eSkillId::BadLuckCurse, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Adjacent,
                             1, kCurseWeight),
};
// The extra last argument ties the curse to kCurseRank for non-players; the player's row above has
// no such condition.
constexpr SkillRow kTwelkMethods[] = {
    BasicRow<RotationAttack>(),
    SkillRowOf<BadLuckCurse>(eSkillId::BadLuckCurse, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Adjacent,
                             1, kCurseWeight, Twelk::kCurseRank),
};

// The conditions a foe takes, in order; Sealed for its own length.
constexpr eConditionType kFoeConditions[] = {eConditionType::Sealed, eConditionType::Soften, eConditionType::Weaken,
                                             eConditionType::Debility, eConditionType::Slow};

// Her sheet's walk rows: eight frames each at 12 a second, repeated.
AnimDef TwelkRow(std::initializer_list<uint16_t> frames, std::initializer_list<uint16_t> pages) {
  // Frames and pages are read in pairs, so both lists need the same length.
  return charsteps::SheetAnim(-1, 12, frames, pages);
}
charsteps::DirAnims TwelkWalks() {
  // The rows run on through pages of 36 frames: picture n = direction * 8 + step sits at frame n %
  // 36 on page n / 36. Direction 4 therefore crosses a page: pictures 32 to 35 are on page 0, and
  // 36 to 39 are frames 0 to 3 of page 1.
  return {{
      TwelkRow({0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0, 0}),
      TwelkRow({8, 9, 10, 11, 12, 13, 14, 15}, {0, 0, 0, 0, 0, 0, 0, 0}),
      TwelkRow({16, 17, 18, 19, 20, 21, 22, 23}, {0, 0, 0, 0, 0, 0, 0, 0}),
      TwelkRow({24, 25, 26, 27, 28, 29, 30, 31}, {0, 0, 0, 0, 0, 0, 0, 0}),
      TwelkRow({32, 33, 34, 35, 0, 1, 2, 3}, {0, 0, 0, 0, 1, 1, 1, 1}),
      TwelkRow({4, 5, 6, 7, 8, 9, 10, 11}, {1, 1, 1, 1, 1, 1, 1, 1}),
      TwelkRow({12, 13, 14, 15, 16, 17, 18, 19}, {1, 1, 1, 1, 1, 1, 1, 1}),
      TwelkRow({20, 21, 22, 23, 24, 25, 26, 27}, {1, 1, 1, 1, 1, 1, 1, 1}),
  }};
}

}  // namespace

void Twelk::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Twelk", kActorType);
  const charsteps::DirAnims walks = TwelkWalks();
  charsteps::SetDirAnims(*owner, AnimIndex::Walk, walks);
  owner->SetAnimation(AnimIndex::Sleep, TwelkRow({28, 29, 30, 31, 32, 33, 34, 35}, {3, 3, 3, 3, 3, 3, 3, 3}));
  const AnimDef skill = TwelkRow({0, 1, 2, 3, 4, 5, 6, 7}, {4, 4, 4, 4, 4, 4, 4, 4});
  // The list is emptied first so that running Setup again does not add the same skills twice.
  ClearAttackMethods();
  // The player gets the walk rows for standing as well, and the skill motion under
  // kPlayerSkillAnim; others get it under SkillAttack. BadLuckCurse::Execute picks its pose by the
  // same category test, so the two must change together.
  if (owner->category_ == eActorCategory::Player) {
    charsteps::SetDirAnims(*owner, AnimIndex::Idle, walks);
    owner->SetSpellCardAnim(&skill);
    owner->SetAnimation(kPlayerSkillAnim, skill);
    AddSkills(*this, kTwelkPlayerMethods);
    return;
  }
  owner->SetAnimation(AnimIndex::SkillAttack, skill);
  AddSkills(*this, kTwelkMethods);
}

int Twelk::DeflectDirection() const {
  const CActor* self = GetActor();
  const CDungeonMap* floor = self->floorMap_;
  std::vector<int> nearest;
  int best = std::numeric_limits<int>::max();
  const CCell* from = floor != nullptr ? floor->GetCellAt(self->GetPoints()) : nullptr;
  for (int d = 0; d < DirectionCount && from != nullptr; ++d) {
    const CCell* cell = from;
    // Bounding the walk by the best distance so far drops farther actors but keeps ties. With
    // actors 3 cells off in direction 0 and 2 cells off in directions 2 and 4, the list goes from
    // {0} to {2} to {2, 4}, and the draw chooses between the last two.
    for (int steps = 1; steps <= best; ++steps) {
      const CCell* next = cell->GetNeighbour(d);
      // The floor's edge or an impassable step ends the line; while no actor has been found, this
      // is the only thing that does, as best is still the largest int.
      if (next == nullptr || !floor->CanReachNeighbour(cell, next)) break;
      cell = next;
      const IGameObj* standing = cell->GetObj(eGameObjType::Actor);
      if (standing == nullptr || standing == self) continue;
      if (steps < best) nearest.clear();
      best = steps;
      nearest.push_back(d);
      break;
    }
  }
  // One number is drawn whether there are several nearest actors, one or none, so the random
  // stream advances equally in each case. With none, its low three bits give one of the eight
  // directions.
  const uint32_t draw = GameRandom::Instance().nextUInt32();
  return nearest.empty() ? static_cast<int>(draw & 7) : nearest[draw % nearest.size()];
}

bool Twelk::OnItemHit(CCommandController& sequence, IItemImpl* item, int range, float time) {
  CActor* self = GetActor();
  if (item == nullptr) return false;
  // The player turns each throw and spends no draw on it. Others have 25 percent for each rank:
  // never at 0, half the time at 2, always at 4. On false the item has not been dealt with here.
  if (self->category_ != eActorCategory::Player &&
      GameRandom::Instance().nextUInt32() % 100 >= kDeflectPercentPerRank * self->rank_) {
    return false;
  }
  // Caught, the item comes down at her feet as the throw ends; with flight
  // left she throws it on once the throw has played.
  if (range <= 0) return true;
  // The direction is settled now, against the actors as they stand while the sequence is built;
  // the throw itself starts from wherever she is when the call runs.
  const int direction = DeflectDirection();
  sequence.Emplace<CCmdLogMessage>(FormatConstText(kDeflectKey, {self->GetLogName(), item->GetLogName()}), time, 0);
  // It captures nothing, so the unary plus below can turn it into a plain function pointer for
  // MakeDelegator; what it needs travels as arguments instead.
  auto throwOn = [](CActor* thrower, IItemImpl* thrown, int towards, int left) {
    CActionManager* actions = CActionManager::FindInstance();
    // Time passes between queueing and playing, so she may have died by then; in that case no new
    // throw is made.
    if (actions == nullptr || thrower == nullptr || !thrower->IsAlive()) return;
    actions->AddAction(std::make_unique<CThrowAction>(thrower, thrown, thrower->GetPoints(), towards, left));
  };
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(+throwOn, self, item, direction, range), time);
  return true;
}

// --- RotationAttack ---

int RotationAttack::HalfFan(int rank) { return std::clamp(rank - 1, 0, 3); }

void RotationAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base goes first, and the bare-handed look is then written over the first hit effect. With
  // a weapon in the slot, the base's effect and sound stay.
  CStrikeAttack::Prepare(user, target, sequence);
  map_ = charsteps::FloorOf(user, map_);
  const CActor* actor = AsActor(user);
  if (actor != nullptr && actor->GetEquipment(eEquipSlot::Weapon) == nullptr) {
    hitEffects_[0].look.effectId = EffectTypeOf(kBareHitEffect);
    hitEffects_[0].seId = SETypeOf(kBareHitSe);
  }
}

int RotationAttack::SelectTargets(IGameObj* user, IGameObj* target) {
  // Emptied on each call, before the early returns, so targets of an earlier swing never linger.
  targets_.clear();
  CActor* actor = AsActor(user);
  if (actor == nullptr || map_ == nullptr) return 0;
  const CCell* from = map_->GetCellAt(actor->GetPoints());
  if (from == nullptr) return 0;
  const int half = HalfFan(actor->rank_);
  // Two equal points have no direction between them, so a missing target or one on the user's own
  // cell falls back to the way the user faces.
  const int centre = target != nullptr && !(target->GetPoints() == actor->GetPoints())
                         ? CDungeonMap::GetDirection(actor->GetPoints(), target->GetPoints())
                         : actor->facing_ & 7;
  const bool throughWalls = (flags_ & MethodFlags::IgnoreWalls) != 0;
  for (int k = -half; k <= half; ++k) {
    // Adding 8 keeps the sum from going negative before the mask: centre 0 with k = -3 gives 5,
    // and centre 7 with k = 2 gives 17 & 7 = 1.
    const CCell* cell = from->GetNeighbour((centre + k + 8) & 7);
    // A wall or a missing cell drops out of the fan by itself; the swing goes on to the cells
    // after it.
    if (cell == nullptr || (!throughWalls && cell->IsWall())) continue;
    IGameObj* standing = cell->GetObj(eGameObjType::Actor);
    if (standing != nullptr && standing != actor && AsActor(standing)->IsAlive()) AddTarget(standing);
    // Tested apart from the actor, so one cell can add two targets: a living actor and the
    // breakable or attackable landform under it.
    auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform));
    const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
    if (kind != nullptr && (kind->IsBreakable() || kind->CanBeAttacked(actor))) AddTarget(landform);
  }
  return static_cast<int>(targets_.size());
}

// --- BadLuckCurse ---

int16_t BadLuckCurse::ConditionTurns(int rank) {
  // The clamp keeps the index inside the table: rank 3 gives 6, while rank 4 and anything above
  // give 11.
  return kTurnsByRank[static_cast<size_t>(std::clamp(rank, 0, static_cast<int>(kTurnsByRank.size()) - 1))];
}

bool BadLuckCurse::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

HoichiTheEarless::CursePlan BadLuckCurse::PlanBadLuck(CActor* target, int userRank) {
  if (target == nullptr) return {};
  std::vector<IItemImpl*> candidates;
  if (target->inventory_ != nullptr) {
    for (IItemImpl* item : target->inventory_->Items()) {
      if (item == nullptr || !CurseMayTake(*item)) continue;
      // Below kStripRank a blessed item never becomes a candidate, so it cannot use up one of the
      // places in the draw.
      if (item->HasFlags(ItemStateFlags::Blessed) && userRank < kStripRank) continue;
      candidates.push_back(item);
    }
  }
  // The number of items follows the rank: ranks 0 to 2 give 1, rank 3 gives 2, rank 4 gives 3.
  return HoichiTheEarless::DrawCurse(*target, candidates, std::max(userRank - 1, 1));
}

void BadLuckCurse::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  TurnToward(user, target);
  const std::string text = FormatConstText(kCurseKey, {user->GetLogName()});
  const int16_t skill = GetSkillId();
  const int16_t turns = ConditionTurns(user->rank_);
  const bool warded = target != nullptr && WardedFromCurses(*target);
  const bool foe = target != nullptr && !target->IsPlayerSide();
  // The player's side's curse is drawn now in both forms.
  HoichiTheEarless::CursePlan plan;
  // Warded targets and foes keep the empty plan, and no items are drawn for them.
  if (target != nullptr && !warded && !foe) plan = PlanBadLuck(target, user->rank_);
  // Dereferences the target, so it may be called only where `foe` is true, which already implies a
  // target.
  auto foeLines = [&] {
    return std::vector<std::string>{FormatConstText(kFoeCursedKey, {user->GetLogName(), target->GetLogName()}),
                                    FormatConstText(kCursedKey, {target->GetLogName()})};
  };
  if (!shown_ || sequence_ == nullptr) {
    MessageLog& log = MessageLog::getInstance();
    log.AddMessage(text, 0);
    // The skill's line is logged even without a target; only the effect on one is left out.
    if (target == nullptr) return;
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    if (warded) {
      log.AddMessage(FormatConstText(kNoEffectKey, {}), 0);
    } else if (foe) {
      for (const std::string& line : foeLines()) log.AddMessage(line, 0);
      for (eConditionType condition : kFoeConditions) {
        // The -1 leaves Sealed to its own length; the other four last by rank, for example 11 at
        // rank 4.
        const int16_t length = condition == eConditionType::Sealed ? int16_t{-1} : turns;
        ApplyConditionNow(user, target, eAttackType::Melee, skill, static_cast<int>(condition), length, false, true,
                          false, false);
      }
    } else {
      HoichiTheEarless::ApplyCurse(target, plan);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  // The launch effect and then the user's own effect set the clock: with lengths 0.5 and 1.0, t1
  // is 0.5 and t2 is 1.5. The user's pose starts at t1 and ends at t2, and the target reacts from
  // t1 on.
  const float t1 = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  const float t2 = t1 + CEffect::GetDuration(EffectTypeOf(eEffectType::yaku));
  const int pose = user->category_ == eActorCategory::Player ? Twelk::kPlayerSkillAnim : AnimIndex::SkillAttack;
  seq.Emplace<CCmdPlayAnim>(user, pose, false, t1);
  seq.Emplace<CCmdIdleAnim>(user, t2, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t1);
  charsteps::PushEffectPlayedOnce(seq, charsteps::EffectOnCell(eEffectType::yaku, *user, 1.8f, {50.0f, -10.0f}), t1);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0134), t1);
  // Everything above shows the user alone and plays without a target; everything below
  // dereferences the target.
  if (target == nullptr) return;
  constexpr float kConditionLag = 0.4f;
  constexpr float kCurseLag = 0.7f;
  PushTurnToward(target, user, t1);
  seq.Emplace<CCmdDamageAnim>(target, false, t1);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t1);
  seq.Emplace<CCmdIdleAnim>(target, t1 + kCurseLag, true);
  if (CEffect* curse = charsteps::EffectOnCell(eEffectType::Curse, *target, 1.8f, {50.0f, 30.0f})) {
    seq.Emplace<CCmdPlayOneShotEffect>(curse, t1);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), t1);
  if (warded) {
    seq.Emplace<CCmdLogMessage>(FormatConstText(kNoEffectKey, {}), 0.0f, 0);
  } else if (foe) {
    for (const std::string& line : foeLines()) seq.Emplace<CCmdLogMessage>(line, 0.0f, 0);
    for (eConditionType condition : kFoeConditions) {
      const int16_t length = condition == eConditionType::Sealed ? int16_t{-1} : turns;
      // Only the application waits for t1 + kConditionLag; the lines above are stamped 0.0f and
      // come ahead of the motions.
      seq.PushApplyCondition(user, target, eAttackType::Melee, skill, static_cast<int>(condition), length,
                             t1 + kConditionLag, false, true, false, false);
    }
  } else {
    // Applies the plan drawn earlier, so nothing is chosen again at play time. The curse lands at
    // the same moment as the target's return to standing.
    PushCall(MakeDelegator(&HoichiTheEarless::ApplyCurse, target, plan), t1 + kCurseLag);
  }
}
