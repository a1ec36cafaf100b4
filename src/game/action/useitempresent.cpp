// CUseItemAction's presentations: the user's part of a use by the item's
// category. Many lines depend on the user's character: some have their own
// voice lines for certain items and a cut-in for their own cards.
#include <algorithm>
#include <array>

#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/deferredcall.h"
#include "game/action/useitemaction.h"
#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/battle/battlerandom.h"
#include "game/item/item.h"
#include "game/services/gameservices.h"
#include "game/sound/voiceids.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

namespace {

// The drug types drunk with motion 43 besides 69 to 83 (every other type uses 44).
constexpr std::array<int, 25> kQuickDrinkDrugs = {0,  1,  2,  5,  18, 19, 20, 23, 26, 32, 35, 42, 43,
                                                  44, 53, 56, 57, 58, 59, 60, 62, 63, 64, 65, 66};
// Both ends are included. Types 67 and 68 lie between the list above and this range and belong to
// neither, so they are drunk with motion 44, as is 84.
constexpr int kQuickDrinkFirst = 69;
constexpr int kQuickDrinkLast = 83;
// The drug whose drink is not followed by standing.
constexpr int kDrugWithoutIdle = 17;
// The tag that shows nothing of its use.
constexpr int kSilentTag = 13;

// A character's own cards: the cards, the character and its cut-in.
struct OwnCardEntry {
  // The range includes both ends, so a row for a single card repeats its number, as the rows of 57
  // and 58 do to give one character two cut-ins.
  int firstCard;
  int lastCard;
  eActorType actorType;
  int cutIn;
};
// The ranges must not overlap, because the lookup stops at the first row that fits. Cards 22, 23,
// 24 and 35 have no row here; PresentCard handles them before it looks at this table's answer.
constexpr OwnCardEntry kOwnCards[] = {
    {27, 28, eActorType::Kelvane, 50},      {29, 30, eActorType::Pelk, 67},
    {31, 32, eActorType::Festrel, 66},      {33, 34, eActorType::Lormi, 68},
    {36, 37, eActorType::Bendrel, 87},      {43, 44, eActorType::Tirnessa, 82},
    {45, 46, eActorType::Brisvane, 88},     {47, 48, eActorType::Dremola, 81},
    {49, 50, eActorType::Bramvelle, 55},    {51, 52, eActorType::Pellidor, 69},
    {53, 54, eActorType::Wallestre, 56},    {55, 56, eActorType::Dolvane, 54},
    {57, 57, eActorType::Faldune, 53},      {58, 58, eActorType::Faldune, 93},
    {59, 60, eActorType::Dunvelle, 51},     {61, 62, eActorType::PlayerNevelisk, 52},
    {63, 64, eActorType::PlayerFrelka, 90}, {66, 67, eActorType::PlayerMorlevan, 91},
    {68, 69, eActorType::Marvosse, 94},
};
// Card 57 opens with its character's motion before the cut-in.
constexpr int kCardWithMotion = 57;
constexpr int kCardMotion = 70;
// The characters who show their own cards without the card motion.
constexpr eActorType kOwnCardCharacters[] = {
    eActorType::Dremola,   eActorType::Pelk,           eActorType::Tirnessa,     eActorType::Bendrel,
    eActorType::Festrel,   eActorType::Brisvane,       eActorType::Pellidor,     eActorType::Marvosse,
    eActorType::Bramvelle, eActorType::Kelvane,        eActorType::Wallestre,    eActorType::Dolvane,
    eActorType::Faldune,   eActorType::PlayerNevelisk, eActorType::PlayerFrelka, eActorType::PlayerMorlevan};

// Actor types with lines of their own.
// Cards 22, 23 and 35 with cut-ins and motions of their own.
constexpr int kTypeCardMaster = ActorTypeOf(eActorType::Talvo);
// These type numbers must stay compile-time constants, since PresentCard uses them as case labels,
// and they must differ from the other characters named in that switch.
constexpr int kTypeCardVoices = ActorTypeOf(eActorType::Lormi);  // voices on cards 33 and 34
constexpr int kTypeCardCopier = ActorTypeOf(eActorType::Dunvelle);  // tells its behaviour the card it used

constexpr float kCardWaitCap = 0.8f;

// Card 58 passes the row of 57 and yields cut-in 93, while card 65 fits no row and yields null.
// The result points into the static table, so it stays valid and nobody frees it.
const OwnCardEntry* FindOwnCard(int cardType) {
  for (const OwnCardEntry& entry : kOwnCards) {
    if (cardType >= entry.firstCard && cardType <= entry.lastCard) return &entry;
  }
  return nullptr;
}

// Having rows in the card table does not put a character in this list. Lormi and Dunvelle have
// cards of their own but are absent here, and PresentCard ends with a separate branch for each of
// them.
bool IsOwnCardCharacter(int actorType) {
  return std::any_of(std::begin(kOwnCardCharacters), std::end(kOwnCardCharacters),
                     [actorType](eActorType t) { return ActorTypeOf(t) == actorType; });
}

// A chance of one half from the game's draws.
bool UseHalfChance() { return GameBattleRandom().RangeFloat(0.0f, 1.0f) < 0.5f; }

}  // namespace

