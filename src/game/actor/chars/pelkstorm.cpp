// Pelk's enemy skills: the double strike and the storm that blows a line
// clear.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/pelk.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeorbs.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

using namespace pelkrules;

namespace {

using Orrin::Primitive::QzPoint;

// Logged for each blown actor with its log name, in the shown and the unseen form alike.
constexpr const char* kBlownLine = "const_g_pszWindStormMessage_1";
constexpr int kStormCutIn = 28;

// Seconds of the shown storm.
constexpr float kGustStart = 0.033333f;
constexpr float kGustEnd = 0.8f;
// Also serves as the pause between an actor's landing and its return to the idle pose.
constexpr float kBlowStart = 0.13333f;
// Sets the flight time: an actor blown three cells is in the air for 0.3 seconds and lands at
// 0.43333.
constexpr float kSecondsPerCell = 0.1f;
constexpr float kOverlaysBack = 0.43333f;
// Not a time, unlike the values above: the height handed to the parabolic move.
constexpr float kBlowHeight = 80.0f;

// A cell with no landform, or whose landform has no implementation, lets the storm through.
bool StopsShots(const CCell* cell) {
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
  return kind != nullptr && !kind->IsShotPassable();
}

// The orb alone is not enough: the item in the shield slot must also be of the Shield category.
bool HoldsHeavyShield(const CActor& actor) {
  const IItemImpl* shield = actor.GetEquipment(eEquipSlot::Shield);
  return shield != nullptr && shield->IsCategory(eItemCategory::Shield) &&
         shield->FindOrb(OrbType(eOrbType::Heavy)) != nullptr;
}

FloatPoint CellPixelOf(const IGameObj& obj, const QzPoint& cell) {
  FloatPoint out;
  obj.CellToPixel(out, cell);
  return out;
}

}  // namespace

// --- DoubleAttack ---

bool DoubleAttack::CanExecute() {
  // Two swings in every role (the base is one; the list is rebuilt per role).
  swingCount_ = 2;
  return CStrikeAttack::CanExecute();
}

// --- WindStorm ---

bool WindStorm::CanExecute() {
  // More than a test: it works out the direction, the end cell, the length and blown_, which the
  // rest of the skill reads. It has to run before Execute, with the actors still on the cells it
  // saw.
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (target_ != nullptr) TurnToward(user, target_);
  const CCell* start = map_->GetCellAt(user->GetPoints());
  if (start == nullptr) return false;
  stormDirection_ =
      target_ != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints()) : user->facing_;
  const bool farReach = user->rank_ >= kFarReachRank;
  const CCell* end = start;
  int steps = 0;
  // Actors do not stop this walk; walls, shot-stopping landforms, the map's edge and the reach do.
  // The end moves on only after a cell passes the test, so a wall right in front of the user
  // leaves it on the start cell.
  for (const CCell* next = start->GetNeighbour(stormDirection_); next != nullptr;
       next = next->GetNeighbour(stormDirection_)) {
    if (IsWallCell(next) || StopsShots(next)) break;
    end = next;
    // Steps are counted after the end has moved, so the cell at kShortReach itself still belongs
    // to the storm.
    if (!farReach && ++steps >= kShortReach) break;
  }
  endCol_ = end->GetColumn();
  endRow_ = end->GetRow();
  stormLength_ = Chebyshev(user->GetPoints(), end->GetPoint());

  // Packed against the far end in their order; a Heavy shield holds its
  // bearer, and those behind it pile up in front of it.
  blown_.clear();
  // Half a turn among the eight directions: 6 becomes (6 + 4) % 8 = 2.
  const int back = (stormDirection_ + 4) % DirectionCount;
  const bool heavyHolds = user->rank_ <= kHeavyHoldsUpToRank;
  const CCell* landing = end;
  // Walks from the far end towards the user. With the end five cells away and actors on cells 2
  // and 4, the one on 4 gets cell 5 and the one on 2 gets cell 4. If the one on 4 is held by its
  // shield, the one on 2 stops on cell 3.
  for (const CCell* c = end; c != nullptr && c != start; c = c->GetNeighbour(back)) {
    CActor* occupant = AsActor(c->GetObj(eGameObjType::Actor));
    if (occupant == nullptr || !occupant->IsAlive() || occupant == user) continue;
    if (heavyHolds && HoldsHeavyShield(*occupant)) {
      landing = c;
    } else {
      // An actor already standing on its landing cell is entered too. It moves no distance, but is
      // still logged and can still slam.
      blown_.push_back({occupant, landing->GetColumn(), landing->GetRow()});
    }
    // Reached only for a living occupant, since empty cells skip it, so each actor takes up
    // exactly one landing cell.
    if (landing != nullptr) landing = landing->GetNeighbour(back);
    if (landing == nullptr) break;
  }
  return true;
}

