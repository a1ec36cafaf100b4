// Tirnessa's destruction waves: the enemy's and the boss's, which turn the
// items around her into junk; the partner's, which grows with the turns she
// was hurt and clears traps and landforms; the player's, which wipes items
// and landforms away.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/tirnessa.h"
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
#include "game/dictionaries/itemenums.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/trapimpl.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

// Names the opening line. It is formatted with the user's log name alone, while the item key below
// takes the log name of the thing that turns into junk.
constexpr const char* kWaveOpenKey = "const_g_pszDestructionWaveMessage_0";
constexpr const char* kWaveItemKey = "const_g_pszDestructionWaveMessage_1";
constexpr float kWaveEffectFrom = 0.02f;
// Counted from the moment of the strike, so its base differs by wave: the enemy's wave adds it to
// the length of the casting effect, while the partner's strikes at 0 and uses it as it stands.
// kWaveJunkAt works the same way.
constexpr float kWaveHurtPause = 0.8f;
constexpr float kWaveJunkAt = 0.5f;
// The player's wave runs on its own fixed times. Hits land and flames start at 0.45; items leave
// the floor at 0.75, which gives their flames 0.3 before the smoke. Landforms already go at 0.45.
constexpr float kPlayerWaveHitAt = 0.45f;
constexpr float kPlayerWaveGoneAt = 0.75f;
// The partner's wave: 25 per strength step and 10 on top of the two formulas.
constexpr int32_t kPartnerWavePerStep = 25;
// At the lowest strength step of 1 the flat part is 25 + 10 = 35, to which both formulas are
// added.
constexpr int32_t kPartnerWaveBase = 10;
// Her lines as the partner's wave rises (047 her second 041); the player's wave draws from the five after the first.
constexpr std::array<int, 6> kPartnerWaveVoices = {voiceid::Dalla_Battle_034, voiceid::Dalla_Battle_040,
                                                   voiceid::Dalla_Battle_041, voiceid::Dalla_Battle_047,
                                                   voiceid::Dalla_Battle_042, voiceid::Dalla_Battle_043};

// Null when there is no object manager or the effect can't be created, so callers test the result
// before they set scale or offset. The effect is placed on the cell the object stands on at this
// moment, not at the time it is played.
CEffect* MakeWaveEffect(eEffectType type, const IGameObj& on) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  if (effect != nullptr) effect->SetPoints(on.GetPoints());
  return effect;
}

// The flames on an object's cell.
CEffect* MakeWaveBurn(const IGameObj& on) {
  CEffect* burn = MakeWaveEffect(eEffectType::Burn_at, on);
  if (burn == nullptr) return nullptr;
  burn->scaling_ = {3.0f, 3.0f};
  burn->centre_ = {0.5f, 0.777f};
  burn->pixelOffset_ = {50.0f, 30.0f};
  return burn;
}

// The flames from `start` until they end.
void PushWaveBurn(CCommandController& seq, const IGameObj& on, float start) {
  if (CEffect* burn = MakeWaveBurn(on)) charsteps::PushEffectPlayedOnce(seq, burn, start);
}

// The smoke of a destroyed thing on its cell from `start` until it ends.
void PushWaveSmoke(CCommandController& seq, const IGameObj& on, float start) {
  CEffect* smoke = MakeWaveEffect(eEffectType::Effect_LvUpSmoke, on);
  if (smoke == nullptr) return;
  smoke->animSpeed_ = 3.0f;
  smoke->scaling_ = {2.0f, 2.0f};
  smoke->pixelOffset_ = {50.0f, 25.0f};
  charsteps::PushEffectPlayedOnce(seq, smoke, start);
}

// The blast on the user's cell.
void PushWaveBlast(CCommandController& seq, const CActor& user) {
  CEffect* blast = MakeWaveEffect(eEffectType::skill_obrek_b, user);
  if (blast == nullptr) return;
  blast->scaling_ = {4.0f, 4.0f};
  blast->pixelOffset_ = {50.0f, -20.0f};
  charsteps::PushEffectPlayedOnce(seq, blast, kWaveEffectFrom);
}

