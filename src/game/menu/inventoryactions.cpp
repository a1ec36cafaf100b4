// The inventory menu's action part: what the menu offers for the chosen item
// (the action list and, for equipment, the equip choices), what a choice
// does, and how OK completes a pending step or picks an item in a selection
// mode. A choice that spends the turn becomes an action handed to the action
// manager; the menu then raises its request and closes. The only changes the
// menu makes itself are stepping on a trap and picking the item underfoot up.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/action/dropitemaction.h"
#include "game/action/equipaction.h"
#include "game/action/itemactionsteps.h"
#include "game/action/sukimaaction.h"
#include "game/action/throwaction.h"
#include "game/action/useitemaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/files/textkeytables.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemgrowth.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/inventorymenu.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "game/ui/uiroot.h"
#include "vx/rendering/color.h"
#include "vx/system/logging.h"

namespace {

using Mode = CInventoryMenu::Mode;

// Other goods that add an orb slot: to a weapon or shield, and to an amulet.
constexpr int16_t kWeaponSlotGoods = 11;
constexpr int16_t kAmuletSlotGoods = 94;
// Other goods a plain use acts on (the mimic box).
constexpr int16_t kUsableOtherType = 3;
// The orb that lets gear be eaten.
constexpr int kEatableOrb = 123;
constexpr char kSlotRefusedText[] = "const_g_pszShirikodamaMessage_1";

bool ActIsEquipped(const IItemImpl* item) { return item != nullptr && item->HasFlags(ItemStateFlags::Equipped); }

// Power and staircases are never handled through the menu; a trap only where
// the route makes traps the player's.
bool ActIsHandledFloorThing(const IItemImpl* item) {
  if (item == nullptr || item->IsCategory(eItemCategory::Power) || item->IsCategory(eItemCategory::Stair)) return false;
  return !item->IsCategory(eItemCategory::Trap) || CInventoryMenu::TrapsAvailable();
}

bool ActSukimaHas(const IItemImpl* item, eSukimaFlags flag) {
  return SukimaTypeHasFlags(item->type_, static_cast<uint32_t>(flag));
}

// The game's exchange block (gravity on the floor): no exchange is offered.
bool ActExchangeBlocked() { return (GetFloorFlags() & FloorFlagGravity) != 0; }

}  // namespace

// What the action part needs of the menu's own state.
struct InventoryActionSteps {
  // The equip choices of an Equip in the inventory (none: equip at once).
  static std::vector<EquipChoice> BuildEquipChoices(const CInventoryMenu& menu, const IItemImpl* item) {
    std::vector<EquipChoice> choices;
    const CActor* actor = menu.actor_;
    if (actor == nullptr || item == nullptr) return choices;
    const bool partner = menu.GetFirstPartner() != nullptr;
    const IItemImpl* held = actor->GetEquipment(eEquipSlot::Weapon);
    const bool oneHanded = CInventoryMenu::IsOfCategory(item, eItemCategory::Weapon) && !CInventoryMenu::IsTwoHandedWeapon(item);
    if (oneHanded && CInventoryMenu::IsOfCategory(held, eItemCategory::Weapon) && !CInventoryMenu::IsTwoHandedWeapon(held)) {
      // A second one-handed weapon: either hand.
      if (ActIsEquipped(item)) {
        choices.push_back(EquipChoice::TakeOffHere);
      } else {
        choices.push_back(EquipChoice::FirstSlot);
        choices.push_back(EquipChoice::SecondSlot);
      }
      if (partner) choices.push_back(EquipChoice::GiveToPartner);
    } else if (CInventoryMenu::IsOfCategory(item, eItemCategory::Weapon) && CInventoryMenu::IsTwoHandedWeapon(item)) {
      // Two hands on one weapon: nothing to choose.
    } else if (partner) {
      choices.push_back(ActIsEquipped(item) ? EquipChoice::TakeOffHere : EquipChoice::EquipHere);
      choices.push_back(EquipChoice::GiveToPartner);
    }
    return choices;
  }

