/*
 * Runs the entry into a route as a page machine: Update reads the keys and changes page_, while
 * pageStack_ keeps the pages a cancel returns to. Questions take two methods: Update opens the
 * dialog, and StepFade, which also advances the cross-fade and the selection, picks up the answer
 * and moves on. The choice held by PartnerChoiceList stays a proposal until ApplyChoice makes it
 * the party. result_ remains Stay until the Apply or Leave step sets it, and GetParameter then
 * hands on nextParameter_.
 */
#include "game/menu/extraroutemenu.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actorstatus.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/files/textkeyhash.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/menudraw.h"
#include "game/art/menupieces.h"
#include "game/menu/routeselectmenu.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

using Orrin::Graphics::Rect;

constexpr int kExtraRouteThirdFont = 2;
constexpr uint32_t kExtraRouteLowMask = 0xFFFF;
// Fifteen bits, not sixteen: after the shift by 16 the direct bit 31 sits at bit 15, and keeping
// it would make nextParameter_ non-zero and send a cancel to the route select menu.
constexpr uint32_t kExtraRouteGateMask = 0x7FFF;

void ExtraRouteText(Orrin::Graphics::IOrrinSpriteDraw* sprites, int fontIndex, const char* text, const Rect& rect,
                    bool wrap, uint32_t align, const vx::Color& colour) {
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(fontIndex);
  if (font == nullptr || text == nullptr) return;
  DrawTextInRect(sprites, *font, text, rect, wrap, align, 0.0f, 0.0f, colour);
}

// Where a page draws the route's difficulty, floor count and item-kind marks.
struct RouteFactsPlace {
  float difficultyX, difficultyY;
  float floorsX, floorsY;
  float marksX, marksY;
};
constexpr RouteFactsPlace kInformationFacts{780.0f, 82.0f, 917.0f, 82.0f, 985.0f, 82.0f};
constexpr RouteFactsPlace kConfirmationFacts{626.0f, 222.0f, 626.0f, 262.0f, 425.0f, 305.0f};

// The route's difficulty, floors and unknown item kinds.
void DrawRouteFacts(Orrin::Graphics::IOrrinSpriteDraw* sprites, const RouteDesc& route, const RouteFactsPlace& at,
                    float alpha) {
  // The digit calls below carry no alpha, so both pages set the sprite colour before they call
  // this; white serves the text only.
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* large = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects;
  const vx::Color white{1.0f, 1.0f, 1.0f, alpha};
  if (route.difficulty >= 1 && route.difficulty <= 6) {
    DrawNumberCentred(sprites, digits, large, route.difficulty, static_cast<int>(at.difficultyX),
                      static_cast<int>(at.difficultyY), 22);
  }
  if (route.secretFloorCount) {
    ExtraRouteText(sprites, kExtraRouteThirdFont, GetConstText("route_select_menu_hidden_floors"),
                   Rect{at.floorsX - 40.0f, at.floorsY - 4.0f, at.floorsX + 40.0f, at.floorsY + 30.0f}, false,
                   TextAlignCentre | TextAlignMiddle, white);
  } else {
    DrawNumberCentred(sprites, digits, large, static_cast<int>(route.floorCount), static_cast<int>(at.floorsX),
                      static_cast<int>(at.floorsY), 22);
  }
  RouteSelectMenu::DrawItemMarks(sprites, route.unidentifiedItems, at.marksX, at.marksY - 6.0f, alpha);
}

}  // namespace

ExtraRouteMenu::ExtraRouteMenu(DungeonMenuController& controller, DungeonMenuHost host)
    : PartnerChoiceList(controller, std::move(host)) {}

void ExtraRouteMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  page_ = -1;
  result_ = MenuCode::Stay;
  cursor_ = No;
  chosenPartner_ = -1;
  crossFade_ = 1.0f;
  // The information page is entered without a push, so Leave has to lie under it for a cancel
  // there to pop.
  pageStack_.assign(1, Leave);
  // Unsigned, so that the shift brings in zeros when bit 31 is set. For 0x8001000C the route index
  // is 12, nextParameter_ is 1 and direct_ is true; 0x0000000C gives 12, 0 and false.
  const auto bits = static_cast<uint32_t>(parameter);
  routeIndex_ = static_cast<int32_t>(bits & kExtraRouteLowMask);
  nextParameter_ = static_cast<int32_t>((bits >> 16) & kExtraRouteGateMask);
  direct_ = (bits & 0x80000000u) != 0;
  if (const DungeonMenuHost& host = GetHost(); host.hud) {
    if (HUDController* hud = host.hud()) hud->SetHidden(true);
  }
  LockKeysUntilReleased();
  route_ = FindRoute(routeIndex_, "ExtraRouteMenu");
  if (route_ == nullptr) return;
  FillCandidates(*route_);
  // page_ becomes Leave before the call because EnterCharacterSelect pushes whatever page_ holds.
  // With the initial -1 on the stack, a cancel would end on a page that Update ignores, and the
  // menu would stay open.
  if (direct_) {
    // Cancelling the selection then leaves at once.
    pageStack_.clear();
    page_ = Leave;
    EnterCharacterSelect();
  } else {
    page_ = Information;
  }
}

void ExtraRouteMenu::Close() {
  ReleasePortraits();
  HideSelection();
  if (const DungeonMenuHost& host = GetHost(); host.hud) {
    if (HUDController* hud = host.hud()) hud->SetHidden(false);
  }
  Menu::Close();
}

void ExtraRouteMenu::PushState(int32_t page) {
  pageStack_.push_back(page_);
  page_ = page;
}

// Goes back one page, or to Leave when nothing is stacked. The selection has to be shown again
// here because Update hid it once it was done.
void ExtraRouteMenu::PopState() {
  if (pageStack_.empty()) {
    page_ = Leave;
    return;
  }
  page_ = pageStack_.back();
  pageStack_.pop_back();
  if (page_ == Selection) ShowSelection();
}

void ExtraRouteMenu::EnterCharacterSelect() {
  StartSelection(*route_);
  PushState(Selection);
}

int32_t ExtraRouteMenu::ApplyChoice() {
  ApplyParty();
  if (route_->floorSelectable) {
    // nextParameter_ held the gate bits until now; it is overwritten with the route index, which
    // the floor select menu takes as its opening parameter.
    nextParameter_ = routeIndex_;
    return MenuIndex(eMenuType::FloorSelectMenu);
  }
  if (route_->puzzle) {
    // The puzzle list picks the floor; it asks about what the party carries itself.
    nextParameter_ = routeIndex_;
    return MenuIndex(eMenuType::PazzleSelectMenu);
  }
  // What the pack cannot hold on the route goes home, from the last places.
  if (CActor* player = GetPlayer(); player != nullptr && player->inventory_ != nullptr) {
    CInventory& pack = *player->inventory_;
    StorageItemManager* storage = StorageItemManager::GetCurrent();
    const int capacity = route_->inventoryCapacity;
    // RemoveAt gets the first index past the capacity each time, so the leading items stay. With
    // capacity 10 and 13 items it takes index 10 three times, until Size is 10. Without a storage
    // manager the loop does not start, so nothing is taken out with nowhere to go.
    while (storage != nullptr && pack.Size() > capacity) {
      IItemImpl* item = pack.RemoveAt(capacity);
      if (item != nullptr) storage->Store(item);
    }
  }
  if (GameData* game = GameServices::getInstance().gameData) game->currentDungeon = static_cast<uint16_t>(routeIndex_);
  if (GetHost().setOutcome) GetHost().setOutcome(eGameFlags::NextDungeon);
  return MenuCode::CloseAll;
}

