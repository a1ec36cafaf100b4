// Pellidor's curses on a struck target and her river wave, which carries
// what stands in the water downstream.
#include "game/actor/chars/pellidor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/itemflight.h"
#include "game/action/relocation.h"
#include "game/action/screenactions.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/pellidorparts.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/damagerecords.h"
#include "game/actor/moveai.h"
#include "game/anim/animcontainer.h"
#include "game/attack/afflictioncards.h"
#include "game/attack/generalattack.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/nearwater.h"
#include "game/dungeon/turnrules.h"
#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/resource/texturegroups.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

}  // namespace

// ---- the curses ----

namespace {

constexpr const char* kPellidorCurseMessageKey = "const_g_pszCursingGodMessage_0";
constexpr const char* kPellidorCurseItemKey = "const_g_pszItemFlagMessage_0";
constexpr const char* kPellidorCurseUnblessKey = "const_g_pszItemCurseMessage_2";
constexpr const char* kPellidorCurseAmuletKey = "const_g_pszItemCurseMessage_3";
constexpr const char* kPellidorCurseSwapKey = "const_g_pszItemCurseMessage_4";
constexpr int kPellidorCurseCutIn = 18;
// Passed on as the duration where the condition is to run for its own length, not a count of
// turns.
constexpr int16_t kPellidorCurseOwnDuration = -1;
constexpr int16_t kPellidorPartnerCurseTurns = 3;

// The struck target's steps, its line at `lineAt` and its idle at t1; at once
// when unseen.
void PellidorPushCurseStruck(CAttackMethod& m, CActor* target, float lineAt, float t1) {
  // The line is built once, ahead of the branch, so the log reads the same whether the curse is
  // watched or not.
  const std::string line = FormatConstText(kPellidorCurseMessageKey, {target->GetLogName()});
  // Both the flag and the sequence are needed to queue steps. Otherwise the line is logged and the
  // target put in its standing pose right here, and both times are ignored. The curse's effect is
  // left to the caller either way.
  if (!m.shown_ || m.sequence_ == nullptr) {
    CAttackMethod::AddLogMessage(line, 0);
    target->PlayStandAnim(target->facing_);
    return;
  }
  CCommandController& seq = *m.sequence_;
  m.PushNotifyPlayerStruck(target, 0.0f);
  m.PushLogMessage(line, 0, lineAt);
  seq.Emplace<CCmdDamageAnim>(target, false, 0.0f);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, 0.0f);
  seq.Emplace<CCmdIdleAnim>(target, t1, true);
}

// Decoration only: unseen it does nothing, so callers may call it without testing for a sequence
// first. The sound is queued even when no effect object could be made.
void PellidorPushCurseMark(CAttackMethod& m, CActor* target, eEffectType type, float scale, FloatPoint offset, eSEType se,
                   float at) {
  if (!m.shown_ || m.sequence_ == nullptr) return;
  CCommandController& seq = *m.sequence_;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* mark = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr) {
    mark->scaling_ = {scale, scale};
    mark->pixelOffset_ = offset;
    mark->SetPoints(target->GetPoints());
    // The mark starts at `at` and is kept for the full length of its own effect type, so a change
    // of type needs no change of timing.
    seq.Emplace<CCmdPlayEffect>(mark, false, at, at + CEffect::GetDuration(EffectTypeOf(type)));
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(se), at);
}

// The condition on the target, queued at `at` or at once.
void PellidorCurseCondition(CAttackMethod& m, CActor* source, CActor* target, eConditionType condition, int16_t duration,
                    float at) {
  // All three curse classes come through here and report this one skill id, whoever casts.
  const int16_t skill = SkillIdOf(eSkillId::CursingGod);
  if (m.shown_ && m.sequence_ != nullptr) {
    (void)m.sequence_->PushApplyCondition(source, target, eAttackType::Melee, skill, static_cast<int>(condition),
                                          duration, at, false, false, false, false);
    return;
  }
  (void)ApplyConditionNow(nullptr, target, eAttackType::Melee, skill, static_cast<int>(condition), duration, false,
                          false, false, false);
}

