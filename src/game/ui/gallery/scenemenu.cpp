/*
 * Shows story scenes as a grid of picture tiles and replays an unlocked one on OK. When the list
 * is activated it reads the scene flags into entries, and Refresh puts the page that starts at top
 * onto a fixed set of tiles. For a replay the list drops the focus and activates its controller,
 * which makes a script coroutine and starts the scene on it. The controller's Update sends a close
 * request up the tree once the scene is over or if it never began; the list answers by
 * deactivating the controller and bringing back the focus and the floor's music.
 */
#include "game/ui/gallery/scenemenu.h"

#include <algorithm>

#include "game/adventure/adventuresystem.h"
#include "game/art/spriteframe.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeon.h"
#include "game/script/scriptbudget.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/gallery/scenetables.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "vx/system/logging.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

constexpr float kSceneBarShownY = 691.0f;
constexpr float kSceneBarAwayY = 731.0f;
constexpr int32_t kSceneColumns = 3;
constexpr int32_t kSceneRows = 3;
constexpr float kSceneMusicFade = 0.5f;
constexpr const char* kSceneHelpKey = "HelpBar_HXhelp2";

// A missing text becomes an empty string, so no title is ever built from a null pointer.
const char* SceneText(uint32_t hash) {
  const char* text = GetConstText(hash);
  return text != nullptr ? text : "";
}

// Null while there is no game data, so callers check before reading or setting a flag.
GameVarStore* SceneFlags() {
  GameData* game = GameServices::getInstance().gameData;
  return game != nullptr ? &game->vars : nullptr;
}

// Matches the exact type id, which is what makes the static_cast valid. The result points into the
// event and must not outlive it.
template <class Event>
const Event* SceneKeys(const UIEvent& event) {
  return event.GetTypeId() == Event::kTypeId ? static_cast<const Event*>(&event) : nullptr;
}

}  // namespace

// The lambdas hold the bare dungeon pointer, so a visit may be used only while that dungeon lives.
// Without a dungeon the visit goes back as constructed, and users test its members before calling
// them.
SceneReplayVisit CurrentSceneReplayVisit() {
  SceneReplayVisit visit;
  CDungeon* dungeon = CurrentDungeon();
  if (dungeon == nullptr) return visit;
  visit.adventure = dungeon->GetAdventure();
  visit.scripts = dungeon->GetScriptManager();
  // -1 stands for no floor music; EndReplay starts nothing for a negative id.
  visit.floorBgm = [dungeon] {
    const DungeonDescSet* desc = dungeon->GetDescriptions();
    return desc != nullptr ? desc->GetFloorBgmId() : -1;
  };
  // The host's callback is looked up at each call, not when the visit is made, so one set or
  // cleared later is respected.
  visit.playBgm = [dungeon](int32_t id) {
    if (dungeon->GetHost().playBgm) dungeon->GetHost().playBgm(id);
  };
  visit.stopBgm = [dungeon](float fade) {
    if (dungeon->GetHost().stopBgm) dungeon->GetHost().stopBgm(fade);
  };
  return visit;
}

// ---- Tile ----

void VCChapterFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kSecondAtlasTexture, galleryart::kAtlasFlags);
  // The highlight is 340 by 200 and the picture frame 320 by 180 at (10, 10), which leaves a
  // border of 10 on every side to mark the tile under the cursor.
  highlight_ = new GradientSprite(0, 340.0f, 200.0f, 0xFF0000FFu, 0xFF0000FFu, 0);
  highlight_->SetAlpha(0.5f);
  pictureFrame_ = new GradientSprite(0, 320.0f, 180.0f, 0xFF7F7F7Fu, 0xFF7F7F7Fu, 0);
  pictureFrame_->SetPosition(10.0f, 10.0f);
  // Static because the frame definition takes its address. Piece 0 is only a starting picture:
  // Refresh overwrites the frame's rectangle with the entry's own.
  static constexpr UvRect kFirstPicture = galleryart::ScenePieceRect(0);
  UITextureHandle handle = atlas.Share();
  picture_ = new UISprite(0, handle, SpriteFrameDef{&kFirstPicture, 0.0f, 0.0f, 0});
  // At 4/3 a picture of 240 by 135 fills the 320 by 180 frame.
  picture_->SetScale(4.0f / 3.0f, 4.0f / 3.0f);
  pictureFrame_->AddChild(picture_);
  auto* caption = new GradientSprite(0, 320.0f, 40.0f, 0xFF000000u, 0xFF000000u, 0);
  caption->SetAlpha(0.5f);
  caption->SetPosition(10.0f, 151.0f);
  title_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, TextLabel::AlignCentre | TextLabel::AlignMiddle, true,
                         false);
  title_->LocalRect() = {0.0f, 0.0f, 320.0f, 40.0f};
  title_->SetPosition(10.0f, 150.0f);
  AddChild(title_);
  AddChild(caption);
  AddChild(pictureFrame_);
  AddChild(highlight_);
}

