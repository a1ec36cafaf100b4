/*
 * Gives Frelka her animations, her heat weakness and her two cold attacks. Setup splits by
 * category: a player gets her own animation records and the general attacks, everyone else gets
 * the ice strike and Freezing. Moving next to fire or failing a sun bathing roll leads to Melt,
 * which registers a death of a special kind that ConfirmDeath later recognises and answers with a
 * water item. RefreshEquipAnimations rebuilds overlays and animation rows from the gear worn.
 * Freezing slows and freezes foes, while on other targets it freezes carried items.
 */
#include "game/actor/chars/frelka.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/moveai.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/item/drugimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdescqueries.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kFrelkaFrozenItemKey = "const_g_pszFreezingMessage_0";
constexpr const char* kFrelkaKeptWarmKey = "const_g_pszFreezingMessage_1";
// A death her own nature brings (the melt): no killer, no revival by Morlevan.
constexpr int kFrelkaOwnDeathKind = 16;
constexpr int16_t kFrelkaNoSkill = -1;
constexpr float kFrelkaIceScale = 1.5f;
constexpr float kFrelkaIceLag = 0.15f;

// Methods for Frelka in each category but Player, friends included. The table below is the
// player's.
constexpr SkillRow kFrelkaMethods[] = {
    BasicRow<IceAttack>(),
    SkillRowOf<Freezing>(eSkillId::Freezing, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent, 1, 15),
};
constexpr SkillRow kFrelkaPlayerMethods[] = {BasicRow<CGeneralAttack>(),       BasicRow<CGeneralBarrage>(),
                                             BasicRow<CGeneralSpreadBarrage>(), BasicRow<CGeneralAroundBarrage>(),
                                             BasicRow<CGeneralPenetrateBarrage>()};

// A record on the standard sheet's cells of `index`, of `frames` frames at
// `fps`: frame i shows the standard record's frame i modulo its length.
AnimDef FrelkaRecord(int index, int frames, int fps, int8_t loops) {
  const AnimDef& base = DefaultAnimDef(index);
  AnimDef def = base;
  def.fps = static_cast<int8_t>(fps);
  def.loops = loops;
  def.frameCount = static_cast<int8_t>(frames);
  def.frames.clear();
  def.pages.clear();
  // At least 1, so the modulo below cannot divide by zero. With a standard record of 4 frames and
  // 14 wanted, the frames shown are 0 1 2 3 0 1 and so on up to index 13, which is 1 again. Pages
  // use the same index, so a page list that is not empty has to run parallel to the frames.
  const size_t n = std::max<size_t>(base.frames.size(), 1);
  for (int i = 0; i < frames; ++i) {
    def.frames.push_back(base.frames.empty() ? 0 : base.frames[static_cast<size_t>(i) % n]);
    def.pages.push_back(base.pages.empty() ? 0 : base.pages[static_cast<size_t>(i) % n]);
  }
  return def;
}

// Decides what Freezing does: these categories get the two conditions, the others have their items
// frozen.
bool FrelkaFoeCategory(eActorCategory c) {
  return c == eActorCategory::NonPlayer || c == eActorCategory::Enemy || c == eActorCategory::Boss;
}

}  // namespace

// --- records ---

const std::array<AnimDef, 50>& Frelka::BaseRecords() {
  // Built once at the first call and shared by every Frelka, so the standard records are read only
  // then. The branches run in order and lean on the index layout: a test such as i < Damage means
  // the attack rows only because the walk rows were taken by the branch before it.
  static const std::array<AnimDef, 50> records = [] {
    std::array<AnimDef, 50> out;
    for (int i = 0; i < 50; ++i) {
      const size_t at = static_cast<size_t>(i);
      if (i < AnimIndex::Attack || (i >= AnimIndex::Idle && i < AnimIndex::Idle + DirectionCount)) {
        out[at] = FrelkaRecord(i, 14, 20, -1);  // walk and idle
      } else if (i < AnimIndex::Damage || (i >= AnimIndex::SkillAttack && i < AnimIndex::Idle)) {
        out[at] = FrelkaRecord(i, 8, 30, 1);  // attack and skills
      } else if (i < AnimIndex::Sleep) {
        out[at] = FrelkaRecord(i, 1, 10, 1);  // damage
      } else if (i == AnimIndex::Sleep) {
        out[at] = FrelkaRecord(i, 8, 12, -1);
      } else if (i == AnimIndex::SpellCardChant) {
        out[at] = FrelkaRecord(i, 2, DefaultAnimDef(i).fps, -1);
      } else {
        out[at] = DefaultAnimDef(i);
      }
    }
    return out;
  }();
  return records;
}