// The item an object on the floor holds; none for a landform or an actor.
IItemImpl* ItemOf(const IGameObj* obj) {
  // The type test has to come before the cast below. A released item also gives null, so the
  // target searches that go through here pass over it without a check of their own.
  if (obj == nullptr || obj->GetGameObjType() != eGameObjType::Item) return nullptr;
  const auto* item = static_cast<const CItem*>(obj);
  return !item->IsReleased() ? item->GetImpl() : nullptr;
}

// Category Other with type 0 is exactly what MakeJunk creates. The two must stay in step, or a
// wave would take its own junk for an ordinary item.
bool IsJunk(const IItemImpl& item) { return item.IsCategory(eItemCategory::Other) && item.type_ == 0; }

// A wave takes no stairs and neither the warp nor the stair trap.
bool WaveSpares(const IItemImpl& item) {
  if (item.IsCategory(eItemCategory::Stair)) return true;
  if (!item.IsCategory(eItemCategory::Trap)) return false;
  return item.type_ == static_cast<int16_t>(eTrapType::Warp) || item.type_ == static_cast<int16_t>(eTrapType::Stair);
}

// A new junk item for the wave to leave in the item's place; null (logged
// once per item) when none can be made, and the item stays as it was.
IItemImpl* MakeJunk(const CActor& user, const IItemImpl& item) {
  // Items are made by the manager of the user's floor. Without one the junk is null and callers
  // skip the swap, so they must ask for the junk before they charge or announce anything.
  CDungeonItemManager* items = ItemFlight::ItemsOf(user.floorMap_);
  IItemImpl* junk = items != nullptr ? items->CreateItem(static_cast<int>(eItemCategory::Other), 0) : nullptr;
  if (junk == nullptr) {
    VX_LOG_WARNING << "Tirnessa's wave: no junk item could be made for the item of category " << int{item.category_}
                   << " type " << item.type_ << "; it stays as it was";
  }
  return junk;
}

// An unpaid shop item the wave takes adds its price to the debt, once.
void ChargeIfShopGoods(IItemImpl& item) {
  // Clearing the flag is what keeps the price from being added twice: a second call for the same
  // item returns here. Callers run this before the item is swapped or taken off the floor.
  if (!item.IsShopItem()) return;
  ItemFlight::AddDebtFor(item);
  item.ClearShopFlag();
}

// Looks at where the floor's viewer stands, not at the user of the wave. A negative room index
// means the cell belongs to no room and must not reach GetRoomType.
bool ViewerInShopRoom(const CDungeonMap* floor) {
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  if (viewer == nullptr) return false;
  const int room = floor->GetRoomIndex(viewer->GetPoints().x, viewer->GetPoints().y);
  return room >= 0 && floor->GetRoomType(room) == eRoomType::Shop;
}

// Her own line of a table by one raw draw, or the spell voice of anybody else; the draw is made either way.
void PushWaveVoice(CCommandController* seq, CActor* user, const int* voices, size_t count) {
  // Anybody else leaves here without touching the random generator; only her own line costs a
  // draw.
  if (user->actorType_ != Tirnessa::kActorType) {
    if (seq != nullptr) seq->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    return;
  }
  // The draw comes before the test for a sequence, so a shown and an unshown wave leave the
  // generator in the same state. The remainder picks the line: with all six voices a draw of 20
  // gives index 2, Dalla_Battle_041. The count must not be zero.
  const int voice = voices[GameRandom::Instance().nextUInt32() % count];
  if (seq != nullptr) seq->Emplace<CCmdCallFunction>(MakeDelegator(&Tirnessa::PlayOwnVoice, user, voice), 0.0f);
}

