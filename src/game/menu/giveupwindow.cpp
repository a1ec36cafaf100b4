/*
 * Asks the player to confirm leaving or suspending a run and passes the decision on. Open fills
 * options_ by the floor, Poll moves the cursor until OK puts a question into the controller's
 * dialog, and Update waits for the answer. pending_ ties these together: while it is set, Poll
 * reads no keys and Draw shows no list. The side-story class keeps this flow and replaces only the
 * options, the questions, the list's measures and what a confirmed return does.
 */
#include "game/menu/giveupwindow.h"

#include <array>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/item/inventory.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/menucursorcolour.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

using Orrin::Graphics::Rect;

// Indexed by the Option values, so the order here must follow that enum.
constexpr const char* kGiveUpOptionTexts[] = {"giveup_window_pszItemText_0", "giveup_window_pszItemText_1",
                                              "giveup_window_pszItemText_2"};
// Giving up first, then suspending; the return's question differs by side story and comes from its
// Story entry.
constexpr const char* kGiveUpQuestions[] = {"giveup_window_s_pszConfirmDialogText_0",
                                            "giveup_window_s_pszConfirmDialogText_1"};
constexpr const char* kGiveUpHelp = "HelpBar_OPhelpButton";

// The list: a 62-pixel-corner frame, one 60-pixel band per option.
constexpr float kGiveUpFrameCorner = 62.0f;
constexpr float kGiveUpLeft = 221.0f;
constexpr float kGiveUpRight = 1059.0f;
constexpr float kGiveUpTop = 141.0f;
constexpr float kGiveUpBandLeft = 260.0f;
constexpr float kGiveUpBandRight = 1020.0f;
// Distance from one band's top to the next; the bands are 51 or 50 high, and the rest is the gap
// between them.
constexpr float kGiveUpBandPitch = 60.0f;
// The main story's frame and bands, and the side stories' (one option, or more).
constexpr float kGiveUpBottom = 271.0f;
constexpr float kGiveUpBandTop = 180.0f;
constexpr float kGiveUpBandHeight = 51.0f;
constexpr float kSubStoryOneBottom = 266.0f;
// Two bands from 175 cover 175 to 225 and 235 to 285, which this taller frame holds.
constexpr float kSubStoryMoreBottom = 316.0f;
constexpr float kSubStoryBandTop = 175.0f;
constexpr float kSubStoryBandHeight = 50.0f;

// The side stories, by story kind.
constexpr std::array<SubStoryGiveUpWindow::Story, 4> kSubStories{{
    {1, "npc_script_DLC01Stronghold_floor01_0001", static_cast<int32_t>(eGF::dlc01_route_07_clear)},
    {2, "npc_script_DLC02Stronghold_floor01_0001", static_cast<int32_t>(eGF::dlc02_route_01_clear)},
    {3, "talk_announceFF_00_002_txt", static_cast<int32_t>(eGF::route_R06_clear)},
    {4, "npc_script_lormi_0002", static_cast<int32_t>(eGF::route_R04_clear)},
}};
// The main story's first character, whom a return to it selects.
constexpr int16_t kMainStoryCharacter = ActorTypeOf(eActorType::Talvo);

void PlayGiveUpSound(int32_t sound) { Orrin::UI::UIServices::getInstance().PlaySe(sound); }

