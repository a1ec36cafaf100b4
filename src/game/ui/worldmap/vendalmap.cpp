/*
 * Lets the player choose a fast-travel destination on a map and records it for the next dungeon
 * change. The root first shows an option window; option 0 opens the map frame, which fills its
 * picture and list from the VendalMapSources callbacks when it is activated. The list reports its
 * selected row up to the frame, and OK there opens a confirmation whose answer travels up as an
 * EvtSelectOptionMsg. Yes writes the choice to the game data and the dungeon relay, then an
 * EvtCloseRequestMsg brings the root back to the option window.
 */
#include "game/ui/worldmap/vendalmap.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "game/dictionaries/routedesc.h"
#include "game/dictionaries/worldmaptables.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/files/textkeyhash.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamevarstore.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"
#include "game/ui/actorrenderer.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/helpbar.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

// Indexed by frame number. The map layers and the destinations of the world map tables name their
// pictures by these indices, so moving an entry changes what they show.
const std::array<UvRect, kVendalMapFrameCount> kVendalMapFrames{{
    {963, 113, 998, 148},   {633, 740, 915, 1005},  {1, 752, 486, 932},     {633, 543, 930, 738},
    {1, 934, 402, 1106},    {963, 23, 1011, 63},    {963, 1, 1012, 21},     {1, 543, 631, 750},
    {404, 934, 616, 971},   {404, 973, 616, 1010},  {404, 1012, 616, 1049}, {404, 1051, 616, 1088},
    {404, 1090, 616, 1127}, {1, 1108, 213, 1145},   {215, 1129, 427, 1166}, {1, 1147, 213, 1184},
    {215, 1168, 427, 1205}, {1, 1186, 213, 1223},   {215, 1207, 427, 1244}, {1, 1225, 213, 1262},
    {215, 1246, 427, 1283}, {1, 1264, 213, 1301},   {1, 1, 961, 541},       {618, 1007, 860, 1262},
    {1014, 1, 1020, 46},    {963, 65, 1004, 111},   {862, 1007, 1017, 1085},
}};