// A type is quick when it lies in the range or in the list: 66 is found in the list and 83 in the
// range, so both give 43, while 17 is in neither and gives 44.
int CUseItemAction::DrinkAnimOf(int drugType) {
  const bool quick = (drugType >= kQuickDrinkFirst && drugType <= kQuickDrinkLast) ||
                     std::find(kQuickDrinkDrugs.begin(), kQuickDrinkDrugs.end(), drugType) != kQuickDrinkDrugs.end();
  return quick ? kDrinkAnim : kDrinkAnimOther;
}

float CUseItemAction::PresentEquipOrFood(const UseMessageRow& row) {
  CActor& user = *actor_;
  IBattleRandom& random = GameBattleRandom();
  // -1 stands for no line of the character's own. It stays so for characters without a case and
  // after a failed roll, and the shared system voice then plays instead.
  int voice = -1;
  switch (user.actorType_) {
    case ActorTypeOf(eActorType::Kelvane): voice = voiceid::Talvo_Chapter_01_052; break;
    // The roll sits inside the case, so a random number is drawn just for the characters whose
    // line depends on chance. Moving it out of the switch would change the sequence of draws for
    // everyone else.
    case ActorTypeOf(eActorType::Festrel): voice = random.Roll(20) ? voiceid::Fenna_Battle_074 : -1; break;
    case ActorTypeOf(eActorType::PlayerFrelka): voice = voiceid::Brisa_voice_Dead_000; break;
    case ActorTypeOf(eActorType::PlayerMorlevan): voice = voiceid::Corvin_voice_Eat_000; break;
    case ActorTypeOf(eActorType::PlayerNevelisk): voice = random.Roll(20) ? voiceid::Brisa_Chapter_06_056 : -1; break;
    case ActorTypeOf(eActorType::Faldune): voice = random.Roll(20) ? voiceid::Dalla_Chapter_05_035 : -1; break;
    default: break;
  }
  if (voice >= 0) PushVoice(voice);
  else PushSystemVoice(kUseVoiceGroup);
  PushUseLine(row);
  sequence_.Emplace<CCmdPlaySE>(kUseSound, 0.0f);
  // One length serves twice: the idle motion starts when eating ends, and the same moment is
  // returned as the effect time.
  const float eat = user.GetAnimDuration(kEatAnim);
  sequence_.Emplace<CCmdPlayAnim>(actor_, kEatAnim, false, 0.0f);
  sequence_.Emplace<CCmdIdleAnim>(actor_, eat, true);
  // Gear eaten through this same path is not counted as food. Without game data or a current play
  // record the count is skipped and the use goes on.
  if (used_->IsCategory(eItemCategory::Food)) {
    GameData* game = GameServices::getInstance().gameData;
    if (CharacterPlayRecord* record = game != nullptr ? game->CurrentPlayRecord() : nullptr) {
      AddRecordCount(record->foodUsed);
    }
  }
  return eat;
}

