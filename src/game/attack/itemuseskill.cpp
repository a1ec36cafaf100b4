// The item-use skill: the item made for one use, its presentation by family,
// the item's own effect, and the two characters' choices.
#include "game/attack/itemuseskill.h"

#include <algorithm>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/useitemaction.h"
#include "game/actor/actor.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

constexpr int kItemUseEatSe = 9;
constexpr int kItemUseCardSe = 235;
// The drug kinds drunk (motion 43); every other kind is swallowed (44).
constexpr int kItemUseDrunkDrugs[] = {0,  1,  2,  5,  18, 19, 20, 23, 26, 32, 35, 42, 43, 44, 53, 56, 57, 58, 59, 60,
                                      62, 63, 64, 65, 66, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83};
// ChooseItem has the sizes of these five tables built in as `% 7u`, `& 1u`, `& 7u` and `% 10u`.
// Adding or removing a kind means changing the matching expression, and a mask only works for a
// size that is a power of two.
constexpr int kTalvoDrugs[] = {19, 7, 10, 17, 25, 26, 27};
constexpr int kTalvoFoods[] = {18, 29};
constexpr int kTalvoCards[] = {9, 25};
constexpr int kLormiFoods[] = {15, 21, 22, 25, 26, 27, 28, 30};
constexpr int kLormiDrugs[] = {28, 49, 50, 52, 55, 56, 57, 58, 59, 60};

void ItemUseFollowWithCamera(const IGameObj* obj) {
  if (CDungeonCamera* camera = RunningDungeonCamera()) {
    camera->SetTarget(obj);
    camera->Update(0.0f);
  }
}

}  // namespace

CUseItemMethod::CUseItemMethod() {
  attackKind_ = static_cast<int8_t>(eAttackType::Skill);
  reachShape_ = eReachShape::SameRoom;
  weight_ = kWeight;
}

// Defined here and not in the header, which only declares IItemImpl: deleting item_ needs the
// complete type.
CUseItemMethod::~CUseItemMethod() = default;

int CUseItemMethod::DrugAnimation(int drugType) {
  const bool drunk = std::find(std::begin(kItemUseDrunkDrugs), std::end(kItemUseDrunkDrugs), drugType) !=
                     std::end(kItemUseDrunkDrugs);
  return drunk ? kDrinkAnim : kSwallowAnim;
}

void CUseItemMethod::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CAttackMethod::Prepare(user, target, sequence);
  TakeFloorMap(user);
}

void CUseItemMethod::ReleaseItem() { item_.reset(); }

void CUseItemMethod::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  int category = 0;
  int type = 0;
  ChooseItem(category, type);
  item_ = CreateInitializedItem(category, type);
  if (item_ == nullptr) return;
  // The message and the motion follow the item that was really made, not the category asked for.
  category = static_cast<int>(item_->GetCategory());

  // This relies on the order of eItemCategory: a category below Food gets no message.
  if (category >= static_cast<int>(eItemCategory::Food)) {
    const std::string key = CUseItemAction::UseMessageKey(category);
    const std::string message = FormatConstText(key.c_str(), {LogNameOf(user), item_->GetLogName()});
    sequence_->Emplace<CCmdLogMessage>(message, 0.0f);
  }
  ItemUseFollowWithCamera(user);

  // Stays 0 for a category without a motion, so the item's effect then starts at once.
  float shown = 0.0f;
  switch (item_->GetCategory()) {
    case eItemCategory::Food:
    case eItemCategory::Drug: {
      const int motion = item_->IsCategory(eItemCategory::Food) ? kEatAnim : DrugAnimation(item_->type_);
      sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Eat), 0.0f);
      sequence_->Emplace<CCmdPlaySE>(kItemUseEatSe, 0.0f);
      sequence_->Emplace<CCmdPlayAnim>(user, motion, false, 0.0f);
      shown = user->GetAnimDuration(motion);
      break;
    }
    case eItemCategory::Card:
      sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Spell), 0.0f);
      sequence_->Emplace<CCmdPlaySE>(kItemUseCardSe, 0.0f);
      sequence_->Emplace<CCmdPlayAnim>(user, kCardRaiseAnim, false, 0.0f);
      // The effect starts when the raise ends, together with the cast motion, and does not wait
      // for the cast to finish.
      shown = user->GetAnimDuration(kCardRaiseAnim);
      sequence_->Emplace<CCmdPlayAnim>(user, kCardCastAnim, false, shown);
      break;
    default:
      break;
  }

  item_->Use(*sequence_, user, nullptr, shown);

  // What follows starts once everything above has played.
  sequence_->Emplace<CCmdWait>(0.0f, true);
  sequence_->Emplace<CCmdIdleAnim>(user, 0.0f, true);
  const IGameObj* focus = map_ != nullptr ? map_->GetViewer() : nullptr;
  // The viewer is looked up now, while queuing, but the camera turns to it only when the call
  // runs.
  PushCall(MakeDelegator(&ItemUseFollowWithCamera, focus), 0.0f);
  // This comes last because the commands queued by Use may still need the item. The call is bound
  // to this method, which must still exist when it runs.
  PushCall(MakeDelegator(this, &CUseItemMethod::ReleaseItem), 0.0f);
}

// Of 11 family values 7 give a drug, 2 a food and 2 a card, matching the table sizes, so each
// listed kind has a chance of about 1 in 11. Both draws are made on every path, so a choice always
// advances the generator by two. Family 8 with an odd entry gives food 29.
void CTalvoUseItemMethod::ChooseItem(int& category, int& type) {
  const uint32_t family = GameBattleRandom().Raw() % 11u;
  const uint32_t entry = GameBattleRandom().Raw();
  if (family <= 6) {
    category = static_cast<int>(eItemCategory::Drug);
    type = kTalvoDrugs[entry % 7u];
  } else if (family <= 8) {
    category = static_cast<int>(eItemCategory::Food);
    type = kTalvoFoods[entry & 1u];
  } else {
    category = static_cast<int>(eItemCategory::Card);
    type = kTalvoCards[entry & 1u];
  }
}

// Values 10 to 17 give one of 8 foods and 0 to 9 one of 10 drugs, so each kind has a chance of
// about 1 in 18. Family 12 and entry 21 give 21 & 7 = 5, which is food 27.
void CLormiUseItemMethod::ChooseItem(int& category, int& type) {
  const uint32_t family = GameBattleRandom().Raw() % 18u;
  const uint32_t entry = GameBattleRandom().Raw();
  if (family > 9) {
    category = static_cast<int>(eItemCategory::Food);
    type = kLormiFoods[entry & 7u];
  } else {
    category = static_cast<int>(eItemCategory::Drug);
    type = kLormiDrugs[entry % 10u];
  }
}