namespace {

// The frames the screen itself shows.
constexpr int32_t kMapFrameBlankPlate = 8;
constexpr int32_t kMapFrameOverlay = 22;
constexpr int32_t kMapFrameListPlate = 23;
constexpr int32_t kMapFrameMarker = 25;
constexpr int32_t kMapFrameCorner = 26;
constexpr SliceBox kMapListPlateBorders{160.0f, 40.0f, 30.0f, 20.0f};
constexpr float kMapListRowsTop = 40.0f;
// The scroll bar's pieces on the common atlas.
constexpr SliceBox kMapScrollTrackRect{2034.0f, 273.0f, 2044.0f, 303.0f};
constexpr SliceBox kMapScrollThumbRect{1720.0f, 138.0f, 1728.0f, 162.0f};
constexpr SliceBox kMapScrollTrackBorders{5.0f, 5.0f, 5.0f, 5.0f};
constexpr SliceBox kMapScrollThumbBorders{4.0f, 4.0f, 4.0f, 4.0f};
constexpr float kMapScrollX = 290.0f;
constexpr float kMapScrollTrackHeight = 258.0f;
// The row highlight: a band of the common atlas, its colour swinging
// between two yellows.
constexpr UvRect kMapHighlightRect{868.0f, 172.0f, 1478.0f, 182.0f};
constexpr float kMapHighlightWidth = MapSelectWindow::kPlateWidth - 30.0f;
constexpr float kMapHighlightHeight = 50.0f;
constexpr float kMapHighlightSwing = 0.4f;
constexpr float kMapHighlightAlpha = 0.45f;
// The confirmation's plates.
constexpr SliceBox kMapConfirmBorders{60.0f, 40.0f, 60.0f, 40.0f};
constexpr float kMapConfirmCentreX = 640.0f;
constexpr float kMapConfirmCentreY = 360.0f;
// Measured from the centre of the plate, where it is anchored: taking off half the height turns a
// distance from the top edge, here 40, into that measure.
constexpr float kMapConfirmTitleY = 40.0f - VendalMapConfirmWindow::kPlateHeight / 2.0f;
constexpr float kMapConfirmOptionsY = 180.0f - VendalMapConfirmWindow::kPlateHeight / 2.0f;
constexpr float kMapConfirmTitleMargin = 80.0f;
constexpr float kMapOptionLabelWidth = 450.0f;
constexpr float kMapOptionHeight = 50.0f;
constexpr float kMapOptionPlateWidth = 260.0f;
constexpr float kMapOptionPlateY = -12.0f;
// The player's picture: category 0, Talvo until the player is known, the
// picture at 1.3 and the node at 0.3.
constexpr int32_t kMapPictureType = 45;
constexpr float kMapPictureScale = 1.3f;
constexpr float kMapPictureNodeScale = 0.3f;
constexpr int32_t kMapFirstFont = 0;
constexpr int32_t kMapLabelSpacing = 1;

constexpr uint32_t kMapOptionText = HashFnv1String("DictionaryRoot_VendalMap");
constexpr uint32_t kMapHelpText = HashFnv1String("HelpBar_VendalMap");
constexpr uint32_t kMapViewOnlyHelpText = HashFnv1String("HelpBar_VendalMapRecollection");
constexpr const char* kMapConfirmKey = "VendalMap_Confirm";
constexpr uint32_t kMapYesText = HashFnv1String("dialog_window_g_strYes");
constexpr uint32_t kMapNoText = HashFnv1String("dialog_window_g_strNo");

// The answers of the confirmation.
constexpr int32_t kMapYes = 0;
constexpr int32_t kMapNo = 1;
// A chosen destination closes the map with this result.
constexpr int32_t kMapChosen = 1;
// The route's partner list ends with this mark.
constexpr int32_t kMapListEndMark = -1;

// The definition points into the static frame table, so it stays valid after the call. The index
// is not checked here; one that comes from the tables must pass MapFrameIndexValid first.
SpriteFrameDef MapFrame(int32_t index, float x = 0.0f, float y = 0.0f) {
  return SpriteFrameDef{&kVendalMapFrames[static_cast<size_t>(index)], x, y, 0};
}

bool MapFrameIndexValid(int32_t index) { return index >= 0 && index < kVendalMapFrameCount; }

// A text of the pool; a key the pool lacks reads as the empty text.
std::string MapText(uint32_t key) { return GetConstText(key); }

const GameVarStore* MapFlags() {
  const GameData* game = GameServices::getInstance().gameData;
  return game != nullptr ? &game->vars : nullptr;
}

// The type is tested first, since the cast is only right for a virtual-key event.
bool IsMapKeyDown(const UIEvent& event, int32_t key) {
  return event.GetTypeId() == EvtVKeyDown::kTypeId && static_cast<const EvtVirtualKeyMsg&>(event).HasKey(key);
}

}  // namespace

// ---- MapSelectWindow ----------------------------------------------------

void MapSelectWindow::Option::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, kVendalMapTexture, kAtlasLoadFlags);
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  // The highlight lies over the plate, see-through, so that the row under
  // the cursor shows.
  UITextureHandle band = common.Share();
  highlight_ = new TiledSprite(0, band, kMapHighlightWidth, kMapHighlightHeight,
                               SpriteFrameDef{&kMapHighlightRect, 0.0f, 0.0f, 0});
  highlight_->SetAlpha(kMapHighlightAlpha);
  // AddChild puts a node before its earlier siblings, so the plate added later comes first in
  // pre-order and, at equal depth, is drawn under the highlight.
  AddChild(highlight_);
  highlight_->Hide();
  UITextureHandle plate = sheet.Share();
  namePlate_ = new UISprite(0, plate, MapFrame(kMapFrameBlankPlate));
  namePlate_->SetScale(kVendalMapSheetScale, kVendalMapSheetScale);
  AddChild(namePlate_);
  TweenColor& swing = highlight_->ColorTween();
  swing.fromR = 1.0f;
  swing.fromG = 0xEB / 255.0f;
  swing.fromB = 0x04 / 255.0f;
  swing.toR = 0xDC / 255.0f;
  swing.toG = 0xDC / 255.0f;
  swing.toB = 0x78 / 255.0f;
  swing.duration = kMapHighlightSwing;
  swing.easing = EaseSmoothstep;
  swing.loopMode = LoopPingPong;
  swing.Play();
}

