/*
 * Holds the steps that characters' skills and behaviours share: collecting targets, striking a
 * blow, queueing timed pictures and sounds, moving the camera, laying fire and reading the cells
 * around an actor. Many of them work on a CAttackMethod, reading its user_, shown_ and sequence_
 * and filling its targets_. Those that show something add steps with a start time to the sequence,
 * and several return a time from which the caller can place its next step. Where nothing is to be
 * shown, the burning takes effect at once and the throw and flight helpers add no steps. Callbacks
 * in a sequence run later, so they look up again whatever may have changed by then.
 */
#include "game/actor/chars/charsteps.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/actor/damagerecords.h"
#include "game/attack/attackmethod.h"
#include "game/attack/barragecommon.h"
#include "game/battle/battlecontext.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dictionaries/itemenums.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace charsteps {

AnimDef TimedAnim(int index, int fps, int count) {
  AnimDef def = DefaultAnimDef(index);
  // The standard lists are copied before they are cleared, since the loop below repeats them: four
  // frames stretched to a count of 6 give 0 1 2 3 0 1. Count and fps have to fit an int8_t, so 127
  // is the most either can be.
  const std::vector<uint16_t> frames = def.frames;
  const std::vector<uint16_t> pages = def.pages;
  def.fps = static_cast<int8_t>(fps);
  def.frameCount = static_cast<int8_t>(count);
  def.frames.clear();
  def.pages.clear();
  for (int i = 0; i < count && !frames.empty(); ++i) {
    def.frames.push_back(frames[static_cast<size_t>(i) % frames.size()]);
    def.pages.push_back(pages.empty() ? 0 : pages[static_cast<size_t>(i) % pages.size()]);
  }
  return def;
}

float PushSkillCue(CAttackMethod& method, CActor* actor) {
  HitFlashLook look;
  look.effectId = EffectTypeOf(kSkillCueEffect);
  look.scale = 1.0f;
  look.speed = 1.0f;
  look.follow = true;
  method.PushHitFlash(actor, look, 0.0f);
  if (method.sequence_ != nullptr) method.sequence_->Emplace<CCmdPlaySE>(SETypeOf(kSkillCueSe), 0.0f);
  // The cue's length is returned even when there is no sequence, so a caller that adds it to its
  // start time gets the same timing either way.
  return CEffect::GetDuration(EffectTypeOf(kSkillCueEffect));
}

void SetAnimFps(CActor& actor, int index, int fps) {
  const std::vector<AnimDef>& table = actor.GetAnimTable();
  // The negative test must come before the cast, which would turn -1 into a huge index. An index
  // outside the table changes nothing.
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return;
  // The row is edited as a copy because the table is read-only here; SetAnimation writes it back
  // with everything but the speed unchanged.
  AnimDef def = table[static_cast<size_t>(index)];
  def.fps = static_cast<int8_t>(fps);
  actor.SetAnimation(index, def);
}

bool AreFoes(const CActor& user, const CActor& other) {
  // Works the same both ways round. An actor that is on neither side is nobody's foe.
  return (user.IsPlayerSide() && other.IsHostileSide()) || (user.IsHostileSide() && other.IsPlayerSide());
}

DamageResult ComputeBlow(const CAttackMethod& method, CActor& user, IGameObj& target, eAttackType attackType,
                         eDamageFormula formula, eAttackType hitKind,
                         const std::function<int32_t(BattleContext&)>& damageOf) {
  const BattleAttack attack = method.GetBattleAttack();
  BattleContext context;
  // The context is given the address of the local attack, so that attack has to live until the
  // blow is done.
  context.Init(&user, &target, &attack);
  DamageRequest request;
  request.attacker = &user;
  request.target = &target;
  request.attackType = attackType;
  request.formula = formula;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  // The damage is worked out before the hit is rolled, and on a miss as well. If damageOf draws
  // random numbers, swapping these two lines would change the order of the draws. An empty
  // damageOf throws here.
  request.damage = damageOf(context);
  const bool hit = context.CheckHit(hitKind, 0);
  DamageResult result = DamageResult::Initial(hit, false, method.GetSkillId(), 0.0f);
  // The target is told of a miss too; the result carries whether the blow hit.
  target.OnAttacked(result, request);
  return result;
}

