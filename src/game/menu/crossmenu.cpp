/*
 * Runs the quick menu from its opening to the switch to another menu. Open works out which arms
 * are shut, Update turns keys into a menu code, and StepFade drives the warning's closing, the
 * information tree and the closing clocks, from which Draw takes its alphas and scales. chosen_
 * ties them together: it picks the short or the long closing, keeps the picked arm from being grey
 * and marks that the warning has been asked. The actor must be set before Open, since the arms are
 * judged there and not again.
 */
#include "game/menu/crossmenu.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "engine/input/virtualkey.h"
#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/item/storageitemmanager.h"
#include "game/art/characterportraits.h"
#include "game/art/crossmenuart.h"
#include "game/menu/menudraw.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/crossmenuinfo.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

using Orrin::UI::MenuCursorDown;
using Orrin::UI::MenuCursorLeft;
using Orrin::UI::MenuCursorRight;
using Orrin::UI::MenuCursorUp;

// The warning before the crafting shop when the warehouse is nearly full.
constexpr const char* kWarehouseWarning = "route_menu_warning_warehouse_2";

// The opening's swell: 0.8 at the start, a little past 1, then 1. The
// polynomial's factor is 1/3790.
constexpr float kSwellSlope = 35791.0f;
constexpr float kSwellBase = 3790.0f;
constexpr float kSwellFactor = 0.00026385224f;
constexpr float kSwellDepth = 0.2f;
// The chosen arm grows by a fifth, the others shrink by a fifth.
constexpr float kChosenGrowth = 0.20000005f;
constexpr float kOthersShrink = 0.19999999f;

bool CrossMenuKeyHeld() {
  const Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys;
  return keys != nullptr && keys->isDown(GameKey::DUNGEON_CROSS_MENU);
}

void PlayCrossMenuSound(int32_t id) { Orrin::UI::UIServices::getInstance().PlaySe(id); }

MenuFrame CrossArmBox(const crossmenuart::ArmBox& box) { return {box.left, box.top, box.right, box.bottom}; }

}  // namespace

CCrossMenu::CCrossMenu(DungeonMenuController& controller, DungeonMenuHost host)
    : controller_(controller), host_(std::move(host)) {
  state_.game = GameServices::getInstance().gameData;
  // The turn manager is looked up at each call, so no pointer to it is kept between floors;
  // without one the count is 0.
  state_.floorTurns = [] {
    const TurnManager* turns = TurnManager::FindInstance();
    return turns != nullptr ? turns->GetTurnCounter() : 0;
  };
  // The panel gets the address of state_, which StepFade refreshes. state_ is declared before
  // tree_ and is therefore destroyed after it; keep that order.
  info_ = new Orrin::UI::CrossMenuInfo(0, &state_);
  tree_.SetRoot(info_);
}

CCrossMenu::~CCrossMenu() = default;

void CCrossMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  chosen_ = NoArm;
  parameter_ = -1;
  stairs_ = 0;
  // The checks below only add bits, so the mask has to be emptied first. No later check can open
  // an arm that an earlier one shut.
  disabled_ = 0;
  closeElapsed_ = 0.0f;
  if (actor_ != nullptr && actor_->HasCondition(eConditionType::Sealed)) {
    // Bits 0, 2 and 3 give 1 + 4 + 8 = 13; bit 1, the left arm, stays clear.
    disabled_ |= (1u << ArmUp) | (1u << ArmDown) | (1u << ArmRight);
  }
  CheckCell();
  if (CraftingShopShut()) disabled_ |= 1u << ArmRight;
  PlayCrossMenuSound(kOpenSound);
  info_->PlayAppear();
}

void CCrossMenu::CheckCell() {
  CDungeonMap* map = host_.map ? host_.map() : nullptr;
  const CCell* cell = map != nullptr && actor_ != nullptr ? map->GetCellAt(actor_->GetPoints()) : nullptr;
  // The cast relies on the cell giving only CItem objects for the Item type. A missing map, actor,
  // cell or item ends in a null impl, which shuts the arm below.
  const auto* item = cell != nullptr ? static_cast<const CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
  const IItemImpl* impl = item != nullptr ? item->GetImpl() : nullptr;
  if (impl == nullptr || impl->IsCategory(eItemCategory::Power)) {
    disabled_ |= 1u << ArmDown;
  } else if (impl->IsCategory(eItemCategory::Stair)) {
    const GameData* game = GameServices::getInstance().gameData;
    if (game != nullptr && game->run.dungeon != 0) {
      stairs_ = 1;
      // Kept here until the down arm is picked, when Update passes it on as the stair menu's
      // parameter. The field is an int8_t, so the type's value must fit in one.
      parameter_ = static_cast<int8_t>(impl->type_);
    } else {
      disabled_ |= 1u << ArmDown;
    }
  }
}