// Does nothing before Build or for a frame number off the sheet: the row then keeps the picture it
// had. The quad was built from the old frame, so it has to be built again.
void MapSelectWindow::Option::SetPlateFrame(int32_t frame) {
  if (namePlate_ == nullptr || !MapFrameIndexValid(frame) || namePlate_->frames_.empty()) return;
  namePlate_->frames_[0] = SpriteFrame::From(MapFrame(frame));
  namePlate_->BuildGeometry();
}

void MapSelectWindow::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, kVendalMapTexture, kAtlasLoadFlags);
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle plateTexture = sheet.Share();
  const UvRect& plateRect = kVendalMapFrames[kMapFrameListPlate];
  plate_ = new SlicedSprite(0, plateTexture, SliceBox{plateRect.left, plateRect.top, plateRect.right, plateRect.bottom},
                            kMapListPlateBorders, kPlateWidth, kPlateHeight, 0);
  plate_->SetPosition(0.0f, kPlateY);
  AddChild(plate_);
  scrollBar_ = new UIScrollBar();
  scrollBar_->SetAnchor(AnchorRight | AnchorTop);
  scrollBar_->SetPosition(kMapScrollX, kMapListRowsTop);
  UITextureHandle thumb = common.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, thumb, kMapScrollThumbRect, kMapScrollThumbBorders, 8.0f, 8.0f, 0));
  UITextureHandle track = common.Share();
  scrollBar_->SetTrack(
      new SlicedSprite(0, track, kMapScrollTrackRect, kMapScrollTrackBorders, 10.0f, kMapScrollTrackHeight, 0));
  // Added ahead of the rows, so it follows them in pre-order and is drawn over them at equal
  // depth.
  plate_->AddChild(scrollBar_);
  // Rows from the last up: a child added later stands before the earlier ones.
  for (int32_t i = kRows - 1; i >= 0; --i) {
    auto* row = new Option();
    row->SetPosition(0.0f, kMapListRowsTop + kRowPitch * static_cast<float>(i));
    rows_[static_cast<size_t>(i)] = row;
    plate_->AddChild(row);
    row->Hide();
  }
}

// Null for an empty list. The pointer leads into the fast-travel table itself, so it holds only
// while that table is left unchanged.
const FastTravelDest* MapSelectWindow::GetSelected() const {
  return cursor >= 0 && cursor < count ? list_[static_cast<size_t>(cursor)] : nullptr;
}

// Rebuilds the list from the table. Destinations are offered only on a stronghold floor, on a
// route whose story type is 0 and with game data at hand; a missing route or strongholdFloor
// callback leaves the list empty.
void MapSelectWindow::Refresh(const VendalMapSources& sources) {
  list_.clear();
  const RouteDesc* route = sources.route ? sources.route() : nullptr;
  const GameVarStore* flags = MapFlags();
  const bool stronghold = sources.strongholdFloor && sources.strongholdFloor();
  if (stronghold && route != nullptr && route->storyType == 0 && flags != nullptr) {
    for (const FastTravelDest& dest : WorldMapTables::getInstance().fastTravel) {
      if (!WorldMapTables::IsDestinationOffered(dest, *flags, *route)) continue;
      // What the commit writes must fit the game's records: a number past
      // them would wrap round into another dungeon, floor or script.
      constexpr int32_t kMostRecorded = std::numeric_limits<int16_t>::max();
      // Commit casts the dungeon number to uint16_t, where 65537 would become 1, and the script
      // number to int16_t, where 40000 would become -25536. Negative floors and scripts pass this
      // test; Commit gives the relay -1 for them.
      if (dest.dungeonId < 0 || dest.dungeonId > std::numeric_limits<uint16_t>::max() ||
          dest.floorCount > kMostRecorded || dest.scriptId > kMostRecorded) {
        VX_LOG_WARNING << "VendalMap: destination \"" << dest.name << "\" (dungeon " << dest.dungeonId << ", floor "
                       << dest.floorCount << ", script " << dest.scriptId
                       << ") lies outside what the game records; it is not offered";
        continue;
      }
      // A dungeon outside the route table cannot be travelled to.
      if (sources.routeAt && sources.routeAt(dest.dungeonId) == nullptr) {
        VX_LOG_WARNING << "VendalMap: destination \"" << dest.name << "\" names dungeon " << dest.dungeonId
                       << ", which is not among the routes; it is not offered";
        continue;
      }
      list_.push_back(&dest);
    }
  }
  SetCount(static_cast<int32_t>(list_.size()));
  if (count == 0) {
    plate_->Hide();
    // The rows lie under the plate and need no update while it is hidden. No selection is
    // reported, so the frame asks GetSelected itself and finds null.
    return;
  }
  plate_->Show();
  rows = kRows;
  plate_->SetSize(kPlateWidth, kPlateHeight);
  plate_->SetPosition(0.0f, kPlateY);
  if (rows < count) {
    scrollBar_->Show();
  } else {
    scrollBar_->Hide();
  }
  RefreshRows();
}