// What counts is whether the viewer sees the struck target's cell; the caster's own cell plays no
// part. Without a target, a map or a viewer the curse runs unseen.
bool PellidorCurseTargetSeen(const CAttackMethod& m) {
  const CActor* viewer = m.map_ != nullptr ? m.map_->GetViewer() : nullptr;
  return m.target_ != nullptr && m.map_ != nullptr && viewer != nullptr &&
         m.map_->IsVisible(m.target_->GetPoints(), viewer);
}

}  // namespace

bool CursingGod::IsVisible() const { return PellidorCurseTargetSeen(*this); }

// Settles on exactly one outcome, tested in this order: the amulet's swap, a curse on an item, a
// condition. Seen, the outcome is queued behind the struck steps; unseen, it happens before the
// method returns.
void CursingGod::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  // Cleared ahead of the early return, so a use without a user or target leaves no item pointers
  // from the last one in the list.
  curseCandidates_.clear();
  if (user == nullptr || target == nullptr) return;
  // `casterRank` decides whether items are at risk at all, while the user's own `rank_` below sets
  // the odds and the choice of conditions. A warded target, or one without an inventory, leaves
  // the list empty, which shuts off the item branch further down.
  if (casterRank >= 3 && !WardedFromCurses(*target) && target->inventory_ != nullptr) {
    for (IItemImpl* item : target->inventory_->Items()) {
      if (item != nullptr && CurseMayTake(*item)) curseCandidates_.push_back(item);
    }
  }
  const bool low = user->rank_ <= 3;
  auto& rng = GameRandom::Instance();
  // Drawn before the outcome is known, so this random number is used up even when an item or the
  // amulet takes the curse. Low ranks flip a coin, an odd draw giving Weaken. Higher ranks take
  // the draw modulo 3: a draw of 7 leaves 1, which is Weaken, and 8 leaves 2, which is Slow.
  const eConditionType condition =
      low ? (rng.nextUInt32() & 1u ? eConditionType::Weaken : eConditionType::Soften)
          : std::array{eConditionType::Soften, eConditionType::Weaken, eConditionType::Slow}[rng.nextUInt32() % 3];
  // A percentage, compared with a draw of 0 to 99: at 30 a draw of 29 curses an item and 30 does
  // not.
  const uint32_t itemChance = low ? 30 : 50;
  float at = 0.0f;
  if (shown_ && sequence_ != nullptr) {
    if (ShouldPlayCutIn(kPellidorCurseCutIn)) sequence_->Emplace<CCmdPlayCutIn>(kPellidorCurseCutIn, 0.0f, true);
    PellidorPushCurseStruck(*this, target, 0.2f, 0.2f);
    PellidorPushCurseMark(*this, target, eEffectType::Curse, 1.8f, {50.0f, 30.0f}, eSEType::SE0116, 0.0f);
    // The outcome follows the struck steps by this much, so it coincides with the target's log
    // line instead of preceding it.
    at = 0.2f;
  } else {
    PellidorPushCurseStruck(*this, target, 0.0f, 0.0f);
  }
  const bool shown = shown_ && sequence_ != nullptr;
  // The orb ends the matter whatever the swap comes to: even if no amulet is found or its draw
  // fails, neither an item nor the target itself is cursed afterwards.
  if (target->FindEquipOrb(static_cast<int>(eOrbType::Apotropaic))) {
    if (shown) PushCall(MakeDelegator(this, &CursingGod::SwapCursedAmulet, target), at);
    else SwapCursedAmulet(target);
    return;
  }
  const bool playerSide = PellidorJumpPlayerSide(target->category_);
  // The order of the tests matters to the random stream: the percentage is drawn only for a
  // player-side target with at least one candidate. A failed draw falls through to the condition.
  if (playerSide && !curseCandidates_.empty() && rng.nextUInt32() % 100 < itemChance) {
    // CurseItem reads the candidate list when the call comes due, so the list must stay as it is
    // until then.
    if (shown) PushCall(MakeDelegator(this, &CursingGod::CurseItem, target), at);
    else CurseItem(target);
    return;
  }
  PellidorCurseCondition(*this, nullptr, target, condition, kPellidorCurseOwnDuration, at);
}

