// The scatter and strengthen cards: the lunarabbit march's carry-off and
// shakes, and the soul sculpture's and the monkey's paw's strengthening.
#include "game/attack/scattercards.h"

#include <algorithm>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoranim.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/script/drawenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"

namespace {

using spellcard::Shake;

// The march is drawn in two layers that start together and take the same shakes. Only the play
// time of the under layer is used later, to time the return to idle.
constexpr int kMarchOverSet = spellcard::SpellSet(eAnim::Lunarabbit_march_over);
constexpr int kMarchUnderSet = spellcard::SpellSet(eAnim::Lunarabbit_march_under);
constexpr int kSculptureSet = spellcard::SpellSet(eAnim::Soulsculpture);
constexpr int kPawSet = spellcard::SpellSet(eAnim::Sarunotenigiri);
constexpr int kMarchOwnerPose = 69;  // the cannon's owner's own march pose
constexpr int kMarchPlayerPose = 51;
// This is later than the length below, so the pose begins after the presentation has already
// reported its end. The cues of this card are meant to outlast the time it returns.
constexpr float kMarchPoseAt = 1.53f;
constexpr float kMarchLength = 1.0f;
constexpr int kSculptureVoice = voiceid::Talvo_voice_Dead_010;  // ZEPH_CR_Brisvane_Player_Voice_022
constexpr int16_t kSculptureTurns = 6;
constexpr int16_t kPawTurns = 11;
constexpr float kSculptureFade = 0.2f;
// Counted from the end of the set's bare play time, so it covers the 0.2 s of fading in as well as
// what remains for fading out.
constexpr float kSculptureTail = 0.4f;

// The actor's animation run on to `time` (within its length) and let play on.
void SkipAnimTo(IGameObj* obj, float time) {
  if (obj == nullptr) return;
  // The inner maximum keeps the upper bound from falling below zero, because a clamp whose bounds
  // are crossed is undefined. With a length of 2, a time of 3 becomes 2 and a time of -1 becomes
  // 0.
  obj->animTime_ = std::clamp(time, 0.0f, std::max(0.0f, obj->animLength_));
  obj->animPaused_ = 0;
}

// A plain function for the delayed call to bind to. The call holds bare pointers to the card and
// the actor, so both must still exist when the sequence reaches it.
bool CarryNow(CLunarabbitMarchMethod* card, CActor* actor, Orrin::Primitive::QzPoint cell) {
  return card->CarryTo(actor, cell);
}

// The caster and its live allies in the card's reach.
std::vector<CActor*> SideInReach(const CAttackSpellMethod& card) {
  std::vector<CActor*> side;
  CActor* user = AsActor(card.user_);
  if (user == nullptr) return side;
  // The caster goes in without a test of reach or side, so it gets the card's benefit wherever the
  // reach lies. Without a user the list is empty and nobody is strengthened.
  side.push_back(user);
  for (CActor* actor : CollectLiveActors(user, false)) {
    if (actor->IsAllyOf(*user) && card.IsInReach(user, actor)) side.push_back(actor);
  }
  return side;
}

}  // namespace

// ---- Lunarabbit march ----

CLunarabbitMarchMethod::CLunarabbitMarchMethod() { ApplySpellCardRow(*this, 32); }

int CLunarabbitMarchMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 20, 30); }