void CollectLiveInReach(CAttackMethod& method, bool foesOnly) {
  const CActor* user = AsActor(method.user_);
  // The filter below dereferences the user when foesOnly is set, so a user that is not an actor
  // ends here with an empty target list.
  if (foesOnly && user == nullptr) {
    method.targets_.clear();
    return;
  }
  CollectLiveInReach(method, [user, foesOnly](const CActor& other) { return !foesOnly || user->IsHostileTo(other); });
}

void CollectLiveInReach(CAttackMethod& method, const std::function<bool(const CActor&)>& takes) {
  // Cleared before the early return, so that targets of an earlier use cannot remain when there is
  // no user or no object manager.
  method.targets_.clear();
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (method.user_ == nullptr || objects == nullptr) return;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    // The caller's filter sees only living actors other than the user, and it runs before the
    // reach test.
    if (other == nullptr || obj == method.user_ || !other->IsAlive() || !takes(*other)) continue;
    if (method.IsInReach(method.user_, obj)) method.targets_.push_back(obj);
  }
}

std::string AverageLine(int64_t total, int hits, size_t targets, int leastHits) {
  // The test for hits <= 0 guards the division when leastHits is zero or less. The average drops
  // its fraction: 100 damage over 3 hits reads 33. Fewer than two targets give an empty line.
  if (targets < 2 || hits < leastHits || hits <= 0) return {};
  return FormatConstText("const_g_pszAttackActionMessage_2", {total / hits});
}

CDungeonMap* FloorOf(IGameObj* user, CDungeonMap* fallback) {
  const CActor* actor = AsActor(user);
  return actor && actor->floorMap_ ? actor->floorMap_ : fallback;
}

void RunStepsNow(CCommandController& steps, const char* who) {
  // A step waits at most its delay; the unseen steps all sit within a few seconds.
  constexpr float kStepSeconds = 1.0f;
  constexpr int kMaxSteps = 600;
  steps.Start();
  // Plays the whole sequence inside this call, advancing its clock by one second a turn. The turn
  // limit keeps a sequence that does not finish from hanging the game; it is then logged and left
  // unfinished.
  for (int i = 0; i < kMaxSteps && !steps.IsFinished(); ++i) steps.Update(kStepSeconds);
  if (!steps.IsFinished()) VX_LOG_ERROR << who << ": an unseen skill's steps did not end within " << kMaxSteps << " s";
}

void FollowActor(CDungeonMap* floor, const IGameObj* object) {
  CDungeonCamera* camera = floor != nullptr ? floor->GetCamera() : nullptr;
  if (camera == nullptr) return;
  // Both the mode and the target are needed to follow; FixCameraOn pairs its own mode with a
  // position in the same way.
  camera->mode_ = CDungeonCamera::Follow;
  camera->SetTarget(object);
}

void FollowViewer(CDungeonMap* floor) {
  if (floor != nullptr) FollowActor(floor, floor->GetViewer());
}

void FixCameraOn(CDungeonMap* floor, FloatPoint at) {
  CDungeonCamera* camera = floor != nullptr ? floor->GetCamera() : nullptr;
  if (camera == nullptr) return;
  camera->mode_ = CDungeonCamera::Fixed;
  camera->SetPosition(at.x, at.y);
}

void PushFixCamera(CCommandController& sequence, CDungeonMap* floor, FloatPoint at, float delay) {
  // The step runs after the delay, so the floor has to exist until then.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&FixCameraOn, floor, at), delay);
}

void PushFollowViewer(CCommandController& sequence, CDungeonMap* floor, float delay) {
  // The viewer is looked up when the step runs, not when it is queued, so a change of viewer in
  // between is respected.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&FollowViewer, floor), delay);
}

float TipLeadingRotation(float dx, float dy) {
  // A flight with no run has no slope: it points straight down or up.
  const float slope = dx != 0.0f ? std::atan(dy / dx) : (dy >= 0.0f ? std::numbers::pi_v<float> / 2.0f
                                                                      : -std::numbers::pi_v<float> / 2.0f);
  // atan covers only half a turn, so the sign of dx picks the other half. Flying right gives 1.5
  // pi and flying left 0.5 pi; straight down gives 2 pi, which is the picture unturned, and
  // straight up gives pi.
  return slope + (dx >= 0.0f ? 1.5f : 0.5f) * std::numbers::pi_v<float>;
}