  static std::unique_ptr<CAction> EquipChoiceAction(const CInventoryMenu& menu, EquipChoice choice, IItemImpl* item) {
    CActor* actor = menu.actor_;
    switch (choice) {
      case EquipChoice::EquipHere:
      case EquipChoice::TakeOffHere: return std::make_unique<CEquipAction>(actor, item, -1);
      case EquipChoice::FirstSlot:
        return std::make_unique<CEquipAction>(actor, item, static_cast<int>(eEquipSlot::Weapon));
      case EquipChoice::SecondSlot:
        return std::make_unique<CEquipAction>(actor, item, static_cast<int>(eEquipSlot::Shield));
      case EquipChoice::GiveToPartner: {
        CActor* partner = menu.GetFirstPartner();
        if (partner == nullptr) {
          VX_LOG_WARNING << "Inventory menu: no living partner takes the item given; nothing is done";
          return nullptr;
        }
        return std::make_unique<CEquipAction>(partner, item, -1);
      }
    }
    return nullptr;
  }

  // A use on a chosen entry that only adds an orb slot, refused with its line
  // when the entry cannot take one more; true when refused.
  static bool RefuseSlotExtension(IItemImpl* used, IItemImpl* target) {
    if (!used->IsCategory(eItemCategory::Other)) return false;
    const bool atLimit = static_cast<uint32_t>(std::max(target->GetMaxOrbSlot(), 0)) >= GetMaxOrbSlotLimit();
    bool refused = false;
    if (used->type_ == kWeaponSlotGoods) {
      refused = target->category_ >= static_cast<int8_t>(eItemCategory::Amulet) || atLimit;
    } else if (used->type_ == kAmuletSlotGoods) {
      refused = !target->IsCategory(eItemCategory::Amulet) || atLimit;
    }
    if (refused) MessageLog::getInstance().AddMessage(FormatConstText(kSlotRefusedText, {target->GetLogName()}));
    return refused;
  }

  // The action that completes a pending step on the chosen entry; null when
  // the entry does not fit the step.
  static std::unique_ptr<CAction> CompleteStep(CInventoryMenu& menu, const CInventoryMenu::StateEntry& step,
                                               IItemImpl* chosen) {
    CActor* actor = menu.actor_;
    IItemImpl* started = step.Item();
    const bool marked = !menu.marked_.empty();
    switch (step.action) {
      case ItemCommand::Use:
        if (RefuseSlotExtension(started, chosen)) return nullptr;
        return std::make_unique<CUseItemAction>(actor, started, chosen);
      case ItemCommand::PutIn: {
        if (marked) {
          // Marks made inside the step go into the bag that began it;
          // marks made before it into the bag just chosen.
          CSukimaImpl* bag = AsSukima((menu.flags_ & CInventoryMenu::kMarkedFlag) != 0 ? started : chosen);
          if (bag == nullptr) return nullptr;
          return std::make_unique<CSukimaInsertAction>(actor, menu.marked_, bag);
        }
        if (CSukimaImpl* bag = AsSukima(chosen)) {
          if (started->IsCategory(eItemCategory::Material)) return nullptr;
          return std::make_unique<CSukimaInsertAction>(actor, started, bag);
        }
        CSukimaImpl* bag = AsSukima(started);
        if (bag == nullptr || chosen->IsCategory(eItemCategory::Material)) return nullptr;
        return std::make_unique<CSukimaInsertAction>(actor, chosen, bag);
      }
      case ItemCommand::TakeOut:
        if (menu.mode_ != Mode::ContainerInside) return nullptr;
        if (marked) return std::make_unique<CSukimaRetrieveAction>(actor, menu.marked_);
        return std::make_unique<CSukimaRetrieveAction>(actor, chosen);
      case ItemCommand::Exchange:
        if (chosen->IsCategory(eItemCategory::Material) || !ActIsHandledFloorThing(started)) return nullptr;
        return std::make_unique<CExchangeItemAction>(actor, chosen, started);
      default: return nullptr;
    }
  }
};