float CLunarabbitMarchMethod::PushCardPresentation(CCommandController& sequence, float x) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Faldune)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardBrandish, x);
    spellcard::PushAnim(sequence, user_, kMarchOwnerPose, x + kMarchPoseAt);
  } else if (spellcard::IsPlayer(user_)) {
    spellcard::PushAnim(sequence, user_, kMarchPlayerPose, x + kMarchPoseAt);
    // Queued at the same time as the pose and after it, since starting the pose afterwards would
    // undo the jump. Given the full length, it puts the animation at its end instead of playing it
    // through.
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(&SkipAnimTo, user_, spellcard::AnimLength(user_, kMarchPlayerPose)), x + kMarchPoseAt);
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  PushScreenSet(sequence, kMarchOverSet, x);
  const float under = PushScreenSet(sequence, kMarchUnderSet, x);
  // The three shakes join end to end and finish 2.67 s in, well past the returned length of 1 s.
  const Shake shakes[] = {{25.0f, x, x + 0.6666667f, true, false, 0.0f},
                          {25.0f, x + 0.6666667f, x + 1.6666666f, false, false, 0.0f},
                          {25.0f, x + 1.6666666f, x + 2.6666667f, true, true, 0.0f}};
  for (const Shake& shake : shakes) {
    spellcard::PushShakePair(sequence, user_, kMarchOverSet, shake);
    spellcard::PushSetShake(sequence, kMarchUnderSet, shake);
  }
  spellcard::PushCameraRelease(sequence, shakes[2].to);
  if (user_ != nullptr) sequence.Emplace<CCmdIdleAnim>(user_, x + under, true);
  // The strike comes while the shakes go on.
  return x + kMarchLength;
}

// Decides who may be moved, and changes nothing. There is no test of side here, so the caster's
// allies are left out only if the reach itself leaves them out.
bool CLunarabbitMarchMethod::Carries(const CActor& actor) const {
  const CActor* user = AsActor(user_);
  if (&actor == user || !actor.IsAlive() || actor.category_ == eActorCategory::Boss) return false;
  if (actor.HasStable(static_cast<int>(eStableState::InvalidMove))) return false;
  if ((actor.objFlags_ & GameObjFlags::Inactive) != 0) return false;
  // A shield protects its bearer only when the heavy orb sits in all of its slots; one slot with
  // another orb is not enough. An empty shield slot gives no protection.
  const IItemImpl* shield = actor.GetEquipment(eEquipSlot::Shield);
  if (shield != nullptr && shield->category_ == static_cast<uint8_t>(eItemCategory::Shield) &&
      shield->HasOrbInAllSlots(static_cast<int>(eOrbType::Heavy))) {
    return false;
  }
  // Without a user no reach can be measured, so nobody is carried.
  return user != nullptr && IsInReach(user, &actor);
}

void CLunarabbitMarchMethod::OnCast(CCommandController& sequence, float time, bool animated, bool /*several*/) {
  if ((GetFloorFlags() & FloorFlagGravity) != 0) return;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr || map_ == nullptr) return;
  // The whole list is made before anyone moves, so each actor is judged by where it stood when the
  // card was cast, and no move can disturb the walk over the objects.
  std::vector<CActor*> carried;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor != nullptr && Carries(*actor)) carried.push_back(actor);
  }
  if (!animated) {
    // Each actor is planned and moved before the next one is planned, so the map itself shows
    // which cells are taken.
    for (CActor* actor : carried) CarryOff(actor);
    return;
  }
  // The shown form plans each carry-off now, where the unseen form makes it:
  // each planned actor holds its new cell (and leaves its own) while the next
  // is planned, as it would after its carry-off, and all are put back before
  // the steps are queued.
  // `from` is the cell the actor was lifted off, null when it held another.
  struct Planned {
    CActor* actor;
    CCell* from;
    CCell* to;
  };
  std::vector<Planned> planned;
  for (CActor* actor : carried) {
    Orrin::Primitive::QzPoint cell{};
    // An actor with no free cell in the drawn room stays where it is and gets no queued step.
    if (!PlanCarryOff(*actor, cell)) continue;
    CCell* from = map_->GetCellAt(actor->GetPoints());
    CCell* to = map_->GetCellAt(cell);
    if (to == nullptr) continue;
    // When another actor is recorded on this cell, it must be neither cleared now nor overwritten
    // when the map is put back.
    if (from != nullptr && from->GetObj(eGameObjType::Actor) != actor) from = nullptr;
    // The old cell is emptied before the new one is filled, so the actor would stay recorded even
    // if both were the same cell.
    if (from != nullptr) from->SetObj(eGameObjType::Actor, nullptr);
    to->SetObj(eGameObjType::Actor, actor);
    planned.push_back({actor, from, to});
  }
  // Undone from last to first, because a later actor may have been given a cell that an earlier
  // one left. Say A goes from cell 1 to 2 and B from 3 to 1. Undone forwards, A returns to 1 and
  // is then wiped out when B is taken off it. Undone backwards, B leaves 1 first.
  for (auto it = planned.rbegin(); it != planned.rend(); ++it) {
    it->to->SetObj(eGameObjType::Actor, nullptr);
    if (it->from != nullptr) it->from->SetObj(eGameObjType::Actor, it->actor);
  }
  for (const Planned& p : planned) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CarryNow, this, p.actor, p.to->GetPoint()), time + kCarryDelay);
  }
}

