// Durvalt: her lists, her speed beside a Thorvel, and Drawing.
#include "game/actor/chars/durvalt.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/action/relocation.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorparams.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/slashattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kDrawingMessageKey = "const_g_pszDrawingMessage_0";
constexpr int kDurvaltDrawingWeight = 15;
constexpr float kDrawingCastAt = 0.25f;
// Added to the cast effect's length to give the moment of the pull: an effect of 1.0 s puts the
// pose at 1.0 and the moves at 1.4.
constexpr float kDrawingPoseSeconds = 0.4f;
// The drawing motion: her attack facing south.
constexpr int kDurvaltDrawingMotion = AnimIndex::Attack + 4;
// A partner's reach by rank byte: a diamond of 3 up to rank 2, of 5 at rank 3.
constexpr int kDurvaltPartnerNearRanks = 2;
// The last rank with a diamond reach; a partner ranked above it keeps the row's whole-room reach.
constexpr int kDurvaltPartnerFarRank = 3;
constexpr int8_t kDurvaltPartnerNearReach = 3;
constexpr int8_t kDurvaltPartnerFarReach = 5;

// Shared by both lists below. The shorter reach of a low-ranked partner is written onto her own
// method in Setup, not here.
constexpr SkillRow kDrawingRow = SkillRowOf<Drawing>(eSkillId::Drawing, eAttackType::Skill, eDamageFormula::Normal,
                                                     eReachShape::SameRoom, 1, kDurvaltDrawingWeight);
// The order fixes the indices: Drawing must stay at 4 to match kPlayerDrawingIndex, and the slash
// at 0, which StrikeDrawn fetches by number.
constexpr SkillRow kDurvaltPlayerMethods[] = {BasicRow<SlashAttack>(), BasicRow<CGeneralBarrage>(),
                                              BasicRow<CGeneralSpreadBarrage>(), BasicRow<CGeneralPenetrateBarrage>(),
                                              kDrawingRow};
// Here Drawing must stay at 1, because Setup looks it up through kDrawingIndex.
constexpr SkillRow kDurvaltOtherMethods[] = {BasicRow<SlashAttack>(), kDrawingRow};

// Plain addition with no bounds check, so callers look the cell up and test it for null before
// using it.
QzPoint DrawingCellAt(QzPoint at, QzPoint by) { return {at.x + by.x, at.y + by.y}; }

}  // namespace

// --- Durvalt ---

void Durvalt::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Durvalt", kActorType);
  // Emptied before the lists are added, so that the rows land on the indices the rest of the code
  // counts on.
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    AddSkills(*this, kDurvaltPlayerMethods);
    return;
  }
  AddSkills(*this, kDurvaltOtherMethods);
  CAttackMethod* drawing = GetAttackMethod(kDrawingIndex);
  // Only partners up to rank 3 go on to the diamond. Rank 2 gets reach 3 and rank 3 gets reach 5,
  // while enemies, bosses and higher-ranked partners keep the whole room.
  if (drawing == nullptr || owner->category_ != eActorCategory::Friend || owner->rank_ > kDurvaltPartnerFarRank) return;
  const int8_t reach = owner->rank_ <= kDurvaltPartnerNearRanks ? kDurvaltPartnerNearReach : kDurvaltPartnerFarReach;
  drawing->reachShape_ = eReachShape::Diamond;
  drawing->range_ = reach;
  drawing->sightRange_ = reach;
}

