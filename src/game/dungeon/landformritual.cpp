/*
 * Runs a star ritual laid on the floor that counts down by turns and then strikes the area around
 * it. While the count lasts, UpdateTurn blesses the caster's allies in the area and curses the
 * rest; when it runs out, QueueAction registers a single action that calls Activate. Activate
 * deals several hits to each target not spared and queues Vanish behind the last of them. The
 * caster is held as a handle and looked up each time, so the ritual goes on without one if the
 * caster is gone. Results in view are queued as timed commands, those out of view are applied
 * immediately.
 */
#include "game/dungeon/landformritual.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/dictionaries/actortypes.h"
#include "game/anim/animcontainer.h"
#include "game/anim/imagetracks.h"
#include "game/battle/battlecontext.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using RitualStrike = CCmdAction<CStarRitualImpl>;

constexpr char kCountdownMessage[] = "const_g_pszStarRitual_2";
constexpr char kStrikeMessage[] = "const_g_pszStarRitual_1";
constexpr char kConditionGoneMessage[] = "const_g_szInactivateConditionMessage_0";
constexpr char kPowerDownMessage[] = "const_g_pszDamageMessage_4";
constexpr char kStruckMessage[] = "const_g_pszAttackActionMessage_1";
constexpr char kRitualAverageMessage[] = "const_g_pszAttackActionMessage_2";

constexpr unsigned kCircleAnim = static_cast<unsigned>(eAnim::StarRitual_Circle);
constexpr unsigned kStrikeAnim = static_cast<unsigned>(eAnim::StarRitual_Strike);

// Drawn with equal weight, so each of the five has a 20 percent chance; an entry listed twice
// would come up twice as often.
constexpr eConditionType kBlessings[] = {eConditionType::Strong, eConditionType::Quick, eConditionType::Regenerate,
                                         eConditionType::Strengthening, eConditionType::Hardening};
// Seven curses with equal weight, one drawn per actor and turn.
constexpr eConditionType kCurses[] = {eConditionType::Weaken, eConditionType::Soften, eConditionType::Poisoning,
                                      eConditionType::Flaccid, eConditionType::Blind,  eConditionType::Bind,
                                      eConditionType::Freeze};
constexpr int16_t kSpellTurns = 2;
constexpr int kHealPercent = 3;
// Percent of maximum HP handed on as base damage, rounded down: 250 HP gives 12, and fewer than 20
// HP gives 0.
constexpr int kCursePercent = 5;
// Chances in 100 of a blessed ally losing a bad condition, and of a cursed actor losing power.
constexpr uint32_t kCurePercent = 25;
constexpr uint32_t kPowerDownPercent = 25;

constexpr int kRitualHitEffect = static_cast<int>(eEffectType::speca_Hit);
constexpr float kHitScale = 1.8f;
constexpr FloatPoint kHitOffset{50.0f, 15.0f};
constexpr int kRitualHitSound = 236;  // eSEType SE0610
constexpr int kStrikeVoice = voiceid::Esker_voice_Warning_005;  // the caster's call as the strike is seen
// Seconds before the first visible hit. Later hits follow kHitGap apart, counted on across all
// targets rather than restarted for each.
constexpr float kFirstHit = 0.3f;
constexpr float kHitGap = 0.1f;
constexpr float kRitualStandAgain = 0.3f;
// Strike damage per hit: the skill damage x multiplier x this / 100.
constexpr int kStrikePercent = 5 * 2;

// The ritual's box for culling and the strike's view test, around its pixel position.
constexpr float kBoundsLeft = 500.0f;
// The box is not centred: it reaches further right than left and further down than up, 1100 by 900
// pixels in all.
constexpr float kBoundsRight = 600.0f;
constexpr float kBoundsTop = 375.0f;
constexpr float kBoundsBottom = 525.0f;
// Half the canvas, and the cell's middle within its 100-pixel square (lifted).
constexpr float kHalfCanvasX = 640.0f;
constexpr float kHalfCanvasY = 360.0f;
constexpr float kCellMiddleX = 50.0f;
constexpr float kCellMiddleY = 75.0f;

// Full 32-bit draw; callers reduce it with a remainder to the range they need.
uint32_t RitualDraw() { return GameRandom::Instance().nextUInt32(); }