float CUseItemAction::PresentDrug(const UseMessageRow& row) {
  CActor& user = *actor_;
  IBattleRandom& random = GameBattleRandom();
  const int anim = DrinkAnimOf(used_->type_);
  int voice = -1;
  // These two lines belong to motion 43 alone. The type is compared before the chance is drawn, so
  // other characters use up no random number here.
  if (anim == kDrinkAnim) {
    if (user.actorType_ == kTypeCardMaster && random.Roll(80)) voice = voiceid::Esker_voice_Miss_002;
    else if (user.actorType_ == ActorTypeOf(eActorType::Pelk) && UseHalfChance()) voice = voiceid::Fenna_Chapter_10_060;
  }
  // This second choice applies to both drink motions. It is a separate step because its characters
  // have no line above and arrive with the voice still at -1.
  if (voice < 0) {
    if (user.actorType_ == ActorTypeOf(eActorType::Bendrel) && UseHalfChance()) {
      voice = (random.Raw() & 1u) != 0 ? voiceid::Gorm_Battle_097 : voiceid::Gorm_Battle_096;
    } else if (user.actorType_ == ActorTypeOf(eActorType::Brisvane) && UseHalfChance()) {
      voice = UseHalfChance() ? voiceid::Talvo_voice_Starvation_004 : voiceid::Talvo_voice_Starvation_005;
    }
  }
  if (voice >= 0) PushVoice(voice);
  else PushSystemVoice(kUseVoiceGroup);
  PushUseLine(row);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CUseItemAction::Identify, used_), 0.0f);
  sequence_.Emplace<CCmdPlaySE>(kUseSound, 0.0f);
  const float drink = user.GetAnimDuration(anim);
  sequence_.Emplace<CCmdPlayAnim>(actor_, anim, false, 0.0f);
  // Type 17 gets its drink motion and then no idle command, so the actor is not returned to
  // standing here. The effect time is still the full length of the drink.
  if (used_->type_ != kDrugWithoutIdle) sequence_.Emplace<CCmdIdleAnim>(actor_, drink, true);
  return drink;
}

float CUseItemAction::PresentCard(const UseMessageRow& row) {
  CActor& user = *actor_;
  IBattleRandom& random = GameBattleRandom();
  const int card = used_->type_;
  const int type = user.actorType_;
  const OwnCardEntry* own = FindOwnCard(card);
  // Two facts are kept apart: own says that the card belongs to somebody, ownCard that the user is
  // that somebody. Card 29 used by Kelvane has an entry, but ownCard is false.
  const bool ownCard = own != nullptr && ActorTypeOf(own->actorType) == type;

  // For users other than Talvo these three cards add neither a voice nor a cut-in here. Talvo's
  // voices for them are pushed further down, together with the special motions.
  if (card == 22 || card == 23 || card == 35) {
    if (type == kTypeCardMaster) {
      const GameData* game = GameServices::getInstance().gameData;
      // Without game data the variant is 0, which falls to the default case and picks cut-in 0 or
      // 49 by an even chance. Cut-in 0 is pushed like the others and does not mean none.
      const int variant = game != nullptr ? game->GetCharacterVariant(static_cast<uint16_t>(kTypeCardMaster)) : 0;
      int cutIn = 0;
      switch (variant) {
        case 2: cutIn = 70; break;
        case 1: cutIn = 89; break;
        case 3: cutIn = 92; break;
        default: cutIn = UseHalfChance() ? 0 : 49; break;
      }
      sequence_.Emplace<CCmdPlayCutIn>(cutIn, 0.0f, true);
    }
  } else if (card == 24) {
    int voice = -1;
    switch (type) {
      case ActorTypeOf(eActorType::Pelk): voice = voiceid::Fenna_Chapter_10_055; break;
      case ActorTypeOf(eActorType::Tirnessa): voice = voiceid::Corvin_voice_Wait_006; break;
      case ActorTypeOf(eActorType::Bendrel): voice = voiceid::Gorm_Chapter_03_035; break;
      case ActorTypeOf(eActorType::Festrel): voice = voiceid::Fenna_Battle_082; break;
      case kTypeCardMaster:
        voice = (random.Raw() & 1u) != 0 ? voiceid::Esker_voice_Barrage_000 : voiceid::Esker_voice_Attack_007;
        break;
      case ActorTypeOf(eActorType::Brisvane): voice = voiceid::Talvo_voice_Dead_014; break;
      case kTypeCardVoices: voice = voiceid::Gorm_Chapter_07_016; break;
      case ActorTypeOf(eActorType::Kelvane): voice = voiceid::Talvo_Chapter_03_066; break;
      default: break;
    }
    if (voice >= 0) PushVoice(voice);
    else PushSystemVoice(kCardVoiceGroup);
  } else if (own != nullptr) {
    // Somebody else's own card gets no cut-in and no system voice either; the use line and the
    // card sound below still come.
    if (ownCard) {
      if (card == kCardWithMotion) sequence_.Emplace<CCmdPlayAnim>(actor_, kCardMotion, false, 0.0f);
      sequence_.Emplace<CCmdPlayCutIn>(own->cutIn, 0.0f, true);
    }
  } else {
    PushSystemVoice(kCardVoiceGroup);
  }

  PushUseLine(row);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CUseItemAction::Identify, used_), 0.0f);
  sequence_.Emplace<CCmdPlaySE>(kCardSound, 0.0f);

  // This measures motion 45 alone. The end motion pushed after it does not lengthen the effect
  // time.
  const float cardMotion = user.GetAnimDuration(kCardAnim);
  auto pushCardMotion = [this, cardMotion] {
    sequence_.Emplace<CCmdPlayAnim>(actor_, kCardAnim, true, 0.0f);
    sequence_.Emplace<CCmdPlayAnim>(actor_, kCardAnimEnd, false, 0.0f);
    return cardMotion;
  };
  // With an own card the cut-in replaces the card motion, so the effect may come at 0 s. With
  // other cards it waits for the motion's length.
  if (IsOwnCardCharacter(type)) {
    return ownCard ? 0.0f : pushCardMotion();
  }
  if (type == kTypeCardMaster) {
    struct MasterCard {
      int card;
      int first;
      int second;
      int voice;
    };
    // Each row holds a card, its two motions and its voice. For card 22, motion 52 starts at 0 s
    // and 53 when 52 has run its length. The effect time is still 0, so the effect does not wait
    // for either.
    static constexpr MasterCard kMasterCards[] = {{22, 52, 53, voiceid::Dalla_Chapter_04_077},
                                                  {23, 54, 55, voiceid::Dalla_Chapter_04_078},
                                                  {35, 57, 58, voiceid::Corvin_Chapter_01_041}};
    for (const MasterCard& entry : kMasterCards) {
      if (entry.card != card) continue;
      sequence_.Emplace<CCmdPlayAnim>(actor_, entry.first, false, 0.0f);
      sequence_.Emplace<CCmdPlayAnim>(actor_, entry.second, false, user.GetAnimDuration(entry.first));
      PushVoice(entry.voice);
      return 0.0f;
    }
    return pushCardMotion();
  }
  // Cards 33 and 34 are this character's own, so cut-in 68 is already pushed. Unlike the
  // characters listed above, it plays the card motion as well, and the effect waits for that
  // motion.
  if (type == kTypeCardVoices) {
    const float x = pushCardMotion();
    if (card == 33) PushVoice(voiceid::Hesta_Chapter_01_039);
    if (card == 34) PushVoice(voiceid::Hesta_Chapter_01_038);
    return x;
  }
  if (type == kTypeCardCopier) {
    // The copier's own rule for the card it used joins with its character.
    return ownCard ? 0.0f : pushCardMotion();
  }
  sequence_.Emplace<CCmdPlayAnim>(actor_, kCardAnim, false, 0.0f);
  // The wait is the motion's length but at most 0.8 s: a motion of 1.2 s waits 0.8, one of 0.5 s
  // waits 0.5. The effect time returned is 0 whatever the wait.
  sequence_.Emplace<CCmdWait>(std::min(kCardWaitCap, cardMotion), true);
  return 0.0f;
}