// Shows entry top + i in row i: with top 3 and cursor 5, row 2 gets the highlight. It must run
// after a change of top, cursor or the list, as the rows keep nothing but the picture they were
// given.
void MapSelectWindow::RefreshRows() {
  for (int32_t i = 0; i < kRows; ++i) {
    Option* row = rows_[static_cast<size_t>(i)];
    const int32_t entry = top + i;
    if (i < rows && entry < count) {
      row->Show();
      row->SetPosition(0.0f, kMapListRowsTop + kRowPitch * static_cast<float>(i));
      row->SetPlateFrame(list_[static_cast<size_t>(entry)]->spriteId);
      if (entry == cursor) {
        row->GetHighlight()->Show();
      } else {
        row->GetHighlight()->Hide();
      }
    } else {
      row->Hide();
    }
  }
  scrollBar_->SetThumbRatio(ThumbRatio());
  scrollBar_->SetScrollPosition(ScrollPosition());
  scrollBar_->Relayout();
  // The destination's address travels in the message as an integer; the frame casts it back and
  // moves the pin there.
  if (const FastTravelDest* selected = GetSelected()) {
    SendEventToAncestors(std::make_shared<EvtSetFocusMsg>(this, nullptr, kUpdateSelect,
                                                          reinterpret_cast<uintptr_t>(selected)));
  }
}

bool MapSelectWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtVKeyRepeat::kTypeId || count < 1) return false;
  const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
  bool moved = false;
  // One move per event: up wins over down, left and right when several keys repeat together.
  if (keys.HasKey(MenuCursorUp)) {
    moved = CursorUp();
  } else if (keys.HasKey(MenuCursorDown)) {
    moved = CursorDown();
  } else if (keys.HasKey(MenuCursorLeft)) {
    moved = PageUp();
  } else if (keys.HasKey(MenuCursorRight)) {
    moved = PageDown();
  }
  if (moved) {
    RefreshRows();
    UIServices::getInstance().PlaySe(SoundCursor);
  }
  return false;
}

// ---- VendalMapConfirmWindow ---------------------------------------------

VendalMapConfirmWindow::Option::Option(int32_t value, std::vector<Toggle*>* group)
    : UIObject(0, true), Toggle(group, 0), value_(value) {}

void VendalMapConfirmWindow::Option::Build() {
  label_ = new TextLabel(0, UIServices::getInstance().Font(kMapFirstFont), kMapLabelSpacing, 0,
                         TextLabel::AlignCentre | TextLabel::AlignMiddle, true, false);
  label_->SetAnchor(AnchorCentre);
  label_->LocalRect() = UIRect{0.0f, 0.0f, kMapOptionLabelWidth, kMapOptionHeight};
  // The label goes in first and the plates after it, which puts the plates earlier in pre-order
  // and so beneath the text.
  AddChild(label_);
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle normal = common.Share();
  normalPlate_ = new SlicedSprite(0, normal, kChoicePlateRect, kSelectionBarBorders, kMapOptionPlateWidth,
                                  kMapOptionHeight, 0);
  normalPlate_->SetAnchor(AnchorCentre);
  normalPlate_->SetPosition(0.0f, kMapOptionPlateY);
  AddChild(normalPlate_);
  UITextureHandle selected = common.Share();
  selectedPlate_ = new SlicedSprite(0, selected, kSelectionBarRect, kSelectionBarBorders, kMapOptionPlateWidth,
                                    kMapOptionHeight, 0);
  selectedPlate_->SetAnchor(AnchorCentre);
  selectedPlate_->SetPosition(0.0f, kMapOptionPlateY);
  AddChild(selectedPlate_);
  selectedPlate_->SetInvisible();
}