const std::array<AnimDef, 3>& Frelka::PlayerRecords() {
  // Setup puts these three at kPlayerFidgetAnim and the two indexes after it, so their order here
  // is fixed. The first plays 15 frames at 10 fps once, which is 1.5 seconds.
  static const std::array<AnimDef, 3> records = {FrelkaRecord(AnimIndex::Idle + 4, 15, 10, 1),
                                                 FrelkaRecord(AnimIndex::SkillAttack, 12, 12, 1),
                                                 FrelkaRecord(AnimIndex::Idle + 4, 8, 20, -1)};
  return records;
}

const Frelka::RowSet& Frelka::Set(eSet set) {
  // Each set plays the standard cells at its own pace: the one-hand and the
  // two-hand swing quick, the thrust heavier, two blades in between.
  static const std::array<RowSet, 4> sets = [] {
    std::array<RowSet, 4> out;
    struct Pace {
      int walkFps, idleFps, attackFps;
    };
    // Rows are looked up by the value of eSet, so they must keep that enum's order and number.
    // Walk and idle have 14 frames and loop; an attack has 8 and plays once, so 30 fps gives about
    // 0.27 seconds and 18 fps about 0.44.
    constexpr Pace kPace[4] = {{20, 20, 30}, {22, 18, 26}, {16, 14, 24}, {16, 14, 18}};
    for (size_t s = 0; s < 4; ++s) {
      for (int d = 0; d < DirectionCount; ++d) {
        const size_t i = static_cast<size_t>(d);
        out[s].walk[i] = FrelkaRecord(AnimIndex::Walk + d, 14, kPace[s].walkFps, -1);
        out[s].idle[i] = FrelkaRecord(AnimIndex::Idle + d, 14, kPace[s].idleFps, -1);
        out[s].attack[i] = FrelkaRecord(AnimIndex::Attack + d, 8, kPace[s].attackFps, 1);
      }
    }
    return out;
  }();
  return sets[static_cast<size_t>(set)];
}

// --- Frelka ---

void Frelka::Setup() {
  CActor* owner = GetActor();
  ClearAttackMethods();
  // The player branch returns early and so skips the beside-fire terrain value and the ice methods
  // set below.
  if (owner->category_ == eActorCategory::Player) {
    const std::array<AnimDef, 50>& base = BaseRecords();
    for (int i = 0; i < 50; ++i) owner->SetAnimation(i, base[static_cast<size_t>(i)]);
    const std::array<AnimDef, 3>& own = PlayerRecords();
    for (int i = 0; i < 3; ++i) owner->SetAnimation(kPlayerFidgetAnim + i, own[static_cast<size_t>(i)]);
    AddSkills(*this, kFrelkaPlayerMethods);
    return;
  }
  owner->SetTerrainValue(kBesideFireTerrainClass, kBesideFireTerrainValue);
  AddSkills(*this, kFrelkaMethods);
}

void Frelka::OnUpdate(float dt) {
  IActorImpl::OnUpdate(dt);
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidgetAnim, kPartnerFidgetAnim);
}

// Registers her death without a killer. The kind passed here is what ConfirmDeath looks for, so
// the two must go on using the same constant.
void Frelka::Melt() {
  CActor* owner = GetActor();
  const CDungeonMap* floor = Floor();
  const bool seen = floor != nullptr && floor->IsVisible(owner->GetPoints(), owner);
  RegisterDeathRecord(owner, nullptr, seen, kFrelkaOwnDeathKind, kFrelkaNoSkill);
}

// Melts her when a live fire landform lies on her cell or when a neighbouring cell carries the
// beside-fire flag. The neighbour loop stops as soon as heat is found, so one move causes at most
// one Melt. Non-players and actors whose actions are restricted are left out, and without a floor
// or cell nothing happens.
void Frelka::OnPositionChanged() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::NonPlayer || IsActionRestricted()) return;
  const CDungeonMap* floor = Floor();
  const CCell* cell = floor != nullptr ? floor->GetCellAt(owner->GetPoints()) : nullptr;
  if (cell == nullptr) return;
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  bool heat = landform != nullptr && !landform->IsReleased() && landform->IsType(eLandformType::Fire);
  for (int d = 0; d < DirectionCount && !heat; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    heat = next != nullptr && (next->terrainFlags_ & TerrainBesideFire) != 0;
  }
  if (heat) Melt();
}