// The wave's opening line and the user's first steps of either wave that
// sweeps: `first` at 0 and `then` (or the standing pose) after it, her own
// line from `voices`, the blast and its sound.
void PushSweepOpening(CAttackMethod& method, CActor* user, CCommandController* seq, int first, int then,
                      const int* voices, size_t count) {
  // Sent through the method even when there is no sequence, so the opening line doesn't depend on
  // the wave being seen.
  method.PutLogMessage(FormatConstText(kWaveOpenKey, {user->GetLogName()}), 0, 0.0f);
  if (seq != nullptr) {
    seq->Emplace<CCmdPlayAnim>(user, first, false, 0.0f);
    // A negative value means there is no second motion: the partner's wave passes -1 and drops to
    // the standing pose when the first motion ends. The player's wave passes its hold motion and
    // ends that itself at the close of Execute.
    if (then >= 0)
      seq->Emplace<CCmdPlayAnim>(user, then, false, user->GetAnimDuration(first));
    else
      seq->Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(first), true);
  }
  // Must stay ahead of the return for a missing sequence below, because the voice draw is due in
  // both cases.
  PushWaveVoice(seq, user, voices, count);
  if (seq == nullptr) return;
  PushWaveBlast(*seq, *user);
  seq->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0325), 0.0f);
}

// A landform or an item the wave takes off the floor, at `at` (now without a sequence).
void TakeOff(CCommandController* seq, CDungeonMap* floor, IGameObj* obj, float at) {
  // With a sequence the removal is only queued and the object is still on the floor when this
  // returns. Without one it is removed at once, so callers must finish reading the item first and
  // not rely on the object afterwards.
  if (floor == nullptr) return;
  const bool landform = obj->GetGameObjType() == eGameObjType::Landform;
  if (seq != nullptr) {
    if (landform)
      seq->Emplace<CCmdCallFunction>(
          MakeDelegator(floor, &CDungeonMap::RemoveLandform, static_cast<CLandform*>(obj)), at);
    else
      seq->Emplace<CCmdCallFunction>(MakeDelegator(floor, &CDungeonMap::RemoveItem, static_cast<CItem*>(obj)), at);
  } else if (landform) {
    floor->RemoveLandform(static_cast<CLandform*>(obj));
  } else {
    floor->RemoveItem(static_cast<CItem*>(obj));
  }
}

// What a seen thing the wave takes shows: flames and their sound at `burnAt`, smoke and its sound at `goneAt`.
void PushTakenLook(CCommandController& seq, const IGameObj& obj, float burnAt, float goneAt) {
  PushWaveBurn(seq, obj, burnAt);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), burnAt);
  PushWaveSmoke(seq, obj, goneAt);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0326), goneAt);
}

// The actors at the front of a sweeping wave's list struck at `at`, each
// after `fixedFor` (when given) set its fixed damage; a hit one shows its
// hurt motion until `until` and the flames (played once or to their end);
// the average line at `until`.
void StrikeFront(DestructionWaveSweep& wave, CActor* user, CCommandController* seq, float at, float until,
                 bool flamesOnce, const std::function<void(CActor&)>& fixedFor) {
  // Only the first ActorCount() entries are touched. CanExecute puts the actors there, which is
  // why the cast below is used without a null test; items and landforms follow them in the same
  // list.
  const int count = wave.ActorCount();
  const bool several = count > 1;
  int hits = 0;
  int64_t sum = 0;
  for (int i = 0; i < count; ++i) {
    CActor* target = AsActor(wave.targets_[static_cast<size_t>(i)]);
    if (seq != nullptr) wave.PushNotifyPlayerStruck(target, 0.0f);
    // Has to run right before this target's damage is worked out: the fixed damage is one field of
    // the wave, overwritten for each target in turn.
    if (fixedFor) fixedFor(*target);
    // Both branches return the damage, so the sum and the closing line come out of the same loop
    // whether the wave is played or applied at once.
    const int damage = seq != nullptr ? seq->PushMethodDamage(user, target, &wave, at, several, true)
                                      : ApplyMethodDamageNow(user, target, &wave, several, true);
    // A target that takes nothing shows no hurt motion or flames and isn't counted as a hit.
    // Damage of 10, 0 and 20 on three targets gives a sum of 30 and 2 hits, with a count of 3.
    if (damage <= 0) continue;
    sum += damage;
    ++hits;
    if (seq == nullptr) continue;
    tirnessafx::PushStruck(*seq, target, at, until);
    if (!flamesOnce)
      PushWaveBurn(*seq, *target, at);
    else if (CEffect* burn = MakeWaveBurn(*target))
      seq->Emplace<CCmdPlayOneShotEffect>(burn, at);
    seq->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), at);
  }
  // An empty line means there is nothing to report, and no message is put.
  if (const std::string line = charsteps::AverageLine(sum, hits, static_cast<size_t>(count), 2); !line.empty()) {
    wave.PutLogMessage(line, 0, until);
  }
}

}  // namespace

