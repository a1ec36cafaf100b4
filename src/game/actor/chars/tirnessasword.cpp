// Tirnessa's flaming sword: the enemy's strike with its fire ahead, and the
// boss's and the partner's sweep with fire and knock-back.
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/tirnessa.h"
#include "game/actor/damagerecords.h"
#include "game/attack/skillattack.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/conditionset.h"
#include "game/dictionaries/itemenums.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kLaevatainMessageKey = "const_g_pszLaevatainMessage_0";
constexpr const char* kLaevatainHitKey = "const_g_pszAttackActionMessage_0";
constexpr int kLaevatainCutIn = 1;
// The sweep's hits land 0.2 s in; the hurt stand and the knock-back 0.4 s after.
constexpr float kLaevatainSweepHitAt = 0.2f;
// The sweep's average-damage line waits for this delay too, so it appears together with the
// knock-back.
constexpr float kLaevatainHurtIdle = 0.4f;
constexpr float kLaevatainBurnSeAfter = 0.3f;

// The mask lets callers add to a direction without wrapping it themselves: 7 + 6 = 13 becomes 5.
// The result is null where the floor has no such cell, while `from` itself must not be null.
CCell* LaevatainStep(const CDungeonMap& floor, const CCell* from, int direction) {
  const int d = direction & 7;
  return floor.GetCell(from->GetColumn() + DirectionStepX[d], from->GetRow() + DirectionStepY[d]);
}

// Up to `count` cells from `from` along the direction, stopping at a missing cell or a wall.
void LaevatainWalkOpen(const CDungeonMap& floor, const CCell* from, int direction, int count,
                       std::vector<CCell*>& out) {
  // The starting cell is never added, and a count of zero or less adds nothing.
  const CCell* at = from;
  for (int i = 0; i < count; ++i) {
    CCell* next = LaevatainStep(floor, at, direction);
    if (next == nullptr || next->IsWall()) return;
    out.push_back(next);
    at = next;
  }
}

// The straight area: `depth` steps from the user's cell along the direction,
// each open step's cell and up to `i` cells to either side of the i-th; a
// wall step stays unburnt and the walk goes on through the wall.
void LaevatainStraightRows(const CDungeonMap& floor, const CCell& from, int direction, int depth,
                           std::vector<CCell*>& out) {
  // Makes a triangle that widens away from the user: depth 3 on open floor gives 1 + 3 + 5 = 9
  // cells.
  const CCell* centre = &from;
  for (int i = 0; i < depth; ++i) {
    centre = LaevatainStep(floor, centre, direction);
    if (centre == nullptr) return;
    // The centre has already moved onto the wall, so the next round goes on from there. The wall's
    // row loses its side cells as well.
    if (centre->IsWall()) continue;
    out.push_back(const_cast<CCell*>(centre));
    // Adding 6 and adding 2 turn a quarter to either side of the walk's direction.
    LaevatainWalkOpen(floor, centre, direction + 6, i, out);
    LaevatainWalkOpen(floor, centre, direction + 2, i, out);
  }
}

// The diagonal area: rows from the user's cell and `rows - 1` steps along
// (d + 1), each its start (not the user's cell) and up to `length(k)` cells along (d - 1).
template <class Length>
void LaevatainDiagonalRows(const CDungeonMap& floor, const CCell& from, int facing, int rows, Length length,
                           std::vector<CCell*>& out) {
  // For a diagonal facing these are the two straight directions beside it: facing 1 gives 0 and 2.
  // The rows start along one and run along the other, which fills the corner between them.
  const int main = (facing + 7) & 7;
  const int side = (facing + 1) & 7;
  const CCell* start = &from;
  for (int k = 0; k < rows; ++k) {
    if (k > 0) {
      start = LaevatainStep(floor, start, side);
      if (start == nullptr) return;
      out.push_back(const_cast<CCell*>(start));
    }
    LaevatainWalkOpen(floor, start, main, length(k), out);
  }
}

// The sword's stroke on the user's cell from `start` until it has played.
void PushLaevatainStroke(CCommandController& seq, const CActor& user, float start) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* stroke = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::skill_obrek_fire)) : nullptr;
  // Without the effect the attack goes on; only the picture of the stroke is missing.
  if (stroke == nullptr) return;
  stroke->rotation_ = static_cast<float>(user.facing_ & 7) * 2.0f * std::numbers::pi_v<float> / 9.0f;
  stroke->scaling_ = {4.0f, 4.0f};
  stroke->centre_ = {0.4f, 0.65f};
  stroke->pixelOffset_ = {30.0f, -10.0f};
  stroke->drawLayer_ = 2;
  stroke->SetPoints(user.GetPoints());
  charsteps::PushEffectPlayedOnce(seq, stroke, start);
}

