/*
 * Settles an explosion over a square of cells and, when the blast can be seen, plays it through a
 * command sequence. Start fixes shown_ first, because Hit reads it to decide on hurt animations
 * and voices. An unseen blast runs Explode inside Start and returns false, while a seen one queues
 * the same Explode at 0 seconds, so both settle by the same code. Explode deals with the centre
 * before the rest of the square and sends its hits through Hit, which gathers the actors to be
 * voiced in hurt_. The voices come last and the list is then emptied.
 */
#include "game/action/detonateaction.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/actor/damagerecords.h"
#include "game/actor/damageservices.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/item/bagfire.h"
#include "game/item/item.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr char kCaughtMessage[] = "const_g_pszDetonatingPowderMessage_0";
constexpr char kSummaryMessage[] = "const_g_pszDetonatingPowderMessage_1";
constexpr char kOwnerlessSummaryMessage[] = "const_g_pszExplosionSukimaMessage_1";
constexpr char kCounterCurseMessage[] = "const_g_szCounterCurseMessage_0";
// Applied just to an effect that Start creates itself; one handed to the constructor keeps its own
// scaling and offset.
constexpr FloatPoint kBlastScaling{4.0f, 4.0f};
constexpr FloatPoint kBlastOffset{50.0f, -64.0f};

// The cause number of a blast's hits by its source item's category: the item
// families have numbers of their own past the attack types; a blast without
// one is a skill's.
int8_t DetonateKindOf(eItemCategory category) {
  // Hit casts the returned number back to eAttackType, so both enums share one int8_t range. A
  // Drug source gives 8, while MaxItem, which stands for no item, falls to the default and gives
  // the skill's number.
  const auto cause = [](eItemBlastCause c) { return static_cast<int8_t>(c); };
  switch (category) {
    case eItemCategory::Food: return cause(eItemBlastCause::Food);
    case eItemCategory::Drug: return cause(eItemBlastCause::Drug);
    case eItemCategory::Card: return cause(eItemBlastCause::Card);
    case eItemCategory::Tag: return cause(eItemBlastCause::Tag);
    case eItemCategory::Sukima: return cause(eItemBlastCause::Sukima);
    case eItemCategory::Trap: return cause(eItemBlastCause::Trap);
    default: return static_cast<int8_t>(eAttackType::Skill);
  }
}

// The reach must not be negative, since std::clamp needs its low bound no higher than its high
// one; the constructor's floor of 0 on radius_ ensures that. With reach 2, a distance of 5 becomes
// 2 and -1 stays -1.
int DetonateClamp(int value, int reach) { return std::clamp(value, -reach, reach); }

}  // namespace

// Out-of-range arguments are narrowed rather than refused: a radius of -1 becomes 0, which leaves
// the centre cell alone, and a percent of 200 becomes 127, the most an int8_t can hold.
CDetonateAction::CDetonateAction(CActor* user, CCell* centre, int radius, int16_t skillId,
                                 eItemCategory sourceCategory, CEffect* effect, int percent)
    : ActAction(user),
      centre_(centre),
      radius_(std::max(radius, 0)),
      skillId_(skillId),
      attackKind_(DetonateKindOf(sourceCategory)),
      percent_(static_cast<int8_t>(std::clamp(percent, 0, 127))),
      effect_(effect) {
  // The floor running at construction is the one that gets blasted. It may be null, which Start
  // and Explode both check.
  map_ = RunningFloorMap();
}

CDetonateAction::CDetonateAction(CActor* user, CCell* centre, int radius, int16_t skillId,
                                 const IItemImpl* sourceItem, CEffect* effect, int percent)
    : CDetonateAction(user, centre, radius, skillId,
                      sourceItem != nullptr ? sourceItem->GetCategory() : eItemCategory::MaxItem, effect, percent) {}

// The service is a callable that may be unset, in which case nobody takes the player's hits. The
// holder is asked for afresh in Start, for the animations, and again in Explode, for the hit
// itself.
CActor* CDetonateAction::CounterCurseHolder() {
  const DamageServices& services = DamageServices::getInstance();
  return services.counterCurseHolder ? services.counterCurseHolder() : nullptr;
}

