/*
 * Supplies what the crafting shop's screens share: access to the current route, floor, player and
 * party items, text lookup by key, tween restarting, and the help, navigation and money widgets.
 * The context holds functions rather than values, so each query looks at the dungeon as it is at
 * that moment. The help bar asks it for the route whenever its line changes, while the money frame
 * reads the carried points on every update. Setters choose among children that Build has made.
 */
#include "game/ui/craftshop/obbertfusionwidgets.h"

#include <string>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/textkeyhash.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/helpbar.h"
#include "game/ui/numberlabel.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "game/ui/tweener.h"

namespace Orrin::UI {

namespace {

constexpr const char* kCraftHelpKeys[ObbertFusionHelpBar::kLineCount] = {
    "HelpBar_helpTop",       "HelpBar_helpGousei2",   "HelpBar_helpGousei3",   "HelpBar_helpGousei4",
    "HelpBar_helpGousei1",   "HelpBar_helpChougou1",  "HelpBar_helpChougou6",  "HelpBar_helpChougou2",
    "HelpBar_helpChougou3",  "HelpBar_helpChougou4",  "HelpBar_helpFusion1",   "HelpBar_helpFusion3",
    "HelpBar_helpFusion2",   "HelpBar_helpAppraisal", "HelpBar_helpDismantle", "HelpBar_helpDismantleStorage",
    "HelpBar_SelectConfirm"};
constexpr const char* kCraftNavigationKeys[ObbertFusionNavigationBar::kMessageCount] = {
    "ObbertFusionNavigationBar_kNavigationMessage_0", "ObbertFusionNavigationBar_kNavigationMessage_1",
    "ObbertFusionNavigationBar_kNavigationMessage_2", "ObbertFusionNavigationBar_kNavigationMessage_3",
    "ObbertFusionNavigationBar_kNavigationMessage_4", "ObbertFusionNavigationBar_kNavigationMessage_5",
    "ObbertFusionNavigationBar_kNavigationMessage_6"};
constexpr const char* kCraftCostTextKey = "ObbertFusionEquipLabel_113";

constexpr float kCraftNavigationX = 280.0f;
constexpr float kCraftNavigationY = 85.0f;

// Appends to the list without clearing it, so several bags can be gathered in turn. A missing
// actor or inventory adds nothing, and empty slots are skipped.
void CraftAppendBag(const CActor* actor, std::vector<IItemImpl*>& out) {
  if (actor == nullptr || actor->inventory_ == nullptr) return;
  for (int i = 0; i < actor->inventory_->Size(); ++i) {
    if (IItemImpl* item = actor->inventory_->GetAt(i)) out.push_back(item);
  }
}

// Gathers the player's bag, then the item on the player's cell, then the partners' bags, in that
// order. The result holds plain pointers, good only as long as the items themselves exist.
std::vector<IItemImpl*> CraftVisitPartyItems() {
  std::vector<IItemImpl*> items;
  CDungeon* dungeon = CurrentDungeon();
  CDungeonMap* map = dungeon != nullptr ? dungeon->GetMap() : nullptr;
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  if (player == nullptr) return items;
  CraftAppendBag(player, items);
  if (const CCell* cell = map->GetCellAt(player->GetPoints())) {
    // The cast relies on the type asked for: the object returned for eGameObjType::Item has to be
    // a CItem.
    if (const auto* object = static_cast<const CItem*>(cell->GetObj(eGameObjType::Item))) {
      if (IItemImpl* underfoot = object->GetImpl()) items.push_back(underfoot);
    }
  }
  // Skipping the player keeps that bag from being listed twice should the friends include them.
  // The bags of partners who are not alive are left out.
  for (const CActor* partner : map->GetFriends()) {
    if (partner != nullptr && partner != player && partner->IsAlive()) CraftAppendBag(partner, items);
  }
  return items;
}

// Each function looks up the current dungeon when called, so the context can be made before there
// is one; until then the route, floor and player are null and the item list is empty.
ObbertFusionContext CraftVisitContext() {
  ObbertFusionContext context;
  context.route = []() -> const RouteDesc* {
    const CDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr ? dungeon->GetCurrentDungeonRecord() : nullptr;
  };
  context.floor = []() -> const DungeonDescSet* {
    const CDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr ? dungeon->GetDescriptions() : nullptr;
  };
  context.partyItems = CraftVisitPartyItems;
  context.player = []() -> CActor* {
    CDungeon* dungeon = CurrentDungeon();
    CDungeonMap* map = dungeon != nullptr ? dungeon->GetMap() : nullptr;
    return map != nullptr ? map->GetViewer() : nullptr;
  };
  return context;
}

}  // namespace

void ObbertFusionRestart(ITween& tween) {
  // Ends any run in progress before playing again. The seek comes last so that the tween starts
  // from its beginning whatever time the two calls before it left behind.
  tween.Finish();
  tween.Play();
  tween.Seek(0.0f);
}

// Made on first use and handed out by reference, so a caller can replace single functions in it
// until Reset puts the standard ones back.
ObbertFusionContext& ObbertFusionContext::getInstance() {
  static ObbertFusionContext context = CraftVisitContext();
  return context;
}

// Assigns into the existing object, so references taken earlier stay valid and see the restored
// functions.
void ObbertFusionContext::Reset() { getInstance() = CraftVisitContext(); }

uint32_t ObbertFusionDwimbles() {
  const GameData* game = GameServices::getInstance().gameData;
  return game != nullptr ? game->FuelCarried() : 0;
}

const char* ObbertFusionText(const char* key) { return GetConstText(HashFnv1String(key)); }

void ObbertFusionHelpBar::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  // All lines are made up front and hidden; SetMode then only switches which one shows.
  for (int32_t i = 0; i < kLineCount; ++i) {
    auto* line = new HelpBar(0, ObbertFusionText(kCraftHelpKeys[i]));
    line->Hide();
    lines_[static_cast<size_t>(i)] = line;
    AddChild(line);
  }
}