bool CCrossMenu::CraftingShopShut() const {
  const RouteDesc* route = route_ ? route_() : nullptr;
  const GameData* game = GameServices::getInstance().gameData;
  bool shut = (route != nullptr && route->craftingDisabled) || (game != nullptr && !game->IsAnyBlendUnlocked());
  // Tested last so that the floor's switch overrules both the route and the story. With no route,
  // no game data and no floor source the shop counts as open.
  if (floorCrafting_ && floorCrafting_()) shut = false;
  return shut;
}

bool CCrossMenu::WarehouseWarningDue() const {
  const RouteDesc* route = route_ ? route_() : nullptr;
  if (route == nullptr || !route->stronghold) return false;
  const StorageItemManager* storage = StorageItemManager::GetCurrent();
  // The limit itself counts: 2499 entries pass without a word, 2500 bring the warning.
  return storage != nullptr && storage->GetEntryCount() >= kWarehouseWarningEntries;
}

void CCrossMenu::Close() {
  Menu::Close();
  // Both closing clocks start from zero here. chosen_ is left alone, because StepFade and
  // GetArmLook still need it to tell a picked arm from a released key.
  selectionTime_ = 0.0f;
  closeElapsed_ = 0.0f;
  info_->PlayDisappear();
}

void CCrossMenu::Choose(Arm arm, int32_t parameter) {
  chosen_ = arm;
  // Stored before Update returns its menu code, so GetParameter already answers for the menu being
  // switched to.
  parameter_ = static_cast<int8_t>(parameter);
  PlayCrossMenuSound(Orrin::UI::SoundDecide);
}

// The keys are tried in the order up, left, down, right and the first open arm wins: up and left
// pressed together pick up. A press on a shut arm is passed over without a sound.
int32_t CCrossMenu::Update(float) {
  // The warning before the crafting shop has been answered.
  if (chosen_ == ArmRight) return MenuIndex(eMenuType::ObbertFusion);
  // Letting go comes first: an arm pressed in the same frame opens nothing.
  if (!CrossMenuKeyHeld()) {
    PlayCrossMenuSound(Orrin::UI::SoundCancel);
    return MenuCode::CloseAll;
  }
  if (MenuKeyPressed(MenuCursorUp) && !IsArmDisabled(ArmUp)) {
    Choose(ArmUp, 0);
    LockKeysUntilReleased();
    return MenuIndex(eMenuType::Inventory);
  }
  if (MenuKeyPressed(MenuCursorLeft) && !IsArmDisabled(ArmLeft)) {
    Choose(ArmLeft, 0);
    return MenuIndex(eMenuType::PartnerMenu);
  }
  if (MenuKeyPressed(MenuCursorDown) && !IsArmDisabled(ArmDown)) {
    // On stairs the parameter keeps the staircase's kind.
    Choose(ArmDown, stairs_ != 0 ? parameter_ : kFloorItemParameter);
    LockKeysUntilReleased();
    return stairs_ != 0 ? MenuIndex(eMenuType::Stair) : MenuIndex(eMenuType::Inventory);
  }
  if (MenuKeyPressed(MenuCursorRight) && !IsArmDisabled(ArmRight)) {
    Choose(ArmRight, kCraftingShopParameter);
    LockKeysUntilReleased();
    if (!WarehouseWarningDue()) return MenuIndex(eMenuType::ObbertFusion);
    // chosen_ is already ArmRight, so the next call of Update goes straight to the shop without
    // looking at the keys. It takes the question as answered and must not run while the dialog
    // waits.
    controller_.ShowDialog(GetConstText(kWarehouseWarning), DialogWindow::Ok, true, false, false, true);
    return MenuCode::Stay;
  }
  return MenuCode::Stay;
}

