/*
 * Runs three presentations as actions and decides when each one is over. The versus screen and the
 * cut-in start a script in the shared CAnimContainer and poll it in Update; the poll names no
 * script, so neither can tell its own from another one started meanwhile. The caution keeps its
 * time with a wait command in its own sequence_, which Begin starts, while Draw pushes the mark
 * into the render queue.
 */
#include "game/action/presentationactions.h"

#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "engine/input/virtualkey.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/actor/actor.h"
#include "game/anim/animcontainer.h"
#include "game/anim/cutin.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/itemservices.h"
#include "game/render/renderqueue.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/playrecord.h"
#include "vx/system/logging.h"

namespace {

// The partner whose presence the versus screen shows.
constexpr int kVersusPartnerActorType = 84;
// The facing the caution turns the viewer to.
constexpr int kCautionFacing = 4;  // South

// The progress bits each versus kind marks as seen (kind 1 marks two).
struct VersusBits {
  int first;
  int second;  // -1: none
};
// Indexed by kind - 1, so kind 1 marks bits 59 and 60 and kind 8 marks bit 62. Raising kLastKind
// without adding an entry would leave {0, 0} there, which marks bit 0.
constexpr VersusBits kVersusBits[CBattleMatchingAction::kLastKind] = {
    {59, 60}, {57, -1}, {58, -1}, {61, -1}, {63, -1}, {64, -1}, {65, -1}, {62, -1}};

}  // namespace

bool PresentationConfirmPressed() {
  const Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys;
  return keys != nullptr && keys->isPressed(GameKey::MENU_OK);
}

// ---- versus screen ----

bool CBattleMatchingAction::Start() {
  // Kinds below 1 must end here, because kind_ - 1 is the table index further down.
  if (kind_ < 1) {
    VX_LOG_WARNING << "Battle matching: kind " << kind_ << " refused (kinds start at 1)";
    return false;
  }
  if (kind_ > kLastKind) {
    // Still shown: the script decides what a later kind looks like.
    VX_LOG_WARNING << "Battle matching: kind " << kind_ << " has no progress bits to mark";
  } else {
    if (PlayRecord* play = GameServices::getInstance().playRecord) {
      const VersusBits& bits = kVersusBits[kind_ - 1];
      play->SetProgressBit(bits.first);
      if (bits.second >= 0) play->SetProgressBit(bits.second);
    }
  }
  const bool partner = map_ != nullptr && map_->FindFriend(kVersusPartnerActorType) != nullptr;
  CAnimContainer::getInstance().PlayScript(PresentationScript::Versus,
                                           std::vector<ScriptValue>{ScriptValue::FromInt(kind_), ScriptValue::FromBool(partner)},
                                           0.0f, 0.0f);
  elapsed_ = 0.0f;
  return true;
}

bool CBattleMatchingAction::Update(float dt) {
  CAnimContainer& anims = CAnimContainer::getInstance();
  elapsed_ += dt;
  // The key or the 3.75 s limit can come while the script still runs, so it has to be cleared; a
  // script that ended by itself needs nothing more.
  if (PresentationConfirmPressed() || elapsed_ >= kLongest) {
    anims.ClearScript();
    return true;
  }
  return !anims.IsScriptPlaying();
}

// ---- cut-in ----

bool CCutInAction::Start() {
  if (cutInId_ < 0) {
    VX_LOG_WARNING << "Cut-in: id " << cutInId_ << " refused";
    return false;
  }
  PlayCutIn(cutInId_);
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(CCmdPlayCutIn::CutInSound);
  return true;
}

bool CCutInAction::Update(float) { return !CAnimContainer::getInstance().IsScriptPlaying(); }

// ---- caution ----

bool CCautionAction::Start() {
  sequence_.Clear();
  if (CActor* viewer = map_ != nullptr ? map_->GetViewer() : nullptr) {
    if (TurnManager* turns = TurnManager::FindInstance()) {
      turns->GetMessages().Post(eFloorMessage::Stop, viewer->GetHandle());
    }
    viewer->facing_ = kCautionFacing;
    viewer->PlayStandAnim(kCautionFacing);
  }
  if (const auto& startStory = ItemServices::getInstance().startStory) {
    // The mark shows its three seconds whether or not the script plays.
    if (!startStory(kScript, {level_})) {
      VX_LOG_WARNING << "Caution: the adventure script \"" << kScript << "\" did not start (level " << level_ << ")";
    }
  }
  // This wait alone sets the length of the action; a missing viewer, turn manager or story
  // callback does not shorten it.
  sequence_.Emplace<CCmdWait>(kSeconds, false);
  return true;
}

void CCautionAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CCautionAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

void CCautionAction::Draw() {
  GameServices& game = GameServices::getInstance();
  if (game.renderQueue == nullptr) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = game.sprites;
  vx::Texture* texture = game.CommonTexture(kMarkTexture);
  if (sprites == nullptr || texture == nullptr) return;
  // Both pointers are tested before the push because the lambda uses them without a test of its
  // own. The mark is a 103 by 103 piece of the texture: 671 to 774 across, 189 to 292 down.
  game.renderQueue->Push(eDrawPriority::HeadupDisplay, [sprites, texture] {
    sprites->drawSprite(texture, kMarkX, kMarkY, kMarkLeft, kMarkTop, kMarkRight, kMarkBottom, 0.0f, 0.0f, 1.0f,
                        1.0f, 0.0f);
  });
}