// Picks evenly among the candidates Execute gathered; the target is not consulted again. The item
// is drawn when the curse lands, not when it is queued.
void CursingGod::CurseItem(CActor* target) {
  (void)target;
  if (curseCandidates_.empty()) return;
  // The empty test above also guards this modulo against a division by zero. With 4 candidates a
  // draw of 11 takes index 3, the last.
  IItemImpl* item = curseCandidates_[GameRandom::Instance().nextUInt32() % curseCandidates_.size()];
  // A blessing absorbs the curse: a blessed item loses Blessed and returns without gaining Cursed,
  // so it takes a second curse to mark it. Any other item gains Cursed at once, its other flags
  // kept.
  if (!item->HasFlags(ItemStateFlags::Blessed)) {
    MessageLog::getInstance().AddMessage(FormatConstText(kPellidorCurseItemKey, {item->GetLogName()}));
    item->flags_ |= ItemStateFlags::Cursed;
    return;
  }
  MessageLog::getInstance().AddMessage(FormatConstText(kPellidorCurseUnblessKey, {item->GetLogName()}));
  // The complement widens the flags to int, hence the cast back to the field's 16 bits.
  item->flags_ = static_cast<uint16_t>(item->flags_ & ~ItemStateFlags::Blessed);
}

// Three stages, each able to end it: find the worn amulet that takes the curse, draw whether it
// turns, turn it. The first message is logged before the draw, so it appears even when the amulet
// then stays as it was.
void CursingGod::SwapCursedAmulet(CActor* target) {
  if (target == nullptr) return;
  IItemImpl* amulet = AmuletTakingCurse(*target);
  if (amulet == nullptr) return;
  MessageLog::getInstance().AddMessage(FormatConstText(kPellidorCurseAmuletKey, {amulet->GetLogName()}));
  if (!DrawAmuletTurns()) return;
  // Copied before the amulet is turned, because the closing line names both the old amulet and the
  // new one.
  const std::string oldName = amulet->GetLogName();
  IItemImpl* made = TurnWornAmulet(*target, *amulet, ItemFlight::ItemsOf(map_));
  if (made == nullptr) return;
  MessageLog::getInstance().AddMessage(FormatConstText(kPellidorCurseSwapKey, {oldName, made->GetLogName()}));
}

bool CursingGodPartner::IsVisible() const { return PellidorCurseTargetSeen(*this); }

// The target is struck in either case; her InvalidDeath state then picks between damage and the
// Curse condition. Each takes hold at 0.2 when seen, between the struck line at 0 and the target's
// idle at 0.4.
void CursingGodPartner::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  PellidorPushCurseStruck(*this, target, 0.0f, 0.4f);
  const int16_t skill = SkillIdOf(eSkillId::CursingGod);
  if (user->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
    // Her maximum HP, not what she has left, is the base: with `maxHp_` at 120 the base is 120. It
    // is handed over without an attacker.
    const float base = static_cast<float>(user->maxHp_);
    if (!shown) {
      (void)ApplyComputedDamageNow(nullptr, target, eAttackType::Melee, skill, base, false, nullptr);
      return;
    }
    PellidorPushCurseMark(*this, target, eEffectType::Curse, 1.8f, {50.0f, 30.0f}, eSEType::SE0116, 0.2f);
    (void)sequence_->PushComputedDamage(nullptr, target, eAttackType::Melee, skill, base, 0.2f, false, nullptr);
    return;
  }
  // No test for being seen is needed from here on: unseen, the mark does nothing and the condition
  // is applied at once.
  PellidorPushCurseMark(*this, target, eEffectType::fx140, 2.0f, {50.0f, -10.0f}, eSEType::SE0316, 0.2f);
  PellidorCurseCondition(*this, nullptr, target, eConditionType::Curse, kPellidorPartnerCurseTurns, 0.2f);
}