void PushHitSpark(CAttackMethod& method, IGameObj* target, float delay) {
  const HitFlashLook look{.effectId = EffectTypeOf(eEffectType::speca_Hit), .offset = {50.0f, 15.0f}, .scale = 1.8f,
                          .speed = 1.0f};
  method.PushHitFlash(target, look, delay);
  if (method.sequence_ != nullptr) method.sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), delay);
}

std::vector<int> RemovableGoodConditions(const CActor& target, bool sparePersistent) {
  std::vector<int> out;
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    // Bad conditions are passed over, and with sparePersistent so are those that last for the
    // floor. Innate ones are left out below, so a character keeps what it was born with.
    if (Condition::IsBadType(type) || (sparePersistent && Condition::IsFloorPersistent(type))) continue;
    const ConditionSlot* slot = target.conditions_.GetSlot(type);
    if (slot == nullptr || !slot->IsActive() || (slot->flags & ConditionSlotFlag::Innate) != 0) continue;
    out.push_back(type);
  }
  return out;
}

void DispelGoodConditions(CActor& target, const char* lineKey, bool sparePersistent) {
  // The types are gathered into a list before the first removal, so removing one cannot disturb
  // the search for the others.
  for (const int type : RemovableGoodConditions(target, sparePersistent)) {
    target.conditions_.Remove(type);
    MessageLog::getInstance().AddMessage(
        FormatConstText(lineKey, {target.GetLogName(), std::string(Condition::GetCaptionText(type))}));
  }
}

namespace {

bool ShotCellSeen(const CDungeonMap& map, const CCell* cell) {
  return cell != nullptr && map.IsVisible(cell->GetPoint(), nullptr);
}

bool ShotStopsAt(const CCell* cell) {
  // The cell must not be null here; ShotLineSeen checks its neighbour before asking. A dead actor
  // does not stop a shot, nor does a landform without behaviour.
  const CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
  if (actor != nullptr && actor->IsAlive()) return true;
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  return landform && landform->GetImpl() && !landform->GetImpl()->IsBarragePassable();
}

}  // namespace

bool ShotLineSeen(const CDungeonMap& map, const CCell* start, int direction, int range, bool wallsPass) {
  const CCell* cell = start;
  for (int i = 0; i < range && cell; ++i) {
    const CCell* next = cell->GetNeighbour(direction);
    // With wallsPass only the check between neighbouring cells is dropped. Actors and landforms
    // that block barrages still end the line.
    if (next == nullptr || (!wallsPass && !map.CanReachNeighbour(cell, next))) return false;
    // Visibility is tested before blocking, so a shot that ends on a seen actor counts as seen.
    // The start cell itself is not tested: range 3 looks at up to three cells beyond it.
    if (ShotCellSeen(map, next)) return true;
    if (ShotStopsAt(next)) return false;
    cell = next;
  }
  return false;
}

std::string ConditionAreaLine(eConditionType type) {
  const char* text = Condition::GetDescriptionText(static_cast<int>(type));
  // Building a std::string from a null pointer is undefined, so a missing text becomes an empty
  // line.
  return text != nullptr ? std::string(text) : std::string();
}

void LogRankPastTable(const char* skill, int actorType, int rank) {
  VX_LOG_WARNING << skill << ": actor type " << actorType << " has rank byte " << rank
                 << ", past the rank table; its last row is used";
}

void QueueAttack(CActor* user, IGameObj* target, CAttackMethod* method, bool reaction) {
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr || method == nullptr) return;
  auto action = std::make_unique<CAttackAction>(user, target, method);
  // The counter mark is set before Add, because the action is moved into the manager there and the
  // local pointer is empty afterwards.
  action->SetCounter(reaction);
  actions->Add(std::move(action));
}

bool IsHurtingResult(const DamageResult& result) {
  // An attack that only lays a condition hurts without any damage, provided that the condition is
  // a bad one.
  return result.damage > 0 ||
         (result.request.formula == eDamageFormula::ConditionOnly && Condition::IsBadType(result.condition));
}