bool CCrossMenu::StepFade(float dt) {
  // Whichever answer was given, the dialog is closed and the way to the shop is free; the answer
  // itself is not looked at.
  if (chosen_ == ArmRight && controller_.GetDialog().IsShown() &&
      controller_.GetDialogResult() != DialogWindow::NoAnswer) {
    controller_.CloseDialog();
  }
  state_.map = host_.map ? host_.map() : nullptr;
  state_.game = GameServices::getInstance().gameData;
  const GameData* game = state_.game;
  const int32_t character = game != nullptr ? game->PlayerCharacter() : -1;
  const int32_t variant = StoredCharacterVariant(character);
  const int32_t look = Orrin::UI::HudActorForm(actor_);
  // The event names only the character, but a change of variant or form alone sends it too.
  // Remembering all three keeps it from being sent every frame.
  if (character != lastCharacter_ || variant != lastVariant_ || look != lastLook_) {
    info_->BroadcastEvent(std::make_shared<Orrin::UI::EvtChangeActor>(character));
    lastCharacter_ = character;
    lastVariant_ = variant;
    lastLook_ = look;
  }
  tree_.Update(dt);

  switch (GetState()) {
    case MenuState::Opening:
    case MenuState::Open: return Menu::StepFade(dt);
    case MenuState::Closing: {
      closeElapsed_ += dt;
      if (chosen_ == NoArm) {
        // With steps of 0.02 s the third one, at 0.06 s, passes the 0.05 s limit and ends the
        // menu.
        if (closeElapsed_ < kCloseSeconds) return true;
      } else {
        // The clock stops at its end, so the other arms stay vanished while the chosen one goes
        // on: with steps of 0.03 s that takes seven, to 0.21 s.
        closeElapsed_ = std::min(closeElapsed_, kCloseSeconds);
        selectionTime_ += dt;
        if (selectionTime_ < kSelectionSeconds) return true;
      }
      // Over: the base's clock, stopped since closing began, runs out at once.
      return Menu::StepFade(Menu::kFadeSeconds);
    }
    case MenuState::Closed: break;
  }
  return false;
}

float CCrossMenu::FadeValue() const {
  switch (GetState()) {
    case MenuState::Opening: {
      const float t = std::min(GetElapsed() / kOpenSeconds, 1.0f);
      // Fast at first, then slowing: halfway through the opening the value is 0.5 * 1.5 = 0.75.
      // The closing below mirrors it, with 1 - 0.25 = 0.75 at its half.
      return t * (2.0f - t);
    }
    case MenuState::Closing: {
      const float t = std::min(closeElapsed_ / kCloseSeconds, 1.0f);
      return 1.0f - t * t;
    }
    case MenuState::Open: return 1.0f;
    case MenuState::Closed: break;
  }
  return 0.0f;
}

CCrossMenu::ArmLook CCrossMenu::GetArmLook(int32_t arm) const {
  switch (GetState()) {
    case MenuState::Opening: {
      const float t = std::min(GetElapsed() / kOpenSeconds, 1.0f);
      // At t = 0 the last bracket times the factor is -1, which gives 0.8. The peak is about 1.2
      // near t = 0.4, and at t = 1 the squared term is zero, which leaves exactly 1.
      const float swell = 1.0f + kSwellDepth * (t - 1.0f) * (t - 1.0f) * (kSwellSlope * t - kSwellBase) * kSwellFactor;
      return {t * (2.0f - t), swell};
    }
    case MenuState::Closing: {
      // Halfway, the chosen arm has alpha 0.5 and scale 1.1, while the others at their own half
      // have 0.75 and 0.95. After a plain release chosen_ is -1 and matches no arm, so all four
      // shrink.
      if (arm == chosen_) {
        const float s = std::min(selectionTime_ / kSelectionSeconds, 1.0f);
        return {1.0f - s, 1.0f + kChosenGrowth * s};
      }
      const float t = std::min(closeElapsed_ / kCloseSeconds, 1.0f);
      return {1.0f - t * t, 1.0f - kOthersShrink * t * t};
    }
    case MenuState::Open: return {1.0f, 1.0f};
    case MenuState::Closed: break;
  }
  return {0.0f, 1.0f};
}

void CCrossMenu::Draw() {
  // While the warning is asked the dialog stands alone.
  if (chosen_ == ArmRight && controller_.GetDialog().IsShown()) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites != nullptr) {
    const float f = FadeValue();
    sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (f != 0.0f) sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, kDim * f}, nullptr);
    vx::Texture* arms = GameServices::getInstance().CommonTexture(crossmenuart::kArmTexture);
    for (int32_t arm = 0; arm < kArmCount; ++arm) {
      // The arm's number indexes this table and is also its bit in disabled_, so the Arm values
      // and the table's order must stay in step.
      const crossmenuart::ArmArt& art = crossmenuart::kArms[static_cast<size_t>(arm)];
      const ArmLook look = GetArmLook(arm);
      // The chosen arm is white while it swells, even when it was shut.
      const bool grey = IsArmDisabled(arm) && !(GetState() == MenuState::Closing && arm == chosen_);
      if (grey) {
        sprites->setColor(art.disabledR, art.disabledG, art.disabledB, look.alpha);
      } else {
        sprites->setColor(1.0f, 1.0f, 1.0f, look.alpha);
      }
      DrawSpriteScaled(sprites, arms, CrossArmBox(art.destination), CrossArmBox(art.source), look.scale);
    }
    // The last arm leaves its tint and alpha set; they are cleared before the information tree
    // draws.
    sprites->resetState();
  }
  tree_.Draw();
}