void SayRitual(CCommandController& commands, const std::string& text, bool seen, float delay = 0.0f) {
  // The delay matters only for a seen line. An unseen one goes straight to the log.
  if (seen) {
    commands.Emplace<CCmdLogMessage>(text, delay);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
}

// One random active condition of the actor, chosen among the bad or the good
// ones that are neither floor-persistent nor innate; -1 for none.
int PickRitualCondition(const CActor& actor, bool bad) {
  std::vector<int> found;
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    // Keeps only the wanted sort, bad or good, and leaves out conditions tied to the floor.
    if (Condition::IsBadType(type) != bad || Condition::IsFloorPersistent(type)) continue;
    const ConditionSlot* slot = actor.conditions_.GetSlot(type);
    // Innate conditions belong to the actor itself and must not be stripped by the ritual.
    if (slot == nullptr || !slot->IsActive() || (slot->flags & ConditionSlotFlag::Innate) != 0) continue;
    found.push_back(type);
  }
  // Tested before the draw, since a remainder by zero would be undefined. With three found, a draw
  // of 7 picks index 1.
  if (found.empty()) return -1;
  return found[RitualDraw() % found.size()];
}

void RemoveRitualCondition(CActor* actor, int type) {
  if (actor != nullptr) actor->conditions_.Remove(type);
}

void LowerRitualPower(CActor* actor) {
  if (actor == nullptr) return;
  // Also caps power at its maximum, so 12 with a maximum of 8 becomes 8. There is no lower limit
  // here: BlessOrCurse must have checked that power is at least 2, because -1 stored in a uint8_t
  // would read as 255.
  actor->power_ = static_cast<uint8_t>(std::min<int>(actor->maxPower_, actor->power_ - 1));
  actor->RecalcPower();
}

// The type must come from PickRitualCondition and not be its -1; both callers check this. The
// message is composed before the condition is removed.
void TakeRitualCondition(CCommandController& commands, CActor& actor, int type, bool visible) {
  const std::string text =
      FormatConstText(kConditionGoneMessage, {actor.GetLogName(), std::string(Condition::GetCaptionText(type))});
  if (visible) {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveRitualCondition, &actor, type), 0.0f);
    commands.Emplace<CCmdLogMessage>(text, 0.0f);
  } else {
    RemoveRitualCondition(&actor, type);
    MessageLog::getInstance().AddMessage(text);
  }
}

void StrikeVoice(int casterHandle) {
  // Runs as a later step and therefore takes a handle, not a pointer: a caster released in the
  // meantime is simply not found. Unlike GetCaster it does not ask that the caster be alive.
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  IGameObj* found = objects != nullptr && casterHandle >= 0 ? objects->FindByHandle(casterHandle) : nullptr;
  CActor* caster = found != nullptr && !found->IsReleased() ? AsActor(found) : nullptr;
  if (caster != nullptr) caster->PlayVoice(kStrikeVoice);
}

// Free function so that a delegator can start the animation as a step, at the position worked out
// when it was queued.
void PlayStrikeAnim(float x, float y) { CAnimContainer::getInstance().Play(kStrikeAnim, x, y); }

}  // namespace

// A handle of -1 stands for no caster, and the lookups skip negative handles.
void CStarRitualImpl::SetCaster(CActor* caster) { casterHandle_ = caster != nullptr ? caster->GetHandle() : -1; }

// Null when the handle is unset or unknown, or when the object is released, not an actor or dead.
// Without a caster nobody counts as an ally, so everyone treated is cursed and the strike spares
// no one.
CActor* CStarRitualImpl::GetCaster() const {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  IGameObj* found = objects != nullptr && casterHandle_ >= 0 ? objects->FindByHandle(casterHandle_) : nullptr;
  CActor* caster = found != nullptr && !found->IsReleased() ? AsActor(found) : nullptr;
  return caster != nullptr && caster->IsAlive() ? caster : nullptr;
}

// Turns the landform's map pixels into coordinates measured from the canvas centre. With x at 1000
// and the camera corner at 400, the result is 1000 - 400 - 640 + 50 = 10. Without a camera the
// corner and lift count as zero.
FloatPoint CStarRitualImpl::ScreenPosition() const {
  const CLandform* landform = GetOwner();
  const CDungeonMap* map = landform->GetMap();
  const CDungeonCamera* camera = map != nullptr ? map->GetCamera() : nullptr;
  const FloatPoint corner = camera != nullptr ? camera->GetCorner() : FloatPoint{};
  const float lift = camera != nullptr ? camera->lift_ : 0.0f;
  return {landform->pixelPos_.x - corner.x - kHalfCanvasX + kCellMiddleX,
          landform->pixelPos_.y - corner.y - lift - kHalfCanvasY + kCellMiddleY};
}