FloatPoint ClipOntoView(FloatPoint start, FloatPoint end, const ViewRect& view) {
  const auto clipAxis = [&](float FloatPoint::*axis, float FloatPoint::*other, float lo, float hi) {
    const float value = end.*axis;
    const float edge = value < lo ? lo : (value > hi ? hi : value);
    if (edge == value) return;
    const float span = value - start.*axis;
    // Cuts the line at the edge rather than just clamping the point. From (0, 0) to (200, 100)
    // with the right edge at 100, t is 0.5 and the end becomes (100, 50). A span of zero takes the
    // other coordinate from the start.
    const float t = span != 0.0f ? (edge - start.*axis) / span : 0.0f;
    end.*other = start.*other + (end.*other - start.*other) * t;
    end.*axis = edge;
  };
  clipAxis(&FloatPoint::x, &FloatPoint::y, view.left, view.right);
  // Works on the end the first cut left: with the bottom edge at 40, (100, 50) becomes (80, 40).
  // When the start is inside the view, this cut moves x towards the start and so keeps it inside.
  clipAxis(&FloatPoint::y, &FloatPoint::x, view.top, view.bottom);
  return end;
}

void QueueBehaviourReaction(CActor* owner, CActor* other, int methodIndex) {
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr) return;
  ReactionRecord record;
  record.actor = owner;
  record.other = other;
  record.kind = ReactionKind::Behaviour;
  // The index travels in the record's parameter, which is where QueueCounterAttack reads it to
  // find the method. Without a turn manager nothing is queued.
  record.parameter = methodIndex;
  turns->GetRunner().QueueReaction(record);
}

bool FoeBeside(const CActor& actor, const CDungeonMap* floor) {
  const CCell* at = floor != nullptr ? floor->GetCellAt(actor.GetPoints()) : nullptr;
  if (at == nullptr) return false;
  // Diagonal neighbours count too, and whether the way to them is open is not asked, unlike in
  // ShotLineSeen.
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = at->GetNeighbour(d);
    const CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other->IsAlive() && AreFoes(actor, *other)) return true;
  }
  return false;
}

bool QueueCounterAttack(CActor* owner, const ReactionRecord& record, IActorImpl& behaviour) {
  CAttackMethod* method = behaviour.GetAttackMethod(record.parameter);
  CActionManager* actions = CActionManager::GetInstance();
  // Whether the method can be used is asked now, when the reaction is carried out. False means
  // that nothing was queued.
  if (method == nullptr || actions == nullptr || !method->CanUse(owner)) return false;
  QueueAttack(owner, record.other, method, true);
  return true;
}

void PushSpecaStruck(CCommandController& sequence, CActor& struck, float motionAt, float at, float until) {
  constexpr float kScale = 1.8f;
  constexpr FloatPoint kOffset{50.0f, 15.0f};
  sequence.Emplace<CCmdDamageAnim>(&struck, false, motionAt);
  sequence.Emplace<CCmdSystemVoice>(&struck, eVoiceGroup::Damage, at);
  sequence.Emplace<CCmdIdleAnim>(&struck, until, true);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* burst = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::speca_Hit)) : nullptr;
  // The struck motion, the voice and the return to idle are already queued, so a missing effect
  // costs only the burst.
  if (burst == nullptr) return;
  burst->scaling_ = {kScale, kScale};
  burst->pixelOffset_ = kOffset;
  burst->SetPoints(struck.GetPoints());
  // Played once to its end: the sequence does not wait for it.
  sequence.Emplace<CCmdPlayOneShotEffect>(burst, at);
}

void ReportMissingLooks(const CActor& owner, const char* name, int actorType) {
  if (owner.GetStatusRankCount() == 0) {
    VX_LOG_WARNING << name << ": actor.spk chunk " << actorType << " holds no records of category "
                   << static_cast<int>(owner.category_) << "; she plays with the default record";
  }
  // A negative texture id means no sheet is expected, so only an actor that names a sheet and has
  // no frames is reported.
  if (owner.textureId_ >= 0 && owner.GetFrameTable().empty()) {
    VX_LOG_WARNING << name << " (actor type " << actorType << ", category " << static_cast<int>(owner.category_)
                   << "): actor_tp.cat (" << owner.textureId_ << ", 0) holds no sheet; she is drawn without a body";
  }
}

