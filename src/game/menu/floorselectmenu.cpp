/*
 * Lets the player dial a start floor and writes it out for the departure. Open looks up the route
 * and fixes highestFloor_ through HighestFloor; Update then moves digit_ or passes floor_ through
 * StepFloor, so the number stays in range after every key. If the lookup fails, known_ stays
 * false, Draw shows nothing and the next Update closes the menus.
 */
#include "game/menu/floorselectmenu.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/ispritedraw.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/menu/menudraw.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

constexpr int32_t kFloorDigitSteps[CFloorSelectMenu::kDigits] = {1, 10, 100, 1000};

}  // namespace

CFloorSelectMenu::CFloorSelectMenu(DungeonMenuHost host) : host_(std::move(host)) {}

// A recorded value of 0 or less gives 1, 1 gives 3 and 5 gives 7; a floor count of 6 cuts that 7
// to 6. The count is limited to 9999, the largest four-digit number, while still unsigned, so a
// huge one cannot turn negative in the cast. A count of 0 still gives 1.
int32_t CFloorSelectMenu::HighestFloor(int32_t recorded, uint32_t floorCount) {
  int32_t highest = std::max(recorded, 0) + 1;
  if (highest > 1) ++highest;
  return std::max<int32_t>(1, std::min<int32_t>(highest, static_cast<int32_t>(std::min<uint32_t>(floorCount, 9999))));
}

// Digit 0 is the ones place. From floor 7, a step of 10 down gives 0 and so floor 1; a step of 10
// up with a highest floor of 15 gives 17 and so 15. The subtraction is made only when the step is
// smaller than the floor.
int32_t CFloorSelectMenu::StepFloor(int32_t floor, int32_t digit, bool up, int32_t highest) {
  const int32_t step = kFloorDigitSteps[std::clamp(digit, 0, kDigits - 1)];
  const int32_t value = up ? floor + step : (step < floor ? floor - step : 0);
  if (value > highest) return highest;
  return value == 0 ? 1 : value;
}

void CFloorSelectMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  LockKeysUntilReleased();
  digit_ = 0;
  routeIndex_ = parameter;
  const RouteDescSet* routes = host_.routes ? host_.routes() : nullptr;
  const RouteDesc* route = routes != nullptr ? routes->GetRoute(parameter) : nullptr;
  known_ = route != nullptr;
  if (!known_) {
    VX_LOG_WARNING << "CFloorSelectMenu: route " << parameter << " is not among the "
                 << (routes != nullptr ? routes->GetRouteCount() : 0) << " routes of the table; the menu closes";
    return;
  }
  const GameData* game = GameServices::getInstance().gameData;
  const int32_t recorded = game != nullptr ? game->GetDeepestFloor(static_cast<int16_t>(parameter)) : 0;
  highestFloor_ = HighestFloor(recorded, route->floorCount);
  floor_ = highestFloor_;
}

int32_t CFloorSelectMenu::Update(float) {
  using namespace Orrin::UI;
  if (!known_) return MenuCode::CloseAll;
  UIServices& ui = UIServices::getInstance();
  if (MenuKeyRepeat(MenuCursorLeft)) {
    digit_ = (digit_ + 1) % kDigits;
  } else if (MenuKeyRepeat(MenuCursorRight)) {
    // Adding kDigits - 1 steps back without a negative remainder: from digit 0 it gives 3.
    digit_ = (digit_ + kDigits - 1) % kDigits;
  } else if (MenuKeyRepeat(MenuCursorUp) || MenuKeyRepeat(MenuCursorDown)) {
    floor_ = StepFloor(floor_, digit_, MenuKeyRepeat(MenuCursorUp), highestFloor_);
  } else if (MenuKeyPressed(MenuOk)) {
    if (GameData* game = GameServices::getInstance().gameData) {
      game->currentDungeon = static_cast<uint16_t>(routeIndex_);
      game->vars.SetVar(eGV::start_floor, floor_);
    }
    // The relay takes an index from 0 while start_floor takes the floor number: floor 1 is stored
    // as 0 here and as 1 there.
    DungeonRelay::getInstance().pendingFloorIndex = static_cast<int16_t>(floor_ - 1);
    if (host_.setOutcome) host_.setOutcome(eGameFlags::NextDungeon);
    ui.PlaySe(SoundDecide);
    return MenuCode::CloseAll;
  } else if (MenuKeyPressed(MenuCancel)) {
    ui.PlaySe(SoundCancel);
    return MenuCode::HandBack;
  } else {
    return MenuCode::Stay;
  }
  ui.PlaySe(SoundCursor);
  return MenuCode::Stay;
}

void CFloorSelectMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || !known_) return;
  const float fade = GetFade();
  const Orrin::Graphics::Rect screen{0, 0, 1280, 720};
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, &screen);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuNineSlice(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::Window36A,
                    Orrin::Graphics::Rect{404, 296, 871, 500}, 36.0f);
  const Orrin::Graphics::Rect field{568, 406, 694, 462};
  sprites->fillRect(vx::Color{0.5f, 0.5f, 0.5f, fade}, &field);
  DrawNumberFixedDigits(sprites, GetMenuTexture(MenuTexture::Digits),
                        Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects, floor_, 660, 412, 30, kDigits);
  // The digit being changed: a mark above and below it.
  const float x = 663.0f - 30.0f * static_cast<float>(digit_);
  const Orrin::Graphics::Rect above{x, 395.0f, x + 26.0f, 401.0f};
  const Orrin::Graphics::Rect below{x, 463.0f, x + 26.0f, 469.0f};
  sprites->fillRect(vx::Color{1.0f, 1.0f, 0.0f, fade}, &above);
  sprites->fillRect(vx::Color{1.0f, 1.0f, 0.0f, fade}, &below);
  if (Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kFirstFont)) {
    DrawTextInRect(sprites, *font, GetConstText("floor_select_menu_26"), Orrin::Graphics::Rect{420, 326, 854, 396},
                   false, TextAlignCentred, 0.0f, -6.0f, vx::Color{1.0f, 1.0f, 1.0f, fade});
  }
  DrawTextAt(sprites, GameServices::getInstance().Font(kFirstFont), GetConstText("floor_select_menu_27"), 702.0f, 414.0f, 0.0f,
             kWhite);
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
