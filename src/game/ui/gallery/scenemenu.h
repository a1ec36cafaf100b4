#pragma once
// The gallery's scene replay: the 188 story scenes as a grid of pictures,
// three across and three down, each unlocked one with its picture and title
// and each locked one with a placeholder. Choosing an unlocked scene plays
// its script again on the dungeon visit's adventure scene, on a coroutine of
// the screen's own, and brings the grid back with the floor's music once the
// scene is idle again (ended, failed, stopped by the script budget, or never
// started). A scene counts as unlocked once its game flag is set. The top
// menu opens the screen; backing out hands control back to it. Main thread
// only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gridbox.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

class CAdventureSystem;
class ScriptCoroutine;
class ScriptManager;

namespace Orrin::UI {

class GradientSprite;
class TextLabel;
class TiledSprite;
class UIEvent;
class UIScrollBar;
class UISprite;

// What a replay takes from the dungeon visit. Empty fields: no scene can
// start, no music is asked for.
struct SceneReplayVisit {
  CAdventureSystem* adventure = nullptr;
  ScriptManager* scripts = nullptr;
  // The current floor's music id; below 0 when the floor has none.
  std::function<int32_t()> floorBgm;
  std::function<void(int32_t id)> playBgm;
  std::function<void(float fadeSeconds)> stopBgm;
};
using SceneReplayVisitSource = std::function<SceneReplayVisit()>;

// The current visit's (CurrentDungeon): its adventure scene, script manager,
// floor music and its host's music calls; empty outside a visit.
SceneReplayVisit CurrentSceneReplayVisit();

struct SceneEntry {
  int32_t scene = 0;
  bool unlocked = false;
  // Owned by the text pool.
  const char* title = "";
};

class VCChapterFrame final : public UIObject {
 public:
  VCChapterFrame() : UIObject(0, true) {}
  void Build() override;

  GradientSprite* GetHighlight() const { return highlight_; }
  UISprite* GetPicture() const { return picture_; }
  TextLabel* GetTitle() const { return title_; }

 private:
  GradientSprite* highlight_ = nullptr;
  GradientSprite* pictureFrame_ = nullptr;
  UISprite* picture_ = nullptr;
  TextLabel* title_ = nullptr;
};

// Runs one replay: while active it holds a fresh coroutine of the visit's
// script manager and the replay flag (game flag 2) is set, so the scene may
// always be skipped; each frame the adventure scene is idle it asks its
// ancestors to end the replay, and at once when the scene did not start.
class AdvController final : public UIObject {
 public:
  explicit AdvController(SceneReplayVisitSource source) : UIObject(0, true), source_(std::move(source)) {}
  void Build() override;
  void OnDestroy() override;
  void OnTreeBuilt() override { Hide(); }
  void Update(float frameTime) override;
  void OnActivate() override;
  void OnDeactivate() override;

  // Plays the global function as the scene with no arguments; true when it
  // started and waits for the player.
  bool StartScript(const char* name);

  const SceneReplayVisit& Visit() const { return visit_; }
  ScriptCoroutine* GetCoroutine() const { return coroutine_; }

 private:
  void DestroyCoroutine();

  SceneReplayVisitSource source_;
  SceneReplayVisit visit_;
  ScriptCoroutine* coroutine_ = nullptr;
  bool started_ = false;
};

class VCSceneList final : public UIObject, public Tweener<VCSceneList>, public GridBox<VCSceneList> {
 public:
  static constexpr int32_t kClassId = UIClassId("VCSceneList");
  static constexpr int32_t kTileCount = 9;

  explicit VCSceneList(SceneReplayVisitSource source);
  void Build() override;
  void Update(float frameTime) override { Tweener<VCSceneList>::Update(frameTime); }
  // Every time the screen opens: the entries as the flags are then.
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void RebuildEntries();
  void Refresh();

  const std::vector<SceneEntry>& Entries() const { return entries_; }
  VCChapterFrame* GetTile(int32_t k) const { return tiles_[static_cast<size_t>(k)]; }
  // The piece tile k's picture shows.
  int32_t GetTilePiece(int32_t k) const { return tilePieces_[static_cast<size_t>(k)]; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }
  AdvController* GetController() const { return controller_; }

 private:
  void Move(int32_t key);
  void StartReplay(const SceneEntry& entry);
  void EndReplay();

  SceneReplayVisitSource source_;
  UIScrollBar* scrollBar_ = nullptr;
  std::array<VCChapterFrame*, kTileCount> tiles_{};
  std::array<int32_t, kTileCount> tilePieces_{};
  AdvController* controller_ = nullptr;
  std::vector<SceneEntry> entries_;
};

class VCSceneSelectMenu final : public VCGalleryScreen {
 public:
  static constexpr int32_t kClassId = UIClassId("VCSceneSelectMenu");

  // The visit the replays play on; the current one by default.
  explicit VCSceneSelectMenu(SceneReplayVisitSource source = CurrentSceneReplayVisit)
      : VCGalleryScreen(kClassId), source_(std::move(source)) {}
  void Build() override;
  // As the top menu shows the screen: the list rebuilt, without the keys
  // until the opening has ended.
  void OnActivate() override;
  void OnDeactivate() override;

  VCSceneList* GetList() const { return list_; }

 private:
  SceneReplayVisitSource source_;
  UISprite* titleGroup_ = nullptr;
  TiledSprite* bar_ = nullptr;
  VCSceneList* list_ = nullptr;
};

}  // namespace Orrin::UI