// ---- the action list ----

void CInventoryMenu::AppendItemActions(const IItemImpl* item) {
  if (item == nullptr || item->type_ < 0) return;
  auto add = [this](std::initializer_list<ItemCommand> codes) {
    actionList_.insert(actionList_.end(), codes.begin(), codes.end());
  };
  using C = ItemCommand;
  switch (item->GetCategory()) {
    case eItemCategory::Weapon:
    case eItemCategory::Shield:
    case eItemCategory::Amulet: {
      if (item->location_ != eItemLocation::Inventory) {
        add({C::Throw});
        break;
      }
      CDungeonMap* map = GetMap();
      const bool noFriend = map == nullptr || map->GetFriends().empty();
      if (ActIsEquipped(item) && (CInventoryMenu::IsTwoHandedWeapon(item) || noFriend)) {
        add({C::TakeOff, C::Throw});
      } else {
        add({C::Equip, C::Throw});
      }
      break;
    }
    case eItemCategory::Food: add({C::Eat, C::Throw}); break;
    case eItemCategory::Drug: add({C::Drink, C::Throw}); break;
    case eItemCategory::Card:
    case eItemCategory::Tag:
    case eItemCategory::Orb:
    case eItemCategory::Newspaper: add({C::Use, C::Throw}); break;
    case eItemCategory::Sukima:
      if (!ActSukimaHas(item, eSukimaFlags::INSERT) &&
          (ActSukimaHas(item, eSukimaFlags::USE) || ActSukimaHas(item, eSukimaFlags::CHOOSE))) {
        add({C::LookInside, C::Use, C::Throw});
      } else if (!ActSukimaHas(item, eSukimaFlags::INSERT) && ActSukimaHas(item, eSukimaFlags::RETRIEVE)) {
        add({C::LookInside, C::TakeOut, C::Throw});
      } else {
        add({C::LookInside, C::PutIn, C::Throw});
      }
      break;
    case eItemCategory::Other: {
      const int category = static_cast<int>(eItemCategory::Other);
      if (item->type_ == kUsableOtherType || HasItemUseFlags(category, item->type_, kItemUseDirect) ||
          HasItemUseFlags(category, item->type_, kItemUseChoose)) {
        add({C::Use, C::Throw});
      } else {
        add({C::Throw});
      }
      break;
    }
    case eItemCategory::Trap:
      if (item->location_ == eItemLocation::Floor) {
        if (TrapsAvailable()) {
          add({C::StepOn, C::Throw});
        } else {
          add({C::StepOn});
        }
      } else {
        add({C::Throw});
      }
      break;
    default: add({C::Throw}); break;
  }
}