std::array<Orrin::Primitive::QzPoint, CStarRitualImpl::kAreaCells> CStarRitualImpl::AreaCells() const {
  // kAreaCells must equal (2 x kAreaHalfWidth + 1) x (2 x kAreaHalfHeight + 1), as the fill below
  // does not check its index; half sizes of 1 and 1 would need 9.
  std::array<Orrin::Primitive::QzPoint, kAreaCells> cells{};
  const Orrin::Primitive::QzPoint at = GetOwner()->GetPoints();
  size_t n = 0;
  // Goes row by row from the lowest y, which also fixes the order in which Activate hits its
  // targets. Cells beyond the map are included, so callers must allow for a null cell.
  for (int dy = -kAreaHalfHeight; dy <= kAreaHalfHeight; ++dy) {
    for (int dx = -kAreaHalfWidth; dx <= kAreaHalfWidth; ++dx) cells[n++] = {at.x + dx, at.y + dy};
  }
  return cells;
}

void CStarRitualImpl::OnPlaced() {
  const FloatPoint at = ScreenPosition();
  CAnimContainer::getInstance().Play(kCircleAnim, at.x, at.y);
}

void CStarRitualImpl::UpdateFrame(float) {
  const FloatPoint at = ScreenPosition();
  // The circle is placed in screen coordinates, so it has to be moved every frame to stay on its
  // cell while the camera scrolls.
  CAnimContainer::getInstance().SetPosition(kCircleAnim, at.x, at.y);
}

bool CStarRitualImpl::GetCustomBounds(BoundsRect& out, const FloatPoint& position) const {
  // For a position of (1000, 1000) the box runs from (500, 625) to (1600, 1525). Activate uses the
  // same box to decide whether the strike is seen.
  out = {position.x - kBoundsLeft, position.y - kBoundsTop, position.x + kBoundsRight, position.y + kBoundsBottom};
  return true;
}

bool CStarRitualImpl::UpdateTurn(CCommandController& commands, IGameObj*) {
  // Struck, it only waits for its strike to play out before it vanishes.
  if (struck_) return false;
  // A count of 3 announces 2, then 1, and strikes on the third update without a countdown line.
  --countdown_;
  if (countdown_ < 1) {
    QueueAction();
    return false;
  }
  CLandform* landform = GetOwner();
  SayRitual(commands, FormatConstText(kCountdownMessage, {std::to_string(countdown_)}), LandformCellVisible(*landform));
  CDungeonMap* map = landform->GetMap();
  // True because the countdown line has already been given out.
  if (map == nullptr) return true;
  CActor* caster = GetCaster();
  for (const Orrin::Primitive::QzPoint& at : AreaCells()) {
    const CCell* cell = map->GetCellAt(at);
    CActor* actor = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    // Actors of the NonPlayer category are neither blessed nor cursed during the countdown.
    if (actor == nullptr || actor->IsReleased() || actor->category_ == eActorCategory::NonPlayer) continue;
    BlessOrCurse(commands, caster, *actor);
  }
  return true;
}