void PushEffectPlayedOnce(CCommandController& sequence, CEffect* effect, float start) {
  if (effect == nullptr) return;
  // The end time is the start plus the effect type's own length: a start of 0.5 and a length of
  // 1.2 end at 1.7.
  sequence.Emplace<CCmdPlayEffect>(effect, false, start, start + CEffect::GetDuration(effect->GetEffectType()));
}

AnimDef SheetAnim(int8_t loops, int fps, std::initializer_list<uint16_t> frames, std::initializer_list<uint16_t> pages) {
  AnimDef def;
  def.flags = AnimFlags::Owned;
  def.loops = loops;
  def.fps = static_cast<int8_t>(fps);
  // The count is taken from the frames alone, so the pages should list one entry for each frame.
  // An int8_t holds at most 127 of them.
  def.frameCount = static_cast<int8_t>(frames.size());
  def.frames.assign(frames.begin(), frames.end());
  def.pages.assign(pages.begin(), pages.end());
  return def;
}

void SetDirAnims(CActor& owner, int first, const DirAnims& set) {
  // The set is written to consecutive rows, so `first` has to be the motion's row for direction 0.
  for (int d = 0; d < DirectionCount; ++d) owner.SetAnimation(first + d, set[static_cast<size_t>(d)]);
}

float PushThrowPose(CAttackMethod& method, CActor& user, int row, int voiceGroup) {
  constexpr float kThrowLeavesHand = 0.15f;
  CCommandController* seq = method.sequence_;
  // Unseen throws return 0, so what is thrown can start at once instead of waiting for a pose
  // nobody sees.
  if (!method.shown_ || seq == nullptr || !IsSeenCell(&user)) return 0.0f;
  seq->Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::SetEquipmentShown, false), 0.0f);
  seq->Emplace<CCmdAttackAnim>(&user, row, false, 0.0f);
  const float done = user.GetAnimDuration(row);
  seq->Emplace<CCmdIdleAnim>(&user, done, true);
  // Gear hidden at the start of the pose comes back when it ends. The two steps belong together:
  // without this one the user would go on without visible equipment.
  seq->Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::SetEquipmentShown, true), done);
  seq->Emplace<CCmdSystemVoice>(&user, voiceGroup, 0.0f, false, false);
  // The time at which the object leaves the hand, not the end of the pose, so the flight overlaps
  // the rest of the motion.
  return kThrowLeavesHand;
}

namespace {

void FlareFire(CCell* cell) {
  // Looked up when the step runs: the fire seen at queueing may be gone by then, and in that case
  // nothing happens.
  auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform));
  if (landform == nullptr || !landform->IsType(eLandformType::Fire)) return;
  if (auto* fire = dynamic_cast<CFireImpl*>(landform->GetImpl())) fire->Strengthen(0);
}

// A new fire on the cell, acting on its item and its occupant; nothing where
// no fire can stand.
void IgniteCell(CDungeonMap* floor, CCell* cell, CActor* source, bool flareNew) {
  if (floor == nullptr || cell == nullptr) return;
  CLandform* made = floor->CreateLandform(static_cast<int>(eLandformType::Fire), cell->GetPoint(), 0);
  if (made == nullptr) return;
  if (auto* fire = dynamic_cast<CFireImpl*>(made->GetImpl())) {
    // The source is set before the fire acts on anything, so it is already in place when
    // AffectObject runs below.
    fire->SetSource(source);
    if (flareNew) fire->Strengthen(0);
  }
  IGameObj* item = cell->GetObj(eGameObjType::Item);
  // BurnCell has asked this too, but a queued fire starts later, when a different item may lie on
  // the cell.
  if (item != nullptr && !FireSpares(item)) made->AffectObject(item);
  if (IGameObj* actor = cell->GetObj(eGameObjType::Actor)) made->AffectObject(actor);
}

}  // namespace