void VendalMapConfirmWindow::Option::OnTreeBuilt() {
  if (label_ != nullptr) label_->SetText(text_);
}

void VendalMapConfirmWindow::Option::SetText(std::string text) {
  text_ = std::move(text);
  if (label_ != nullptr) label_->SetText(text_);
}

// The selection is read from the plate's visibility, so hiding the plate for another reason would
// make the option deaf to keys.
bool VendalMapConfirmWindow::Option::IsSelected() const {
  return selectedPlate_ != nullptr && selectedPlate_->IsVisible();
}

void VendalMapConfirmWindow::Option::OnToggle(bool selected) {
  // Both plates come from the same Build, so testing one covers both; before it there is nothing
  // to swap.
  if (normalPlate_ == nullptr) return;
  if (selected) {
    selectedPlate_->SetVisible();
    normalPlate_->SetInvisible();
  } else {
    selectedPlate_->SetInvisible();
    normalPlate_->SetVisible();
  }
}

bool VendalMapConfirmWindow::Option::OnEvent(const std::shared_ptr<UIEvent>& event) {
  // Of the two options only the selected one answers, so a key press gives one answer.
  if (!IsSelected()) return false;
  if (event->GetTypeId() == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    const std::pair<int32_t, NavDirection> moves[4] = {{MenuCursorUp, NavDirection::Up},
                                                       {MenuCursorDown, NavDirection::Down},
                                                       {MenuCursorLeft, NavDirection::Left},
                                                       {MenuCursorRight, NavDirection::Right}};
    for (const auto& [key, direction] : moves) {
      // The first matching key in table order decides, even when it leads nowhere; the others are
      // ignored.
      if (!keys.HasKey(key)) continue;
      Option* next = FindVisible(direction);
      if (next != nullptr && next != this) {
        next->Select();
        UIServices::getInstance().PlaySe(SoundCursor);
      }
      break;
    }
    // Consumed even without a move. If Down on Yes were passed on, No, now selected and later in
    // the tree, would read the same event and move back to Yes.
    return true;
  }
  if (IsMapKeyDown(*event, MenuOk)) {
    SendEventToAncestors(std::make_shared<EvtSelectOptionMsg>(value_));
    return true;
  }
  if (IsMapKeyDown(*event, MenuCancel)) {
    // Cancel means No whichever option is selected.
    SendEventToAncestors(std::make_shared<EvtSelectOptionMsg>(kMapNo));
    return true;
  }
  return false;
}

void VendalMapConfirmWindow::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle texture = common.Share();
  plate_ = new SlicedSprite(0, texture, kWindowFrameRect, kMapConfirmBorders, kPlateWidth, kPlateHeight, 0);
  plate_->SetAnchor(AnchorCentre | AnchorMiddle);
  plate_->SetWorldPosition(kMapConfirmCentreX, kMapConfirmCentreY);
  AddChild(plate_);
  title_ = new TextLabel(0, UIServices::getInstance().Font(kMapFirstFont), kMapLabelSpacing, 0,
                         TextLabel::AlignCentre | TextLabel::AlignMiddle, false, false);
  title_->SetAnchor(AnchorCentre);
  title_->SetPosition(0.0f, kMapConfirmTitleY);
  plate_->AddChild(title_);
  // Counted down so that option 0, Yes, ends up first in the tree. The number is at once the
  // option's value, its place in the array and its row.
  for (int32_t i = 1; i >= 0; --i) {
    auto* option = new Option(i, &toggleGroup_);
    option->SetPosition(0.0f, kMapConfirmOptionsY + kOptionPitch * static_cast<float>(i));
    options_[static_cast<size_t>(i)] = option;
    plate_->AddChild(option);
  }
}