// Accepts null, so callers can pass on the content of an empty cell. A living actor with Scapegoat
// is struck even if it is no foe, but the user is ruled out before that test.
bool LaevatainHits(const CActor& user, const CActor* other) {
  if (other == nullptr || !other->IsAlive() || other == &user) return false;
  return charsteps::AreFoes(user, *other) || other->HasCondition(eConditionType::Scapegoat);
}

}  // namespace

// --- Laevatain ---

std::vector<CCell*> Laevatain::FireArea(CDungeonMap& floor, const CCell& from, int facing, int rank) {
  // An odd facing is a diagonal one and takes the rows, an even one the triangle. On open floor
  // rank 3 gives 9 cells either way: diagonally 3 + 3 + 2 + 1, straight 1 + 3 + 5. A rank of zero
  // or less burns nothing.
  std::vector<CCell*> out;
  if (rank <= 0) return out;
  const int d = facing & 7;
  if ((d & 1) != 0) {
    LaevatainDiagonalRows(
        floor, from, d, rank + 1, [rank](int k) { return rank - k; }, out);
    return out;
  }
  LaevatainStraightRows(floor, from, d, rank, out);
  return out;
}

bool Laevatain::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// Strikes the target, if there is one, and then sets fire to the cells ahead. The strike builds
// its damage request itself instead of going through the method damage calls that the sweeps use.
void Laevatain::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  const bool shown = shown_ && sequence_ != nullptr;
  const std::string opening = FormatConstText(kLaevatainMessageKey, {user->GetLogName()});
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  const bool cutIn = ShouldPlayCutIn(kLaevatainCutIn);
  if (shown) {
    if (cutIn) sequence_->Emplace<CCmdPlayCutIn>(kLaevatainCutIn, 0.0f, true);
    PushLogMessage(opening, 0, 0.0f);
  } else {
    AddLogMessage(opening, 0);
  }
  // Without a target the strike goes the way the user already faces. The same direction later
  // shapes the fire.
  const int d = target != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), target->GetPoints()) : user->facing_;
  user->facing_ = static_cast<uint8_t>(d & 7);
  // The moment of the strike. Unseen it stays 0; when shown it becomes the length of the opening
  // effect, and motion, stroke and damage wait for that.
  float b = 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
    if (target != nullptr) PushNotifyPlayerStruck(target, 0.0f);
    b = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
    const int motion = user->category_ == eActorCategory::Player ? Tirnessa::kPlayerSkillAnim : AnimIndex::SkillAttack;
    seq.Emplace<CCmdPlayAnim>(user, motion, false, b);
    seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(motion) + b, true);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
    PushLaevatainStroke(seq, *user, b);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0324), b);
  }
  if (target != nullptr) {
    const BattleAttack attack = GetBattleAttack();
    BattleContext context;
    context.Init(user, target, &attack);
    DamageRequest request;
    request.attacker = user;
    request.target = target;
    request.attackType = eAttackType::Skill;
    request.formula = eDamageFormula::Normal;
    request.stat = eDamageStat::Hp;
    request.singleHit = 1;
    request.damage = context.CalcDamage(eDamageFormula::Normal);
    DamageResult result = DamageResult::Initial(true, false, GetSkillId(), b);
    // OnAttacked has to come before the next two steps, which read the damage from the result it
    // was given.
    target->OnAttacked(result, request);
    // Judged from the HP before the damage is applied, so it must stay ahead of ApplyDamage. A
    // target with 10 HP dies from 10 damage (0 is below 1) and survives 9. The subtraction is done
    // in 64 bits to avoid overflow.
    const bool dies = int64_t{target->hp_} - result.damage < 1;
    const std::string line =
        FormatConstText(kLaevatainHitKey, {user->GetLogName(), target->GetLogName(), result.damage});
    const int kind = static_cast<int>(eAttackType::Skill);
    if (shown) {
      CCommandController& seq = *sequence_;
      PushCall(MakeDelegator(static_cast<IGameObj*>(target), &IGameObj::ApplyDamage, result), b);
      PushLogMessage(line, 0, b);
      if (IsSeenCell(target)) {
        seq.Emplace<CCmdDamageAnim>(target, false, b);
        seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, b);
        // A dying target is not sent back to its idle stand.
        if (!dies) seq.Emplace<CCmdIdleAnim>(target, b + kLaevatainHurtIdle, true);
      }
      if (dies) {
        const bool visible = IsSeenCell(target);
        PushCall(MakeDelegator(&RegisterDeathRecord, target, user, visible, kind, GetSkillId(), true, 0.0f), b);
      }
    } else {
      // Unseen, the damage is applied on the spot, with the log line and the death record after
      // it.
      target->ApplyDamage(result);
      AddLogMessage(line, 0);
      if (dies) (void)RegisterDeathRecord(target, user, false, kind, GetSkillId(), true, 0.0f);
    }
  }
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CCell* from = floor != nullptr ? floor->GetCellAt(user->GetPoints()) : nullptr;
  // The strike is already dealt or queued at this point; without a cell under the user only the
  // fire is dropped.
  if (from == nullptr) return;
  bool ignited = false;
  // BurnCell stands to the left of the ||, so it runs for each cell. The other way round, the
  // first cell that caught would keep the rest from being lit.
  for (CCell* cell : FireArea(*floor, *from, d, user->rank_))
    ignited = charsteps::BurnCell(*this, floor, cell, user, b, true) || ignited;
  if (ignited) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0118), kLaevatainBurnSeAfter);
}