namespace tirnessafx {
CEffect* BurnOn(const IGameObj& on) { return MakeWaveBurn(on); }
void PushBlast(CCommandController& seq, const CActor& user) { PushWaveBlast(seq, user); }
bool IsJunkItem(const IGameObj* obj) {
  const IItemImpl* item = ItemOf(obj);
  return item != nullptr && IsJunk(*item);
}
// The standing pose at the end time is what closes the hurt motion, so the end time should lie
// after the strike.
void PushStruck(CCommandController& seq, CActor* struck, float at, float until) {
  seq.Emplace<CCmdDamageAnim>(struck, false, at);
  seq.Emplace<CCmdSystemVoice>(struck, eVoiceGroup::Damage, at);
  seq.Emplace<CCmdIdleAnim>(struck, until, true);
}
}  // namespace tirnessafx

// --- DestructionWave ---

bool DestructionWave::Destroys(const IItemImpl& item) {
  // Narrower than the sweeping waves: traps of any type and the Power category are left alone too.
  // Junk is left out so that it neither adds to the power nor gets replaced by more junk.
  return !item.IsCategory(eItemCategory::Trap) && !item.IsCategory(eItemCategory::Power) &&
         !item.IsCategory(eItemCategory::Stair) && !IsJunk(item);
}

// The boss gains 0.2 per item whatever its rank; others gain rank + 5 hundredths per item. With
// three items a boss reaches 1.6, while a rank 3 user gets 1 + 3 * 8 / 100 = 1.24. No items gives
// 1.
float DestructionWave::PowerFor(const CActor& user, int items) {
  if (user.category_ == eActorCategory::Boss) return 1.0f + 0.2f * static_cast<float>(items);
  return 1.0f + static_cast<float>(items) * static_cast<float>(user.rank_ + 5) / 100.0f;
}

bool DestructionWave::DestroysInReach(const IGameObj* user, const IGameObj* obj) const {
  const IItemImpl* item = ItemOf(obj);
  return item != nullptr && Destroys(*item) && IsInReach(user, obj);
}

// Gathers what Execute works on, so it must run first: actors go to one list and items to another,
// and the length of the item list sets the power. Both are cleared so that an earlier use leaves
// nothing behind. It returns true even when nothing was found.
bool DestructionWave::CanExecute() {
  targets_.clear();
  items_.clear();
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other != nullptr && other != user_ && other->IsAlive() && IsInReach(user_, other)) targets_.push_back(other);
  }
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    if (DestroysInReach(user_, obj)) items_.push_back(static_cast<CItem*>(obj));
  }
  return true;
}

// An item to destroy is the condition; actors in reach alone don't make the wave usable. It
// searches the floor itself for the given user and leaves the gathered lists untouched.
bool DestructionWave::CanUse(IGameObj* user) const {
  if (AsActor(user) == nullptr) return false;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return false;
  for (const IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    if (DestroysInReach(user, obj)) return true;
  }
  return false;
}

// Goes by the gathered actors and items alone, so the lists must be filled first. The user's own
// cell isn't consulted here.
bool DestructionWave::IsVisible() const {
  const auto seen = [](const IGameObj* obj) { return IsSeenCell(obj); };
  return std::any_of(targets_.begin(), targets_.end(), seen) || std::any_of(items_.begin(), items_.end(), seen);
}