float CUseItemAction::PresentTag(const UseMessageRow& row) {
  // Tag 13 and items flagged for choosing return before anything is pushed, with their effect at 0
  // s.
  if (used_->type_ == kSilentTag || HasItemUseFlags(used_->category_, used_->type_, kItemUseChoose)) return 0.0f;
  PushUseLine(row);
  // The tag motion is only measured here, not pushed; its length sets when the effect comes.
  return actor_->GetAnimDuration(kTagAnim);
}

// The effect comes when the opening motion ends, which is also when the idle motion starts. No
// Identify step is pushed, unlike for drugs, cards and orbs.
float CUseItemAction::PresentGapBag(const UseMessageRow& row) {
  PushUseLine(row);
  sequence_.Emplace<CCmdPlaySE>(kBagSound, 0.0f);
  const float open = actor_->GetAnimDuration(kBagAnim);
  sequence_.Emplace<CCmdPlayAnim>(actor_, kBagAnim, false, 0.0f);
  sequence_.Emplace<CCmdIdleAnim>(actor_, open, true);
  return open;
}

// No motion is pushed for the user, so there is nothing to wait for and the effect time is 0.
float CUseItemAction::PresentOrb(const UseMessageRow& row) {
  PushUseLine(row);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CUseItemAction::Identify, used_), 0.0f);
  sequence_.Emplace<CCmdPlaySE>(kBagSound, 0.0f);
  return 0.0f;
}

float CUseItemAction::PresentOther(const UseMessageRow& row) {
  PushUseLine(row);
  sequence_.Emplace<CCmdPlaySE>(kBagSound, 0.0f);
  return 0.0f;
}