// --- the sweeps ---

bool LaevatainSweep::CanExecute() {
  CActor* user = AsActor(user_);
  // Both lists belong to this use alone; entries left from an earlier one would be struck or burnt
  // again.
  targets_.clear();
  cells_.clear();
  if (user == nullptr) return false;
  // The turn must come before CollectCells, which is given the user's facing.
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CCell* from = floor != nullptr ? floor->GetCellAt(user->GetPoints()) : nullptr;
  if (from == nullptr) return false;
  // Set before CollectCells, because both versions of it in the subclasses read the floor through
  // map_ without a test.
  map_ = floor;
  CollectCells(*from, user->facing_ & 7);
  for (CCell* cell : cells_) {
    CActor* other = AsActor(cell->GetObj(eGameObjType::Actor));
    if (LaevatainHits(*user, other)) targets_.push_back(other);
  }
  // True even when nobody stands in the area, since the stroke is still played and the cells may
  // still burn.
  return true;
}

// Needs the cells and the floor that CanExecute stored; before that call only the user's own cell
// could make the sweep visible.
bool LaevatainSweep::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  for (const CCell* cell : cells_) {
    if (map_ != nullptr && map_->IsVisible(cell->GetPoint(), user)) return true;
  }
  return false;
}

void LaevatainSweep::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  const std::string opening = FormatConstText(kLaevatainMessageKey, {user->GetLogName()});
  // The moment of the hits: 0 when unseen, 0.2 s when shown. Damage, fire and knock-back are all
  // timed from it.
  float e = 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    PushLogMessage(opening, 0, 0.0f);
    // The player's own motion is used only if the subclass asks for it through PlayerMotion and
    // the user really is the player.
    const int motion = PlayerMotion() && user->category_ == eActorCategory::Player ? Tirnessa::kPlayerSkillAnim
                                                                                   : AnimIndex::SkillAttack;
    seq.Emplace<CCmdPlayAnim>(user, motion, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(motion), true);
    if (user->actorType_ == Tirnessa::kActorType) {
      seq.Emplace<CCmdCallFunction>(MakeDelegator(&Tirnessa::PlayOwnVoice, user, OwnVoice()), 0.0f);
    } else {
      seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    }
    PushLaevatainStroke(seq, *user, 0.0f);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0324), 0.0f);
    e = kLaevatainSweepHitAt;
  } else {
    AddLogMessage(opening, 0);
  }
  const bool several = targets_.size() > 1;
  int hits = 0;
  int64_t sum = 0;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    int damage = 0;
    if (shown) {
      PushNotifyPlayerStruck(target, 0.0f);
      damage = sequence_->PushMethodDamage(user, target, this, e, several, true);
      if (damage > 0) {
        sequence_->Emplace<CCmdDamageAnim>(target, false, e);
        sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, e);
        // With the hits at 0.2 s the hurt stand ends at 0.6 s, the moment at which BlowAway is
        // queued.
        sequence_->Emplace<CCmdIdleAnim>(target, e + kLaevatainHurtIdle, true);
      }
    } else {
      damage = ApplyMethodDamageNow(user, target, this, several, true);
    }
    if (damage > 0) {
      ++hits;
      sum += damage;
    }
  }
  if (const std::string line = charsteps::AverageLine(sum, hits, targets_.size(), 2); !line.empty()) {
    PutLogMessage(line, 0, e + kLaevatainHurtIdle);
  }
  // The subclass decides through SetsFire whether this user's sweep burns. The cells are those
  // CanExecute gathered, so fire and blows cover the same area.
  if (SetsFire(*user)) {
    // One crackle for the whole sweep, however many cells catch.
    bool ignited = false;
    for (CCell* cell : cells_) ignited = charsteps::BurnCell(*this, map_, cell, user, e, true) || ignited;
    if (ignited) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0118), e + kLaevatainBurnSeAfter);
  }
  // The knock-back comes last in both forms, so the blows and the fire use the targets' places
  // from before they are thrown.
  if (shown)
    PushCall(MakeDelegator(this, &LaevatainSweep::BlowAway), e + kLaevatainHurtIdle);
  else
    BlowAway();
}