void Durvalt::OnTurnAI() {
  CActor* owner = GetActor();
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  // Each turn starts again from the record's speed, so the quickening never adds up and lapses
  // once no Thorvel is near.
  const int base = owner->GetStatusRecord().speedType;
  // The distance goes by her own rank, not the Thorvel's.
  const int distance = charsteps::RankEntry(kThorvelDistance, owner->rank_, "Durvalt's speed", kActorType);
  int speed = base;
  if (objects != nullptr) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const CActor* other = AsActor(obj);
      if (other == nullptr || other == owner || !other->IsAlive()) continue;
      if (other->actorType_ != ActorTypeOf(eActorType::Thorvel) || other->rank_ == 0) continue;
      // A Thorvel whose actions are restricted lends no speed; one without a behaviour object
      // still counts.
      if (other->GetBehaviour() != nullptr && other->GetBehaviour()->IsActionRestricted()) continue;
      const QzPoint a = owner->GetPoints();
      const QzPoint b = other->GetPoints();
      // At rank 2 the distance is 5, so a Thorvel 2 across and 3 down (2 + 3 = 5) counts, while
      // one 3 across and 3 down does not.
      if (std::abs(a.x - b.x) + std::abs(a.y - b.y) > distance) continue;
      // Rank 4 is asked of the Thorvel and the partner category of her. This overrides a Quick
      // found earlier in the list, and nothing later could change it, hence the break.
      if (other->rank_ >= 4 && owner->category_ == eActorCategory::Friend) {
        speed = static_cast<int>(eSpeedType::Quick2);
        break;
      }
      // The loop goes on after this, since a Thorvel of rank 4 further down the list can still
      // raise a partner to Quick2.
      if (speed == base) speed = static_cast<int>(eSpeedType::Quick);
    }
  }
  // The record's number is clamped before the cast so that it always names a real speed type.
  owner->baseSpeedType_ = static_cast<eSpeedType>(std::clamp(speed, 0, SpeedTypeCount - 1));
  owner->RecalcSpeed();
}

// --- Drawing ---

bool Drawing::CanUse(IGameObj* user) const {
  const CActor* u = AsActor(user);
  if (u == nullptr) return false;
  // The player may use it with no free neighbour; PlanMoves then leaves the target where it is and
  // no slash follows.
  if (u->category_ == eActorCategory::Player) return true;
  const CDungeonMap* map = charsteps::FloorOf(user, map_);
  const CCell* at = map != nullptr ? map->GetCellAt(u->GetPoints()) : nullptr;
  if (at == nullptr) return false;
  for (int i = 0; i < kNeighbourCells; ++i) {
    const CCell* cell = map->GetCellAt(DrawingCellAt(u->GetPoints(), kPullOffsets[static_cast<size_t>(i)]));
    // The target is not known here, so the user herself stands in for it in the entry test.
    // PlanMoves asks again with the real target and may still find no cell.
    if (cell != nullptr && cell->IsFloor() && map->CanEnter(cell, u, false) && map->CanStepTo(at, cell)) return true;
  }
  return false;
}

// Tries the cheapest sight first: her own cell, then any living actor in reach, then the cells
// around her where somebody could land.
bool Drawing::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects != nullptr) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const CActor* other = AsActor(obj);
      if (other != nullptr && obj != user_ && other->IsAlive() && IsInReach(user_, obj) && IsSeenCell(obj)) {
        return true;
      }
    }
  }
  if (map_ == nullptr || user_ == nullptr) return false;
  // All twelve landing cells are tried, whether or not anybody could enter them. The null test
  // comes first to keep cells off the map out of the visibility query.
  return std::any_of(kPullOffsets.begin(), kPullOffsets.end(), [this](QzPoint by) {
    const QzPoint cell = DrawingCellAt(user_->GetPoints(), by);
    return map_->GetCellAt(cell) != nullptr && map_->IsVisible(cell, user_);
  });
}

void Drawing::DrawActor(CActor* actor, QzPoint cell) {
  // When the skill is shown this runs later from the sequence, so the actor is checked again at
  // that moment.
  if (actor == nullptr || !actor->IsAlive()) return;
  RelocateActor(actor, cell);
  if (IActorImpl* behaviour = actor->GetBehaviour()) behaviour->ForgetTarget(nullptr);
}

void Drawing::StrikeDrawn(CActor* user, CActor* target) {
  // The game's mode flags' bit 0 holds the follow-up back.
  const ActorServices& services = ActorServices::getInstance();
  if (services.gameModeFlags && (services.gameModeFlags() & 1u) != 0) return;
  // Both must still be alive when the call comes due, not merely when the moves were planned.
  if (user == nullptr || target == nullptr || !user->IsAlive() || !target->IsAlive()) return;
  IActorImpl* behaviour = user->GetBehaviour();
  CActionManager* actions = CActionManager::FindInstance();
  if (behaviour == nullptr || actions == nullptr || behaviour->GetAttackMethod(0) == nullptr) return;
  if (CDungeonCamera* camera = RunningDungeonCamera()) camera->Update(0.0f);
  // The slash is queued as an action of its own rather than struck here; method 0 is SlashAttack
  // in both lists.
  actions->AddAction(std::make_unique<CAttackAction>(user, target, behaviour->GetAttackMethod(0)));
}