// ---- Replay ----

void AdvController::Build() {
  // The visit is taken once, as the tree is built, and every later replay uses that same copy.
  if (source_) visit_ = source_();
}

// Ends the story scene only if it runs on this coroutine, so a talk that was already going is left
// alone. Clearing the pointer makes a second call do nothing, which lets activation, deactivation
// and destruction all call it.
void AdvController::DestroyCoroutine() {
  if (coroutine_ == nullptr) return;
  // A scene still playing on it must not resume it again.
  if (visit_.adventure != nullptr && visit_.adventure->GetCoroutine() == coroutine_) visit_.adventure->End();
  if (visit_.scripts != nullptr) visit_.scripts->DestroyCoroutine(coroutine_);
  coroutine_ = nullptr;
}

void AdvController::OnDestroy() { DestroyCoroutine(); }

void AdvController::OnActivate() {
  // Drops any coroutine left from an earlier activation before the pointer is overwritten below,
  // as nothing else here would destroy it.
  DestroyCoroutine();
  started_ = false;
  if (visit_.scripts != nullptr) {
    // The visit's own per-frame budget: an endless scene fails as a script error would.
    ScriptBudget::Apply(*visit_.scripts);
    coroutine_ = visit_.scripts->CreateCoroutine();
  }
  if (GameVarStore* flags = SceneFlags()) flags->SetFlag(eGF::reminiscence, true);
}

void AdvController::OnDeactivate() {
  if (coroutine_ == nullptr) return;
  if (GameVarStore* flags = SceneFlags()) flags->SetFlag(eGF::reminiscence, false);
  DestroyCoroutine();
}

// Needs the coroutine made by OnActivate, so the controller must be activated first. On a refusal
// started_ stays false and the next Update asks for the close, so a caller may ignore the result.
bool AdvController::StartScript(const char* name) {
  started_ = false;
  if (visit_.adventure == nullptr || coroutine_ == nullptr) {
    VX_LOG_WARNING << "gallery: scene \"" << (name ? name : "") << "\" not replayed: the visit has no "
                   << (visit_.adventure == nullptr ? "story scene" : "script coroutine");
  } else if (visit_.adventure->GetState() != CAdventureSystem::Idle) {
    VX_LOG_WARNING << "gallery: scene \"" << (name ? name : "") << "\" not replayed: the story scene is busy";
  } else {
    // A missing function or a failed first step says why itself.
    started_ = visit_.adventure->StartScript(coroutine_, name);
  }
  return started_;
}

void AdvController::Update(float) {
  // Idle again (ended, failed), or never started: the list ends the replay.
  // A scene that did not start here may still be another one's (a talk that
  // opened the gallery), which the replay must not wait for.
  if (!started_ || visit_.adventure == nullptr || visit_.adventure->GetState() <= CAdventureSystem::Idle ||
      visit_.adventure->GetCoroutine() != coroutine_) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(GetId(), EvtCloseRequestMsg::kCancelled));
  }
}

// ---- List ----

VCSceneList::VCSceneList(SceneReplayVisitSource source)
    : UIObject(kClassId, true), Tweener<VCSceneList>(this), source_(std::move(source)) {
  // Holds the picture piece last given to each tile; until the first Refresh all count as locked.
  tilePieces_.fill(galleryart::kLockedScenePicture);
}

void VCSceneList::Build() {
  scrollBar_ = NewGalleryScrollBar(648.0f, 1215.0f);
  // The 350 by 210 step is 10 more each way than a tile's highlight, which keeps neighbouring
  // highlights apart.
  auto* grid = new UIGrid(350.0f, 210.0f, kSceneColumns, false);
  grid->SetPosition(140.0f, 50.0f);
  for (int32_t k = kTileCount - 1; k >= 0; --k) {
    tiles_[static_cast<size_t>(k)] = new VCChapterFrame();
    grid->AddChild(tiles_[static_cast<size_t>(k)]);
  }
  controller_ = new AdvController(source_);
  AddChild(controller_);
  AddChild(scrollBar_);
  AddChild(grid);
  pageSize = kTileCount;
  rows = kSceneRows;
  columns = kSceneColumns;
}

