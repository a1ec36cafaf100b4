// The hall boss's skills that do no direct damage: the curse on its
// neighbour, the call for monsters of the floor and the dream that scatters
// items and traps. Each shows the same frame: the camera on the boss, the
// body swapped for the skill's sets, and the camera back to the player.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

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
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/chars/evilgrathol.h"
#include "game/actor/chars/screenbody.h"
#include "game/anim/animcontainer.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/itemdroprun.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr eAnim kSpellBody = eAnim::EvilBoss_Idle;
constexpr int kSpellCutIn = 38;
// The body swap begins this long after the sets start and ends this long before the first one
// stops, so its window lies inside that set's run. With a start of 0.8 s and an end of 3.8 s it
// spans 0.83 to 3.77.
constexpr float kSpellSwapLag = 0.03f;
// Serves both as the length of the camera move and as the moment the next step begins, so the
// cut-in or the sets wait until the camera has arrived.
constexpr float kSpellArrive = 0.8f;
constexpr int kSpellSmooth = 1;
constexpr int kSpellPitfallType = static_cast<int>(eTrapType::Pitfall);
constexpr int kSpellNoPowerLossOrb = static_cast<int>(eOrbType::Antibody);
constexpr const char* kAentacleKey = "const_g_pszEvilGratholMessage_3";
constexpr const char* kInvaderKey = "const_g_pszEvilGratholMessage_4";
constexpr const char* kDreamKey = "const_g_pszEvilGratholMessage_5";
constexpr const char* kUnequipKey = "const_g_pszEvilGratholMessage_6";
constexpr const char* kSpellNoEffectKey = "const_g_pszNoEffectMessage_0";
constexpr const char* kSpellPowerKey = "const_g_pszDamageMessage_4";
constexpr const char* kSpellHungerKey = "const_g_pszApetiteStimulationMessage_1";

// The shared frame up to the skill's own steps: the message, the camera
// raised `lift` above the user, the optional cut-in and the body swap for
// `sets`. Answers when the sets start (a) and when the first ends (c).
struct SpellTimes {
  float a;
  float c;
};
// Both Execute methods with a moment of impact and those without build on the returned times, so
// this has to run before they queue their own steps. `sets` must hold at least one entry, because
// its first element is read for the end time.
SpellTimes PushSpellFrame(CAttackMethod& method, CCommandController& sequence, CActor& user, const char* key, float lift,
                     std::initializer_list<eAnim> sets) {
  method.PushNotifyPlayerStruck(method.target_, 0.0f);
  method.PushLogMessage(FormatConstText(key, {user.GetLogName()}), 0, 0.0f);
  const FloatPoint p{user.pixelPos_.x, user.pixelPos_.y - lift};
  sequence.Emplace<CCmdMoveCamera>(nullptr, p, 0.0f, kSpellArrive, kSpellSmooth);
  float a = kSpellArrive;
  // With the cut-in the sets are queued at 0 instead of 0.8, and every time derived from `a`
  // shifts with it.
  if (ShouldPlayCutIn(kSpellCutIn)) {
    sequence.Emplace<CCmdPlayCutIn>(kSpellCutIn, kSpellArrive, true);
    a = 0.0f;
  }
  for (eAnim set : sets) PushPlayAnimation(sequence, static_cast<int>(set), a, nullptr);
  // Only the first set decides the end; the others start at the same moment and do not lengthen
  // the frame. A first set of 3 s started at 0.8 gives 3.8.
  const float c = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(*sets.begin())) + a;
  PushBodySwap(sequence, user, kSpellBody, a + kSpellSwapLag, c - kSpellSwapLag);
  return {a, c};
}

// The camera back to the player from above the user, from c on.
void PushSpellCameraHome(CCommandController& sequence, const CActor& user, CDungeonMap* floor, float lift, float c) {
  PushGratholCameraHome(sequence, floor, {user.pixelPos_.x, user.pixelPos_.y - lift}, c);
}

}  // namespace

// ---- EvilGratholAentacle ----

int EvilGratholAentacle::PowerAfter(int power, int maxPower) {
  if (power <= kPowerLoss) return 1;
  return std::min(maxPower, power - kPowerLoss);
}