void Frelka::OnTurnAI() {
  CActor* owner = GetActor();
  // These checks come before the sun bathing rolls, so an exempt actor makes no rolls at all.
  if (owner->category_ == eActorCategory::NonPlayer || IsActionRestricted() ||
      owner->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
    return;
  }
  for (int hits = charsteps::SunBathingRolls(*owner); hits > 0; --hits) {
    owner->PlayDamageAnim(owner->facing_);
    Melt();
  }
}

bool Frelka::ConfirmDeath(const DeadInfo& info) {
  CActor* owner = GetActor();
  // Only a melted Frelka leaves water, and only if her inventory has room. It is added before the
  // base call, so it is already among her items when the base class handles the death.
  if (info.attackType == kFrelkaOwnDeathKind && owner->inventory_ != nullptr && !owner->inventory_->IsFull()) {
    owner->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Drug), static_cast<int>(eDrugType::NaturalWater));
  }
  return IActorImpl::ConfirmDeath(info);
}

// Must run again whenever weapon or shield changes, as overlays and rows stay on the actor until
// replaced. Enemies keep what they have. Other non-players get overlays and attack rows only; the
// player also gets walk and idle rows, chosen in the order two weapons, two-handed weapon, then
// one hand or none.
void Frelka::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Enemy) return;
  const TalvoGear gear = TalvoGearOf(owner->GetEquipment(eEquipSlot::Weapon), owner->GetEquipment(eEquipSlot::Shield));
  const std::array<AnimDef, 50>& base = BaseRecords();
  const auto rows = [owner](int first, const std::array<AnimDef, 8>& set) {
    for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(first + d, set[static_cast<size_t>(d)]);
  };
  const auto baseRows = [owner, &base](int first) {
    for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(first + d, base[static_cast<size_t>(first + d)]);
  };
  // The overlays of each case: a slot's idle, walk and attack sets, none
  // where nothing is drawn over her.
  using enum eOverlayKind;
  const eOverlaySide side = owner->IsPlayerSide() ? eOverlaySide::PlayerSide : eOverlaySide::Monster;
  const auto weaponOverlays = [owner, side](int slot, bool swung) {
    owner->SetEquipOverlayA(slot, &WeaponOverlay(Idle, side));
    owner->SetEquipOverlayB(slot, &WeaponOverlay(Walk, side));
    owner->SetEquipOverlayC(slot, &WeaponOverlay(Attack, side, swung));
  };
  const auto shieldOverlays = [owner, side]() {
    owner->SetEquipOverlayA(1, &ShieldOverlay(Idle, side));
    owner->SetEquipOverlayB(1, &ShieldOverlay(Walk, side));
    owner->SetEquipOverlayC(1, &ShieldOverlay(Attack, side));
  };
  const auto noOverlays = [owner](int slot) {
    owner->SetEquipOverlayA(slot, nullptr);
    owner->SetEquipOverlayB(slot, nullptr);
    owner->SetEquipOverlayC(slot, nullptr);
  };
  // Both slots are emptied first, so gear that was taken off leaves no overlay behind. The cases
  // below then fill only what is worn.
  noOverlays(0);
  noOverlays(1);
  if (gear.weapon) weaponOverlays(0, gear.thrustOrBlow);
  if (gear.shieldSlotItem) shieldOverlays();
  if (owner->category_ != eActorCategory::Player) {
    for (int d = 0; d < DirectionCount; ++d) {
      const int row = AnimIndex::Attack + d;
      // Only a swung weapon uses her own 8-frame attack; bare hands, thrusts and blows fall back
      // to the standard row.
      owner->SetAnimation(row, gear.weapon && !gear.thrustOrBlow ? base[static_cast<size_t>(row)] : DefaultAnimDef(row));
    }
    return;
  }
  // Tested before the two-handed case, so a weapon in the shield slot decides. The second weapon
  // replaces whatever overlay slot 1 got above, and slot 0 is set again without the thrust-or-blow
  // variant.
  if (gear.weapon && gear.shieldSlotWeapon) {
    const RowSet& dual = Set(eSet::Dual);
    rows(AnimIndex::Walk, dual.walk);
    rows(AnimIndex::Idle, dual.idle);
    rows(AnimIndex::Attack, dual.attack);
    weaponOverlays(0, false);
    weaponOverlays(1, false);
    return;
  }
  if (gear.weapon && gear.twoHanded) {
    const RowSet& two = Set(eSet::TwoHand);
    rows(AnimIndex::Walk, two.walk);
    rows(AnimIndex::Idle, two.idle);
    // Thrusts and blows change the attack rows alone; walk and idle stay those of the two-handed
    // set.
    rows(AnimIndex::Attack, gear.thrustOrBlow ? Set(eSet::TwoHandThrustOrBlow).attack : two.attack);
    shieldOverlays();  // both slots, an empty shield slot too
    return;
  }
  // Walk and idle are written back even if nothing seems to have changed, because a two-handed or
  // dual set may still be in those rows from earlier gear.
  baseRows(AnimIndex::Walk);
  baseRows(AnimIndex::Idle);
  if (gear.weapon && !gear.thrustOrBlow) {
    rows(AnimIndex::Attack, Set(eSet::OneHand).attack);
  } else {
    baseRows(AnimIndex::Attack);
  }
}