void WindStorm::Execute() {
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  const bool cutIn = ShouldPlayCutIn(kStormCutIn);
  // A target on a seen cell is enough to play the storm, even when the skill itself is not marked
  // as shown.
  if (shown_ || (target_ != nullptr && IsSeenCell(target_))) {
    if (cutIn && sequence_ != nullptr) sequence_->Emplace<CCmdPlayCutIn>(kStormCutIn, 0.0f, true);
    PlayStorm();
  } else {
    ApplyStormNow();
  }
}

// Tells whether something stops the actor just beyond its landing cell: the map's edge, a wall or
// another actor. If the storm merely ran out of reach over open floor, the first actor does not
// slam, but one packed behind it does.
bool WindStorm::Slams(const Blown& entry) const {
  const CCell* destination = map_->GetCell(entry.col, entry.row);
  const CCell* beyond = destination ? destination->GetNeighbour(stormDirection_) : nullptr;
  if (beyond == nullptr || IsWallCell(beyond)) return true;
  // An actor there, or one that is blown there (the farther one, packed ahead).
  const IGameObj* occupant = beyond->GetObj(eGameObjType::Actor);
  // The landing test comes first because an actor blown zero cells both occupies the cell and
  // lands on it; clearing it as leaving would miss the slam.
  for (const Blown& other : blown_) {
    if (other.col == beyond->GetColumn() && other.row == beyond->GetRow()) return true;
    if (other.object == occupant) occupant = nullptr;  // it leaves the cell
  }
  // What is left is an actor that stays put, such as the bearer of a Heavy shield that held.
  return occupant != nullptr;
}

// Queues the whole storm with times in seconds. Directions, distances and slams are read from the
// map now, while the actors still stand on their old cells.
void WindStorm::PlayStorm() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr || sequence_ == nullptr) {
    ApplyStormNow();
    return;
  }
  PlaySkillSeAndEffect(user, *sequence_, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  sequence_->Emplace<CCmdLogMessage>(FormatConstText(kStormLine, {user->GetLogName()}), 0.0f);
  if (target_ != nullptr) {
    sequence_->Emplace<CCmdIdleAnim>(target_, 0.0f, true);
    PushNotifyPlayerStruck(target_, 0.0f);
  }
  user->facing_ = stormDirection_;
  sequence_->Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
  sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f, false, false);
  // This call and the next are a pair; without the second the user's equipment would stay hidden.
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), kOverlaysBack);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0168), kGustStart);

  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* gust = objects ? objects->CreateEffect(EffectTypeOf(eEffectType::fx261)) : nullptr) {
    const FloatPoint at = user->pixelPos_;
    const FloatPoint step{100.0f * static_cast<float>(DirectionStepX[stormDirection_]),
                          100.0f * static_cast<float>(DirectionStepY[stormDirection_])};
    // The gust flies one cell past the end, but at most six: length 3 gives 4, length 8 gives 6.
    const float reach = static_cast<float>(std::min(stormLength_, 5) + 1);
    gust->pixelPos_ = at;
    gust->centre_ = {0.5f, 0.5f};
    gust->scaling_ = {3.0f, 3.0f};
    gust->drawLayer_ = 3;
    gust->rotation_ = StormRotation(stormDirection_);
    // Shorter storms animate faster: length 2 gives 3 * 0.4 + 1 = 2.2, length 5 or more gives 1.
    gust->animSpeed_ = stormLength_ <= 5 ? static_cast<float>(5 - stormLength_) * 0.4f + 1.0f : 1.0f;
    sequence_->Emplace<CCmdPlayOneShotEffect>(gust, kGustStart);
    sequence_->Emplace<CCmdMoveLocation>(gust, FloatPoint{at.x + 0.5f * step.x, at.y + 0.5f * step.y - 80.0f},
                                         FloatPoint{at.x + reach * step.x, at.y + reach * step.y - 80.0f},
                                         kGustStart, kGustEnd, static_cast<int>(eCmdEasing::Linear));
  }
  sequence_->Emplace<CCmdIdleAnim>(user, kOverlaysBack, true);

  // The latest landing so far. With nobody blown it stays at kBlowStart, which still gives the
  // final placement a time.
  float last = kBlowStart;
  for (const Blown& entry : blown_) {
    const QzPoint from = entry.object->GetPoints();
    const QzPoint to{entry.col, entry.row};
    const int k = Chebyshev(from, to);
    const float arrival = kBlowStart + kSecondsPerCell * static_cast<float>(k);
    last = std::max(last, arrival);
    sequence_->Emplace<CCmdParabolicMove>(entry.object, CellPixelOf(*entry.object, from), CellPixelOf(*entry.object, to),
                                          kBlowHeight, kBlowStart, arrival);
    const CCell* cell = map_->GetCellAt(from);
    // Moves the actor on the map cell by cell below the flying picture. For three cells the calls
    // come at 0.13333, 0.23333 and 0.33333, and the picture lands at 0.43333.
    for (int i = 0; i < k && cell != nullptr; ++i) {
      cell = cell->GetNeighbour(stormDirection_);
      if (cell == nullptr) break;
      PushCall(MakeDelegator(this, &WindStorm::StepBlownObject, entry.object, cell->GetPoint()),
               kBlowStart + kSecondsPerCell * static_cast<float>(i));
    }
    if (CActor* actor = AsActor(entry.object)) {
      actor->facing_ = CDungeonMap::GetDirection(from, user->GetPoints());
      sequence_->Emplace<CCmdDamageAnim>(actor, false, kBlowStart);
      sequence_->Emplace<CCmdIdleAnim>(actor, arrival + kBlowStart, true);
      sequence_->Emplace<CCmdLogMessage>(FormatConstText(kBlownLine, {actor->GetLogName()}), arrival);
    }
  }
  // A second loop, because all slams strike together at the latest landing, which is known only
  // once every entry has been timed.
  for (const Blown& entry : blown_) {
    CActor* actor = AsActor(entry.object);
    if (actor == nullptr || !Slams(entry)) continue;
    sequence_->PushComputedDamage(user, actor, eAttackType::Skill, GetSkillId(), static_cast<float>(fixedDamage_),
                                  last, false, nullptr);
    CGameObjManager* objects = CGameObjManager::FindInstance();
    if (CEffect* hit = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr) {
      hit->scaling_ = {1.5f, 1.5f};
      hit->pixelOffset_ = {50.0f, 30.0f};
      hit->SetPoints({entry.col, entry.row});
      sequence_->Emplace<CCmdPlayOneShotEffect>(hit, last);
    }
  }
  PushCall(MakeDelegator(this, &WindStorm::PlaceBlownObjects), last + 0.2f);
}