// Lists what would still change something on this target, each affliction at most once. A player
// can have up to five entries, anyone else up to three, and an empty list makes Strike report no
// effect.
std::vector<EvilGratholAentacle::Affliction> EvilGratholAentacle::PossibleOn(const CActor& target) {
  std::vector<Affliction> out;
  // MightyGuard shuts out the two conditions only; power, satiety and equipment are judged
  // separately below.
  if (!target.HasCondition(eConditionType::MightyGuard)) {
    if (!target.HasCondition(eConditionType::Slow)) out.push_back(Affliction::Slowness);
    if (!target.HasCondition(eConditionType::Poisoning)) out.push_back(Affliction::Poison);
  }
  // Power of 1 is already the floor of PowerAfter, so there would be nothing left to take.
  if (target.power_ > 1 && !target.FindEquipOrb(kSpellNoPowerLossOrb) &&
      !target.HasStable(static_cast<int>(eStableState::InvalidPowerDown))) {
    out.push_back(Affliction::PowerLoss);
  }
  if (target.category_ == eActorCategory::Player) {
    if (target.satiety_ != 0) out.push_back(Affliction::Hunger);
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
      // One worn piece is enough to make the entry possible, so the scan stops there; Strike
      // chooses the actual slot later.
      if (target.GetEquipment(static_cast<eEquipSlot>(slot)) != nullptr) {
        out.push_back(Affliction::Unequipping);
        break;
      }
    }
  }
  return out;
}

// Runs from the queued call, not from Execute, so the afflictions are judged by the target's state
// at the moment of the strike.
void EvilGratholAentacle::Strike(CActor* target) {
  if (target == nullptr) return;
  CActor* user = AsActor(user_);
  std::vector<Affliction> possible = PossibleOn(*target);
  if (possible.empty()) {
    AddLogMessage(FormatConstText(kSpellNoEffectKey, {}), 0);
    return;
  }
  // Shuffling and then taking the first k entries draws k different afflictions at random, with no
  // repeats to check for.
  ShuffleArray(possible.data(), static_cast<int>(possible.size()));
  // Two or three afflictions are wanted, but the list may be shorter: a target with a single
  // possible entry gets just that one.
  const size_t k = std::min<size_t>(GameRandom::Instance().chance(0.5f) ? 2 : 3, possible.size());
  const int16_t id = GetSkillId();
  for (size_t i = 0; i < k; ++i) {
    switch (possible[i]) {
      case Affliction::Slowness:
      case Affliction::Poison: {
        const eConditionType type =
            possible[i] == Affliction::Slowness ? eConditionType::Slow : eConditionType::Poisoning;
        ApplyConditionNow(user, target, eAttackType::Skill, id, static_cast<int>(type), -1, false, false, false,
                          false);
        break;
      }
      case Affliction::PowerLoss: {
        const int before = target->power_;
        target->SetPower(PowerAfter(before, target->maxPower_));
        target->RecalcPower();
        // The loss is measured after SetPower and RecalcPower have both run, so the message gives
        // the real difference: from 8 down to 5 it says 3. If power ends no lower, nothing is
        // logged.
        if (target->power_ < before) {
          AddLogMessage(FormatConstText(kSpellPowerKey, {target->GetLogName(), before - target->power_}), 0);
        }
        break;
      }
      case Affliction::Hunger: {
        const int before = target->satiety_;
        // Satiety stops at 0, and the message below reports what was really taken, which is less
        // than kSatietyLoss when less was left.
        target->SetSatiety(std::max(0, before - kSatietyLoss));
        if (target->satiety_ < before) {
          AddLogMessage(FormatConstText(kSpellHungerKey, {target->GetLogName(), before - target->satiety_}), 0);
        }
        break;
      }
      case Affliction::Unequipping: {
        std::vector<int> worn;
        for (int slot = 0; slot < EquipSlotCount; ++slot) {
          if (target->GetEquipment(static_cast<eEquipSlot>(slot)) != nullptr) worn.push_back(slot);
        }
        // The remainder below would divide by zero on an empty list, so this check has to come
        // before the draw.
        if (worn.empty()) break;
        // The remainder indexes the list of worn slots, not the slots themselves: with slots 0 and
        // 2 worn, a random 7 gives 7 % 2 = 1 and so slot 2.
        const int slot = worn[GameRandom::Instance().nextUInt32() % worn.size()];
        IItemImpl* item = target->GetEquipment(static_cast<eEquipSlot>(slot));
        // Logged before Unequip, while the slot still holds the item whose name is read.
        AddLogMessage(FormatConstText(kUnequipKey, {target->GetLogName(), item->GetLogName()}), 0);
        target->Unequip(slot, true);
        break;
      }
    }
  }
}