bool CInventoryMenu::OpenActionList() {
  actionList_.clear();
  equipChoices_.clear();
  actionCursor_ = 0;
  equipCursor_ = 0;
  IItemImpl* item = GetSelectedEntry();
  const auto mode = static_cast<int>(mode_);
  const bool selectionMode = (mode >= static_cast<int>(Mode::PickAny) && mode <= static_cast<int>(Mode::PickContainer)) ||
                             mode >= static_cast<int>(Mode::PickWeapon);
  if (item == nullptr || selectionMode || tab_ == kMaterialTab) return false;
  using C = ItemCommand;

  // The partner menu's equipment of one slot: equip or take off.
  if (mode_ == Mode::PartnerWeapon || mode_ == Mode::PartnerShield || mode_ == Mode::PartnerAmulet) {
    const bool heldHere =
        ActIsEquipped(item) && item->location_ == eItemLocation::Inventory && item->holder_ == actor_;
    actionList_.push_back(heldHere ? C::TakeOff : C::Equip);
    return true;
  }

  const StateEntry* pending = FindPendingStep();
  if ((flags_ & kMarkedFlag) != 0) {
    if (pending != nullptr) return false;
    if (mode_ == Mode::ContainerInside && !states_.empty() && IsRetrievable(states_.back().Item())) {
      actionList_.push_back(C::TakeOut);
    } else if (states_.empty()) {
      actionList_.push_back(C::PutIn);
    }
    return !actionList_.empty();
  }

  // Inside a bag that gives nothing back only the name can change.
  if (const IItemImpl* container = (item != nullptr ? ItemActionSteps::HoldingContainer(*item) : nullptr); container != nullptr && !IsRetrievable(container)) {
    if (pending != nullptr || !item->CanRename()) return false;
    actionList_.push_back(C::Rename);
    return true;
  }

  const bool isContainer = CInventoryMenu::IsOfCategory(item, eItemCategory::Sukima);
  if (pending != nullptr) {
    switch (pending->action) {
      case C::Use:
        // The target of a use: a bag is used on, or looked into for one.
        if (!isContainer) return false;
        if (!CInventoryMenu::IsOfCategory(pending->Item(), eItemCategory::Orb) && !CInventoryMenu::IsOfCategory(pending->Item(), eItemCategory::Other)) {
          actionList_.push_back(C::Use);
        }
        actionList_.push_back(C::LookInside);
        return true;
      case C::PutIn:
        if (!isContainer) return false;
        actionList_.push_back(C::LookInside);
        return true;
      case C::TakeOut:
        if (!isContainer) return false;
        actionList_.insert(actionList_.end(), {C::TakeOut, C::LookInside});
        return true;
      case C::Exchange:
        if (!isContainer) return false;
        actionList_.insert(actionList_.end(), {C::Exchange, C::LookInside});
        return true;
      default: break;
    }
  }

  const bool handled = ActIsHandledFloorThing(item);
  if (mode_ == Mode::FloorItem && handled) actionList_.push_back(C::PickUp);
  AppendItemActions(item);
  const IItemImpl* floor = mode_ == Mode::FloorItem ? item : nullptr;
  if (mode_ != Mode::FloorItem) {
    if (mode_ == Mode::ContainerInside) actionList_.push_back(C::TakeOut);
    actionList_.push_back(C::PutDown);
    floor = GetFloorItem();
  }
  // Underfoot, a swap is chosen from the inventory: an empty one has nothing to give.
  const bool somethingToGive = mode_ != Mode::FloorItem ||
                               (actor_ != nullptr && actor_->inventory_ != nullptr && !actor_->inventory_->Items().empty());
  if (floor != nullptr && somethingToGive && !ActExchangeBlocked() && ActIsHandledFloorThing(floor)) {
    actionList_.push_back(C::Exchange);
  }
  if (states_.empty() && handled && !isContainer) {
    bool bagToFill = AcceptsItems(floor);
    if (!bagToFill && actor_ != nullptr && actor_->inventory_ != nullptr) {
      for (const IItemImpl* carried : actor_->inventory_->Items()) {
        if (AcceptsItems(carried)) {
          bagToFill = true;
          break;
        }
      }
    }
    if (bagToFill) actionList_.push_back(C::PutIn);
  }
  if (item->HasOrbInAllSlots(kEatableOrb)) actionList_.push_back(C::Eat);
  if (item->CanRename()) actionList_.push_back(C::Rename);
  return !actionList_.empty();
}

// ---- carrying a choice out ----