// Runs after the Build of the whole tree, so both options and their labels exist. With two
// options, up and down both lead to the other one, which makes the cursor wrap round.
void VendalMapConfirmWindow::OnTreeBuilt() {
  Option* yes = options_[kMapYes];
  Option* no = options_[kMapNo];
  yes->SetNeighbour(NavDirection::Up, no);
  yes->SetNeighbour(NavDirection::Down, no);
  no->SetNeighbour(NavDirection::Up, yes);
  no->SetNeighbour(NavDirection::Down, yes);
  yes->SetText(MapText(kMapYesText));
  no->SetText(MapText(kMapNoText));
}

void VendalMapConfirmWindow::OnActivate() {
  // Each opening starts on Yes, whatever was selected before.
  if (Option* yes = options_[kMapYes]) yes->Select();
}

// Widens the plate for a long question and brings it back to kPlateWidth for a short one: a text
// 900 wide asks for 900 + 80 = 980, used if that is the larger. Needs the label and plate from
// Build.
void VendalMapConfirmWindow::SetQuestion(const std::string& text) {
  title_->SetText(text);
  const float width = static_cast<float>(title_->MeasureWidth(text.c_str())) + kMapConfirmTitleMargin;
  plate_->SetSize(std::max(kPlateWidth, width), kPlateHeight);
}

// ---- VendalMapFrame -----------------------------------------------------

void VendalMapFrame::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, kVendalMapTexture, kAtlasLoadFlags);
  helpBar_ = new HelpBar(0, MapText(kMapHelpText));
  AddChild(helpBar_);
  confirm_ = new VendalMapConfirmWindow();
  AddChild(confirm_);
  list_ = new MapSelectWindow();
  AddChild(list_);
  UITextureHandle corner = sheet.Share();
  auto* cornerPlate = new UISprite(0, corner, MapFrame(kMapFrameCorner));
  cornerPlate->SetAnchor(AnchorRight | AnchorTop);
  cornerPlate->SetPosition(1280.0f, 0.0f);
  AddChild(cornerPlate);
  UITextureHandle pin = sheet.Share();
  marker_ = new UISprite(0, pin, MapFrame(kMapFrameMarker));
  // Anchored at the middle of its bottom edge, so its position is the spot the pin stands on.
  marker_->SetAnchor(AnchorCentre | AnchorBottom);
  AddChild(marker_);
  player_ = new ActorRenderer(0, 0, kMapPictureType, 0, 0, kMapPictureScale);
  player_->SetScale(kMapPictureNodeScale, kMapPictureNodeScale);
  AddChild(player_);
  // Later layers of the table lie beneath earlier ones, because each new child goes in front of
  // the last in pre-order.
  for (const VendalMapLayer& layer : WorldMapTables::getInstance().layers) {
    UITextureHandle piece = sheet.Share();
    // A piece with an unknown frame is still made, not left out: ShowPieces uses the place in
    // pieces_ as the layer number, and a gap would shift the pieces after it.
    const int32_t frame = MapFrameIndexValid(layer.spriteId) ? layer.spriteId : kMapFrameOverlay;
    if (frame != layer.spriteId) {
      VX_LOG_WARNING << "VendalMap: map piece frame " << layer.spriteId
                     << " is not on the sheet; the piece shows frame " << kMapFrameOverlay;
    }
    // The offset lies inside the scaled sprite, so map coordinates are first brought to sheet
    // units.
    auto* sprite = new UISprite(0, piece,
                                MapFrame(frame, static_cast<float>(layer.x) * kVendalMapToSheet,
                                         static_cast<float>(layer.y) * kVendalMapToSheet));
    sprite->SetScale(kVendalMapSheetScale, kVendalMapSheetScale);
    AddChild(sprite);
    pieces_.push_back(sprite);
  }
  UITextureHandle overlay = sheet.Share();
  auto* background = new UISprite(0, overlay, MapFrame(kMapFrameOverlay));
  background->SetScale(kVendalMapSheetScale, kVendalMapSheetScale);
  AddChild(background);
}

void VendalMapFrame::PlacePlayer() {
  // Setting a character builds its picture; without one the old is built anew.
  const int32_t type = sources_->playerType ? sources_->playerType() : -1;
  if (type >= 0) {
    player_->SetCharacter(type);
  } else {
    player_->Rebuild();
  }
  const int32_t zone = sources_->zoneId ? sources_->zoneId() : -1;
  for (const ZonePos& pos : WorldMapTables::getInstance().zonePositions) {
    if (pos.zone != zone) continue;
    player_->SetPosition(static_cast<float>(pos.x), static_cast<float>(pos.y));
    player_->Show();
    return;
  }
}