void CStarRitualImpl::BlessOrCurse(CCommandController& commands, CActor* caster, CActor& actor) {
  const CDungeonMap* map = GetOwner()->GetMap();
  // Judged at the actor's own cell, not the ritual's, so in one turn some actors may be handled by
  // commands and others immediately.
  const bool visible = map->IsVisible(actor.GetPoints(), nullptr);
  // Both routes take the same condition, skill and turns, so whether the player is looking changes
  // the showing and not the outcome.
  const auto give = [&](eConditionType condition) {
    if (visible) {
      commands.PushApplyCondition(caster, &actor, eAttackType::Landform, kSkillId, static_cast<int>(condition),
                                  kSpellTurns, 0.0f, false, false, false, false);
    } else {
      ApplyConditionNow(caster, &actor, eAttackType::Landform, kSkillId, static_cast<int>(condition), kSpellTurns,
                        false, false, false, false);
    }
  };
  if (caster != nullptr && caster->IsAllyOf(actor)) {
    give(kBlessings[RitualDraw() % std::size(kBlessings)]);
    // Multiplied in 64 bits so a large maximum cannot overflow. Rounded down: 250 HP heals 7, and
    // 33 HP or fewer heals 0.
    const auto heal = static_cast<int32_t>(int64_t{actor.maxHp_} * kHealPercent / 100);
    if (visible) {
      commands.PushFixedHeal(caster, &actor, eAttackType::Landform, kSkillId, heal, 0.0f, false);
    } else {
      ApplyFixedHealNow(caster, &actor, eAttackType::Landform, kSkillId, heal, false);
    }
    // Remainders 0 to 24 pass, which is 25 in 100. An actor with no removable bad condition loses
    // nothing even then.
    if (RitualDraw() % 100 < kCurePercent) {
      if (const int type = PickRitualCondition(actor, true); type >= 0) TakeRitualCondition(commands, actor, type, visible);
    }
    return;
  }
  give(kCurses[RitualDraw() % std::size(kCurses)]);
  const auto base = static_cast<float>(int64_t{actor.maxHp_} * kCursePercent / 100);
  if (visible) {
    commands.PushComputedDamage(caster, &actor, eAttackType::Landform, kSkillId, base, 0.0f, false, nullptr);
  } else {
    ApplyComputedDamageNow(caster, &actor, eAttackType::Landform, kSkillId, base, false, nullptr);
  }
  // Bosses take the curse and the damage but keep their good conditions and their power.
  if (actor.category_ == eActorCategory::Boss) return;
  // No chance is drawn for this: a cursed actor loses one good condition every turn if it has any
  // that can be removed.
  if (const int type = PickRitualCondition(actor, false); type >= 0) TakeRitualCondition(commands, actor, type, visible);
  // Power falls on remainders 0 to 24, unless an orb or stable state prevents it. The last test
  // keeps power from dropping below 1: 2 may become 1, but 1 stays.
  if (RitualDraw() % 100 >= kPowerDownPercent || actor.FindEquipOrb(OrbId(eOrbType::Antibody)) ||
      actor.HasStable(static_cast<int>(eStableState::InvalidPowerDown)) || actor.power_ - 1 <= 0) {
    return;
  }
  const std::string text = FormatConstText(kPowerDownMessage, {actor.GetLogName(), std::string("1")});
  if (visible) {
    commands.Emplace<CCmdLogMessage>(text, 0.0f);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&LowerRitualPower, &actor), 0.0f);
  } else {
    MessageLog::getInstance().AddMessage(text);
    LowerRitualPower(&actor);
  }
}

void CStarRitualImpl::QueueAction() {
  CActionManager* actions = CActionManager::FindInstance();
  // With no action manager struck_ stays clear, so the next UpdateTurn, its count still below 1,
  // tries again.
  if (actions == nullptr || struck_) return;
  // Set before the action is added, so the ritual can be queued only once and UpdateTurn stops
  // counting while the strike is pending.
  struck_ = 1;
  actions->AddConcurrentAction(std::make_unique<RitualStrike>(
      nullptr, this, [](CStarRitualImpl* ritual, CCommandController& commands, void*) {
        return ritual->Activate(commands);
      }));
}

bool CStarRitualImpl::Spares(const CActor* caster, const CActor& target) {
  // A target with the Scapegoat condition is hit whichever side it is on.
  if (caster == nullptr || target.HasCondition(eConditionType::Scapegoat)) return false;
  if (caster->IsPlayerSide()) return !target.IsHostileSide();
  // Compares by position in the enumeration, so reordering eActorCategory would change whom a
  // hostile caster spares.
  if (caster->IsHostileSide()) return target.category_ >= eActorCategory::NonPlayer;
  return false;
}

