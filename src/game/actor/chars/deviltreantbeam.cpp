// The tree boss's heavy attacks: the destruction beam down the band below
// it, which wears the victims' gear and knocks them south, and the caloric
// nails that rain onto the room and stay burning. Both always play.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actorvoice.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/chars/deviltreant.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformcaloric.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// The keys name text templates that FormatConstText fills before a line goes to the log; the last
// three belong to WearEquipment, which writes to the log directly instead of through the sequence.
constexpr const char* kBeamKey = "const_g_pszDestructionBeam";
constexpr const char* kNailKey = "const_g_pszCaloricNail";
constexpr const char* kBlessingLostKey = "const_g_pszItemCurseMessage_2";
constexpr const char* kWeaponWornKey = "const_g_pszItemLevelDownMessage_0";
constexpr const char* kShieldWornKey = "const_g_pszItemLevelDownMessage_1";
constexpr int kBeamCutIn = 86;
constexpr int kNailCutIn = 85;
// In pixels. Execute raises the camera by this much and pushes its screen sets down by the same
// amount, so the two shifts cancel and the beam stays on the tree. Changing one use without the
// other would tear the picture from the boss.
constexpr float kBeamLift = 320.0f;
// Times on the sequence's clock. Damage and gear wear land at kBeamHit, and the knock south waits
// for kBeamEnd, so victims are hurt where they stood before they are moved.
constexpr float kBeamHit = 1.8f;
constexpr float kBeamEnd = 2.1f;
// A tree of this rank or more knocks through a heavy shield.
constexpr int kHeavyBreakingRank = 3;
// A tree of this rank or more plants nails that burn the player's bag.
constexpr int kBurningNailRank = 2;

int Set(eAnim set) { return static_cast<int>(set); }

}  // namespace

// ---- DestructionBeam ----