int32_t ExtraRouteMenu::Update(float dt) {
  using namespace Orrin::UI;
  // Guards the pages below, which dereference route_ without a test.
  if (route_ == nullptr) return MenuCode::CloseAll;
  UpdateStorage(dt);
  UIServices& ui = UIServices::getInstance();
  DungeonMenuController& menus = GetController();
  switch (page_) {
    case Information:
      if (MenuKeyPressed(MenuOk)) {
        ui.PlaySe(SoundDecide);
        EnterCharacterSelect();
        crossFade_ = 0.0f;
      } else if (MenuKeyPressed(MenuCancel)) {
        ui.PlaySe(SoundCancel);
        PopState();
      }
      break;
    case Selection:
      if (IsSelectionDone()) {
        HideSelection();
        TakeChoice();
        // A player of -1 means the selection was cancelled. Otherwise the cursor starts on No, so
        // that pressing OK once more goes back instead of setting out.
        if (chosenPlayer_ == -1) {
          PopState();
        } else {
          cursor_ = No;
          PushState(Confirmation);
        }
        crossFade_ = 0.0f;
      }
      break;
    case Confirmation:
      // OK on No does the same as cancel and has to be tested before the plain OK below, which
      // takes the cursor to be on Yes.
      if (MenuKeyPressed(MenuOk) && cursor_ == No) {
        ui.PlaySe(SoundCancel);
        PopState();
      } else if (MenuKeyPressed(MenuOk)) {
        ui.PlaySe(SoundDecide);
        // At most one of the two pack questions is asked here; with neither needed the page goes
        // to AskWarehouse, which may ask nothing and apply at once.
        const CarriedCheck check = CheckCarried(*route_);
        PushState(check == CarriedCheck::EmptyHanded    ? AskEmptyHanded
                  : check == CarriedCheck::OverCapacity ? AskOverCapacity
                                                        : AskWarehouse);
      } else if (MenuKeyPressed(MenuCancel)) {
        ui.PlaySe(SoundCancel);
        PopState();
      } else if (MenuKeyPressed(MenuCursorLeft) || MenuKeyPressed(MenuCursorRight)) {
        ui.PlaySe(SoundCursor);
        cursor_ = cursor_ == Yes ? No : Yes;
      }
      break;
    case AskOverCapacity:
    case AskEmptyHanded:
      if (!menus.GetDialog().IsShown()) {
        AskRouteQuestion(menus, GetHost(),
                         page_ == AskOverCapacity ? "extra_route_menu_pszTextLiteral_2"
                                                  : "extra_route_menu_pszTextLiteral_3");
      }
      break;
    case AskWarehouse:
      // The break keeps the page waiting for an answer that StepFade collects. With room enough
      // the case runs on into Apply in the same update, without a question.
      if (IsWarehouseNearlyFull()) {
        if (!menus.GetDialog().IsShown()) AskRouteQuestion(menus, {}, kRouteWarehouseWarning);
        break;
      }
      [[fallthrough]];
    case Apply:
      PlayRouteDeparture();
      result_ = ApplyChoice();
      break;
    case Leave:
      // ApplyChoice has not run on this path, so nextParameter_ still holds the gate bits from
      // Open and tells the two ways out apart.
      result_ = nextParameter_ != 0 ? MenuIndex(eMenuType::RouteSelect) : MenuCode::CloseAll;
      break;
    default: break;
  }
  return result_;
}

bool ExtraRouteMenu::StepFade(float dt) {
  StepSelection(dt);
  // Each step adds its share of 0.1 s: 0.02 s adds 0.2, so about five such steps complete the
  // fade. The min keeps a long step from raising the page's alpha above the menu's own fade.
  crossFade_ = std::min(1.0f, crossFade_ + dt / kCrossFadeSeconds);
  DungeonMenuController& menus = GetController();
  // The result is read only while the dialog is shown, so an answer left from an earlier question
  // is not taken for a new one.
  const int32_t answer = menus.GetDialog().IsShown() ? menus.GetDialogResult() : DialogWindow::NoAnswer;
  if (answer != DialogWindow::NoAnswer && (page_ == AskOverCapacity || page_ == AskEmptyHanded || page_ == AskWarehouse)) {
    // Closed before the page changes, because the question pages open a dialog only when none is
    // shown.
    menus.CloseDialog();
    if (answer != DialogWindow::First) {
      PopState();
    } else if (page_ == AskWarehouse) {
      PushState(Apply);
    } else {
      // The page is replaced, not pushed: Confirmation stays on top of the stack, so refusing the
      // warehouse question goes back there and not to the question just accepted.
      page_ = AskWarehouse;
    }
  }
  return Menu::StepFade(dt);
}

void ExtraRouteMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr) return;
  const float fade = GetFade();
  const Rect screen{0, 0, 1280, 720};
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, &screen);
  if (route_ != nullptr) {
    // The two weights add up to fade: at crossFade_ 0.25 the current page has a quarter and the
    // page beneath it on the stack three quarters. After a step back, the page just left is no
    // longer on the stack and is not drawn.
    DrawPage(page_, crossFade_ * fade);
    if (crossFade_ < 1.0f && !pageStack_.empty()) DrawPage(pageStack_.back(), (1.0f - crossFade_) * fade);
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawSelection();
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void ExtraRouteMenu::DrawPage(int32_t page, float alpha) const {
  if (alpha <= 0.0f) return;
  // Other pages draw nothing here: the selection has DrawSelection and the questions use the
  // dialog.
  if (page == Information) DrawRouteInfo(alpha);
  if (page == Confirmation) DrawConfirmation(alpha);
}

void ExtraRouteMenu::DrawRouteInfo(float alpha) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const vx::Color white{1.0f, 1.0f, 1.0f, alpha};
  sprites->setColor(1.0f, 1.0f, 1.0f, alpha);
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{11, 25, 1269, 145}, 36.0f);
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{11, 145, 1269, 675}, 36.0f);
  const char* headings[] = {"route_select_menu_heading_0", "route_select_menu_heading_1",
                            "route_select_menu_heading_2"};
  const float headingX[] = {750.0f, 889.0f, 1058.0f};
  for (size_t i = 0; i < std::size(headings); ++i) {
    ExtraRouteText(sprites, kExtraRouteThirdFont, GetConstText(headings[i]),
                   Rect{headingX[i], 41.0f, headingX[i] + 160.0f, 66.0f}, false, TextAlignLeft | TextAlignMiddle,
                   white);
  }
  const Rect band{40, 72, 1240, 122};
  sprites->fillRect(vx::Color{1.0f, 1.0f, 1.0f, alpha * 127.0f / 255.0f}, &band);
  ExtraRouteText(sprites, kFirstFont, route_->name.c_str(), Rect{90, 72, 700, 122}, false,
                 TextAlignLeft | TextAlignMiddle, white);
  DrawRouteFacts(sprites, *route_, kInformationFacts, alpha);
  const GameData* game = GameServices::getInstance().gameData;
  // A negative clearFlag is not looked up, and such a route gets no mark.
  if (route_->clearFlag >= 0 && game != nullptr && game->vars.GetFlag(route_->clearFlag)) {
    DrawFrameAt(sprites, GetMenuTexture(MenuTexture::Icons), menuframes::kRowIcons[menuframes::BlessedMark], 47.0f,
                81.0f);
  }
  ExtraRouteText(sprites, kSecondFont, GetConstText("extra_route_menu_rule"), Rect{196, 160, 460, 190}, false,
                 TextAlignLeft | TextAlignMiddle, white);
  ExtraRouteText(sprites, kSecondFont, GetConstText("extra_route_menu_description"), Rect{806, 160, 1240, 190}, false,
                 TextAlignLeft | TextAlignMiddle, white);
  const Rect rulePanel{40, 195, 460, 655};
  const Rect descriptionPanel{470, 195, 1240, 655};
  sprites->fillRect(vx::Color{1.0f, 1.0f, 1.0f, alpha * 127.0f / 255.0f}, &rulePanel);
  sprites->fillRect(vx::Color{1.0f, 1.0f, 1.0f, alpha * 127.0f / 255.0f}, &descriptionPanel);
  const bool english = GameServices::getInstance().language == GameLanguage::English;
  ExtraRouteText(sprites, kSecondFont, route_->rule.c_str(), Rect{45, 200, 455, 650}, english,
                 TextAlignLeft | TextAlignTop, white);
  ExtraRouteText(sprites, kSecondFont, route_->description.c_str(), Rect{480, 200, 1238, 650}, english,
                 TextAlignLeft | TextAlignTop, white);
  DrawMenuHelpText(sprites, GetConstText("HelpBar_routeHelp2"), 0);
}