void VCSceneList::OnActivate() {
  // Flags are read only here, so a scene unlocked since the last activation appears at the next
  // one. Refresh must follow, as it draws from the new entries.
  RebuildEntries();
  Refresh();
}

// Locked scenes are listed too, under the shared unknown title, so an entry's index equals its
// scene number. Without game data every scene is locked.
void VCSceneList::RebuildEntries() {
  entries_.clear();
  entries_.reserve(scenes::kSceneCount);
  const GameVarStore* flags = SceneFlags();
  for (int32_t i = 0; i < scenes::kSceneCount; ++i) {
    const bool unlocked = flags != nullptr && flags->GetFlag(scenes::kFirstSceneFlag + i);
    entries_.push_back(
        {i, unlocked, SceneText(unlocked ? scenes::SceneTitleKeyHash(i) : scenes::UnknownSceneTitleKeyHash())});
  }
  count = static_cast<int32_t>(entries_.size());
  // A page's rows over the list's rows.
  const int32_t listRows = count / kSceneColumns;
  scrollBar_->SetThumbRatio(listRows > 0 ? static_cast<float>(kSceneRows) / static_cast<float>(listRows) : 1.0f);
  // The cursor and page survive a rebuild unless the cursor has fallen off the end.
  if (cursor >= count) top = cursor = 0;
}

// Must run after any change to the cursor, top or entries. With count 20 and top 12, tiles 0 to 7
// show entries 12 to 19 and tile 8 is hidden by the second loop, which carries on from the same k.
void VCSceneList::Refresh() {
  int32_t k = 0;
  for (; k < kTileCount && top + k < count; ++k) {
    const SceneEntry& entry = entries_[static_cast<size_t>(top + k)];
    VCChapterFrame* tile = tiles_[static_cast<size_t>(k)];
    tile->Show();
    tile->GetTitle()->SetText(entry.title);
    const int32_t piece = entry.unlocked ? scenes::ScenePicturePiece(entry.scene) : galleryart::kLockedScenePicture;
    tilePieces_[static_cast<size_t>(k)] = piece;
    UISprite* picture = tile->GetPicture();
    if (!picture->frames_.empty()) {
      const UvRect rect = galleryart::ScenePieceRect(piece);
      SpriteFrame& frame = picture->frames_[0];
      frame.left = rect.left;
      frame.top = rect.top;
      frame.right = rect.right;
      frame.bottom = rect.bottom;
      // The new rectangle is only stored in the frame; the geometry has to be built again to use
      // it.
      picture->BuildGeometry();
    }
    if (top + k == cursor) {
      tile->GetHighlight()->Show();
    } else {
      tile->GetHighlight()->Hide();
    }
  }
  for (; k < kTileCount; ++k) tiles_[static_cast<size_t>(k)]->Hide();
  scrollBar_->SetScrollPosition(count > kTileCount ? static_cast<float>(top) / static_cast<float>(count - kTileCount)
                                                   : 0.0f);
}

void VCSceneList::Move(int32_t key) {
  switch (key) {
    case MenuCursorUp: Step(-kSceneColumns, true); break;
    case MenuCursorLeft: Step(-1, true); break;
    case MenuCursorRight: Step(1, true); break;
    case MenuCursorDown:
      // Down from the last scene wraps to the first. Where no scene lies straight below, the
      // cursor goes to the last one: with count 11, 8 + 3 is past index 10, so 8 moves to 10, and
      // the next press to 0.
      if (cursor == count - 1) {
        cursor = top = 0;
      } else if (cursor + kSceneColumns > count - 1) {
        cursor = count - 1;
        top = BottomRowTop(cursor);
      } else {
        cursor += kSceneColumns;
        if (cursor - top >= kTileCount) top = BottomRowTop(cursor);
      }
      break;
    case MenuTabLeft:
      // A page back needs a full page of scenes before the cursor. From cursor 10 and top 3 it
      // goes to cursor 1, with top held at 0.
      if (cursor - kTileCount >= 0 && cursor - kTileCount < count) {
        cursor -= kTileCount;
        top = std::max(0, top - kTileCount);
      }
      break;
    case MenuTabRight:
      // The last page may show fewer tiles than a page.
      if (cursor + kTileCount < count) {
        cursor += kTileCount;
        top += kTileCount;
      }
      break;
    default: break;
  }
}