bool CInventoryMenu::ExecuteAction() {
  if (actionList_.empty() || actionCursor_ >= actionList_.size()) return false;
  IItemImpl* item = GetSelectedEntry();
  if (item == nullptr) return false;
  using C = ItemCommand;
  std::unique_ptr<CAction> action;
  const StateEntry* pending = FindPendingStep();
  const bool marked = !marked_.empty();

  switch (actionList_[actionCursor_]) {
    case C::Equip:
      if (!equipChoices_.empty()) {
        if (equipCursor_ >= equipChoices_.size()) return false;
        action = InventoryActionSteps::EquipChoiceAction(*this, equipChoices_[equipCursor_], item);
        if (!action) return false;
        break;
      }
      if (mode_ == Mode::Inventory && actor_ != nullptr && actor_->category_ == eActorCategory::Player) {
        equipChoices_ = InventoryActionSteps::BuildEquipChoices(*this, item);
        equipCursor_ = 0;
        if (!equipChoices_.empty()) return false;
      }
      action = std::make_unique<CEquipAction>(actor_, item, -1);
      break;
    case C::TakeOff: action = std::make_unique<CEquipAction>(actor_, item, -1); break;
    case C::Eat:
    case C::Drink:
    case C::Use:
      if (pending != nullptr) {
        // The chosen bag is the target of the pending use.
        action = std::make_unique<CUseItemAction>(actor_, pending->Item(), item);
      } else if (HasItemUseFlags(item->category_, item->type_, kItemUseChoose)) {
        PushState(actionList_[actionCursor_], Mode::Inventory);
        return false;
      } else {
        action = std::make_unique<CUseItemAction>(actor_, item, nullptr);
      }
      break;
    case C::LookInside: PushState(C::LookInside, Mode::ContainerInside); return false;
    case C::PutIn:
      // Marked items or a thing to put in: choose the bag; a bag: choose what goes in.
      PushState(C::PutIn, marked || !CInventoryMenu::IsOfCategory(item, eItemCategory::Sukima) ? Mode::PickContainer : Mode::Inventory);
      return false;
    case C::TakeOut:
      if (mode_ != Mode::ContainerInside) {
        PushState(C::TakeOut, Mode::ContainerInside);
        return false;
      }
      if (marked) {
        action = std::make_unique<CSukimaRetrieveAction>(actor_, marked_);
      } else {
        action = std::make_unique<CSukimaRetrieveAction>(actor_, item);
      }
      break;
    case C::Throw:
      if (actor_ == nullptr) return false;
      action = CThrowAction::FromActor(actor_, item, actor_->facing_, CThrowAction::kPlayerThrowAnim);
      break;
    case C::StepOn: {
      if (item->location_ != eItemLocation::Floor || item->holder_ == nullptr) return false;
      static_cast<CItem*>(item->holder_)->OnStep(actor_, true);
      flags_ |= kRequestFlag;
      return true;
    }
    case C::PickUp: {
      CDungeonMap* map = GetMap();
      CItem* object = GetFloorObject();
      if (map == nullptr || object == nullptr) return false;
      map->PickUpItem(actor_, object);
      RebuildList();
      RestoreCursor();
      flags_ |= kRequestFlag;
      return true;
    }
    case C::PutDown:
      if (tab_ == kMaterialTab && IsTabbed()) return false;
      action = std::make_unique<CPutItemAction>(actor_, item);
      break;
    case C::Exchange: {
      const IItemImpl* container = (item != nullptr ? ItemActionSteps::HoldingContainer(*item) : nullptr);
      if (mode_ == Mode::FloorItem || (container != nullptr && container->location_ == eItemLocation::Floor)) {
        // The thing underfoot (or in a bag underfoot) is taken: choose what goes for it.
        PushState(C::Exchange, Mode::Inventory);
        return false;
      }
      IItemImpl* floor = GetFloorItem();
      if (!ActIsHandledFloorThing(floor)) return false;
      action = std::make_unique<CExchangeItemAction>(actor_, item, floor);
      break;
    }
    case C::Rename:
      nameInput_.Start(actor_, item, GetFade());
      nameInput_.Begin();
      PushState(C::Rename, Mode::Naming);
      return false;
    case C::Store:
    case C::Withdraw:
    case C::Sell:
    case C::TakeOutCount:
    case C::StoreCount: return false;  // the storage menu's, never offered here
  }
  if (!action) return false;
  // The menu closes also when the manager refuses the action (logged; no turn is spent).
  QueueAction(std::move(action));
  return true;
}