// Without a target the frame still plays in full; only the steps between the frame and the
// camera's return are left out.
void EvilGratholAentacle::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  constexpr float kLift = 200.0f;
  CActor* target = AsActor(target_);
  if (target != nullptr) target->PlayStandAnim(target->facing_);
  const auto [a, c] = PushSpellFrame(*this, *sequence_, *user, kAentacleKey, kLift,
                                     {eAnim::EvilBoss_Aentacle, eAnim::EvilBoss_Aentacle_smoke});
  if (target != nullptr) {
    // The strike lands 2 s after the sets start.
    const float b = a + 2.0f;
    // The call is bound to this object and to the target pointer, so both must still exist when
    // the sequence reaches it. With the sets starting at 0.8 it runs at 2.8, together with the
    // turn, the damage pose and the voice.
    PushCall(MakeDelegator(this, &EvilGratholAentacle::Strike, target), b);
    PushTurnToward(target, user, b);
    sequence_->Emplace<CCmdDamageAnim>(target, false, b);
    sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, b);
    sequence_->Emplace<CCmdIdleAnim>(target, c, true);
  }
  PushSpellCameraHome(*sequence_, *user, map_, kLift, c);
}

// ---- EvilGratholInvader ----

namespace {

// The cells a monster may come to: within three steps of the centre, ground
// the user could enter, rows from the top and each from the left.
std::vector<CCell*> InvaderCells(const CDungeonMap& floor, const IGameObj* user, Orrin::Primitive::QzPoint centre,
                                 bool firstOnly) {
  std::vector<CCell*> cells;
  const int r = EvilGratholInvader::kRadius;
  for (int dy = -r; dy <= r; ++dy) {
    // The span shrinks as the row moves away from the centre, which makes a diamond and not a
    // square. With a radius of 3, row -2 covers dx from -1 to 1, and the whole shape has 25 cells.
    const int span = r - std::abs(dy);
    for (int dx = -span; dx <= span; ++dx) {
      CCell* cell = floor.GetCell(centre.x + dx, centre.y + dy);
      if (cell == nullptr || !cell->IsFloor() || !floor.CanEnter(cell, user, false)) continue;
      cells.push_back(cell);
      // CanTarget only asks whether any cell exists, so it can stop at the first hit.
      if (firstOnly) return cells;
    }
  }
  return cells;
}

}  // namespace

// The count it reads is set back to 0 by Execute, so one call has to be followed by a new wait
// before the next. A user that is not this boss is refused.
bool EvilGratholInvader::CanUse(IGameObj* user) const {
  const EvilGrathol* boss = EvilGratholOf(user);
  return boss != nullptr && boss->alone_ >= EvilGrathol::kLonelyTurns;
}

// Measures around the target, as CanExecute does when it has one, and asks for at least one
// enterable cell. Whether the floor has monsters to offer is not checked here.
bool EvilGratholInvader::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || target == nullptr || actor->floorMap_ == nullptr) return false;
  return !InvaderCells(*actor->floorMap_, user, target->GetPoints(), true).empty();
}

// Its answer is true on each path; the real work is filling cells_, which Execute reads, so it has
// to run first. Without a target the cells lie around the user, and without a map the list stays
// empty.
bool EvilGratholInvader::CanExecute() {
  cells_.clear();
  const IGameObj* centre = target_ != nullptr ? target_ : user_;
  if (map_ == nullptr || centre == nullptr) return true;
  cells_ = InvaderCells(*map_, user_, centre->GetPoints(), false);
  // InvaderCells returns rows from the top, so cutting the list without the shuffle would favour
  // the upper cells.
  ShuffleArray(cells_.data(), static_cast<int>(cells_.size()));
  if (cells_.size() > kMostCalled) cells_.resize(kMostCalled);
  return true;
}