// The list's frame and its bands, the cursor's yellow, the others white at half strength.
void DrawGiveUpList(Orrin::Graphics::IOrrinSpriteDraw* sprites, Orrin::FontLib::CBmpFont* font,
                    const std::vector<int32_t>& options, int32_t cursor, float bottom, float bandTop, float bandHeight) {
  if (sprites == nullptr) return;
  if (vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts)) {
    DrawMenuNineSlice(sprites, parts, menuframes::Window62, Rect{kGiveUpLeft, kGiveUpTop, kGiveUpRight, bottom},
                      kGiveUpFrameCorner);
  }
  const float alpha = sprites->getColor().a;
  // Half strength, cut down to a whole step of 255: alpha 1 gives 128 / 255, alpha 0.5 gives 64 /
  // 255.
  const float bandAlpha = static_cast<float>(static_cast<int32_t>(alpha * 128.0f)) / 255.0f;
  for (size_t j = 0; j < options.size(); ++j) {
    const float top = bandTop + kGiveUpBandPitch * static_cast<float>(j);
    const Rect band{kGiveUpBandLeft, top, kGiveUpBandRight, top + bandHeight};
    const vx::Color colour = static_cast<int32_t>(j) == cursor
                                 ? vx::Color{kMenuCursorYellow.r, kMenuCursorYellow.g, kMenuCursorYellow.b, bandAlpha}
                                 : vx::Color{1.0f, 1.0f, 1.0f, bandAlpha};
    sprites->fillRect(colour, &band);
    const int32_t option = options[j];
    // Without a font, or for an option that has no text, the band is still drawn, only empty.
    if (font != nullptr && option >= 0 && option < static_cast<int32_t>(std::size(kGiveUpOptionTexts))) {
      DrawTextInRect(sprites, *font, GetConstText(kGiveUpOptionTexts[option]), band, false, TextAlignCentred, 0.0f,
                     1.0f, vx::Color{1.0f, 1.0f, 1.0f, alpha});
    }
  }
  DrawMenuHelpText(sprites, GetConstText(kGiveUpHelp), 0);
}

}  // namespace

bool GiveUpWindow::Open() {
  cursor_ = 0;
  // The page is used again, and a Yes leaves pending_ set, so without this reset a reopened page
  // would neither show its list nor read keys.
  pending_ = NoQuestion;
  options_.assign({owner_.IsStrongholdFloor() ? SuspendOption : GiveUpOption});
  return true;
}

int32_t GiveUpWindow::Poll() {
  // While a question is open the keys belong to the dialog, and Update takes its answer.
  if (pending_ == NoQuestion) ProcessSelectMenu();
  return -1;
}

void GiveUpWindow::ProcessSelectMenu() {
  using namespace Orrin::UI;
  DungeonMenuController& controller = owner_.GetController();
  // A dialog already on the screen keeps OK from asking a second question. The cursor is a valid
  // index because Open sets it to 0 and the moves below wrap within the options.
  if (MenuKeyPressed(MenuOk) && !controller.GetDialog().IsShown() && !options_.empty()) {
    const int32_t option = options_[static_cast<size_t>(cursor_)];
    // Shifted by one because GiveUpOption is 0, the same as NoQuestion: suspending is stored as 2,
    // and Update takes the one off again.
    pending_ = option + 1;
    if (option == GiveUpOption) VX_LOG_DEBUG << "GiveUpWindow::ProcessSelectMenu show";
    controller.ShowDialog(GetConstText(QuestionKey(option)), DialogWindow::YesNo, true, false, false, true);
    // The press that opened the question must not also answer it.
    LockKeysUntilReleased();
    PlayGiveUpSound(SoundDecide);
    owner_.SetSubWindowHidden(true);
    return;
  }
  if (options_.empty()) return;
  const auto count = static_cast<int32_t>(options_.size());
  if (MenuKeyRepeat(MenuCursorUp)) {
    // Wraps at both ends. With a single option the cursor stays at 0, though the sound still
    // plays.
    cursor_ = cursor_ == 0 ? count - 1 : cursor_ - 1;
    PlayGiveUpSound(SoundCursor);
  } else if (MenuKeyRepeat(MenuCursorDown)) {
    cursor_ = cursor_ + 1 == count ? 0 : cursor_ + 1;
    PlayGiveUpSound(SoundCursor);
  }
}

void GiveUpWindow::Update(float) {
  DungeonMenuController& controller = owner_.GetController();
  // The dialog belongs to the controller and others may use it too, so its result is read only
  // when this page has asked.
  if (pending_ == NoQuestion || !controller.GetDialog().IsShown()) return;
  const int32_t answer = controller.GetDialogResult();
  // Any result other than the three handled here leaves the question open until a later update.
  if (answer == DialogWindow::First) {
    controller.CloseDialog();
    // Runs before the menus are asked to close. pending_ stays set, so the list does not come back
    // while they go.
    Confirm(pending_ - 1);
    owner_.RequestCloseAll();
  } else if (answer == DialogWindow::Second || answer == DialogWindow::Cancelled) {
    // Cancelling counts as No. Clearing pending_ is what lets Poll and Draw take up the list
    // again.
    controller.CloseDialog();
    pending_ = NoQuestion;
    owner_.SetSubWindowHidden(false);
  }
}