int32_t DestructionBeam::FixedDamageOf(int32_t hp, int32_t maxHp) {
  // Fifteen percent of current HP plus a tenth of the maximum plus 100, each division dropping its
  // fraction. With 240 of 300 HP that is 36 + 30 + 100 = 166. The 64-bit sum keeps hp * 15 from
  // overflowing before the clamp brings it back into range.
  const int64_t value = int64_t{hp} * 15 / 100 + int64_t{maxHp} / 10 + 100;
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

// Below a maximum of 200 the wear is k itself, and from 200 up it is k percent of the maximum.
// With k = 3, a maximum of 99 takes 10 down to 7, while a maximum of 250 loses 750 / 100 = 7 and
// takes 10 down to 3. The result stops at minus the maximum: -98 of 99 with k = 3 ends at -99, not
// -101.
int32_t DestructionBeam::AugAfterWear(int32_t aug, int32_t maxAug, int32_t k) {
  constexpr int32_t kShareFrom = 200;
  const int64_t worn = maxAug >= kShareFrom ? int64_t{k} * maxAug / 100 : k;
  return static_cast<int32_t>(std::max<int64_t>(int64_t{aug} - worn, -int64_t{maxAug}));
}

// Tests the column distance only. Which side the target stands on, whether it lives and whether it
// is hostile are checked in CanExecute, so a true result here does not by itself mean the beam
// will strike.
bool DestructionBeam::CanTarget(IGameObj* user, IGameObj* target) const {
  return user != nullptr && target != nullptr && std::abs(user->GetPoints().x - target->GetPoints().x) <= kHalfWidth;
}

// Gathers the victims that Execute and BlowAway later read from targets_, so it must run first. It
// returns true even when nobody was found, which lets the beam play over an empty band.
bool DestructionBeam::CanExecute() {
  targets_.clear();
  const CActor* tree = AsActor(user_);
  if (tree == nullptr || map_ == nullptr) return true;
  const Orrin::Primitive::QzPoint at = tree->GetPoints();
  // The band reaches the floor's bottom edge; walls do not stop it.
  for (int column = at.x - kHalfWidth; column <= at.x + kHalfWidth; ++column) {
    // Starts one row below the tree and steps south until there is no neighbour. A column outside
    // the map gives a null first cell and is passed over.
    for (const CCell* cell = map_->GetCell(column, at.y + 1); cell != nullptr;
         cell = cell->GetNeighbour(static_cast<int>(eDirectionType::South))) {
      CActor* other = AsActor(cell->GetObj(eGameObjType::Actor));
      if (other != nullptr && other != tree && other->IsAlive() && tree->IsHostileTo(*other)) targets_.push_back(other);
    }
  }
  return true;
}

// Lays the whole attack out on the sequence by time. WearEquipment and BlowAway are pushed as
// deferred calls on this object, so it and its targets_ must stay intact until the sequence has
// run them.
void DestructionBeam::Execute() {
  CActor* tree = AsActor(user_);
  if (tree == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  const FloatPoint base = tree->pixelPos_;
  charsteps::PushFixCamera(seq, map_, {base.x, base.y - kBeamLift}, 0.0f);
  if (ShouldPlayCutIn(kBeamCutIn)) seq.Emplace<CCmdPlayCutIn>(kBeamCutIn, 0.0f, true);
  PushLogMessage(FormatConstText(kBeamKey, {tree->GetLogName()}), 0, 0.0f);
  PushTreantIdleStop(seq, 0.03f);
  const int head = Set(eAnim::DevilTrent_Beam_Head);
  const int body = Set(eAnim::DevilTrent_Body_Beam);
  PushPlayScreenAnimationAt(seq, head, 0.0f, kBeamLift, 0.0f);
  PushPlayScreenAnimationAt(seq, body, 0.0f, kBeamLift, 0.0f);
  constexpr float kShake = 50.0f;
  constexpr FloatPoint kPeriods{0.09f, 0.06f};
  seq.Emplace<CCmdAnimationShakeCamera>(base, kShake, kPeriods, 0.0f, kBeamEnd, true, true, 0.0f);
  for (int set : {head, body}) {
    seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(set), FloatPoint{0.0f, kBeamLift}, kShake, kPeriods, 0.0f,
                                    kBeamEnd, true, true, 0.0f);
  }
  charsteps::PushFollowViewer(seq, map_, kBeamEnd);
  PushStopScreenAnimation(seq, head, kBeamEnd);
  // The body stops slightly after the idle look is started again at kBeamEnd, so the two overlap
  // and the tree is not left undrawn between them.
  PushStopScreenAnimation(seq, body, kBeamEnd + 0.03f);
  PushTreantIdleStart(seq, *tree, kBeamEnd);
  constexpr int kAlwaysPercent = 100;  // the shout's chance
  PushCall(MakeDelegator(&tree->voice_, &CActorVoice::PlaySystemVoice, static_cast<int>(eVoiceGroup::Barrage),
                         kAlwaysPercent),
           0.0f);
  const bool many = targets_.size() > 1;
  // Summed in 64 bits because several large 32-bit hits could overflow an int. Only hits above
  // zero are added and counted, while the number of targets is handed to AverageLine separately.
  int64_t total = 0;
  int hits = 0;
  for (IGameObj* obj : targets_) {
    CActor* x = AsActor(obj);
    // One field serves all the targets in turn, so it has to be worked out again from this
    // victim's HP right before its damage is pushed. Moving it out of the loop would give everyone
    // the same figure.
    fixedDamage_ = FixedDamageOf(x->hp_, x->maxHp_);
    const int d = seq.PushMethodDamage(tree, x, this, kBeamHit, many, true);
    if (d > 0) {
      total += d;
      ++hits;
    }
    // Pushed whatever the damage was, so a victim that lost no HP still has its gear worn.
    PushCall(MakeDelegator(this, &DestructionBeam::WearEquipment, x), kBeamHit);
    PushNotifyPlayerStruck(x, 0.0f);
    x->PlayStandAnim(x->facing_);
    // From here on there is only show. Damage, wear and the notice to the player are already
    // pushed, so a victim out of sight is affected all the same.
    if (!IsSeenCell(x)) continue;
    if (d > 0) {
      if (CDungeonMap::IsAdjacent(x->GetPoints(), tree->GetPoints())) PushTurnToward(x, tree, 0.0f);
      seq.Emplace<CCmdDamageAnim>(x, false, 0.0f);
      seq.Emplace<CCmdSystemVoice>(x, eVoiceGroup::Damage, kBeamHit);
      seq.Emplace<CCmdIdleAnim>(x, kBeamEnd, true);
    }
    charsteps::PushHitSpark(*this, x, kBeamHit);
  }
  if (const std::string line = charsteps::AverageLine(total, hits, targets_.size(), 2); !line.empty()) {
    PushLogMessage(line, 0, kBeamEnd);
  }
  if (!targets_.empty()) PushCall(MakeDelegator(this, &DestructionBeam::BlowAway), kBeamEnd);
  charsteps::PushFollowViewer(seq, map_, kBeamEnd);
}

// Runs at kBeamHit, once for each victim. An AntiDeterioration orb spares both pieces entirely,
// even their blessings.
void DestructionBeam::WearEquipment(CActor* target) {
  const CActor* tree = AsActor(user_);
  if (target == nullptr || target->FindEquipOrb(static_cast<int>(eOrbType::AntiDeterioration))) return;
  MessageLog& log = MessageLog::getInstance();
  // The amulet is spared.
  for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield}) {
    auto* item = dynamic_cast<CEquipImpl*>(target->GetEquipment(slot));
    if (item == nullptr) continue;
    // A blessing is spent in place of the wear: it is removed, and this piece keeps its level for
    // this beam. The next beam finds the piece unprotected.
    if (item->HasFlags(ItemStateFlags::Blessed)) {
      item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Blessed);
      log.AddMessage(FormatConstText(kBlessingLostKey, {item->GetLogName()}));
      continue;
    }
    const int32_t most = item->GetMaxAug();
    const int32_t aug = item->aug_;
    // Already at the lowest level, so there is nothing to take and no line to show.
    if (aug <= -most) continue;
    // The bounds are 1 and the tree's rank plus one, so a rank 2 tree rolls between 1 and 3. Each
    // piece gets its own roll.
    const int32_t k = GameRandom::Range(1, (tree != nullptr ? tree->rank_ : 0) + 1);
    const int32_t after = AugAfterWear(aug, most, k);
    if (after >= aug) continue;
    const char* key = item->IsCategory(eItemCategory::Shield) ? kShieldWornKey : kWeaponWornKey;
    log.AddMessage(FormatConstText(key, {item->GetLogName(), aug - after}));
    item->SetAug(after);
  }
}

