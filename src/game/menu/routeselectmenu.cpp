/*
 * Lists the routes open at one gate, page by page, and passes the chosen one on to the ExtraRoute
 * menu. Open rebuilds the pages from the route table and puts the cursor on the route remembered
 * for that gate. Update moves page_ and row_ and packs the choice into result_, while Draw paints
 * the page these two point at. Close stores the route under the cursor, so the choice outlives the
 * menu object and is found by the next Open at the same gate.
 */
#include "game/menu/routeselectmenu.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>

#include "engine/graphics/ispritedraw.h"
#include "game/dictionaries/routedesc.h"
#include "game/files/textkeyhash.h"
#include "game/item/item.h"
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

using Orrin::Graphics::Rect;

// The last route chosen at each gate, by the bit number of its entry bit;
// kept for the program's run, never saved.
std::array<uint16_t, 32> g_routeGateChoices{};

constexpr int kRouteSelectThirdFont = 2;
// Row i starts at 245 + 60 * i and its band is 50 high, which leaves a gap of 10. Row 5 ends at
// 595, inside the window frame that ends at 619; a row 6 would end at 655, below it.
constexpr float kRouteRowTop = 245.0f;
constexpr float kRouteRowPitch = 60.0f;
constexpr vx::Color kRouteKnownBar{0.2275f, 0.749f, 0.3608f, 1.0f};
constexpr float kRouteUnknownGrey = 0.4f;
constexpr uint8_t kRouteHardestBadge = 6;

// The gates whose lists have a title: their entry bit and its text key.
struct RouteGateTitle {
  // Compared with the whole parameter, not tested as a mask, so a parameter with several bits set
  // gets no title.
  int32_t bit;
  uint32_t key;
};
constexpr RouteGateTitle kRouteGateTitles[] = {
    {4, HashFnv1String("route_select_menu_title_4")},
    {64, HashFnv1String("route_select_menu_title_64")},
    {128, HashFnv1String("route_select_menu_title_128")},
};
// The column headings and where they stand.
struct RouteHeading {
  uint32_t key;
  float x;
  float y;
};
constexpr RouteHeading kRouteHeadings[] = {
    {HashFnv1String("route_select_menu_heading_0"), 750.0f, 214.0f},
    {HashFnv1String("route_select_menu_heading_1"), 889.0f, 213.0f},
    {HashFnv1String("route_select_menu_heading_2"), 1058.0f, 214.0f},
};
constexpr uint32_t kRouteHelpText = HashFnv1String("HelpBar_routeHelp1");
constexpr uint32_t kRouteHiddenFloors = HashFnv1String("route_select_menu_hidden_floors");
// The item kinds whose marks stand in each row, left to right.
constexpr eItemCategory kRouteMarkedCategories[] = {eItemCategory::Weapon, eItemCategory::Shield,
                                                     eItemCategory::Amulet, eItemCategory::Tag,
                                                     eItemCategory::Drug,   eItemCategory::Card,
                                                     eItemCategory::Sukima};

// Gives the slot in g_routeGateChoices: 64 gives 6 and 128 gives 7. With several bits the lowest
// one counts. Zero needs its own case because countr_zero would return 32, one past the end of the
// array; it shares slot 0 with parameter 1.
int RouteGateBitNumber(int32_t parameter) {
  return parameter == 0 ? 0 : std::countr_zero(static_cast<uint32_t>(parameter));
}

// A missing font or text draws nothing, so callers pass on what they looked up without testing it.
void RouteText(Orrin::Graphics::IOrrinSpriteDraw* sprites, int fontIndex, const char* text, const Rect& rect,
               uint32_t align, const vx::Color& colour) {
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(fontIndex);
  if (font == nullptr || text == nullptr) return;
  DrawTextInRect(sprites, *font, text, rect, false, align, 0.0f, 0.0f, colour);
}

}  // namespace

RouteSelectMenu::RouteSelectMenu(DungeonMenuHost host) : host_(std::move(host)) {}

// Zero is also the index of a real route. After this, Open looks for route 0 at each gate and,
// where the gate does not list it, leaves the cursor on the first row of the first page.
void RouteSelectMenu::ForgetChoices() { g_routeGateChoices.fill(0); }