// Two tests in turn: first the user's cell, or the centre when there is no user, then the cell of
// the square closest to the viewer. The second lets a large blast be shown when its edge reaches
// the screen although the first test failed.
bool CDetonateAction::DecideShown() const {
  if (map_ == nullptr || centre_ == nullptr) return false;
  const IGameObj* seer = actor_;
  if (seer != nullptr ? map_->IsVisible(seer->GetPoints(), seer) : map_->IsVisible(centre_->GetPoint(), nullptr)) {
    return true;
  }
  const CActor* viewer = map_->GetViewer();
  // With radius 0 the square has no cell nearer than its centre. The user is needed too, because
  // the pixel conversion and the screen test below both go through it.
  if (radius_ <= 0 || viewer == nullptr || actor_ == nullptr) return false;
  const QzPoint centre = centre_->GetPoint();
  const QzPoint toward = viewer->GetPoints();
  // Each axis is clamped on its own. With the centre at (10, 10), radius 2 and the viewer at (15,
  // 9), the distances 5 and -1 become 2 and -1, so the cell tested is (12, 9).
  const QzPoint nearest{centre.x + DetonateClamp(toward.x - centre.x, radius_),
                        centre.y + DetonateClamp(toward.y - centre.y, radius_)};
  FloatPoint pixel;
  actor_->CellToPixel(pixel, nearest);
  return !map_->IsOffScreen(actor_, pixel.x, pixel.y);
}

bool CDetonateAction::Start() {
  sequence_.Clear();
  if (map_ == nullptr || centre_ == nullptr) {
    VX_LOG_WARNING << "Explosion: no floor or centre cell to blast; nothing happens";
    // This action plays or releases the effect it was given, so leaving early must release it and
    // drop the pointer.
    if (effect_ != nullptr) {
      if (CGameObjManager* objects = CGameObjManager::FindInstance()) objects->Release(effect_);
      effect_ = nullptr;
    }
    return false;
  }
  shown_ = DecideShown();
  if (!shown_) {
    // An effect handed over for an unseen blast never plays.
    if (effect_ != nullptr) {
      if (CGameObjManager* objects = CGameObjManager::FindInstance()) objects->Release(effect_);
      effect_ = nullptr;
    }
    // Runs with shown_ false, so Hit leaves hurt_ empty and plays no damage animation or voice.
    // Returning false afterwards is right because nothing is left to play.
    Explode();
    return false;
  }

  CEffect* blast = effect_;
  if (blast == nullptr) {
    CGameObjManager* objects = CGameObjManager::FindInstance();
    blast = objects != nullptr ? objects->CreateEffect(kBlastEffect) : nullptr;
    if (blast != nullptr) {
      blast->scaling_ = kBlastScaling;
      blast->pixelOffset_ = kBlastOffset;
    }
  }
  // Without an effect, for instance when there is no object manager, the sound, the animations and
  // the hits are still queued.
  if (blast != nullptr) {
    blast->SetPoints(centre_->GetPoint());
    blast->drawLayer_ = kDrawPriority;
    // One play of the effect: a looping blast effect would otherwise hold the action forever.
    const float played = CEffect::GetDuration(blast->GetEffectType());
    sequence_.Emplace<CCmdPlayEffect>(blast, false, 0.0f, played > 0.0f ? played : CCmdPlayEffect::UntilPlayedOut);
  }
  sequence_.Emplace<CCmdPlaySE>(kBlastSe, 0.0f);

  // The actors hit stand again as the blast's own effect ends.
  const float standAt = CEffect::GetDuration(kBlastEffect);
  CActor* holder = CounterCurseHolder();
  const QzPoint c = centre_->GetPoint();
  for (int y = c.y - radius_; y <= c.y + radius_; ++y) {
    for (int x = c.x - radius_; x <= c.x + radius_; ++x) {
      const CCell* cell = map_->GetCell(x, y);
      CActor* actor = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
      if (actor == nullptr || !actor->IsAlive()) continue;
      sequence_.Emplace<CCmdIdleAnim>(actor, standAt, true);
      // A hit aimed at the player may land on the holder, who can stand outside the square, so the
      // holder gets the same return to idle.
      if (actor->category_ == eActorCategory::Player && holder != nullptr) {
        sequence_.Emplace<CCmdIdleAnim>(holder, standAt, true);
      }
    }
  }
  // The call is bound to this action and sits in its own sequence_, so it cannot outlive the
  // object it points to.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CDetonateAction::Explode), 0.0f);
  return true;
}

void CDetonateAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CDetonateAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// The centre is settled first and may be redirected, then the square is scanned row by row.
// Reordering the steps would change the order of hits, log lines and random rolls.
void CDetonateAction::Explode() {
  if (map_ == nullptr || centre_ == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  CActor* occupant = AsActor(centre_->GetObj(eGameObjType::Actor));
  CActor* centreTarget = occupant;
  if (occupant != nullptr && occupant->category_ == eActorCategory::Player) {
    // When the occupant is the holder, there is nobody else to pass the hit to and no curse line
    // is written.
    if (CActor* holder = CounterCurseHolder(); holder != nullptr && holder != occupant) {
      log.AddMessage(FormatConstText(kCounterCurseMessage, {}));
      centreTarget = holder;
    }
  }
  if (centreTarget != nullptr) {
    log.AddMessage(FormatConstText(kCaughtMessage, {centreTarget->GetLogName()}));
    // The caught line is logged even for a centre target that is already dead; the hit itself
    // needs a living one.
    if (centreTarget->IsAlive()) Hit(centreTarget);
  }

  std::vector<CActor*> listed;
  const QzPoint c = centre_->GetPoint();
  for (int y = c.y - radius_; y <= c.y + radius_; ++y) {
    for (int x = c.x - radius_; x <= c.x + radius_; ++x) {
      CCell* cell = map_->GetCell(x, y);
      if (cell == nullptr) continue;
      // The player on the centre whose hit went to the curse's holder is not hit again.
      CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
      // Hit stands last in the condition because it deals the damage: the exclusions before it
      // must fail first. An actor whose hit misses is not listed.
      if (actor != nullptr && actor->IsAlive() && actor != centreTarget && actor != occupant && Hit(actor)) {
        listed.push_back(actor);
      }
      if (auto* item = static_cast<CItem*>(cell->GetObj(eGameObjType::Item))) map_->RemoveItem(item);
      if (auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform));
          landform != nullptr && landform->IsType(eLandformType::Puddle)) {
        map_->RemoveLandform(landform);
      }
    }
  }

  // The centre target has had its own line and is not counted here. One listed actor gets a normal
  // line; with three, one summary line is shown and the three single lines go to the backlog
  // alone.
  const bool summary = listed.size() >= 2;
  if (summary) {
    log.AddMessage(occupant != nullptr ? FormatConstText(kSummaryMessage, {occupant->GetLogName()})
                                       : FormatConstText(kOwnerlessSummaryMessage, {}));
  }
  for (CActor* actor : listed) {
    log.AddMessage(FormatConstText(kCaughtMessage, {actor->GetLogName()}),
                   summary ? MessageLog::kBacklogOnly : 0);
  }
  if (map_->floorType_ == eFloorType::Normal) map_->BreakWalls(centre_, radius_);
  // The hurt voices draw the game generator: only after every roll of the
  // blast, so a seen blast settles the same as an unseen one.
  for (CActor* actor : hurt_) actor->PlaySystemVoice(kHurtVoiceGroup);
  // Emptied so that another call of Explode would not voice the same actors again.
  hurt_.clear();
}

// Builds a ratio request on current HP, lets the target work out the result, applies it, then
// follows up on whoever was really struck. The return value speaks of the hit landing, not of a
// death.
bool CDetonateAction::Hit(CActor* target) {
  // A share of HP: the item's own values play no part.
  BattleContext context;
  context.InitForItem(actor_, target, nullptr);
  DamageRequest request;
  request.attacker = actor_;
  request.target = target;
  // Undoes the narrowing done in the constructor; values past the attack types are the item
  // families' causes.
  request.attackType = static_cast<eAttackType>(attackKind_);
  request.formula = eDamageFormula::Ratio;
  request.stat = eDamageStat::Hp;
  request.damage = context.CalcRatioDamageValue(percent_);
  DamageResult result = DamageResult::Initial(true, false, skillId_, 0.0f);
  target->OnAttacked(result, request);
  target->ApplyDamage(result);
  const bool landed = result.hit != 0;
  // The hit may have gone to another actor (the curse's holder).
  CActor* struck = result.target != nullptr ? AsActor(result.target) : target;
  // A result may name a target that is not an actor. There is then nobody to animate, voice or
  // record as dead.
  if (struck == nullptr) return landed;
  if (landed && shown_) {
    struck->PlayDamageAnim(struck->facing_);
    hurt_.push_back(struck);
  }
  // The player's own blast effects follow the player being aimed at, even when the hit went to the curse's holder.
  if (target->category_ == eActorCategory::Player) PlayerBlastEffects(target);
  // Tested after ApplyDamage, so the record is made for the actor the damage killed, with the
  // blast's user as the source and the item family's cause attached.
  if (!struck->IsAlive()) {
    RegisterDeathRecord(struck, actor_, IsSeenCell(struck), attackKind_, skillId_, false);
  }
  return landed;
}

void CDetonateAction::PlayerBlastEffects(CActor* player) {
  // Uses nothing of the blast itself, which is why it can be static and called without an action.
  if (player != nullptr) BurnCarriedItems(*player, CarriedFire{});
}