// The unseen form: log lines, then slam damage, then placement, all at once and without the
// sequence.
void WindStorm::ApplyStormNow() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  MessageLog::getInstance().AddMessage(FormatConstText(kStormLine, {user->GetLogName()}));
  for (const Blown& entry : blown_) {
    if (const CActor* actor = AsActor(entry.object)) {
      MessageLog::getInstance().AddMessage(FormatConstText(kBlownLine, {actor->GetLogName()}));
    }
  }
  // Slams looks at who stands where, so this must come before the actors are moved.
  for (const Blown& entry : blown_) {
    CActor* actor = AsActor(entry.object);
    if (actor == nullptr || !Slams(entry)) continue;
    ApplyComputedDamageNow(user, actor, eAttackType::Skill, GetSkillId(), static_cast<float>(fixedDamage_), false,
                           nullptr);
  }
  PlaceBlownObjects();
}

// Run by the delayed calls, once per cell flown over. It does not ask whether the actor may stand
// there; PlaceBlownObjects settles that at the end.
void WindStorm::StepBlownObject(IGameObj* object, const QzPoint& point) {
  if (object == nullptr || map_ == nullptr) return;
  map_->SetGameObjCell(point.x, point.y, object);
  CActor* actor = AsActor(object);
  if (actor == nullptr) return;
  actor->UpdateCurrentRoom();
  if (actor->category_ == eActorCategory::Player) map_->UpdateVisualDimness();
  const CCell* cell = map_->GetCellAt(point);
  if (actor->IsPlayerSide() && cell != nullptr && map_->CanEnter(cell, actor, true)) map_->MarkExplored(point, nullptr);
}

// Goes through blown_ farthest first, so an actor has left its old cell before the one behind it
// is put there. Actors the slam killed are skipped.
void WindStorm::PlaceBlownObjects() {
  if (map_ == nullptr) return;
  for (const Blown& entry : blown_) {
    CActor* actor = AsActor(entry.object);
    if (actor == nullptr || !actor->IsAlive()) continue;
    const CCell* destination = map_->GetCell(entry.col, entry.row);
    if (destination != nullptr && map_->CanEnter(destination, actor, true)) {
      map_->PutGameObj(entry.col, entry.row, actor);
    } else {
      // An actor that cannot stand on its landing cell is left where it is and handed to a warp
      // action instead.
      CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(actor));
    }
    actor->UpdateCurrentRoom();
    if (actor->category_ == eActorCategory::Player) map_->UpdateVisualDimness();
    if (actor->IsPlayerSide()) map_->MarkExplored(actor->GetPoints(), nullptr);
  }
}