bool FireSpares(const IGameObj* obj) {
  // The cast is unchecked, so the object must come from a cell's item slot. An empty slot gives
  // false, which lets a bare cell burn.
  const auto* item = static_cast<const CItem*>(obj);
  const IItemImpl* impl = item != nullptr ? item->GetImpl() : nullptr;
  return impl != nullptr && (impl->IsCategory(eItemCategory::Trap) || impl->IsCategory(eItemCategory::Stair));
}

bool BurnCell(CAttackMethod& method, CDungeonMap* floor, CCell* cell, CActor* source, float time, bool flareNew) {
  if (floor == nullptr || cell == nullptr) return false;
  const bool shown = method.shown_ && method.sequence_ != nullptr;
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  if (landform != nullptr && landform->IsType(eLandformType::Fire)) {
    // A cell already on fire gets no second one: the old fire is strengthened, in step with the
    // sequence when the skill is shown.
    if (shown)
      method.sequence_->Emplace<CCmdCallFunction>(MakeDelegator(&FlareFire, cell), time);
    else
      FlareFire(cell);
    return false;
  }
  if (FireSpares(cell->GetObj(eGameObjType::Item))) return false;
  if (!shown) {
    IgniteCell(floor, cell, source, flareNew);
    // True is returned only when a new fire was queued for later. A fire lit at once, an old one
    // strengthened and a spared cell all give false.
    return false;
  }
  method.sequence_->Emplace<CCmdCallFunction>(MakeDelegator(&IgniteCell, floor, cell, source, flareNew), time);
  return true;
}

float PushLineFlight(CAttackMethod& method, const CActor& user, int direction, const CCell* end, int leadDirection,
                     const ProjectileLook& look, float start, float secondsPerUnit) {
  constexpr float kFlightLift = 15.0f;
  const CDungeonMap* floor = user.floorMap_;
  if (!method.shown_ || method.sequence_ == nullptr || floor == nullptr) return start;
  const CCell* from = floor->GetCellAt(user.GetPoints());
  // Width plus height is at least as long as a straight line across the floor, so the count does
  // not cut the path short.
  const int steps = floor->GetWidth() + floor->GetHeight();
  const std::vector<const CCell*> path = BarragePathCells(from, direction, end, steps);
  int first = -1;
  int last = -1;
  // A flight with no seen part takes no time: the caller gets its own start back as the arrival.
  if (path.empty() || !FindSeenSpan(*floor, path, first, last)) return start;
  const auto pointOf = [&](const CCell* cell) {
    return FloatPoint{static_cast<float>(cell->GetColumn() * CellPixels) + user.pixelOffset_.x,
                      static_cast<float>(cell->GetRow() * CellPixels) + kFlightLift};
  };
  // Starts one cell before the first seen one, so that the projectile flies into view: first = 3
  // starts at cell 2, while first = 0 has nothing earlier. The start is then shifted half a cell
  // towards leadDirection.
  FloatPoint a = pointOf(path[static_cast<size_t>(first == 0 ? 0 : first - 1)]);
  a.x += kBarrageHalfCell * static_cast<float>(DirectionStepX[leadDirection & 7]);
  a.y += kBarrageHalfCell * static_cast<float>(DirectionStepY[leadDirection & 7]);
  const FloatPoint b = pointOf(path[static_cast<size_t>(last)]);
  const float arrival = FlightArrival(a, b, start, secondsPerUnit);
  (void)PushFlyingProjectile(*method.sequence_, look, a, b, start, arrival);
  return arrival;
}

int SunBathingRolls(const CActor& actor) {
  const CDungeonMap* floor = actor.floorMap_;
  const CCell* cell = floor != nullptr ? floor->GetCellAt(actor.GetPoints()) : nullptr;
  if (cell == nullptr) return 0;
  int hits = 0;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other == nullptr || !other->IsAlive()) continue;
    const uint32_t rate = GetEquippedOrbRate(OrbId(eOrbType::SunBathing), other);
    // A rate of 30 succeeds on rolls 0 to 29, and 100 or more always does. A zero rate skips the
    // roll and so uses up no random number. Living neighbours of either side count, each with a
    // roll of its own.
    if (rate != 0 && GameRandom::Instance().nextUInt32() % 100 < rate) ++hits;
  }
  return hits;
}

}  // namespace charsteps