// Draws seven marks, 35 apart and 245 wide in all. An unidentified kind gets a grey icon and a
// grey bar, any other a full-colour icon and a green bar.
void RouteSelectMenu::DrawItemMarks(Orrin::Graphics::IOrrinSpriteDraw* sprites, uint16_t unidentified, float x,
                                    float top, float alpha) {
  vx::Texture* icons = GetMenuTexture(MenuTexture::Icons);
  // Marks in whole steps of 1/255 of the drawing alpha.
  const float markAlpha = std::floor(alpha * 255.0f) / 255.0f;
  for (size_t k = 0; k < std::size(kRouteMarkedCategories); ++k) {
    const auto category = static_cast<int>(kRouteMarkedCategories[k]);
    // The bit number is the value of the category itself, so a marked category must lie below 16
    // to fit the mask.
    const bool unknown = (unidentified & (1u << category)) != 0;
    const float left = x + 35.0f * static_cast<float>(k);
    const float grey = unknown ? kRouteUnknownGrey : 1.0f;
    sprites->setColor(grey, grey, grey, markAlpha);
    DrawMenuPiece(sprites, icons, menuframes::kRowIcons[static_cast<size_t>(menuframes::CategoryIconFirst + category)],
                  left, top, left + 35.0f, top + 35.0f);
    const Rect bar{left + 5.0f, top + 36.0f, left + 35.0f, top + 41.0f};
    sprites->fillRect(unknown ? vx::Color{grey, grey, grey, markAlpha}
                              : vx::Color{kRouteKnownBar.r, kRouteKnownBar.g, kRouteKnownBar.b, markAlpha},
                      &bar);
  }
  // The last mark may have left the colour grey, so it is set back to white at the caller's alpha.
  sprites->setColor(1.0f, 1.0f, 1.0f, alpha);
}

// page_ is a position in pages_, not the page key of a route: when only keys 2 and 5 are in use,
// they fill positions 0 and 1. Outside the range the result is a static empty list, so the
// returned reference stays valid.
const std::vector<RouteSelectMenu::Entry>& RouteSelectMenu::GetPageEntries() const {
  static const std::vector<Entry> kNone;
  auto it = pages_.begin();
  if (page_ < 0 || page_ >= static_cast<int32_t>(pages_.size())) return kNone;
  std::advance(it, page_);
  return it->second;
}

// Null when the page is empty or the row lies outside it.
const RouteSelectMenu::Entry* RouteSelectMenu::EntryAtCursor() const {
  const std::vector<Entry>& entries = GetPageEntries();
  return row_ >= 0 && row_ < static_cast<int32_t>(entries.size()) ? &entries[static_cast<size_t>(row_)] : nullptr;
}

void RouteSelectMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  parameter_ = parameter;
  page_ = 0;
  row_ = 0;
  result_ = 0;
  pages_.clear();
  entryCount_ = 0;
  const RouteDescSet* routes = host_.routes ? host_.routes() : nullptr;
  const GameData* game = GameServices::getInstance().gameData;
  if (routes != nullptr) {
    const std::vector<RouteDesc>& list = routes->GetRoutes();
    // Indices are sorted instead of routes, since the place in the table is what result_ and the
    // remembered choice hold. Routes of equal order keep their table order: orders 3, 1, 3 give
    // the indices 1, 0, 2.
    std::vector<int32_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&list](int32_t a, int32_t b) {
      return list[static_cast<size_t>(a)].order < list[static_cast<size_t>(b)].order;
    });
    for (int32_t index : order) {
      const RouteDesc& route = list[static_cast<size_t>(index)];
      // A route can belong to several gates: a mask of 68 lists it at gate 4 and at gate 64.
      // Parameter 0 matches no route.
      if ((route.entryMask & static_cast<uint32_t>(parameter)) == 0) continue;
      Entry entry;
      // The name points into the route table, which must stay unchanged while the entries are in
      // use.
      entry.name = route.name.c_str();
      entry.routeIndex = index;
      entry.difficulty = route.difficulty;
      entry.unidentifiedItems = route.unidentifiedItems;
      entry.floorCount = route.floorCount;
      entry.clearFlag = route.clearFlag;
      if (route.secretFloorCount) entry.state |= kStateHiddenFloors;
      // A negative clear flag means the route has none. Without game data no route counts as
      // cleared.
      if (route.clearFlag >= 0 && game != nullptr && game->vars.GetFlag(route.clearFlag)) entry.state |= kStateCleared;
      pages_[route.routeSelectPage].push_back(entry);
      ++entryCount_;
    }
  } else {
    VX_LOG_WARNING << "RouteSelectMenu: no route table; gate " << parameter << " offers nothing";
  }
  // Searched by route index rather than by page and row, so the cursor finds the route even if the
  // pages have changed since. Each index is listed at most once, so the loop needs no early exit.
  // If the route is not listed, page 0 and row 0 stand.
  const int32_t remembered = g_routeGateChoices[static_cast<size_t>(RouteGateBitNumber(parameter))];
  int32_t pageIndex = 0;
  for (const auto& [key, entries] : pages_) {
    for (size_t row = 0; row < entries.size(); ++row) {
      if (entries[row].routeIndex == remembered) {
        page_ = pageIndex;
        row_ = static_cast<int32_t>(row);
      }
    }
    ++pageIndex;
  }
  LockKeysUntilReleased();
}