// Runs from the sequence at kBeamEnd and only queues the knock as a further action. It checks the
// tree and the action manager again because it runs later than Execute.
void DestructionBeam::BlowAway() {
  CActor* tree = AsActor(user_);
  CActionManager* actions = CActionManager::GetInstance();
  if (tree == nullptr || actions == nullptr || targets_.empty()) return;
  const bool throughHeavy = tree->rank_ >= kHeavyBreakingRank;
  auto blow = std::make_unique<CBlowOutAction>(tree, targets_, static_cast<int>(eDirectionType::South), throughHeavy);
  // These fields must be filled in before Add, because std::move hands the action over and leaves
  // blow empty.
  blow->attackKind_ = attackKind_;
  blow->skillId_ = GetSkillId();
  blow->maxDistance_ = kKnockDistance;
  blow->collisionDamage_ = 10;
  blow->turbulentAir_ = true;
  actions->Add(std::move(blow));
}

// ---- CaloricNail ----

bool CaloricNail::CanExecute() {
  cells_.clear();
  const CActor* tree = AsActor(user_);
  if (tree == nullptr || map_ == nullptr) return true;
  const Orrin::Primitive::QzPoint own = tree->GetPoints();
  // A cell can take a nail if it is floor, is not the tree's own cell and holds no landform yet.
  // The same test serves the cells near the target and those drawn from the room.
  const auto free = [&](const CCell& cell) {
    return cell.GetPoint() != own && cell.IsFloor() && cell.GetObj(eGameObjType::Landform) == nullptr;
  };
  if (target_ != nullptr) {
    const Orrin::Primitive::QzPoint centre = target_->GetPoints();
    // Walks a diamond around the target, each row narrowing with its distance from the centre. A
    // radius of 2 would give rows of 1, 3, 5, 3 and 1 cells, 13 in all, before unsuitable ones are
    // dropped.
    for (int i = -kNearRadius; i <= kNearRadius; ++i) {
      const int span = kNearRadius - std::abs(i);
      for (int j = -span; j <= span; ++j) {
        CCell* cell = map_->GetCell(centre.x + j, centre.y + i);
        if (cell != nullptr && free(*cell)) cells_.push_back(cell);
      }
    }
    // Shuffling before the cut makes the kept cells a random choice; without it the top rows of
    // the diamond would always win.
    if (cells_.size() > kNearNails) {
      ShuffleArray(cells_.data(), static_cast<int>(cells_.size()));
      cells_.resize(kNearNails);
    }
  }
  for (CCell* cell : cells_) cell->workFlags_ |= WorkReserved;
  charsteps::DrawRoomCells(*map_, tree, kNails, cells_, [&free](CCell& cell) {
    if (!free(cell)) return false;
    cell.workFlags_ |= WorkReserved;
    return true;
  });
  // Top row first, each from the left.
  const int width = map_->GetWidth();
  // The order matters beyond looks: a cell's index in cells_ picks its launch point in kLaunch and
  // its step from NailStep.
  std::stable_sort(cells_.begin(), cells_.end(), [width](const CCell* a, const CCell* b) {
    return a->GetPoint().x + a->GetPoint().y * width < b->GetPoint().x + b->GetPoint().y * width;
  });
  return true;
}