// Runs in two forms: shown, where the steps are queued on the sequence at set times, and unshown,
// where damage, messages and swaps happen at once. The power is set before the loop that deals the
// damage.
void DestructionWave::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  power_ = PowerFor(*user, static_cast<int>(items_.size()));
  const bool shown = shown_ && sequence_ != nullptr;
  const std::string opening = FormatConstText(kWaveOpenKey, {user->GetLogName()});
  // The boss's cut-in is drawn unseen too, so that both forms draw alike.
  const bool cutIn = user->category_ == eActorCategory::Boss && ShouldPlayCutIn(kCutIn);
  // The start of the strike. It stays 0 unless the user is seen; then it becomes the length of the
  // casting effect. If that lasted 1.0, hits would land at 1.0, hurt motions end at 1.8 and items
  // turn to junk at 1.5.
  float v = 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
    PushLogMessage(opening, 0, 0.0f);
    if (IsSeenCell(user)) {
      PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
      v = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
      seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, v);
      seq.Emplace<CCmdIdleAnim>(user, v + user->GetAnimDuration(AnimIndex::SkillAttack), true);
      PushWaveBlast(seq, *user);
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0325), v);
    }
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, v);
  } else {
    AddLogMessage(opening, 0);
  }
  const bool several = targets_.size() > 1;
  bool anySeen = false;
  int64_t sum = 0;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    int damage = 0;
    if (shown) {
      PushNotifyPlayerStruck(target, 0.0f);
      damage = sequence_->PushMethodDamage(user, target, this, v, several, true);
      if (IsSeenCell(target)) {
        anySeen = true;
        tirnessafx::PushStruck(*sequence_, target, v, v + kWaveHurtPause);
        sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0307), v);
        PushWaveBurn(*sequence_, *target, v);
      }
    } else {
      damage = ApplyMethodDamageNow(user, target, this, several, true);
    }
    sum += damage;
  }
  // Here the number of targets is passed both as hits and as count, so a target that took no
  // damage is counted in; StrikeFront passes the two separately.
  const int targets = static_cast<int>(targets_.size());
  if (const std::string line = charsteps::AverageLine(sum, targets, targets_.size(), 2); !line.empty()) {
    PutLogMessage(line, 0, v);
  }
  // Asked once for the whole wave: shop goods are charged only while the viewer is in a shop room.
  // The sweeping waves charge without this condition.
  const bool inShop = ViewerInShopRoom(charsteps::FloorOf(user, map_));
  bool itemSeen = false;
  for (CItem* object : items_) {
    IItemImpl* item = object->GetImpl();
    IItemImpl* junk = MakeJunk(*user, *item);
    if (junk == nullptr) continue;
    if (inShop) ChargeIfShopGoods(*item);
    // Formatted before the swap, so that the message names the item and not the junk that takes
    // its place.
    const std::string line = FormatConstText(kWaveItemKey, {item->GetLogName()});
    if (!shown) {
      object->SetImpl(junk);
      AddLogMessage(line, 1);
      continue;
    }
    PushCall(MakeDelegator(object, &CItem::SetImpl, junk), v + kWaveJunkAt);
    PushLogMessage(line, 1, v + kWaveJunkAt);
    if (IsSeenCell(object)) {
      itemSeen = true;
      PushWaveBurn(*sequence_, *object, v);
      PushWaveSmoke(*sequence_, *object, v + kWaveJunkAt);
    }
  }
  if (!shown) return;
  // Flames and smoke are pushed per object, but their sounds once for the whole wave. The flame
  // sound needs a seen actor or item, the smoke sound a seen item, since actors leave no smoke.
  if (anySeen || itemSeen) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), v);
  if (itemSeen) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0326), v + kWaveJunkAt);
}

// --- the partner's and the player's ---