void RouteSelectMenu::Close() {
  Menu::Close();
  // Stores the route under the cursor however the menu was left, so a cancel is remembered too.
  // This works after Menu::Close because the entries stay until the next Open clears them.
  if (const Entry* entry = entryCount_ > 0 ? EntryAtCursor() : nullptr) {
    g_routeGateChoices[static_cast<size_t>(RouteGateBitNumber(parameter_))] =
        static_cast<uint16_t>(entry->routeIndex);
  }
}

int32_t RouteSelectMenu::Update(float) {
  using namespace Orrin::UI;
  if (entryCount_ == 0) return MenuCode::CloseAll;
  const std::vector<Entry>& entries = GetPageEntries();
  if (entries.empty()) return MenuCode::Stay;
  // A lone route is passed on at once, without a key press or a sound. Open leaves page_ on its
  // page, as there is no other.
  if (entryCount_ == 1) {
    result_ = entries.front().routeIndex;
    return MenuIndex(eMenuType::ExtraRoute);
  }
  UIServices& ui = UIServices::getInstance();
  const int32_t pageCount = GetPageCount();
  if (MenuKeyPressed(MenuCursorLeft) || MenuKeyPressed(MenuCursorRight)) {
    const int32_t step = MenuKeyPressed(MenuCursorLeft) ? -1 : 1;
    // Adding pageCount keeps the sum from going negative: from page 0 of 3, left gives (0 - 1 + 3)
    // % 3 = 2. Left wins when both keys are pressed.
    page_ = (page_ + step + pageCount) % pageCount;
    row_ = 0;
    ui.PlaySe(SoundCursor);
    return MenuCode::Stay;
  }
  const int32_t rows = static_cast<int32_t>(entries.size());
  if (MenuKeyRepeat(MenuCursorUp)) {
    // Wraps from the top to the last row: with 4 rows, row 0 gives (0 + 4 - 1) % 4 = 3. The test
    // for an empty page above keeps rows from being zero here.
    row_ = (row_ + rows - 1) % rows;
    ui.PlaySe(SoundCursor);
    return MenuCode::Stay;
  }
  if (MenuKeyRepeat(MenuCursorDown)) {
    row_ = (row_ + 1) % rows;
    ui.PlaySe(SoundCursor);
    return MenuCode::Stay;
  }
  if (MenuKeyPressed(MenuOk)) {
    ui.PlaySe(SoundDecide);
    const Entry* entry = EntryAtCursor();
    // The gate goes in the upper 16 bits and the route index in the lower 16: gate 64 with route 5
    // gives 4194304 + 5 = 4194309. An index must stay below 65536 or it would run into the gate
    // bits.
    result_ = (parameter_ << 16) | (entry != nullptr ? entry->routeIndex : 0);
    return MenuIndex(eMenuType::ExtraRoute);
  }
  // result_ keeps the 0 set by Open.
  if (MenuKeyPressed(MenuCancel)) {
    ui.PlaySe(SoundCancel);
    return MenuCode::CloseAll;
  }
  return MenuCode::Stay;
}