// When shown it runs from the queue and reads user_ and targets_ only then, so this object has to
// live until that moment with both unchanged.
void LaevatainSweep::BlowAway() {
  CActor* user = AsActor(user_);
  CActionManager* actions = CActionManager::GetInstance();
  if (user == nullptr || actions == nullptr) return;
  // The whole target list goes into one action, including targets that took no damage, as Execute
  // doesn't remove them.
  auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), targets_, false);
  blow->attackKind_ = attackKind_;
  blow->skillId_ = GetSkillId();
  blow->maxDistance_ = KnockCells();
  blow->wallDamage_ = KeepsWallImpact();
  // Ownership passes to the action manager here, so the fields have to be filled in before this
  // line; `blow` is empty afterwards.
  actions->Add(std::move(blow));
}

// The counterpart of TirnessaBarrageBoss: this one is barred under StealthEx, the other requires
// it, so the two are never usable at once.
bool LaevatainBoss::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  return actor != nullptr && !actor->HasCondition(eConditionType::StealthEx);
}

int LaevatainBoss::OwnVoice() const { return voiceid::Dalla_Battle_044; }
int LaevatainPartner::OwnVoice() const { return voiceid::Dalla_Battle_045; }

void LaevatainBoss::CollectCells(const CCell& from, int facing) {
  struct Block {
    int ox, oy, sx;
  };
  // By facing: the first row's left cell from the user, and the shift of each next row.
  constexpr Block kBlocks[DirectionCount] = {{-2, -5, 0}, {-2, -3, 1}, {1, -2, 0},  {3, -2, -1},
                                             {-2, 1, 0},  {-7, -2, 1}, {-5, -2, 0}, {-2, -3, -1}};
  // Facing 0 starts at (-2, -5) without a shift and covers rows -5 to -1, columns -2 to 2. Facing
  // 1 starts at (-2, -3) and shifts by 1 per row, so the user's own row, the fourth, spans columns
  // 1 to 5. The user's cell lies outside all eight blocks.
  const Block& b = kBlocks[facing & 7];
  // Straight facings cover 5 rows of 5, at most 25 cells; diagonal ones take a slanted block of 6
  // rows, at most 30.
  const int rows = (facing & 1) != 0 ? 6 : 5;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < 5; ++j) {
      CCell* cell = map_->GetCell(from.GetColumn() + b.ox + b.sx * i + j, from.GetRow() + b.oy + i);
      // Each cell is tested by itself, so a wall is left out but doesn't shield the cells behind
      // it.
      if (cell != nullptr && !cell->IsWall()) cells_.push_back(cell);
    }
  }
}

void LaevatainPartner::CollectCells(const CCell& from, int facing) {
  constexpr int kDepth = 3;
  if ((facing & 1) != 0) {
    // Four rows with a constant length of 3 fill a square of 4 by 4 without the user's cell: 3 + 3
    // * 4 = 15 cells on open floor. Laevatain's rows grow shorter instead and leave a triangle.
    LaevatainDiagonalRows(
        *map_, from, facing, kDepth + 1, [](int) { return kDepth; }, cells_);
    return;
  }
  // The same triangle as Laevatain's at rank 3, with the depth fixed instead of taken from the
  // user's rank.
  LaevatainStraightRows(*map_, from, facing, kDepth, cells_);
}