bool DestructionWaveSweep::CanExecute() {
  // Fills one list in a fixed order: actors, then items, then landforms, with actorCount_ as the
  // border. Two actors, three items and one landform give a count of 2, and the objects sit at
  // indices 2 to 5. Both Execute methods split the list by this, so an actor must never be added
  // after the first loop.
  targets_.clear();
  actorCount_ = 0;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return true;
  const CActor* user = AsActor(user_);
  const CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive() || !IsInReach(user_, other)) continue;
    // For waves that ask for it, an actor counts only if the cell at its position also holds that
    // very actor. Without a floor or a cell it is left out.
    if (NeedsLinkedActors()) {
      const CCell* cell = floor != nullptr ? floor->GetCellAt(other->GetPoints()) : nullptr;
      if (cell == nullptr || cell->GetObj(eGameObjType::Actor) != other) continue;
    }
    targets_.push_back(other);
    ++actorCount_;
  }
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const IItemImpl* item = ItemOf(obj);
    if (item != nullptr && Takes(*item) && IsInReach(user_, obj)) targets_.push_back(obj);
  }
  for (IGameObj* obj : objects->GetList(eGameObjType::Landform)) {
    // Landforms don't pass through ItemOf, so the test for released objects has to be made here.
    if (!obj->IsReleased() && IsInReach(user_, obj)) targets_.push_back(obj);
  }
  return true;
}

// A viewer within reach is enough to show the wave, even if none of the targets stands on a seen
// cell. Otherwise a single seen target decides.
bool DestructionWaveSweep::IsVisible() const {
  const CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  if (viewer != nullptr && IsInReach(user_, viewer)) return true;
  for (const IGameObj* obj : targets_) {
    if (IsSeenCell(obj)) return true;
  }
  return false;
}

// Junk is left out here because this wave would only replace it with junk. The player's wave
// removes items outright, so it takes junk as well.
bool DestructionWavePartner::Takes(const IItemImpl& item) const { return !WaveSpares(item) && !IsJunk(item); }
bool DestructionWavePlayer::Takes(const IItemImpl& item) const { return !WaveSpares(item); }

// The steps start late: up to 4 hurt turns give 1, 5 give 2 and 6 give 3. Any other actor using
// the wave, or one without her behaviour, gets 1.
int DestructionWavePartner::StrengthOf(const CActor& user) {
  if (user.actorType_ != Tirnessa::kActorType) return 1;
  const auto* self = dynamic_cast<const Tirnessa*>(user.GetBehaviour());
  return self != nullptr ? std::max(self->HurtTurns() - 3, 1) : 1;
}

// The wait for enough hurt turns binds her only when she isn't the player. Other actor types, and
// an actor whose behaviour isn't hers, may use the wave freely.
bool DestructionWavePartner::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (actor->category_ == eActorCategory::Player || actor->actorType_ != Tirnessa::kActorType) return true;
  const auto* self = dynamic_cast<const Tirnessa*>(actor->GetBehaviour());
  return self == nullptr || self->HurtTurns() >= kLeastHurtTurns;
}