// Applies the rule that FindLayerRule picks for the flags and the dungeon. With no flags or no
// rule, the pieces keep the state they have.
void VendalMapFrame::ShowPieces() {
  const GameVarStore* flags = MapFlags();
  if (flags == nullptr) return;
  const int32_t dungeon = sources_->dungeonId ? sources_->dungeonId() : -1;
  const VendalMapLayerFlag* rule = WorldMapTables::getInstance().FindLayerRule(*flags, dungeon);
  if (rule == nullptr) return;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (WorldMapTables::IsLayerShown(*rule, static_cast<int>(i))) {
      pieces_[i]->Show();
    } else {
      pieces_[i]->Hide();
    }
  }
}

void VendalMapFrame::MoveMarker(const FastTravelDest& dest) {
  marker_->SetPosition(static_cast<float>(dest.spriteX), static_cast<float>(dest.spriteY));
}

// Runs at each opening. The list is refreshed before anything reads it: the pin's place and the
// help text depend on its selection and count.
void VendalMapFrame::OnActivate() {
  if (sources_ == nullptr) return;
  PlacePlayer();
  ShowPieces();
  list_->Refresh(*sources_);
  // The list's word to move the pin finds the frame still opening: the pin
  // is placed here. With nothing to travel to, no pin stands on the map.
  if (const FastTravelDest* dest = list_->GetSelected()) {
    MoveMarker(*dest);
    marker_->SetVisible();
  } else {
    marker_->SetInvisible();
  }
  // OnEvent takes no map key while the question is active, so it has to be closed at each opening.
  confirm_->Hide();
  helpBar_->SetText(MapText(list_->count > 0 ? kMapHelpText : kMapViewOnlyHelpText));
}

// The counterpart of PlacePlayer: the picture is given back when the map closes, and the next
// activation builds it again.
void VendalMapFrame::OnDeactivate() {
  if (player_ != nullptr) player_->ReleasePicture();
}

// Records the destination in the game data and the relay, then raises one outcome: Return when a
// run on a non-stronghold route goes to a stronghold, NextDungeon otherwise. Without game data the
// error is logged and the relay and outcome are still set.
void VendalMapFrame::Commit(const FastTravelDest& dest, const VendalMapSources& sources) {
  GameData* game = GameServices::getInstance().gameData;
  if (game != nullptr) {
    game->currentDungeon = static_cast<uint16_t>(dest.dungeonId);
    game->vars.SetVar(eGV::start_floor, dest.floorCount);
  } else {
    VX_LOG_ERROR << "VendalMap: no game data to take \"" << dest.name << "\" as the next dungeon";
  }
  DungeonRelay& relay = DungeonRelay::getInstance();
  // The floor is counted from 1 and the relay's index from 0: floor 5 gives 4, and 0 or less gives
  // -1.
  relay.pendingFloorIndex = static_cast<int16_t>(std::max(dest.floorCount - 1, -1));
  relay.teleportColumn = relay.teleportRow = relay.teleportDirection = -1;
  relay.pendingFloorScript = static_cast<int16_t>(dest.scriptId >= 0 ? dest.scriptId : -1);
  const RouteDesc* current = sources.route ? sources.route() : nullptr;
  const RouteDesc* target = sources.routeAt ? sources.routeAt(dest.dungeonId) : nullptr;
  const auto raise = [&sources](uint32_t outcome) {
    if (sources.setOutcome) sources.setOutcome(outcome);
  };
  if (current != nullptr && !current->stronghold && target != nullptr && target->stronghold) {
    // The run ends and the visit goes home: to this stronghold, from its
    // first floor (a start floor left waiting would move a later floor change).
    relay.pendingNextDungeon = static_cast<int16_t>(dest.dungeonId);
    relay.pendingFloorIndex = -1;
    raise(eGameFlags::Return);
    // Leaves before the partner check, so the character is not changed on the way to a stronghold.
    return;
  }
  PlayRecord* records = GameServices::getInstance().playRecord;
  if (target != nullptr && game != nullptr && records != nullptr) {
    std::vector<int32_t> partners;
    target->GetSelectablePartners(game->vars, *records, partners);
    // The end mark has to go before the list is tested: a list of only -1 would count as filled,
    // and -1 could be taken as the character.
    partners.erase(std::remove(partners.begin(), partners.end(), kMapListEndMark), partners.end());
    const int32_t player = sources.playerType ? sources.playerType() : -1;
    // An empty list keeps the player as he is.
    if (!partners.empty() && std::find(partners.begin(), partners.end(), player) == partners.end()) {
      // With partners 3 and 5 and player 2, character 3 is selected; player 5 would stay.
      game->SelectCharacter(static_cast<int16_t>(partners.front()));
    }
  }
  raise(eGameFlags::NextDungeon);
}

