/*
 * Turns an event description into the running object that carries it out, and holds what those
 * objects share. CreateEventForMode picks the class from the type and hands it the field that
 * serves as its parameter. The base class copies the description and offers the owner helpers,
 * which reach the turn manager through a posted message.
 */
#include "game/dungeon/events.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "game/actor/actor.h"
#include "game/dungeon/eventkinds.h"
#include "game/dungeon/npcevent.h"
#include "game/dungeon/turnmanager.h"
#include "engine/input/virtualkey.h"
#include "game/dictionaries/menutype.h"
#include "game/services/gameservices.h"
#include "vx/text/encoding.h"

namespace {

// The message that ends an actor's run and makes it stand (sender -1).

}  // namespace

// The one host is made on first use and lives until the program ends, so its fields must be
// emptied when a visit is over.
EventHost& EventHost::getInstance() {
  static EventHost host;
  return host;
}

void HoldEventKeysUntilReleased() {
  if (Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys) keys->suspend();
}

// Replaces the text and answers false when it had to be cut; one byte is kept for the terminator.
// Null gives an empty text and counts as complete. The source must not be dialogText itself, since
// its first byte is cleared before the source is measured.
bool EventInfo::SetText(const char* text) {
  dialogText[0] = '\0';
  if (text == nullptr) return true;
  const std::string_view whole(text);
  const size_t n = Utf8CutLength(whole, kDialogTextSize - 1);
  std::memcpy(dialogText, text, n);
  dialogText[n] = '\0';
  return n == whole.size();
}

TeleporterInfo::TeleporterInfo(int32_t destination, int32_t column, int32_t row, int32_t direction)
    : destination_(destination), column_(column), row_(row), direction_(direction) {
  type = static_cast<int32_t>(eEventType::Teleporter);
  mode = static_cast<int32_t>(eEventMode::OnCell);
}

IEventImpl::IEventImpl(IGameObj* owner, const EventInfo& info) : owner_(owner), info_(info) {}

CActor* IEventImpl::OwnerActor() const { return AsActor(owner_); }

// An owner that is not an actor still gets the stop message; only the standing animation is left
// out.
void IEventImpl::StopOwner(bool stand) const {
  if (owner_ == nullptr) return;
  PostStopMessage(*owner_);
  if (CActor* actor = OwnerActor(); stand && actor != nullptr) actor->PlayStandAnim(actor->facing_);
}

// The message names the object by handle, not by pointer. Without a turn manager nothing is
// posted.
void PostStopMessage(const IGameObj& object) {
  if (TurnManager* turns = TurnManager::FindInstance()) {
    turns->GetMessages().Post(eFloorMessage::Stop, object.GetHandle());
  }
}

std::unique_ptr<IEventImpl> CreateEventForMode(IGameObj* owner, const EventInfo& info) {
  // The range is checked before the cast, so -1 or EventTypeCount gives null, which callers must
  // expect.
  if (info.type < 0 || info.type >= EventTypeCount) return nullptr;
  switch (static_cast<eEventType>(info.type)) {
    case eEventType::CallScript: return std::make_unique<ScriptEvent>(owner, info);
    // The menu's parameter comes from a different field for each type: itemType for stairs,
    // dialogValue for an extra route, menuParameter for an open menu.
    case eEventType::Stair: return std::make_unique<MenuEvent>(owner, info, MenuIndex(eMenuType::Stair), info.itemType);
    case eEventType::RouteSelect:
      return std::make_unique<RouteSelectEvent>(owner, info, MenuIndex(eMenuType::RouteSelect), info.routeValue);
    case eEventType::Cashbox: return std::make_unique<MenuEvent>(owner, info, MenuIndex(eMenuType::CashBox), 0);
    case eEventType::Storage: return std::make_unique<MenuEvent>(owner, info, MenuIndex(eMenuType::StorageService), 0);
    case eEventType::ConfirmDialog: return std::make_unique<ConfirmDialog>(owner, info);
    case eEventType::ExtraRoute:
      return std::make_unique<MenuEvent>(owner, info, MenuIndex(eMenuType::ExtraRoute), info.dialogValue);
    case eEventType::OpenMenu: return std::make_unique<MenuEvent>(owner, info, info.menu, info.menuParameter);
    case eEventType::Teleporter: {
      // A teleporter needs its target: a bare description of the type has none.
      const auto* teleporter = dynamic_cast<const TeleporterInfo*>(&info);
      return teleporter != nullptr ? std::make_unique<TeleporterEvent>(*teleporter) : nullptr;
    }
    case eEventType::Npc: return std::make_unique<NpcEvent>(owner, info);
    default: return nullptr;  // the character types, Partner and Player have no running kind
  }
}