void CaloricNail::Execute() {
  // A reserved cell is freed by its nail's planting; the ones no nail was
  // thrown at (the throw stopped early, or more cells than nails) here.
  const size_t thrown = ThrowNails();
  // When ThrowNails gives up early it returns 0, and this loop frees every cell. A mark left
  // behind would stay on the map after the attack.
  for (size_t i = thrown; i < cells_.size(); ++i) cells_[i]->workFlags_ &= static_cast<uint8_t>(~WorkReserved);
}

// Returns how many leading cells had a planting pushed. That number must match the loop's bound
// below, since Execute frees just the cells from there on.
size_t CaloricNail::ThrowNails() {
  CActor* tree = AsActor(user_);
  if (tree == nullptr || sequence_ == nullptr) return 0;
  CCommandController& seq = *sequence_;
  tree->PlayStandAnim(tree->facing_);
  PushNotifyPlayerStruck(target_, 0.0f);
  charsteps::PushFixCamera(seq, map_, tree->pixelPos_, 0.0f);
  if (ShouldPlayCutIn(kNailCutIn)) seq.Emplace<CCmdPlayCutIn>(kNailCutIn, 0.0f, true);
  PushLogMessage(FormatConstText(kNailKey, {tree->GetLogName()}), 0, 0.0f);
  PushTreantIdleStop(seq, 0.03f);
  const int body = Set(eAnim::DevilTrent_Neil_Body);
  PushPlayAnimation(seq, body, 0.0f, nullptr);
  constexpr float kThrown = 0.54f;
  charsteps::PushFollowViewer(seq, map_, kThrown);
  PushStopScreenAnimation(seq, body, kThrown + 0.03f);
  PushTreantIdleStart(seq, *tree, kThrown);
  seq.Emplace<CCmdSystemVoice>(tree, eVoiceGroup::Spell, 0.0f);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  FloatPoint home;
  tree->CellToPixel(home, tree->GetPoints());
  for (size_t i = 0; i < cells_.size() && i < kNails; ++i) {
    CCell* cell = cells_[i];
    // The step staggers the nails: each leaves at step * 0.06 and flies for 0.3. Step 4 leaves at
    // 0.24 and lands at 0.54, the moment kThrown brings the idle tree back.
    const int step = NailStep(i);
    const float s = static_cast<float>(step) * 0.06f;
    const float e = s + 0.3f;
    // Adds the step to the first bullet's value, so the bullet effects must stay consecutive in
    // the enum.
    const auto type = static_cast<eEffectType>(EffectTypeOf(eEffectType::DevilTrent_Neil_Bullet_0) + step);
    if (CEffect* nail = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr) {
      const FloatPoint from{home.x + kLaunch[i].x, home.y + kLaunch[i].y};
      FloatPoint to;
      nail->CellToPixel(to, cell->GetPoint());
      nail->drawLayer_ = 3;
      nail->rotation_ = charsteps::TipLeadingRotation(to.x - from.x, to.y - from.y);
      nail->pixelPos_ = from;
      seq.Emplace<CCmdPlayEffect>(nail, false, s, e);
      seq.Emplace<CCmdMoveLocation>(nail, from, to, s, e, 0);
    }
    // Kept outside the effect's branch on purpose: with no flying effect the nail is still planted
    // and its cell still released.
    PushCall(MakeDelegator(this, &CaloricNail::PlantNail, cell, step), e);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0238), s);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0228), e);
  }
  return std::min(cells_.size(), kNails);
}

void CaloricNail::PlantNail(CCell* cell, int step) {
  if (cell == nullptr || map_ == nullptr) return;
  // Released before the landform is made, so the mark is gone even if the creation fails and the
  // method leaves early.
  cell->workFlags_ &= static_cast<uint8_t>(~WorkReserved);
  CLandform* nail = map_->CreateLandform(static_cast<int>(eLandformType::CaloricNail), cell->GetPoint(), 0);
  if (nail == nullptr) return;
  nail->SetFrameOffset(step);
  const CActor* tree = AsActor(user_);
  // The rank is read when the nail lands, not when it is thrown. Without a tree or a nail
  // implementation the landform stays as it was created.
  if (auto* impl = dynamic_cast<CCaloricNailImpl*>(nail->GetImpl()); impl != nullptr && tree != nullptr) {
    impl->SetEmpowered(tree->rank_ >= kBurningNailRank);
  }
}