bool VendalMapFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(*event);
    if (static_cast<uint32_t>(focus.requestId) != MapSelectWindow::kUpdateSelect) return false;
    if (const auto* dest = reinterpret_cast<const FastTravelDest*>(focus.argument1)) MoveMarker(*dest);
    return true;
  }
  if (type == EvtSelectOptionMsg::kTypeId) {
    const int32_t value = static_cast<const EvtSelectOptionMsg&>(*event).value;
    // Any answer but Yes closes the question and wakes the list, which was switched off when it
    // opened.
    if (value != kMapYes) {
      confirm_->Hide();
      list_->Activate();
      return true;
    }
    if (const FastTravelDest* dest = list_->GetSelected()) Commit(*dest, *sources_);
    UIServices::getInstance().PlaySe(SoundDecide);
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(0, kMapChosen));
    return true;
  }
  if (type != EvtVKeyDown::kTypeId || confirm_->IsActive()) return false;
  if (IsMapKeyDown(*event, MenuOk)) {
    const FastTravelDest* dest = list_->GetSelected();
    if (dest == nullptr) return false;
    confirm_->Show();
    confirm_->SetQuestion(FormatConstText(kMapConfirmKey, {TextArg(dest->name)}));
    list_->Deactivate();
    // Taken here: the question's options come later in the tree and would
    // read this same key as their answer.
    return true;
  } else if (IsMapKeyDown(*event, MenuCancel)) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(0, EvtCloseRequestMsg::kCancelled));
  } else if (IsMapKeyDown(*event, MenuFunction2)) {
    // Only the list's visibility is switched here; its selection stays, and OK still opens the
    // question for it.
    if (list_->IsVisible()) {
      list_->SetInvisible();
    } else {
      list_->SetVisible();
    }
  }
  return false;
}

// ---- VendalMapRoot ------------------------------------------------------

VendalMapRoot::VendalMapRoot(VendalMapSources sources) : sources_(std::move(sources)) {}

VendalMapRoot::~VendalMapRoot() = default;

void VendalMapRoot::Build() {
  window_ = new ConfigurationSelectWindow(1);
  AddChild(window_);
  frame_ = new VendalMapFrame(&sources_);
  AddChild(frame_);
  // Hidden until option 0 is chosen, so the map is filled from the sources at that time and not
  // while the tree is built.
  frame_->Hide();
}

void VendalMapRoot::OnTreeBuilt() { window_->SetOptionText(0, MapText(kMapOptionText)); }

bool VendalMapRoot::IsDone() const { return window_ != nullptr && !window_->IsActive(); }

bool VendalMapRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  // The frame consumes the confirmation's answers, which have the same type, so what arrives here
  // comes from the option window. A value other than 0 closes the window without opening the map.
  if (type == EvtSelectOptionMsg::kTypeId) {
    window_->Hide();
    if (static_cast<const EvtSelectOptionMsg&>(*event).value == 0) frame_->Show();
    UIServices::getInstance().PlaySe(SoundCursor);
    return true;
  }
  if (type == EvtCloseRequestMsg::kTypeId) {
    // Yes closes the map with kMapChosen and Cancel with kCancelled; this flag is what tells them
    // apart afterwards.
    chosen_ = static_cast<const EvtCloseRequestMsg&>(*event).result != EvtCloseRequestMsg::kCancelled;
    frame_->Hide();
    window_->Show();
    UIServices::getInstance().PlaySe(SoundCancel);
    return false;
  }
  return false;
}

}  // namespace Orrin::UI