void EvilGratholInvader::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  constexpr float kLift = 250.0f;
  const float c = PushSpellFrame(*this, *sequence_, *user, kInvaderKey, kLift, {eAnim::EvilBoss_Invader}).c;
  const std::vector<FloorActorEntry> candidates =
      map_ != nullptr ? charsteps::FloorCallCandidates(*map_) : std::vector<FloorActorEntry>{};
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The conditional yields a temporary copy of cells_, so the loop does not walk the member
  // itself. It runs zero times without candidates, which also covers a null map_ and keeps the
  // dereference below valid.
  for (const CCell* cell : candidates.empty() ? std::vector<CCell*>{} : cells_) {
    // Drawn anew for each cell from an unchanged list, so the same entry can come up more than
    // once. A failed draw ends the loop, while a failed spawn below costs only its own cell.
    const int picked = PickWeightedIndex(candidates.data(), static_cast<int>(candidates.size()));
    if (picked < 0) break;
    const FloorActorEntry& entry = candidates[static_cast<size_t>(picked)];
    // A monster that finds no place is simply not made.
    IGameObj* monster = map_->SpawnEnemy(entry.actorType, entry.rank, entry.level, cell->GetPoint());
    if (monster == nullptr) continue;
    if (CActor* actor = AsActor(monster)) {
      actor->stableFlags_ |= 1u << static_cast<unsigned>(eStableState::InvalidLevelChange);
    }
    // The monster is created while the sequence is still being built, long before its entrance is
    // shown. It stays hidden until the queued visibility step, kShowLag after the smoke and the
    // sound.
    monster->visible_ = 0;
    monster->SetColor(64, 64, 64);
    // Without an object manager or an effect only the smoke is lost; the sound and the reveal are
    // queued all the same, so the monster does not stay invisible.
    if (CEffect* smoke = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Effect_LvUpSmoke))
                                            : nullptr) {
      smoke->animSpeed_ = 1.5f;
      smoke->scaling_ = {2.0f, 2.0f};
      smoke->pixelOffset_ = {50.0f, 25.0f};
      smoke->SetPoints(monster->GetPoints());
      sequence_->Emplace<CCmdPlayOneShotEffect>(smoke, c);
    }
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), c);
    sequence_->Emplace<CCmdSetVisibility>(monster, true, c + kShowLag);
  }
  PushSpellCameraHome(*sequence_, *user, map_, kLift, c);
  // Cleared even when no monster came, so a fruitless call uses up the wait too.
  if (EvilGrathol* boss = EvilGratholOf(user)) boss->alone_ = 0;
}

// ---- DreamMagic ----

bool DreamMagic::CanUse(IGameObj* user) const {
  const EvilGrathol* boss = EvilGratholOf(user);
  return boss != nullptr && boss->dreams_ <= EvilGrathol::kMostDreamsBefore;
}

void DreamMagic::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  constexpr float kLift = 250.0f;
  const float c = PushSpellFrame(*this, *sequence_, *user, kDreamKey, kLift,
                                 {eAnim::EvilBoss_DreamMagic, eAnim::EvilBoss_DreamMagic_mouse})
                      .c;
  // The floor is changed by a queued call at the end of the first set, not while the sequence is
  // being built.
  PushCall(MakeDelegator(this, &DreamMagic::SpreadItems), c);
  PushSpellCameraHome(*sequence_, *user, map_, kLift, c);
}

void DreamMagic::SpreadItems() {
  CActor* user = AsActor(user_);
  // The call arrives later than Execute, so user and floor are looked up again, with the user's
  // own floor standing in for a null map_.
  CDungeonMap* floor = map_ != nullptr ? map_ : (user != nullptr ? user->floorMap_ : nullptr);
  if (floor == nullptr) return;
  const DungeonDescSet* desc = floor->GetPopulation().desc;
  if (desc != nullptr) {
    // Both objects live to the end of this block and so span both loops; `drops` is declared
    // second and therefore destroyed first.
    const GratholCellGuard guard(*floor, user);
    // Nothing but these drops changes the floor until the last one lies.
    const ItemDropRun drops(*floor);
    for (int i = 0; i < kItems; ++i) {
      if (const ItemTableEntry* entry = desc->PickCategoryItem(kItemRow)) floor->CreateItem(*entry, {-1, -1}, 0);
    }
    for (int i = 0; i < kTraps; ++i) {
      const ItemTableEntry* entry = desc->PickCategoryItem(kTrapRow);
      // A missing entry or a pitfall uses up its turn without a new draw, so fewer than kTraps
      // traps may appear.
      if (entry == nullptr || entry->type == kSpellPitfallType) continue;
      CItem* trap = floor->CreateItem(*entry, {-1, -1}, 0);
      // The cast gives null for an item without a trap implementation, which then stays as
      // created.
      if (auto* impl = trap != nullptr ? dynamic_cast<CTrapImpl*>(trap->GetImpl()) : nullptr) impl->SetDetected(true);
    }
  }
  // Counted when the items are spread, not when the skill starts. A floor without a descriptor
  // still counts as a dream, while a missing floor has returned before this point.
  if (EvilGrathol* boss = EvilGratholOf(user)) ++boss->dreams_;
}