// The weights add up to 80, not 100: Weaken and Soften 25 each, Slow and Freeze 10 each, Curse and
// Sealed 5 each, so Weaken comes up in 31.25% of draws. A draw of 152 leaves 72, which is Curse
// for 6 turns. A new condition must change the modulus along with the limits.
CursingGodPlayer::Choice CursingGodPlayer::ChoiceOf(uint32_t r) {
  r %= 80;
  if (r < 25) return {eConditionType::Weaken, kPellidorCurseOwnDuration};
  if (r < 50) return {eConditionType::Soften, kPellidorCurseOwnDuration};
  if (r < 60) return {eConditionType::Slow, kPellidorCurseOwnDuration};
  if (r < 70) return {eConditionType::Freeze, kPellidorCurseOwnDuration};
  if (r < 75) return {eConditionType::Curse, 6};
  return {eConditionType::Sealed, kPellidorCurseOwnDuration};
}

bool CursingGodPlayer::IsVisible() const { return PellidorCurseTargetSeen(*this); }

// Uses one random number for the whole curse. The struck steps go first, so the log line comes
// before whatever the condition itself brings about; the condition joins the mark at 0.2.
void CursingGodPlayer::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  const Choice choice = ChoiceOf(GameRandom::Instance().nextUInt32());
  PellidorPushCurseStruck(*this, target, 0.0f, 0.4f);
  PellidorPushCurseMark(*this, target, eEffectType::Curse, 1.8f, {50.0f, 30.0f}, eSEType::SE0116, 0.2f);
  PellidorCurseCondition(*this, user, target, choice.condition, choice.duration, 0.2f);
}

// ---- the river wave ----

namespace {

constexpr const char* kPellidorRiverMessageKey = "const_g_pszHorridRiversJadeMessage";
constexpr const char* kPellidorRiverHitKey = "const_g_pszAttackActionMessage_1";
constexpr int kPellidorRiverSetBase = 377;  // the wave's screen set by direction
constexpr uint32_t kPellidorRiverPuddlePercent = 20;
constexpr float kPellidorRiverSecondsPerPixel = 0.0005f;
// One row for each direction, one column for each stream. A row holds the cell ahead and the two
// next to it on the ring around her: direction 2 has {1, 0} ahead, with {1, -1} and {1, 1} beside
// it. All three streams then run the same way, so they stay parallel and share no cell.
constexpr QzPoint kPellidorRiverStarts[DirectionCount][HorridRiversJade::kStreamCount] = {
    {{0, -1}, {-1, -1}, {1, -1}}, {{1, -1}, {0, -1}, {1, 0}}, {{1, 0}, {1, -1}, {1, 1}},  {{1, 1}, {1, 0}, {0, 1}},
    {{0, 1}, {-1, 1}, {1, 1}},    {{-1, 1}, {-1, 0}, {0, 1}}, {{-1, 0}, {-1, -1}, {-1, 1}}, {{-1, -1}, {0, -1}, {-1, 0}},
};

// A landform already released counts as none, so callers treat such a cell as bare ground.
const ILandformImpl* PellidorRiverLandformOf(const CCell& cell) {
  const auto* landform = static_cast<const CLandform*>(cell.GetObj(eGameObjType::Landform));
  return landform != nullptr && !landform->IsReleased() ? landform->GetImpl() : nullptr;
}

// Downstream of `from` along d, at most `steps` cells: the last cell the
// object may be carried to; null when the first step is refused.
CCell* PellidorRiverDestination(const CDungeonMap& map, const IGameObj& object, CCell* from, int d, int steps,
                        const CCell* blocked, bool item) {
  // Stays null until a step succeeds; callers read null as "not carried" and keep the object's own
  // cell as the obstacle.
  CCell* last = nullptr;
  CCell* cell = from;
  for (int i = 0; i < steps; ++i) {
    CCell* next = cell->GetNeighbour(d);
    // `blocked` is where the object farther down comes to rest. The map cannot show it, since the
    // listed objects are unlinked while this runs.
    if (next == nullptr || next == blocked) break;
    const eCellType type = next->GetCellType();
    if (type == eCellType::Wall || type == eCellType::HardWall) break;
    // Items and actors are stopped by different things: an item by another item or a landform that
    // takes none, an actor by a cell it cannot enter, another actor or an impassable landform. An
    // item therefore drifts past actors, and an actor past items.
    if (item) {
      if (next->GetObj(eGameObjType::Item) != nullptr) break;
    } else if (!map.CanEnter(next, &object, false) || next->GetObj(eGameObjType::Actor) != nullptr) {
      break;
    }
    if (const ILandformImpl* landform = PellidorRiverLandformOf(*next)) {
      if (item ? !landform->AcceptsItem() : (!landform->IsShotPassable() || !landform->IsPassable())) break;
    }
    last = next;
    cell = next;
  }
  return last;
}

// A free function, so the queued wave can call it later with just the map and the cell.
void PellidorRiverMakePuddle(CDungeonMap* map, QzPoint at) {
  if (map != nullptr) map->CreateLandform(static_cast<int>(eLandformType::Puddle), at, 0);
}

}  // namespace