void ExtraRouteMenu::DrawConfirmation(float alpha) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const vx::Color white{1.0f, 1.0f, 1.0f, alpha};
  sprites->setColor(1.0f, 1.0f, 1.0f, alpha);
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  DrawMenuNineSlice(sprites, parts, menuframes::Window56, Rect{271, 171, 1009, 539}, 56.0f);
  DrawMenuThreePieces(sprites, parts, menuframes::TitleBar, Rect{311, 151, 967, 206}, 42.0f, 42.0f, false);
  ExtraRouteText(sprites, kFirstFont, route_->name.c_str(), Rect{353, 151, 925, 206}, false, TextAlignCentred, white);
  const char* labels[] = {"route_select_menu_heading_0", "route_select_menu_heading_1",
                          "route_select_menu_heading_2"};
  const float labelY[] = {222.0f, 262.0f, 305.0f};
  for (size_t i = 0; i < std::size(labels); ++i) {
    ExtraRouteText(sprites, kExtraRouteThirdFont, GetConstText(labels[i]),
                   Rect{312.0f, labelY[i], 420.0f, labelY[i] + 30.0f}, false, TextAlignLeft | TextAlignMiddle, white);
  }
  DrawRouteFacts(sprites, *route_, kConfirmationFacts, alpha);
  // A partner of -1 is not looked up in the status table; a fixed text takes the place of the
  // name.
  const char* partner = chosenPartner_ == -1 ? GetConstText("extra_route_menu_pszTextLiteral_0")
                                             : ActorStatusTable::Instance().GetFullName(chosenPartner_).c_str();
  ExtraRouteText(sprites, kSecondFont, partner, Rect{704, 260, 974, 300}, false, TextAlignCentre | TextAlignMiddle,
                 white);
  const Rect line{320, 370, 960, 371};
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, alpha * 127.0f / 255.0f}, &line);
  ExtraRouteText(sprites, kFirstFont, GetConstText("extra_route_menu_pszTextLiteral_1"), Rect{271, 378, 1009, 420},
                 false, TextAlignCentre | TextAlignTop, white);
  const char* buttons[] = {"extra_route_menu_pszTextLiteral_4", "extra_route_menu_pszTextLiteral_5"};
  for (int32_t i = 0; i < 2; ++i) {
    // Button 0 starts at 311 and button 1 at 641, each 320 wide with a gap of 10. Their order must
    // match Yes = 0 and No = 1, since cursor_ is compared with i.
    const float x = 311.0f + 330.0f * static_cast<float>(i);
    const Rect button{x, 426.0f, x + 320.0f, 498.0f};
    sprites->fillRect(i == cursor_ ? vx::Color{1.0f, 1.0f, 0.0f, alpha * 127.0f / 255.0f}
                                   : vx::Color{1.0f, 1.0f, 1.0f, alpha * 64.0f / 255.0f},
                      &button);
    ExtraRouteText(sprites, kFirstFont, GetConstText(buttons[i]), button, false, TextAlignCentred, white);
  }
  DrawMenuHelpText(sprites, GetConstText("HelpBar_routeHelp4"), 0);
}