bool CInventoryMenu::SelectItem() {
  IItemImpl* chosen = GetSelectedEntry();
  switch (mode_) {
    case Mode::Inventory:
    case Mode::FloorItem:
    case Mode::ContainerInside:
    case Mode::PickContainer:
    case Mode::Naming:
    case Mode::Resume: {
      const StateEntry* pending = FindPendingStep();
      if (pending == nullptr) return false;
      // The step ends here whether the entry fits it or not: the menu closes,
      // with an action only when it fits.
      const IItemImpl* started = pending->Item();
      if (started == nullptr) {
        VX_LOG_INFO << "Inventory menu: the item the pending step began on (command "
                    << static_cast<int>(pending->action) << ") is gone; the menu closes without an action";
      } else if (chosen != nullptr && chosen->type_ >= 0 && started->type_ >= 0) {
        if (std::unique_ptr<CAction> action = InventoryActionSteps::CompleteStep(*this, *pending, chosen)) {
          QueueAction(std::move(action));
        } else {
          VX_LOG_INFO << "Inventory menu: the chosen entry does not fit the pending step (command "
                      << static_cast<int>(pending->action) << "); the menu closes without an action";
        }
      }
      return true;
    }
    default:
      if (chosen == nullptr || tab_ == kMaterialTab) return false;
      selection_ = chosen;
      return true;
  }
}

// ---- the action list's window ----

void CInventoryMenu::DrawActionList(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || actionList_.empty()) return;
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kSecondFont);
  const auto actions = static_cast<int>(actionList_.size());
  const auto choices = static_cast<int>(equipChoices_.size());
  constexpr float kPitch = 40.0f;
  const float grow = kPitch * static_cast<float>(actions + choices - 1);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuNineSlice(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::Window36A,
                    Orrin::Graphics::Rect{561, 95, 769, 167 + grow}, 36.0f);

  // The equip choices open under the action that opened them.
  const int opener = choices > 0 ? actionCursor_ : -1;
  const auto rowOfAction = [&](int i) { return opener >= 0 && i > opener ? i + choices : i; };
  const auto rowTop = [&](int row) { return kPitch * static_cast<float>(row); };
  const auto bar = [&](int row, const vx::Color& colour) {
    const float y = rowTop(row);
    const vx::Color faded{colour.r, colour.g, colour.b, colour.a * fade};
    const Orrin::Graphics::Rect rect{577, 111 + y, 753, 149 + y};
    sprites->fillRect(faded, &rect);
  };
  int cursorRow = rowOfAction(actionCursor_);
  if (opener >= 0) {
    bar(opener, vx::Color{0.329f, 1.0f, 0.851f, 0.502f});
    cursorRow = opener + 1 + equipCursor_;
  }
  bar(cursorRow, vx::Color{1.0f, 1.0f, 0.0f, 0.502f});
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawTextAt(sprites, font, GameKeyConfigSetting::GetGameKeyGlyphText(Orrin::UI::MenuOk).c_str(), 582.0f,
             115.0f + rowTop(cursorRow), 0.0f, kWhite);

  if (font == nullptr) return;
  const vx::Color text{1.0f, 1.0f, 1.0f, fade};
  const auto label = [&](const char* words, int row, float indent) {
    const float y = rowTop(row);
    DrawTextInRect(sprites, *font, words, Orrin::Graphics::Rect{615 + indent, 115 + y, 751 + indent, 153 + y}, false,
                   TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f, text);
  };
  for (int i = 0; i < actions; ++i) {
    label(GetItemSystemText(static_cast<int32_t>(actionList_[static_cast<size_t>(i)])), rowOfAction(i), 0.0f);
  }
  for (int j = 0; j < choices; ++j) {
    const auto code = static_cast<size_t>(equipChoices_[static_cast<size_t>(j)]);
    label(GetConstText(Orrin::Tables::inventory_menu_s_pszEquipCommandText[code]), opener + 1 + j, 20.0f);
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}
