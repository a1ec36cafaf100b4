#pragma once
// The world map, on which the player standing in a stronghold chooses the
// next dungeon: a tab of the configuration menu whose root first shows a
// one-option window; its option opens the map (VendalMapFrame): the map
// picture with the pieces the story has opened, the player's picture at the
// current zone, the destinations on the left and a pin at the one under the
// cursor. Yes on a destination writes the next dungeon into the game state
// and ends the visit (NextDungeon, or Return from a dungeon into a
// stronghold); off a stronghold floor, or with nothing open, the map can only
// be looked at.
//
// The data is WorldMapTables'; the frames of the map sheet (texture 13/29)
// are kVendalMapFrames. The root reads the game through VendalMapSources,
// which its owner fills. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/hostedroots.h"
#include "game/ui/listbox.h"
#include "game/art/spriteframe.h"
#include "game/ui/toggle.h"
#include "game/ui/uiobject.h"

struct FastTravelDest;
struct RouteDesc;

namespace Orrin::UI {

class ActorRenderer;
class ConfigurationSelectWindow;
class HelpBar;
class SlicedSprite;
class TextLabel;
class TiledSprite;
class UIScrollBar;
class UISprite;

// What the map asks of the game; a source left empty reads as none.
struct VendalMapSources {
  // The current floor is a stronghold floor.
  std::function<bool()> strongholdFloor;
  // The route being played, and the route of a dungeon id (null outside the table).
  std::function<const RouteDesc*()> route;
  std::function<const RouteDesc*(int32_t dungeonId)> routeAt;
  // The current floor's zone, the current dungeon id and the player actor's type (-1 none).
  std::function<int32_t()> zoneId;
  std::function<int32_t()> dungeonId;
  std::function<int32_t()> playerType;
  // Raises outcome flags of the visit (eGameFlags).
  std::function<void(uint32_t flags)> setOutcome;
};

// The map sheet: texture 13/29, frame index -> rectangle.
inline constexpr int32_t kVendalMapTexture = 29;
inline constexpr int32_t kVendalMapFrameCount = 27;
extern const std::array<UvRect, kVendalMapFrameCount> kVendalMapFrames;
// Map coordinates (canvas pixels) to the sheet's: the picture is drawn at
// three quarters and shown a third larger.
inline constexpr float kVendalMapToSheet = 0.7500188f;
inline constexpr float kVendalMapSheetScale = 1.3333f;

class MapSelectWindow : public UIObject, public ListBox<MapSelectWindow> {
 public:
  static constexpr int32_t kRows = 5;
  static constexpr float kRowPitch = 52.0f;
  static constexpr float kPlateWidth = 310.0f;
  static constexpr float kPlateHeight = 20.0f + 40.0f + kRows * kRowPitch - 2.0f;  // 318
  static constexpr float kPlateY = (720.0f - kPlateHeight) / 2.0f - 40.0f;         // 161
  // Asked of the frame to move the pin: argument1 is the FastTravelDest.
  static constexpr uint32_t kUpdateSelect = HashFnv1String("UpdateSelect");

  class Option : public UIObject {
   public:
    Option() : UIObject(0, true) {}
    void Build() override;
    // The plate of a sheet frame; an index outside the sheet keeps the old one.
    void SetPlateFrame(int32_t frame);
    UISprite* GetNamePlate() const { return namePlate_; }
    TiledSprite* GetHighlight() const { return highlight_; }

   private:
    UISprite* namePlate_ = nullptr;
    TiledSprite* highlight_ = nullptr;
  };

  MapSelectWindow() : UIObject(0, true), ListBox<MapSelectWindow>(kRows) {}

  void Build() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // The destinations offered for the game's state now (empty off a
  // stronghold floor or on a route of another story), the rows redrawn.
  void Refresh(const VendalMapSources& sources);
  void RefreshRows();
  // The destination under the cursor; null on an empty list.
  const FastTravelDest* GetSelected() const;

  const std::vector<const FastTravelDest*>& GetList() const { return list_; }
  SlicedSprite* GetPlate() const { return plate_; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }
  Option* GetRow(int32_t i) const { return i >= 0 && i < kRows ? rows_[static_cast<size_t>(i)] : nullptr; }