// Only fills moves_ and targetDrawn_ and moves nobody, so each entry test sees the floor as it was
// before the pull. Both are reset first, so an early return leaves no plan from the last use.
void Drawing::PlanMoves(CActor& user, CActor* target) {
  moves_.clear();
  targetDrawn_ = false;
  const CCell* at = map_ != nullptr ? map_->GetCellAt(user.GetPoints()) : nullptr;
  if (at == nullptr) return;
  std::optional<QzPoint> held;
  if (target != nullptr) {
    std::vector<QzPoint> free;
    for (int i = 0; i < kNeighbourCells; ++i) {
      const QzPoint p = DrawingCellAt(user.GetPoints(), kPullOffsets[static_cast<size_t>(i)]);
      const CCell* cell = map_->GetCellAt(p);
      // The target may only land on one of the eight neighbours, and only where a step from the
      // user's cell is possible. The others are not held to that step test.
      if (cell != nullptr && map_->CanEnter(cell, target, false) && map_->CanStepTo(at, cell)) free.push_back(p);
    }
    if (!free.empty()) {
      // The list is not empty here, so the remainder is defined: with 3 free cells a draw of 7
      // gives 7 % 3 = 1, the second one.
      held = free[GameRandom::Instance().nextUInt32() % free.size()];
      moves_.emplace_back(target, *held);
      targetDrawn_ = true;
    }
  }
  std::vector<int32_t> order;
  std::vector<CActor*> others;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      // The target is left out even when it got no cell, so it is never placed among the others.
      if (other == nullptr || other == &user || other == target || !other->IsAlive()) continue;
      if (other->category_ == eActorCategory::NonPlayer || !IsInReach(&user, other)) continue;
      order.push_back(static_cast<int32_t>(others.size()));
      others.push_back(other);
    }
  }
  // Indices are shuffled instead of actors; the cells keep their fixed order, so chance decides
  // who gets the nearer ones.
  ShuffleValues(order.data(), static_cast<int>(order.size()));
  size_t next = 0;
  for (const QzPoint& by : kPullOffsets) {
    if (next >= order.size()) break;
    const QzPoint p = DrawingCellAt(user.GetPoints(), by);
    const CCell* cell = map_->GetCellAt(p);
    CActor* drawn = others[static_cast<size_t>(order[next])];
    // The target's cell is not yet occupied on the map, so it has to be skipped by hand. A cell
    // that refuses the current actor is given up for good, and that actor tries the next one. With
    // {0, -1} held, the first actor starts at {0, 1}.
    if (cell == nullptr || (held && *held == p) || !map_->CanEnter(cell, drawn, false)) continue;
    moves_.emplace_back(drawn, p);
    // Moves on only after a placement, so nobody gets two cells; actors left when the cells run
    // out stay where they are.
    ++next;
  }
}

void Drawing::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  const std::string text = FormatConstText(kDrawingMessageKey, {user->GetLogName()});
  const bool shown = shown_ && sequence_ != nullptr;
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  const bool cutIn = ShouldPlayCutIn(kCutIn);
  float e = 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
    seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
    PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), kDrawingCastAt);
    const float g = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
    // The pose starts at g, when the cast effect ends; at e it ends, the equipment returns and
    // everybody is moved.
    e = g + kDrawingPoseSeconds;
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), g);
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), e);
    seq.Emplace<CCmdPlayAnim>(user, kDurvaltDrawingMotion, false, g);
    seq.Emplace<CCmdIdleAnim>(user, e, true);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, g);
  } else {
    AddLogMessage(text, 0);
  }
  // Every cell is chosen before anybody moves, so that both forms draw onto the same cells.
  PlanMoves(*user, target);
  // The target's move comes first when it has one, and the slash is pushed after all the moves.
  for (const auto& [actor, cell] : moves_) {
    if (shown) {
      PushCall(MakeDelegator(&Drawing::DrawActor, actor, cell), e);
    } else {
      DrawActor(actor, cell);
    }
  }
  // Without a cell for the target the others are still drawn, but there is no follow-up slash.
  if (!targetDrawn_) return;
  if (shown) {
    PushCall(MakeDelegator(&Drawing::StrikeDrawn, user, target), e);
  } else {
    StrikeDrawn(user, target);
  }
}