// The mask wraps any direction into the table's eight rows; `stream` is not checked and must be 0
// to 2.
QzPoint HorridRiversJade::StreamStart(int direction, int stream) { return kPellidorRiverStarts[direction & 7][stream]; }

// Works in two passes. The first walks the streams, lifts what they carry off the map, plans each
// destination and puts everything back where it stood. The second deals the blows and performs the
// planned moves, at once without a sequence, otherwise as timed steps.
void HorridRiversJade::Execute() {
  actors_.clear();
  items_.clear();
  puddles_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const QzPoint at = user->GetPoints();
  // A target on her own cell gives no direction, so her facing is used then, as it is without a
  // target.
  const int d = target_ != nullptr && target_->GetPoints() != at ? CDungeonMap::GetDirection(at, target_->GetPoints())
                                                                 : (user->facing_ & 7);
  CCell* own = map_->GetCellAt(at);
  auto& rng = GameRandom::Instance();
  for (int s = 0; s < kStreamCount; ++s) {
    const QzPoint first{at.x + kPellidorRiverStarts[d][s].x, at.y + kPellidorRiverStarts[d][s].y};
    // Starting from her own cell puts the first step to the same reach test as the later ones; a
    // stream cut off right beside her is dropped whole.
    const CCell* previous = own;
    CCell* cell = map_->GetCellAt(first);
    for (int i = 0; i < range_ && cell != nullptr; ++i) {
      if (previous == nullptr || !map_->CanReachNeighbour(previous, cell)) break;
      CActor* there = AsActor(cell->GetObj(eGameObjType::Actor));
      // A user on the player's side spares everyone who is not hostile to it. For any other user
      // each live actor in the stream but itself is taken.
      if (PellidorJumpLive(there) && there != user && (!PellidorJumpPlayerSide(user->category_) || PellidorJumpHostile(*user, *there))) {
        actors_.push_back({there, cell, nullptr});
        // Taken off the map so that it does not count as an obstacle while the others'
        // destinations are worked out. Each actor unlinked here must be put back by the loop
        // below.
        map_->UnlinkGameObj(there);
      }
      auto* lying = static_cast<CItem*>(cell->GetObj(eGameObjType::Item));
      IItemImpl* impl = lying != nullptr ? lying->GetImpl() : nullptr;
      // Stairs and shop goods stay where they lie and are not listed; they still stop other items
      // drifting toward them.
      if (impl != nullptr && !impl->IsCategory(eItemCategory::Stair) && !impl->IsShopItem()) {
        items_.push_back({lying, cell, nullptr});
        map_->UnlinkGameObj(lying);
      }
      // Only bare cells roll for a puddle. The cells are just noted here and the puddles made
      // later, so they cannot affect this use's own planning.
      if (PellidorRiverLandformOf(*cell) == nullptr && rng.nextUInt32() % 100 < kPellidorRiverPuddlePercent) {
        puddles_.push_back(cell->GetPoint());
      }
      previous = cell;
      cell = cell->GetNeighbour(d);
    }
  }
  // Downstream, the farthest first: the nearer never stops where the farther went.
  const int steps = range_ - 1;
  const CCell* blocked = nullptr;
  // The list runs near to far within each stream, so reading it backwards settles the farthest
  // first. With range 10, actors on cells 2 and 5 of a stream and a wall on cell 8, the farther
  // stops on 7 and the nearer on 6; on open ground they reach 14 and 11. The cell left over from
  // one stream cannot hinder the next, as the streams do not cross.
  for (auto it = actors_.rbegin(); it != actors_.rend(); ++it) {
    it->destination = PellidorRiverDestination(*map_, *it->object, it->cell, d, steps, blocked, false);
    blocked = it->destination != nullptr ? it->destination : it->cell;
  }
  // Back onto their starting cells before any blow falls: from here the map shows everyone in
  // place again, and only WashActor carries out the move.
  for (const Carried& a : actors_) map_->PutGameObj(a.cell->GetColumn(), a.cell->GetRow(), a.object);
  blocked = nullptr;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    it->destination = PellidorRiverDestination(*map_, *it->object, it->cell, d, steps, blocked, true);
    blocked = it->destination != nullptr ? it->destination : it->cell;
  }
  for (const Carried& i : items_) map_->PutGameObj(i.cell->GetColumn(), i.cell->GetRow(), i.object);

  const int hits = HitsOf(PellidorLimbCannon(user));
  // Many weak hits with a slowly growing sum: 10 hits have power 0.2 each, 2.0 together, while 15
  // hits have about 0.167 each, 2.5 together. Set before the damage calls, which are given this
  // method.
  power_ = 1.0f / static_cast<float>(hits) + 0.1f;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);

  const std::string line = PellidorJumpLine(kPellidorRiverMessageKey, *user);
  if (sequence_ == nullptr) {
    AddLogMessage(line, 0);
    for (const Carried& a : actors_) {
      for (int k = 0; k < hits; ++k) (void)ApplyMethodDamageNow(user, a.object, this, true, false);
      // Carried only after all the blows, and WashActor passes over an actor they have killed.
      if (a.destination != nullptr) WashActor(AsActor(a.object), a.destination);
    }
    for (const Carried& i : items_) {
      if (i.destination != nullptr) WashItem(static_cast<CItem*>(i.object), i.destination);
    }
    for (const QzPoint& p : puddles_) PellidorRiverMakePuddle(map_, p);
    return;
  }
  CCommandController& seq = *sequence_;
  PushNotifyPlayerStruck(map_->GetViewer(), 0.0f);
  PushLogMessage(line, 0, 0.0f);
  const int set = kPellidorRiverSetBase + d;
  PushPlayAnimation(seq, set, 0.0f, nullptr);
  const float m = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set));
  if (user->category_ == eActorCategory::Player) {
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardBrandish, false, 0.0f);
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardChant, false, user->GetAnimDuration(AnimIndex::SpellCardBrandish));
  } else {
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  }
  seq.Emplace<CCmdIdleAnim>(user, m, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  // The time for the victims' idle and the damage totals: the end of the screen set or of the last
  // blow's effect, whichever is later. With 10 hits the second is the effect's length plus 1.0.
  const float n = std::max(m, CEffect::GetDuration(EffectTypeOf(eEffectType::speca_Hit)) + 0.5f +
                                  static_cast<float>(hits) * 0.05f);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const bool several = actors_.size() > 1;
  int total = 0;
  int damaged = 0;
  for (auto it = actors_.rbegin(); it != actors_.rend(); ++it) {
    CActor* victim = AsActor(it->object);
    seq.Emplace<CCmdDamageAnim>(victim, false, 0.3f);
    seq.Emplace<CCmdSystemVoice>(victim, eVoiceGroup::Damage, 0.5f);
    seq.Emplace<CCmdIdleAnim>(victim, n, true);
    int sum = 0;
    for (int k = 0; k < hits; ++k) {
      const float when = 0.5f + static_cast<float>(k) * 0.05f;
      // The dealt amount comes back while the blow is being queued, which lets the total below be
      // written before anything has played.
      const int dealt = seq.PushMethodDamage(user, victim, this, when, true, false);
      // A hit that deals nothing gets neither splash nor sound and adds nothing to the total.
      if (dealt <= 0) continue;
      sum += dealt;
      if (CEffect* splash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_mizu2)) : nullptr) {
        splash->scaling_ = {2.5f, 2.5f};
        splash->pixelOffset_ = {50.0f, 20.0f};
        splash->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
        splash->SetPoints(victim->GetPoints());
        seq.Emplace<CCmdPlayEffect>(splash, false, when, when + CEffect::GetDuration(EffectTypeOf(eEffectType::hit_mizu2)));
      }
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0182), when);
    }
    if (sum >= 1) {
      PushLogMessage(FormatConstText(kPellidorRiverHitKey, {user->GetLogName(), victim->GetLogName(), std::to_string(sum)}),
                     several ? 1 : 0, n);
      total += sum;
      // Counts only victims who lost HP, so the average below leaves out the unhurt and cannot
      // divide by zero.
      ++damaged;
    }
    if (it->destination != nullptr) {
      const FloatPoint from = PellidorJumpCellPixel(*user, it->cell->GetPoint());
      const FloatPoint to = PellidorJumpCellPixel(*user, it->destination->GetPoint());
      // The slide's end depends on its length: 400 pixels take 0.2 seconds, so it ends at 0.5. The
      // actor's cell on the map changes only then, through the call queued at the same moment.
      const float w = 0.3f + std::hypot(to.x - from.x, to.y - from.y) * kPellidorRiverSecondsPerPixel;
      seq.Emplace<CCmdMoveLocation>(victim, from, to, 0.3f, w, 2);
      PushCall(MakeDelegator(this, &HorridRiversJade::WashActor, victim, static_cast<const CCell*>(it->destination)), w);
    }
  }
  if (several && damaged > 1) {
    // Whole-number division: 130 damage over 3 victims is reported as 43.
    PushLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(total / damaged)}), 0, n);
  }
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->destination == nullptr) continue;
    auto* item = static_cast<CItem*>(it->object);
    const FloatPoint from = PellidorJumpCellPixel(*user, it->cell->GetPoint());
    const FloatPoint to = PellidorJumpCellPixel(*user, it->destination->GetPoint());
    const float w = 0.3f + std::hypot(to.x - from.x, to.y - from.y) * kPellidorRiverSecondsPerPixel;
    seq.Emplace<CCmdMoveLocation>(item, from, to, 0.3f, w, 2);
    PushCall(MakeDelegator(this, &HorridRiversJade::WashItem, item, static_cast<const CCell*>(it->destination)), w);
  }
  for (const QzPoint& p : puddles_) PushCall(MakeDelegator(&PellidorRiverMakePuddle, map_, p), 0.3f);
}

// When queued this runs well after the planning, so the actor is tested again: the blows may have
// killed it or it may have been released.
void HorridRiversJade::WashActor(CActor* actor, const CCell* cell) {
  if (actor == nullptr || cell == nullptr || map_ == nullptr || actor->IsReleased() || !actor->IsAlive()) return;
  // Asked before the move, while the actor is not yet on the cell. If the cell has become closed
  // to it since the planning, it is still set down there and a warp is queued to take it away.
  const bool enterable = map_->CanEnter(cell, actor, false);
  RelocateActor(actor, cell->GetPoint());
  if (!enterable) {
    if (CActionManager* actions = CActionManager::GetInstance()) {
      (void)actions->AddAction(std::make_unique<CWarpAction>(actor));
    }
  }
}

void HorridRiversJade::WashItem(CItem* item, const CCell* cell) {
  if (item == nullptr || cell == nullptr || map_ == nullptr || item->IsReleased()) return;
  map_->PutGameObj(cell->GetColumn(), cell->GetRow(), item);
  // Done after the item is on its new cell, so that whatever landform lies there acts on it as on
  // arrival.
  if (auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform))) landform->AffectObject(item);
}