 private:
  UIScrollBar* scrollBar_ = nullptr;
  SlicedSprite* plate_ = nullptr;
  std::array<Option*, kRows> rows_{};
  std::vector<const FastTravelDest*> list_;
};

class VendalMapConfirmWindow : public UIObject {
 public:
  static constexpr float kPlateWidth = 500.0f;
  static constexpr float kOptionPitch = 68.0f;
  static constexpr float kPlateHeight = kOptionPitch * 2.0f + 212.0f;  // 348

  class Option : public UIObject, public Toggle, public KeyNavigation<Option> {
   public:
    Option(int32_t value, std::vector<Toggle*>* group);
    void Build() override;
    void OnTreeBuilt() override;
    void OnActivate() override { JoinGroup(); }
    void OnDeactivate() override { LeaveGroup(); }
    bool OnEvent(const std::shared_ptr<UIEvent>& event) override;
    void OnToggle(bool selected) override;

    void SetText(std::string text);
    bool IsSelected() const;
    int32_t GetValue() const { return value_; }
    TextLabel* GetLabel() const { return label_; }

   private:
    TextLabel* label_ = nullptr;
    SlicedSprite* normalPlate_ = nullptr;
    SlicedSprite* selectedPlate_ = nullptr;
    int32_t value_;
    std::string text_;
  };

  VendalMapConfirmWindow() : UIObject(0, true) {}

  void Build() override;
  void OnTreeBuilt() override;
  // The cursor starts on Yes each time the window opens.
  void OnActivate() override;

  // The question naming the destination; the plate widens for a long name.
  void SetQuestion(const std::string& text);

  TextLabel* GetTitle() const { return title_; }
  SlicedSprite* GetPlate() const { return plate_; }
  Option* GetOption(int32_t i) const { return i == 0 || i == 1 ? options_[static_cast<size_t>(i)] : nullptr; }

 private:
  TextLabel* title_ = nullptr;
  SlicedSprite* plate_ = nullptr;
  std::vector<Toggle*> toggleGroup_;
  std::array<Option*, 2> options_{};
};

class VendalMapFrame : public UIObject {
 public:
  explicit VendalMapFrame(const VendalMapSources* sources) : UIObject(0, true), sources_(sources) {}

  void Build() override;
  // Each time the map opens: the player's picture, the pieces, the list.
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Writes the destination as the next dungeon and raises the visit's outcome.
  static void Commit(const FastTravelDest& dest, const VendalMapSources& sources);

  HelpBar* GetHelpBar() const { return helpBar_; }
  UISprite* GetMarker() const { return marker_; }
  MapSelectWindow* GetList() const { return list_; }
  VendalMapConfirmWindow* GetConfirm() const { return confirm_; }
  ActorRenderer* GetPlayerPicture() const { return player_; }
  const std::vector<UISprite*>& GetPieces() const { return pieces_; }

 private:
  void PlacePlayer();
  void ShowPieces();
  void MoveMarker(const FastTravelDest& dest);

  const VendalMapSources* sources_;
  HelpBar* helpBar_ = nullptr;
  UISprite* marker_ = nullptr;
  MapSelectWindow* list_ = nullptr;
  VendalMapConfirmWindow* confirm_ = nullptr;
  ActorRenderer* player_ = nullptr;
  std::vector<UISprite*> pieces_;
};

class VendalMapRoot final : public MapRootBase {
 public:
  explicit VendalMapRoot(VendalMapSources sources);
  ~VendalMapRoot() override;

  void Build() override;
  void OnTreeBuilt() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  bool IsPlaceChosen() const override { return chosen_; }
  // True while the map has the keys (its option window is not active).
  bool IsDone() const override;

  ConfigurationSelectWindow* GetWindow() const { return window_; }
  VendalMapFrame* GetFrame() const { return frame_; }
  VendalMapSources& Sources() { return sources_; }

 private:
  VendalMapSources sources_;
  ConfigurationSelectWindow* window_ = nullptr;
  VendalMapFrame* frame_ = nullptr;
  bool chosen_ = false;
};

}  // namespace Orrin::UI