// The stronghold replacement comes before the range check, so shown_ holds the line really
// displayed and not the one asked for. A number out of range, such as -1, hides every line.
void ObbertFusionHelpBar::SetMode(int32_t line) {
  const RouteDesc* route = ObbertFusionContext::getInstance().Route();
  if (route != nullptr && route->stronghold) {
    if (line == LineFusion || line == LineCombine) line = LineStronghold;
    if (line == LineBlendRecipes) line = LineBlendRecipesStronghold;
  }
  shown_ = line >= 0 && line < kLineCount ? line : -1;
  for (int32_t i = 0; i < kLineCount; ++i) {
    HelpBar* bar = lines_[static_cast<size_t>(i)];
    if (bar == nullptr) continue;
    if (i == shown_) {
      bar->Show();
    } else {
      bar->Hide();
    }
  }
}

void ObbertFusionNavigationBar::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  SetPosition(kCraftNavigationX, kCraftNavigationY);
  UITextureHandle handle = atlas.Share();
  auto* band = new TiledSprite(0, handle, 330.0f, 38.0f, SpriteFrameDef{&craftart::kNavigationBand, 0, 0, 0});
  band->SetColor(0.0f, 0.0f, 0.0f);
  handle = atlas.Share();
  auto* corner = new UISprite(0, handle, SpriteFrameDef{&craftart::kCornerMark, 0, 0, 0});
  corner->SetPosition(2.0f, 2.0f);
  handle = atlas.Share();
  auto* mark = new UISprite(0, handle, SpriteFrameDef{&craftart::kNavigationMark, 0, 0, 0});
  mark->SetPosition(18.0f, 7.0f);
  label_ = new TextLabel(0, UIServices::getInstance().Font(2), 0, 0, 0, false, false);
  label_->SetPosition(45.0f, 8.0f);
  // The band goes last so that it is drawn first, beneath the marks and the label.
  AddChild(corner);
  AddChild(mark);
  AddChild(label_);
  AddChild(band);
}

void ObbertFusionNavigationBar::SetMessage(int32_t n) {
  // Unlike the help bar's SetMode, a number out of range keeps the previous text instead of
  // clearing it.
  if (label_ == nullptr || n < 0 || n >= kMessageCount) return;
  label_->SetText(ObbertFusionText(kCraftNavigationKeys[n]));
}

void ObbertFusionMoneyFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture digits(kMenuTextureGroup, craftart::kDigitsTexture, kAtlasLoadFlags);
  UITextureHandle handle = digits.Share();
  carried_ = new NumberLabel(0, handle, NumberLabel::kDigitsLarge, 5, true);
  carried_->SetPosition(182.0f, 6.0f);
  carried_->SetAnchor(AnchorRight);
  handle = digits.Share();
  cost_ = new NumberLabel(0, handle, NumberLabel::kDigitsMedium, 5, true);
  cost_->SetPosition(324.0f, 16.0f);
  cost_->SetAnchor(AnchorRight);
  // Shares its position and anchor with the cost figure, so only one of the two may be visible at
  // a time.
  costText_ = new TextLabel(0, UIServices::getInstance().Font(1), 1, -3, 0, false, false);
  costText_->SetPosition(324.0f, 16.0f);
  costText_->SetAnchor(AnchorRight);
  costText_->SetText(ObbertFusionText(kCraftCostTextKey));
  handle = atlas.Share();
  // Style 1 takes the second plate; every other value falls back to the first.
  auto* plate = new UISprite(0, handle, SpriteFrameDef{&craftart::kMoneyPlates[style_ == 1 ? 1 : 0], 0, 0, 0});
  // A child added later is drawn earlier: the plate goes last so the figures lie on it.
  AddChild(carried_);
  AddChild(cost_);
  AddChild(costText_);
  AddChild(plate);
  carried_->SetValue(ObbertFusionDwimbles());
  costText_->Hide();
}

// Only records the values; the next Update puts them on screen.
void ObbertFusionMoneyFrame::SetCost(int32_t cost, bool showCostText) {
  costValue_ = cost;
  showCostText_ = showCostText;
}

void ObbertFusionMoneyFrame::Update(float) {
  // SetValue lays the digits out again only when the value changed.
  carried_->SetValue(ObbertFusionDwimbles());
  // A negative cost shows as 0. Without this, -5 would turn into 18446744073709551611 in the
  // unsigned cast.
  cost_->SetValue(static_cast<uint64_t>(costValue_ > 0 ? costValue_ : 0));
  if (showCostText_) {
    cost_->Hide();
    costText_->Show();
  } else {
    costText_->Hide();
    cost_->Show();
  }
}

}  // namespace Orrin::UI
