/*
 * Turns two actors to each other and runs a talk script as a scene. Begin creates the coroutine
 * and hands it to the scene; Update only polls the scene, so a talk that could not start finishes
 * as soon as no story is running. End and the destructor both release the coroutine.
 */
#include "game/action/talkaction.h"

#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/events.h"
#include "game/dungeon/storyscenes.h"
#include "game/script/scriptmanager.h"

CTalkAction::CTalkAction(CActor* actor, CActor* other, const char* scriptName)
    : ActAction(actor), other_(other), scripts_(EventHost::getInstance().scripts), scene_(EventHost::getInstance().stories) {
  if (scriptName != nullptr) scriptName_ = scriptName;
}

CTalkAction::~CTalkAction() { EndCoroutine(); }

void CTalkAction::Begin() {
  running_ = true;
  if (actor_ == nullptr || other_ == nullptr) return;
  const int direction = CDungeonMap::GetDirection(actor_->GetPoints(), other_->GetPoints());
  actor_->facing_ = direction;
  other_->facing_ = CDungeonMap::GetOppositeDirection(direction);
  actor_->PlayStandAnim(actor_->facing_);
  other_->PlayStandAnim(other_->facing_);
  other_->conditions_.Remove(static_cast<int>(eConditionType::Dozing));
  if (scripts_ != nullptr) coroutine_ = scripts_->CreateCoroutine();
  const std::string& name = scriptName_ ? *scriptName_ : other_->GetTalkScript();
  // The coroutine may already exist when this leaves without a story; EndCoroutine destroys it
  // later.
  if (name.empty() || coroutine_ == nullptr || scene_ == nullptr) return;
  scene_->StartStory(coroutine_, name.c_str(), {ScriptValue::FromInt(other_->GetHandle())});
}

bool CTalkAction::Update(float) { return scene_ == nullptr || !scene_->StoryRunning(); }

void CTalkAction::End() {
  EndCoroutine();
  running_ = false;
}

void CTalkAction::EndCoroutine() {
  if (coroutine_ != nullptr && scripts_ != nullptr) scripts_->DestroyCoroutine(coroutine_);
  // Cleared so that the destructor, running after End, does not destroy it twice.
  coroutine_ = nullptr;
}