// Her fidget counts as standing too. The player and a friend use different indexes for it, so each
// is compared only with its own.
bool Frelka::IsStandingAnim() const {
  const CActor* owner = GetActor();
  if (IActorImpl::IsStandingAnim()) return true;
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidgetAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFidgetAnim);
}

// --- IceAttack ---

void IceAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base call goes first because the sound and hit effects set below replace what a strike
  // normally uses. Each hit effect starts as a full copy of the normal or critical one, so only
  // its picture and sound differ.
  CStrikeAttack::Prepare(user, target, sequence);
  const int32_t iceSe = SETypeOf(eSEType::SE0300);
  swingSe_ = iceSe;
  hitEffects_[0] = kNormalHit;
  hitEffects_[0].look.effectId = EffectTypeOf(eEffectType::hit_yuki);
  hitEffects_[0].seId = iceSe;
  hitEffects_[1] = kCriticalHit;
  hitEffects_[1].look.effectId = EffectTypeOf(eEffectType::hit_yuki);
  hitEffects_[1].seId = iceSe;
}

// --- Freezing ---

bool Freezing::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// The number of items comes from one of two tables by rank, the second being used when a Mivrosa
// is near. FreezeItems caps the result at what the target really has.
int Freezing::ItemCount(int rank, bool mivrosaNear, int actorType) {
  return charsteps::RankEntry(mivrosaNear ? kItemsWithMivrosa : kItemsAlone, rank, "Freezing", actorType);
}

bool Freezing::IsMivrosaNear(const CActor& user, const CActor& target) const {
  const CDungeonMap* floor = map_;
  const CCell* own = floor != nullptr ? floor->GetCellAt(user.GetPoints()) : nullptr;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (own == nullptr || objects == nullptr) return false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const auto* other = static_cast<const CActor*>(obj);
    // Neither end of the attack counts as the helper: a Mivrosa that is herself the target does
    // not raise the item count.
    if (other->IsReleased() || !other->IsAlive() || other == &user || other == &target) continue;
    if (other->actorType_ != ActorTypeOf(eActorType::Mivrosa)) continue;
    // A negative room index means the user stands outside any room, and there the stricter test
    // between neighbours is left to IsAdjacent; inside a room a range of 1 is used.
    const bool near = own->GetRoomIndex() < 0 ? CDungeonMap::IsAdjacent(other->GetPoints(), user.GetPoints())
                                              : floor->IsInRange(other->GetPoints(), user.GetPoints(), 1);
    if (near) return true;
  }
  return false;
}