void VCSceneList::StartReplay(const SceneEntry& entry) {
  // The focus goes first, so the list does not act on keys meant for the scene. Activate must come
  // before StartScript, which needs the coroutine. The music is faded even if the start fails;
  // EndReplay then starts it again.
  KillFocus();
  controller_->Activate();
  controller_->StartScript(scenes::SceneScript(entry.scene));
  if (controller_->Visit().stopBgm) controller_->Visit().stopBgm(kSceneMusicFade);
}

void VCSceneList::EndReplay() {
  // Deactivating first destroys the coroutine and ends a scene still on it, before the list takes
  // keys again and the floor's music returns.
  controller_->Deactivate();
  SetFocus();
  const SceneReplayVisit& visit = controller_->Visit();
  const int32_t music = visit.floorBgm ? visit.floorBgm() : -1;
  if (music >= 0 && visit.playBgm) visit.playBgm(music);
}

bool VCSceneList::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (const auto* keys = SceneKeys<EvtVKeyRepeat>(e)) {
    if (count < 1) return false;
    // One move per event: with several keys held, the first in this order wins.
    for (int32_t key : {MenuCursorUp, MenuCursorDown, MenuCursorLeft, MenuCursorRight, MenuTabLeft, MenuTabRight}) {
      if (!keys->HasKey(key)) continue;
      Move(key);
      Refresh();
      UIServices::getInstance().PlaySe(SoundCursor);
      return true;
    }
    return false;
  }
  if (const auto* keys = SceneKeys<EvtVKeyDown>(e)) {
    if (keys->HasKey(MenuCancel)) {
      SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
      UIServices::getInstance().PlaySe(SoundCancel);
      return true;
    }
    if (keys->HasKey(MenuOk)) {
      // OK on a locked scene only plays the cancel sound, but still counts as handled.
      if (cursor >= 0 && cursor < count && entries_[static_cast<size_t>(cursor)].unlocked) {
        StartReplay(entries_[static_cast<size_t>(cursor)]);
      } else {
        UIServices::getInstance().PlaySe(SoundCancel);
      }
      return true;
    }
    return false;
  }
  // The controller's request: the scene is over. The list's own goes on to the screen.
  if (e.GetTypeId() == EvtCloseRequestMsg::kTypeId && static_cast<const EvtCloseRequestMsg&>(e).senderId != kClassId) {
    EndReplay();
    return true;
  }
  return false;
}

// ---- Screen ----

void VCSceneSelectMenu::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  auto* line = new GradientSprite(0, 1.0f, 320.0f, 0xFF1F1F1Fu, 0xFF1F1F1Fu, 1);
  line->SetPosition(99.0f, 30.0f);
  UITextureHandle handle = atlas.Share();
  auto* title = new UISprite(0, handle, SpriteFrameDef{&galleryart::kSceneTitle.rect, 0.0f, 0.0f, 0});
  title->SetPosition(26.0f, 63.0f);
  UITextureHandle none;
  titleGroup_ = new UISprite(0, none);
  titleGroup_->AddChild(title);
  titleGroup_->AddChild(line);
  handle = atlas.Share();
  bar_ = new TiledSprite(0, handle, kCanvasWidth, 30.0f,
                         SpriteFrameDef{&galleryart::kBackgroundBlack.rect, 0.0f, 0.0f, 0});
  bar_->SetPosition(0.0f, 690.0f);
  auto* help = new HelpBar(0, GetConstText(kSceneHelpKey));
  // The help bar is the bar's child, so -690 cancels the bar's own 690 and places it from the
  // canvas top; it moves along when the bar slides.
  help->SetPosition(-40.0f, -690.0f);
  bar_->AddChild(help);
  list_ = new VCSceneList(source_);
  AddChild(titleGroup_);
  AddChild(list_);
  AddChild(bar_);
  SetMotion({&titleGroup_->AlphaTween(), &list_->AlphaTween()}, bar_, kSceneBarShownY, kSceneBarAwayY, list_);
}

void VCSceneSelectMenu::OnActivate() {
  // Show comes before KillFocus, so the list is left without the focus whatever showing it does.
  list_->Show();
  list_->KillFocus();
}

void VCSceneSelectMenu::OnDeactivate() { list_->Hide(); }

}  // namespace Orrin::UI