// The room is chosen by the caster's position, not the actor's. One room is drawn per call and a
// full one is not replaced by another. The draw uses up a random number when there is more than
// one room, so calling this twice for an actor would alter later draws.
bool CLunarabbitMarchMethod::PlanCarryOff(const CActor& actor, Orrin::Primitive::QzPoint& cell) const {
  if (map_ == nullptr || user_ == nullptr) return false;
  const Orrin::Primitive::QzPoint from = user_->GetPoints();
  const int room = ChooseRoom(map_->GetRoomIndex(from.x, from.y), map_->GetRoomCount());
  return room >= 0 && map_->FindFreeCellInRoom(cell, &actor, room, 0);
}

bool CLunarabbitMarchMethod::CarryOff(CActor* actor) {
  Orrin::Primitive::QzPoint cell{};
  return actor != nullptr && PlanCarryOff(*actor, cell) && CarryTo(actor, cell);
}

// Checks the cell again, because the queued form arrives here some time after its plan and another
// actor may have stepped in. In that case the actor stays put and the result is false. A cell
// already held by the actor itself is accepted.
bool CLunarabbitMarchMethod::CarryTo(CActor* actor, Orrin::Primitive::QzPoint cell) {
  if (actor == nullptr || map_ == nullptr) return false;
  const CCell* target = map_->GetCell(cell.x, cell.y);
  const IGameObj* standing = target != nullptr ? target->GetObj(eGameObjType::Actor) : nullptr;
  if (target == nullptr || (standing != nullptr && standing != actor)) return false;
  // Read before the move, since the actor's own position is the new one afterwards and the
  // exploring step needs both.
  const Orrin::Primitive::QzPoint before = actor->GetPoints();
  map_->PutGameObj(cell.x, cell.y, actor);
  actor->UpdateCurrentRoom();
  if (actor->category_ == eActorCategory::Player) map_->UpdateVisualDimness();
  if (actor->IsPlayerSide()) map_->MarkExplored(cell, &before);
  // Reached only after a real move, so an actor whose carry-off was refused is not entered as
  // having acted.
  if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().AddActedActor(actor);
  return true;
}

// Returns a room other than `home`, or -1 when there are no rooms. A lone room is returned even if
// it is home, which also keeps the remainder below from dividing by zero.
int CLunarabbitMarchMethod::ChooseRoom(int home, int rooms) {
  if (rooms < 1) return -1;
  if (rooms == 1) return 0;
  // The draw picks among the other rooms; from a corridor (-1) every pick
  // moves up one, past room 0.
  int room = static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(rooms - 1));
  // Closes the gap left by the home room. With 5 rooms and home 2 the draw is 0 to 3: 0 and 1
  // stay, while 2 and 3 become 3 and 4.
  if (room >= home) ++room;
  return room;
}

// ---- Soul sculpture ----

CSeoulSculptureMethod::CSeoulSculptureMethod() { ApplySpellCardRow(*this, 21); }

int CSeoulSculptureMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 45, 80); }