bool CStarRitualImpl::Activate(CCommandController& commands) {
  CLandform* landform = GetOwner();
  CDungeonMap* map = landform->GetMap();
  CActor* caster = GetCaster();
  // The orb adds whole extra hits; any fraction of its value is cut off.
  const int hits = kStrikeHits + (caster != nullptr
                                      ? static_cast<int>(GetEquippedOrbValue(OrbId(eOrbType::CannonShot), caster))
                                      : 0);
  const std::string casterName = caster != nullptr ? caster->GetLogName() : std::string();

  // Settled once for the whole strike by whether the ritual's box overlaps the camera view, not by
  // each target's visibility. With no map or camera it counts as unseen.
  bool seen = false;
  if (const CDungeonCamera* camera = map != nullptr ? map->GetCamera() : nullptr) {
    BoundsRect box;
    GetCustomBounds(box, landform->pixelPos_);
    seen = camera->GetViewRect().Overlaps(box);
  }
  float duration = 0.0f;
  float t = 0.0f;
  float last = 0.0f;
  if (caster != nullptr) SayRitual(commands, FormatConstText(kStrikeMessage, {casterName}), seen);
  if (seen) {
    const FloatPoint at = ScreenPosition();
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&PlayStrikeAnim, at.x, at.y), 0.0f);
    duration = CAnimContainer::getInstance().GetDuration(kStrikeAnim);
    // An endless animation has no usable length and would postpone Vanish forever, so the timing
    // of the hits alone decides.
    if (duration >= EndlessTime) duration = 0.0f;
    if (caster != nullptr && caster->actorType_ == ActorTypeOf(eActorType::Lormi)) {
      commands.Emplace<CCmdCallFunction>(MakeDelegator(&StrikeVoice, caster->GetHandle()), 0.0f);
    }
    // Left at zero when unseen, so Vanish is then queued without delay.
    t = kFirstHit;
    last = kFirstHit;
  }

  int64_t total = 0;
  int struck = 0;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  for (const Orrin::Primitive::QzPoint& at : AreaCells()) {
    const CCell* cell = map != nullptr ? map->GetCellAt(at) : nullptr;
    CActor* target = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    // The side test here is Spares, not the ally test of the countdown, so the two phases can
    // treat the same actor differently.
    if (target == nullptr || target->IsReleased() || Spares(caster, *target)) continue;
    BattleContext context;
    context.Init(caster, target, nullptr);
    int64_t sum = 0;
    for (int n = 0; n < hits; ++n) {
      const int64_t d = context.CalcDamage(eDamageFormula::Skill);
      // kStrikePercent is 10, so damage 57 with a multiplier of 3 gives 1710 / 100 = 17. Anything
      // below 2, zero and negative included, becomes 1 on the next line, so a hit asks for at
      // least one point.
      int64_t v = d * multiplier_ * kStrikePercent / 100;
      if (v < 2) v = 1;
      int32_t dealt = 0;
      if (seen) {
        commands.PushComputedDamage(caster, target, eAttackType::Landform, kSkillId, static_cast<float>(v), t, true,
                                    &dealt);
        // Read straight after the push, so the damage animation, the voice and the sum all depend
        // on dealt being filled in while queuing, not at playback.
        if (dealt > 0) {
          commands.Emplace<CCmdDamageAnim>(target, false, t);
          commands.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t, false, false);
          commands.Emplace<CCmdIdleAnim>(target, t + kRitualStandAgain, true);
        }
        // The flash and sound are queued even for a hit that dealt nothing.
        if (CEffect* hit = objects != nullptr ? objects->CreateEffect(kRitualHitEffect) : nullptr) {
          hit->scaling_ = {kHitScale, kHitScale};
          hit->pixelOffset_ = kHitOffset;
          hit->SetPoints(target->GetPoints());
          commands.Emplace<CCmdPlayOneShotEffect>(hit, t);
        }
        commands.Emplace<CCmdPlaySE>(kRitualHitSound, t);
        // Carried over to the next target. Two targets at three hits each land at 0.3 to 0.5 and
        // 0.6 to 0.8, leaving t and last at 0.9.
        t += kHitGap;
        last = std::max(last, t);
      } else {
        ApplyComputedDamageNow(caster, target, eAttackType::Landform, kSkillId, static_cast<float>(v), true, &dealt);
      }
      // A negative result is counted as zero so that it cannot eat into the other hits' total.
      sum += std::max(dealt, 0);
    }
    // A target that lost nothing gets no line and is left out of the average. Without a caster the
    // line is skipped as well, but the target still counts.
    if (sum >= 1) {
      if (caster != nullptr) {
        SayRitual(commands, FormatConstText(kStruckMessage, {casterName, target->GetLogName(), std::to_string(sum)}), seen,
            t);
      }
      total += sum;
      ++struck;
    }
  }
  // Given only for two or more struck targets, as a whole number: 90 and 45 make 135 / 2 = 67.
  if (struck > 1) SayRitual(commands, FormatConstText(kRitualAverageMessage, {std::to_string(total / struck)}), seen, last);
  // Waits for the longer of animation and hits, so the ritual does not disappear in the middle of
  // its own strike.
  commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CStarRitualImpl::Vanish), std::max(duration, last));
  return true;
}

void CStarRitualImpl::Vanish() {
  DestroyLandform(GetOwner());
  // Ends the circle that OnPlaced started and UpdateFrame kept in place; it is a separate
  // animation, so destroying the landform is followed by an explicit stop.
  CAnimContainer::getInstance().Stop(kCircleAnim);
}
