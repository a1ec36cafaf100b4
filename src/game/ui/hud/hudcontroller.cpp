/*
 * Owns the HUD's tree and passes the game's requests on to its root. Create has to come first;
 * until then the calls that need the root or the tree do nothing. Requests for arrows and mode
 * icon are only stored, and Update hands them to the root after the tree's own update, filtered by
 * what the camera follows. Draw paints the tree and then the time limit over it, which is computed
 * anew on every draw and isn't part of the tree.
 */
#include "game/ui/hud/hudcontroller.h"

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/resource/bmpfont.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/floorframe.h"
#include "game/ui/hud/hudroot.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"

using Orrin::UI::HudTimeLimitView;

namespace {

// The time limit's font: the game's second bitmap font.
constexpr int kTimeLimitFont = 1;
// Colour parts run from 0 to 1, so 70 of 255 becomes about 0.27.
constexpr float kTimeWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kTimeWarning[4] = {255.0f / 255.0f, 70.0f / 255.0f, 69.0f / 255.0f, 1.0f};
constexpr uint32_t kTimeCaptionKey = HashFnv1String("heads_up_display_186");
constexpr uint32_t kTimeMinutesKey = HashFnv1String("heads_up_display_188");
constexpr uint32_t kTimeSecondsKey = HashFnv1String("heads_up_display_190");

}  // namespace

HUDController::HUDController(Orrin::UI::HudHost host) : host_(std::move(host)) {}

HUDController::~HUDController() {
  if (tree_) tree_->Destroy();
  tree_.reset();
}

// The root keeps a pointer to the state inside host_, so this controller must stay in place while
// the tree lives.
bool HUDController::Create() {
  root_ = new Orrin::UI::HUDRoot(&host_.state);
  tree_ = std::make_unique<Orrin::UI::UITree>();
  tree_->SetRoot(root_);
  return true;
}

void HUDController::Update(float dt) {
  if (!tree_) return;
  tree_->Update(dt);
  const CDungeonMap* map = host_.state.map;
  const CDungeonCamera* camera = map != nullptr ? map->GetCamera() : nullptr;
  const bool followsPlayer = camera != nullptr && map->GetViewer() != nullptr &&
                             camera->followed_ == static_cast<const IGameObj*>(map->GetViewer());
  // Following something else (a scripted camera move): the wishes wait.
  root_->ShowDirectionArrows(followsPlayer && arrowsShown_, arrowsMode_);
  root_->ShowModeIcon(followsPlayer && modeIconWanted_);
}

// Hiding stops the drawing only; Update still runs the tree, so its contents are current when it
// is shown again.
void HUDController::Draw() {
  if (hidden_ || !tree_) return;
  tree_->Draw();
  DrawTimeLimit();
}

void HUDController::ChangeActor(int32_t actorType) {
  if (root_ != nullptr) root_->BroadcastEvent(std::make_shared<Orrin::UI::EvtChangeActor>(actorType));
}

void HUDController::SetBulletHellValue(int32_t direction) {
  if (root_ != nullptr) root_->SetBulletHellValue(direction);
}

void HUDController::ShowFloorFrame(const CActor* /*actor*/) {
  hidden_ = false;
  if (root_ != nullptr) root_->ShowFloorFrame();
}

void HUDController::SetFloorFrameCovered(bool covered) {
  Orrin::UI::FloorFrame* frame = root_ != nullptr ? root_->GetFloorFrame() : nullptr;
  if (frame == nullptr) return;
  if (covered) {
    frame->SetInvisible();
  } else {
    frame->SetVisible();
  }
}

// Any value but 0 counts as 1, so 5 refreshes the same frames as 1.
void HUDController::RefreshEquipmentFrames(int32_t which) {
  if (root_ != nullptr) root_->RefreshEquipmentFrames(which == 0 ? 0 : 1);
}

// Both arrow methods write the same two fields, so the last call decides mode and visibility, and
// hiding through either one hides the arrows of the other.
void HUDController::ShowDirectionArrows(bool show) {
  arrowsShown_ = show;
  arrowsMode_ = 0;
}

void HUDController::ShowDirectionArrowsMode1(bool show) {
  arrowsShown_ = show;
  arrowsMode_ = 1;
}

void HUDController::SetModeIconVisible(bool wanted) { modeIconWanted_ = wanted; }

void HUDController::SetEquipmentFramesMode(uint8_t mode) {
  if (root_ != nullptr) root_->SetEquipmentFramesMode(mode);
}

void HUDController::SelectStatusLayout(int32_t layout) {
  if (root_ != nullptr) root_->SelectStatusLayout(layout != 0);
}

// With a limit of 3 minutes and 115 seconds elapsed, 180 - 115 = 65 remain, giving 1 minute and 5
// seconds. Near the end the warning is set on odd elapsed seconds only, so the colour alternates
// every second. From the limit on, the time stays at 0:00 and keeps alternating. A limit of 0 or
// less returns the view's defaults.
HudTimeLimitView HUDController::ComputeTimeLimit(int32_t limitMinutes, int64_t elapsedSeconds) {
  HudTimeLimitView view;
  if (limitMinutes <= 0) return view;
  view.shown = true;
  const int64_t limit = int64_t{limitMinutes} * 60;
  const bool odd = (elapsedSeconds & 1) != 0;
  int64_t remaining = 0;
  if (elapsedSeconds < limit) {
    remaining = limit - elapsedSeconds;
    view.warning = remaining < kTimeWarningSeconds && odd;
  } else {
    view.warning = odd;
  }
  view.minutes = remaining / 60;
  view.seconds = remaining % 60;
  return view;
}

void HUDController::DrawTimeLimit() {
  // Without a callback the limit is 0 and nothing is drawn; without game data no time has elapsed
  // and the full limit shows.
  const int32_t limit = host_.timeLimitMinutes ? host_.timeLimitMinutes() : 0;
  const int64_t elapsed = host_.state.game != nullptr ? host_.state.game->run.playTime : 0;
  const HudTimeLimitView view = ComputeTimeLimit(limit, elapsed);
  Orrin::FontLib::CBmpFont* font = Orrin::UI::UIServices::getInstance().Font(kTimeLimitFont);
  if (!view.shown || font == nullptr) return;
  const float* colour = view.warning ? kTimeWarning : kTimeWhite;
  font->drawText(GetConstText(kTimeCaptionKey), kTimeCaptionX, kTimeLimitY, colour, -1, kTimeSpacing, 0.0f);
  // The minutes can't exceed the 32-bit limit while the elapsed time isn't negative, and the
  // seconds stay below 60, so the casts lose nothing.
  font->drawNumberRight(static_cast<int32_t>(view.minutes), kTimeMinutesRightX, kTimeLimitY, colour, kTimeSpacing);
  font->drawText(GetConstText(kTimeMinutesKey), kTimeMinutesCaptionX, kTimeLimitY, colour, -1, kTimeSpacing, 0.0f);
  font->drawNumberRight(static_cast<int32_t>(view.seconds), kTimeSecondsRightX, kTimeLimitY, colour, kTimeSpacing);
  font->drawText(GetConstText(kTimeSecondsKey), kTimeSecondsCaptionX, kTimeLimitY, colour, -1, kTimeSpacing, 0.0f);
}