// Paints from back to front: the dimmed screen, the title, the window frame, the headings, the
// page number and then the rows. Later calls cover earlier ones, so the order matters.
void RouteSelectMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const std::vector<Entry>& entries = GetPageEntries();
  if (sprites == nullptr || pages_.empty()) return;
  const float fade = GetFade();
  const vx::Color white{1.0f, 1.0f, 1.0f, fade};
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  const Rect screen{0, 0, 1280, 720};
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, &screen);
  for (const RouteGateTitle& title : kRouteGateTitles) {
    if (title.bit == parameter_) {
      RouteText(sprites, kFirstFont, GetConstText(title.key), Rect{331, 50, 1269, 180}, TextAlignLeft | TextAlignMiddle,
                white);
    }
  }
  DrawMenuNineSlice(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::Window36A, Rect{11, 193, 1269, 619},
                    36.0f);
  for (const RouteHeading& heading : kRouteHeadings) {
    RouteText(sprites, kRouteSelectThirdFont, GetConstText(heading.key),
              Rect{heading.x, heading.y, heading.x + 160.0f, heading.y + 25.0f}, TextAlignLeft | TextAlignMiddle, white);
  }
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* large = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects;
  const MenuFrame* medium = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
  // page_ counts from 0, the number shown from 1.
  DrawNumberForward(sprites, digits, large, page_ + 1, 43, 204, 22);
  DrawTextAt(sprites, GameServices::getInstance().Font(kFirstFont), "/", 76.0f, 200.0f, 0.0f, kWhite);
  DrawNumberSprites(sprites, digits, medium, GetPageCount(), 90, 214, 22);
  vx::Texture* icons = GetMenuTexture(MenuTexture::Icons);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const float y = kRouteRowTop + kRouteRowPitch * static_cast<float>(i);
    const Rect band{40.0f, y, 1240.0f, y + 50.0f};
    const bool cursor = static_cast<int32_t>(i) == row_;
    sprites->fillRect(cursor ? vx::Color{1.0f, 1.0f, 0.0f, fade * 127.0f / 255.0f}
                             : vx::Color{1.0f, 1.0f, 1.0f, fade * 128.0f / 255.0f},
                      &band);
    RouteText(sprites, kFirstFont, entry.name, Rect{90.0f, y, 690.0f, y + 50.0f}, TextAlignLeft | TextAlignMiddle,
              white);
    // A difficulty outside 1..6 has no badge.
    if (entry.difficulty >= 1 && entry.difficulty <= kRouteHardestBadge) {
      // No badge is a picture of its own: the difficulty is drawn as a large digit, 10 below the
      // top of the band.
      DrawNumberCentred(sprites, digits, large, entry.difficulty, 780, static_cast<int>(y) + 10, 22);
    }
    // Hidden floors replace the count with a text, so the real number is not given away.
    if ((entry.state & kStateHiddenFloors) != 0) {
      RouteText(sprites, kRouteSelectThirdFont, GetConstText(kRouteHiddenFloors),
                Rect{870.0f, y, 965.0f, y + 50.0f}, TextAlignCentre | TextAlignMiddle, white);
    } else {
      DrawNumberCentred(sprites, digits, large, static_cast<int>(entry.floorCount), 917, static_cast<int>(y) + 10, 22);
    }
    // From 4 below the top of the row, icon and bar end at 45, inside the band of 50. Across, the
    // marks run from 985 to 1230, short of its right edge at 1240.
    DrawItemMarks(sprites, entry.unidentifiedItems, 985.0f, y + 4.0f, fade);
    sprites->setColor(1.0f, 1.0f, 1.0f, fade);
    if ((entry.state & kStateCleared) != 0) {
      DrawFrameAt(sprites, icons, menuframes::kRowIcons[menuframes::BlessedMark], 47.0f, y + 9.0f);
    }
  }
  DrawMenuHelpText(sprites, GetConstText(kRouteHelpText), 0);
  // The colour is state of the shared sprite drawer, so it is left opaque white instead of at this
  // menu's fade.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