void GiveUpWindow::Confirm(int32_t option) {
  if (option == GiveUpOption) VX_LOG_DEBUG << "GiveUpWindow::Update close";
  const DungeonMenuHost& host = owner_.GetHost();
  // Every option but suspending ends as giving up, so a class with further options must handle
  // them before calling this. Without a setOutcome function nothing is recorded.
  if (host.setOutcome) host.setOutcome(option == SuspendOption ? eGameFlags::Suspend : eGameFlags::GiveUp);
}

const char* GiveUpWindow::QuestionKey(int32_t option) const {
  return kGiveUpQuestions[option == SuspendOption ? 1 : 0];
}

void GiveUpWindow::Draw() {
  if (pending_ == NoQuestion) DrawList();
}

void GiveUpWindow::DrawList() {
  DrawGiveUpList(sprites_, font_, options_, cursor_, kGiveUpBottom, kGiveUpBandTop, kGiveUpBandHeight);
}

const SubStoryGiveUpWindow::Story* SubStoryGiveUpWindow::FindStory(int32_t storyKind) {
  // The table lasts as long as the program, so the pointer stays valid. The main story's kind, 0,
  // is not in it and gives null.
  for (const Story& story : kSubStories) {
    if (story.storyKind == storyKind) return &story;
  }
  return nullptr;
}

bool SubStoryGiveUpWindow::Open() {
  cursor_ = 0;
  pending_ = NoQuestion;
  options_.clear();
  if (owner_.IsStrongholdFloor()) {
    // Suspending is added first, so the cursor starts on it and not on the return.
    options_.push_back(SuspendOption);
    const RouteDesc* route = owner_.GetRoute();
    // Without a route, or on one that is not a stronghold route, suspending stays the only choice.
    if (route != nullptr && route->stronghold) options_.push_back(ReturnOption);
  } else {
    options_.push_back(GiveUpOption);
  }
  return true;
}

const char* SubStoryGiveUpWindow::QuestionKey(int32_t option) const {
  // The base knows only two questions and would answer a return with the one for giving up.
  return option == ReturnOption ? story_.returnQuestion : GiveUpWindow::QuestionKey(option);
}

void SubStoryGiveUpWindow::Confirm(int32_t option) {
  if (option == ReturnOption) {
    // Skips the base, which would record the return as giving up.
    ReturnToMainStory();
    return;
  }
  GiveUpWindow::Confirm(option);
}

void SubStoryGiveUpWindow::ReturnToMainStory() {
  GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr) {
    VX_LOG_ERROR << "The give-up page: no game data to return to the main story with; the side story goes on";
    // Leaves everything as it was, though Update still closes the menus after this.
    return;
  }
  // Before the side story is cleared nothing of it comes along.
  if (!game->vars.GetFlag(story_.clearFlag)) {
    if (CActor* player = owner_.GetPlayer()) {
      // Equipment comes off before the inventory is moved, so nothing is put into storage while
      // still worn. Without a player the steps below still run.
      player->UnequipAll();
      if (player->inventory_ != nullptr) player->inventory_->MoveAllToStorage();
    }
    game->StoreDungeonItems();
    game->carriedMaterials.Clear();
    // Deposits before zeroing, since the amount is read from the carried count: with 500 carried,
    // 500 is deposited and then 0 is left. The fuel below needs the same order.
    game->DepositMoney(game->moneyCarried);
    game->moneyCarried = 0;
    game->DepositFuel(game->FuelCarried());
    game->SetFuel(0);
  }
  // From here on a cleared side story is treated the same; only the putting away above is skipped
  // for it.
  game->currentDungeon = 0;
  const DungeonMenuHost& host = owner_.GetHost();
  // Records the move as the visit's outcome, as the other options do, so the running floor carries
  // it out.
  if (host.setOutcome) host.setOutcome(eGameFlags::NextDungeon);
  game->SelectCharacter(kMainStoryCharacter);
  game->SetStory(0);
}

void SubStoryGiveUpWindow::DrawList() {
  // The frame grows only when the return is offered beside suspending, as Open never adds more
  // than two options.
  DrawGiveUpList(sprites_, font_, options_, cursor_, options_.size() > 1 ? kSubStoryMoreBottom : kSubStoryOneBottom,
                 kSubStoryBandTop, kSubStoryBandHeight);
}