void Freezing::FreezeItems(IGameObj* obj) {
  const CActor* user = AsActor(user_);
  CActor* target = AsActor(obj);
  // A player Frelka is immune and gets no message, unlike a wearer of the sun bathing orb, whose
  // protection is reported.
  if (user == nullptr || target == nullptr || target->actorType_ == ActorTypeOf(eActorType::PlayerFrelka)) return;
  const int sunBathing = static_cast<int>(eOrbType::SunBathing);
  if (target->FindEquipOrb(sunBathing)) {
    const std::string orb = ItemTextField(static_cast<int>(eItemCategory::Orb), sunBathing, ItemTextPart::Name);
    MessageLog::getInstance().AddMessage(FormatConstText(kFrelkaKeptWarmKey, {orb}));
    return;
  }
  if (target->inventory_ == nullptr) return;
  std::vector<IItemImpl*> items;
  for (IItemImpl* item : target->inventory_->Items()) {
    // Items already frozen are left out, so the count is spent only on items that can still
    // change.
    if (item != nullptr && (item->flags_ & ItemStateFlags::Frozen) == 0) items.push_back(item);
  }
  const int n = static_cast<int>(items.size());
  // A forward shuffle: place j swaps with a random place from j to the end. With 3 items the first
  // step draws from 3 and the second from 2. The loop ends before the last place, so the modulo is
  // at least 2, and with no items or one it does not run.
  for (int j = 0; j + 1 < n; ++j) {
    const int r = static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(n - j));
    if (r != 0) std::swap(items[static_cast<size_t>(j)], items[static_cast<size_t>(j + r)]);
  }
  // If the table says 3 and only 2 unfrozen items are left, 2 are frozen; with none left the loop
  // does nothing and no message appears.
  const int count = std::min(ItemCount(user->rank_, IsMivrosaNear(*user, *target), user->actorType_), n);
  for (int i = 0; i < count; ++i) {
    IItemImpl* item = items[static_cast<size_t>(i)];
    MessageLog::getInstance().AddMessage(FormatConstText(kFrelkaFrozenItemKey, {user->GetLogName(), item->GetLogName()}));
    item->flags_ |= ItemStateFlags::Frozen;
  }
}

// Works in two ways. Unseen, or without a sequence, the effects apply at once; otherwise
// everything is queued with start times, and conditions or frozen items come when the ice lands.
// The user turns at once in both.
void Freezing::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  const bool foe = target != nullptr && FrelkaFoeCategory(target->category_);
  const int16_t skill = GetSkillId();
  const int conditions[2] = {static_cast<int>(eConditionType::Slow), static_cast<int>(eConditionType::Freeze)};
  if (!shown_ || sequence_ == nullptr) {
    if (target == nullptr) return;
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    if (foe) {
      for (int c : conditions) ApplyConditionNow(user, target, eAttackType::Skill, skill, c, -1, false, false, false, false);
    } else {
      FreezeItems(target);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  // All later times build on c, the length of the opening effect. If it lasted 0.5 seconds, the
  // lunge would start at 0.5 and the ice would hit at 0.65, kFrelkaIceLag later.
  const float c = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  // Her gear hides while she lunges and shows again as she stands.
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), c);
  PushAttackMotion(user, true, AnimIndex::Attack, SETypeOf(eSEType::SE0101), false, c);
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), c + user->GetAnimDuration(AnimIndex::Attack));
  // Without a target she still plays her opening effect and lunge; only the parts that need
  // someone to hit are dropped.
  if (target == nullptr) return;
  const float e = c + kFrelkaIceLag;
  HitFlashLook ice;
  ice.effectId = EffectTypeOf(eEffectType::ice);
  ice.scale = kFrelkaIceScale;
  ice.offset = {50.0f, 35.0f};
  ice.speed = 1.0f;
  PushHitFlash(target, ice, e);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0301), e);
  PushTurnToward(target, user, e);
  seq.Emplace<CCmdDamageAnim>(target, false, e);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, e);
  seq.Emplace<CCmdIdleAnim>(target, e + CEffect::GetDuration(EffectTypeOf(eEffectType::ice)), true);
  if (foe) {
    for (int cond : conditions) {
      seq.PushApplyCondition(user, target, eAttackType::Skill, skill, cond, -1, e, false, false, false, false);
    }
  } else {
    // The items are chosen when this call runs, not when it is queued, so the inventory and a
    // nearby Mivrosa are judged at that moment. The call is bound to this attack object and reads
    // its user_, so both must still be valid then.
    PushCall(MakeDelegator(this, &Freezing::FreezeItems, static_cast<IGameObj*>(target)), e);
  }
}