void DestructionWavePartner::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const int b = StrengthOf(*user);
  // Step 1 gives 0.625 and step 3 gives 0.875. Set before StrikeFront, whose callback asks for the
  // battle attack.
  power_ = 0.5f + 0.125f * static_cast<float>(b);
  CCommandController* seq = shown_ ? sequence_ : nullptr;
  PushSweepOpening(*this, user, seq, AnimIndex::SkillAttack, -1, kPartnerWaveVoices.data(), kPartnerWaveVoices.size());
  // 25 per strength step, both formulas and 10; half on an ally caught in the room.
  StrikeFront(*this, user, seq, 0.0f, kWaveHurtPause, false, [&](CActor& target) {
    const BattleAttack attack = GetBattleAttack();
    BattleContext context;
    context.Init(user, &target, &attack);
    // Summed in 64 bits so that adding up can't overflow before the clamp. At step 3, with
    // formulas giving 40 and 30, it is 75 + 40 + 30 + 10 = 155; an ally takes 77, as the division
    // drops the half.
    int64_t fixed = int64_t{kPartnerWavePerStep} * b + context.CalcDamage(eDamageFormula::Skill) +
                    context.CalcDamage(eDamageFormula::Normal) + kPartnerWaveBase;
    if (user->IsAllyOf(target)) fixed /= 2;
    fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(fixed, 0, std::numeric_limits<int32_t>::max()));
  });
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  // Starts at the border left by CanExecute, so only items and landforms are handled. Landforms go
  // at 0, traps and the Power category at 0.5, and the remaining items turn to junk at 0.5.
  for (size_t i = static_cast<size_t>(actorCount_); i < targets_.size(); ++i) {
    IGameObj* obj = targets_[i];
    IItemImpl* item = ItemOf(obj);
    if (obj->GetGameObjType() == eGameObjType::Landform) {
      TakeOff(seq, floor, obj, 0.0f);
    } else if (item != nullptr) {
      auto* object = static_cast<CItem*>(obj);
      if (item->IsCategory(eItemCategory::Trap) || item->IsCategory(eItemCategory::Power)) {
        TakeOff(seq, floor, obj, kWaveJunkAt);
      } else if (IItemImpl* junk = MakeJunk(*user, *item)) {
        ChargeIfShopGoods(*item);
        // The name is read while the object still holds the old item; both branches below replace
        // it with junk.
        const std::string line = FormatConstText(kWaveItemKey, {item->GetLogName()});
        if (seq != nullptr) {
          PushCall(MakeDelegator(object, &CItem::SetImpl, junk), kWaveJunkAt);
          PushLogMessage(line, 1, kWaveJunkAt);
        } else {
          AddLogMessage(line, 1);
          object->SetImpl(junk);
        }
      }
    }
    // The sequence is tested first on purpose: without one, the object may already have been taken
    // off the floor by now.
    if (seq != nullptr && IsSeenCell(obj)) PushTakenLook(*seq, *obj, 0.0f, kWaveJunkAt);
  }
}

void DestructionWavePlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Everything behind the actors counts, landforms included. Four objects give a power of 1 + 0.05
  // * 4 = 1.2. The power must be set before StrikeFront at the end.
  const size_t objects = targets_.size() - static_cast<size_t>(actorCount_);
  power_ = 1.0f + 0.05f * static_cast<float>(objects);
  CCommandController* seq = shown_ ? sequence_ : nullptr;
  PushSweepOpening(*this, user, seq, Tirnessa::kPlayerCastAnim, Tirnessa::kPlayerCastHoldAnim,
                   kPartnerWaveVoices.data() + 1, kPartnerWaveVoices.size() - 1);
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  for (size_t i = static_cast<size_t>(actorCount_); i < targets_.size(); ++i) {
    IGameObj* obj = targets_[i];
    const bool landform = obj->GetGameObjType() == eGameObjType::Landform;
    // Charged before TakeOff, which removes the item at once when there is no sequence. Landforms
    // hold no item and have nothing to charge.
    if (IItemImpl* item = landform ? nullptr : ItemOf(obj)) ChargeIfShopGoods(*item);
    TakeOff(seq, floor, obj, landform ? kPlayerWaveHitAt : kPlayerWaveGoneAt);
    if (seq != nullptr && IsSeenCell(obj)) PushTakenLook(*seq, *obj, kPlayerWaveHitAt, kPlayerWaveGoneAt);
  }
  // No callback is given, so this wave sets no fixed damage. The objects were handled first, but
  // with a sequence the strike shares the time 0.45 with their flames.
  StrikeFront(*this, user, seq, kPlayerWaveHitAt, kPlayerWaveGoneAt, true, nullptr);
  // Ends the hold motion from the opening at the moment the items vanish and the struck actors
  // recover.
  if (seq != nullptr) seq->Emplace<CCmdIdleAnim>(user, kPlayerWaveGoneAt, true);
}
