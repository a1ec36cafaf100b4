#include "game/dungeon/events.h"

#include <cstring>

#include "game/actor/actor.h"

EventHost& EventHost::Get() {
  static EventHost host;
  return host;
}

void EventInfo::SetText(const char* text) {
  dialogText[0] = '\0';
  if (text == nullptr) return;
  const size_t n = std::min(std::strlen(text), kDialogTextSize - 1);
  std::memcpy(dialogText, text, n);
  dialogText[n] = '\0';
}

TeleporterInfo::TeleporterInfo(int32_t destination, int32_t column, int32_t row, int32_t direction)
    : destination_(destination), column_(column), row_(row), direction_(direction) {
  type = static_cast<int32_t>(eEventType::Teleporter);
  mode = static_cast<int32_t>(eEventMode::OnCell);
}

IEventImpl::IEventImpl(IGameObj* owner, const EventInfo& info) : owner_(owner), info_(info) {}

CActor* IEventImpl::OwnerActor() const {
  return owner_ != nullptr && owner_->GetGameObjType() == eGameObjType::Actor ? static_cast<CActor*>(owner_) : nullptr;
}

void IEventImpl::StopOwner(bool) const {}

std::unique_ptr<IEventImpl> CreateEventForMode(IGameObj*, const EventInfo&) { return nullptr; }