// Returns the time at which the motion is over. Only an enemy's cast is lengthened, by the
// duration of its flare; for other users the time comes back unchanged.
float CSeoulSculptureMethod::PushCastMotion(CCommandController& sequence, float time) {
  spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack + 1, time);
  if (spellcard::IsType(user_, eActorType::Brisvane)) spellcard::PushVoice(sequence, user_, kSculptureVoice, time);
  else spellcard::PushShout(sequence, user_, time);
  if (!spellcard::IsCategory(user_, eActorCategory::Enemy)) return time;
  PlaySkillSeAndEffect(user_, sequence, spellcard::kCastFlare, 0.0f);
  return time + CEffect::GetDuration(spellcard::kCastFlare);
}

float CSeoulSculptureMethod::PushCardPresentation(CCommandController& sequence, float x) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Brisvane)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::Own, 0.0f);
    spellcard::PushVoice(sequence, user_, kSculptureVoice, x);
  } else {
    spellcard::PushShout(sequence, user_, x);
  }
  // The play time is asked for in advance because the tint, queued before the set, already needs
  // to know when the set will end.
  const float length = spellcard::SetPlayTime(kSculptureSet);
  // For a set of 2 s begun at 0, the tint fades in until 0.2, the set plays from 0.2 to 2.2, and
  // the tint is gone at 2.4.
  const float end = x + length + kSculptureTail;
  spellcard::PushFadingDarkTint(sequence, user_, x, x + kSculptureFade + length, end);
  PushScreenSet(sequence, kSculptureSet, x + kSculptureFade);
  return end;
}

// The shown form queues each strengthening as a step at `time`. The unseen form has no steps to
// wait for, so it stores them in `held_` until `ExecuteFrom` hands them out.
void CSeoulSculptureMethod::OnCast(CCommandController& sequence, float time, bool animated, bool several) {
  for (CActor* actor : SideInReach(*this)) {
    if (animated) {
      spellcard::PutCondition(*this, sequence, actor, eConditionType::Strengthening, kSculptureTurns, time, true,
                              several);
    } else {
      held_.Hold(*this, actor, eConditionType::Strengthening, kSculptureTurns, several);
    }
  }
}

// The held conditions are given after the shared flow has returned, not in the middle of it.
// Without this override they would be stored and never handed out here.
void CSeoulSculptureMethod::ExecuteFrom(float time) {
  CAttackSpellMethod::ExecuteFrom(time);
  held_.Give();
}

// ---- Monkey's paw crush ----

CMonkeysPawCrushMethod::CMonkeysPawCrushMethod() { ApplySpellCardRow(*this, 29); }

int CMonkeysPawCrushMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 15, 30); }

float CMonkeysPawCrushMethod::PushCardPresentation(CCommandController& sequence, float x) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Dolvane)) {
    // The brandish holds everything after it until it ends.
    sequence.Emplace<CCmdPlayAnim>(user_, AnimIndex::SpellCardBrandish, true, 0.0f);
    // Passed false where the brandish passes true, so the chant does not hold back the shout and
    // the set, which run along with it.
    sequence.Emplace<CCmdPlayAnim>(user_, AnimIndex::SpellCardChant, false, 0.0f);
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  return x + PushScreenSet(sequence, kPawSet, x);
}

void CMonkeysPawCrushMethod::OnCast(CCommandController& sequence, float time, bool animated, bool several) {
  // For anyone but the player the card strengthens nobody, and only its damage is left.
  if (!spellcard::IsPlayer(user_)) return;
  for (CActor* actor : SideInReach(*this)) {
    // Each actor gets both conditions, in this order and for the same number of turns, by the same
    // two routes as the soul sculpture.
    for (const eConditionType condition : {eConditionType::Strong, eConditionType::Strengthening}) {
      if (animated) {
        spellcard::PutCondition(*this, sequence, actor, condition, kPawTurns, time, true, several);
      } else {
        held_.Hold(*this, actor, condition, kPawTurns, several);
      }
    }
  }
}

void CMonkeysPawCrushMethod::ExecuteFrom(float time) {
  CAttackSpellMethod::ExecuteFrom(time);
  held_.Give();
}
