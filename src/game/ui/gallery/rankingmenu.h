#pragma once
// The gallery's records screen. On the left the dungeons that have recorded
// runs, in the routes' own order, twelve at a time; on the right the best
// five runs of the dungeon under the cursor, with stars for its difficulty;
// along the bottom the totals over every character's play record. OK on a
// dungeon moves the cursor into its runs, OK on a run opens it in the end of
// run result window, cancel steps back out. The top menu opens the screen;
// cancel on the dungeon list hands control back to it.
//
// The runs are the play record's ranking table's (read, never written);
// a route with stronghold set or record_result 0 is never listed. Main
// thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/gallery/galleryroot.h"
#include "game/ui/listbox.h"
#include "game/ui/result/resultscreen.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

struct RunResult;

namespace Orrin::UI {

class GradientSprite;
class NumberLabel;
class TextLabel;
class TiledSprite;
class UIEvent;
class UIScrollBar;
class UISprite;
class VCRankingList;
class VCRankingMenu;

struct DungeonNameEntry {
  int32_t route = 0;
  int32_t difficulty = 0;
  std::string name;
};

// One row of the dungeon list: its plate and the dungeon's name.
class VCDungeonNameLabel final : public UIObject {
 public:
  VCDungeonNameLabel() : UIObject(0, true) {}
  void Build() override;

  TiledSprite* GetBackground() const { return background_; }
  TextLabel* GetText() const { return text_; }

 private:
  TiledSprite* background_ = nullptr;
  TextLabel* text_ = nullptr;
};

class VCDungeonNameList final : public UIObject,
                                public ListBox<VCDungeonNameList>,
                                public Tweener<VCDungeonNameList> {
 public:
  static constexpr int32_t kClassId = UIClassId("VCDungeonNameList");
  static constexpr int32_t kVisibleRows = 12;

  explicit VCDungeonNameList(ResultRouteSource routes);
  void Build() override;
  void OnTreeBuilt() override;
  void Update(float frameTime) override { Tweener<VCDungeonNameList>::Update(frameTime); }
  // As the tree is built and each time the ranking panel is left: the
  // entries again, the rows and the panel, the panel without the focus.
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void RebuildEntries();
  void Refresh();
  // The chosen dungeon stands out, the others grey.
  void MarkDecided();

  const std::vector<DungeonNameEntry>& Entries() const { return entries_; }
  VCDungeonNameLabel* GetRow(int32_t k) const { return rows_[static_cast<size_t>(k)]; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }

 private:
  ResultRouteSource routes_;
  std::vector<DungeonNameEntry> entries_;
  std::array<VCDungeonNameLabel*, kVisibleRows> rows_{};
  UIScrollBar* scrollBar_ = nullptr;
  VCRankingMenu* menu_ = nullptr;
  VCRankingList* ranking_ = nullptr;
};

// One run in the ranking panel: rank, cleared mark, the faces of the player
// and the first partner, the play time and the score.
class VCRankingLabel final : public UIObject {
 public:
  static constexpr int32_t kRowCount = 5;

  explicit VCRankingLabel(int32_t row) : UIObject(0, true), row_(row) {}
  void Build() override;
  // The first time: the time line laid out for two-digit numbers.
  void OnActivate() override;
  // The faces let their textures go.
  void OnDeactivate() override;

  void Bind(const RunResult& record);

  int32_t GetRow() const { return row_; }
  bool IsLaidOut() const { return laidOut_; }
  TiledSprite* GetBackground() const { return background_; }
  UISprite* GetRank() const { return rank_; }
  UISprite* GetCleared() const { return cleared_; }
  UISprite* GetPlayerFace() const { return playerFace_; }
  UISprite* GetPartnerFace() const { return partnerFace_; }
  NumberLabel* GetHours() const { return hours_; }
  NumberLabel* GetMinutes() const { return minutes_; }
  NumberLabel* GetSeconds() const { return seconds_; }
  NumberLabel* GetScore() const { return score_; }
  UISprite* GetHourUnit() const { return hourUnit_; }
  UISprite* GetMinuteUnit() const { return minuteUnit_; }
  UISprite* GetSecondUnit() const { return secondUnit_; }

 private:
  int32_t row_;
  bool laidOut_ = false;
  TiledSprite* background_ = nullptr;
  UISprite* rank_ = nullptr;
  UISprite* cleared_ = nullptr;
  UISprite* caption_ = nullptr;
  UISprite* playerFace_ = nullptr;
  UISprite* partnerFace_ = nullptr;
  NumberLabel* hours_ = nullptr;
  NumberLabel* minutes_ = nullptr;
  NumberLabel* seconds_ = nullptr;
  NumberLabel* score_ = nullptr;
  UISprite* hourUnit_ = nullptr;
  UISprite* minuteUnit_ = nullptr;
  UISprite* secondUnit_ = nullptr;
};

class VCRankingList final : public UIObject, public ListBox<VCRankingList>, public Tweener<VCRankingList> {
 public:
  static constexpr int32_t kClassId = UIClassId("VCRankingList");
  static constexpr int32_t kStarCount = 5;

  explicit VCRankingList(ResultRouteSource routes);
  void Build() override;
  void OnTreeBuilt() override;
  void Update(float frameTime) override { Tweener<VCRankingList>::Update(frameTime); }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // The dungeon's name, stars and best runs; the cursor keeps its place.
  void ShowDungeon(const DungeonNameEntry& entry);
  bool HasRecords() const { return !records_.empty(); }
  // The row under the cursor in the chosen colour (on), or every row plain.
  void SetHighlight(bool on);

  const std::vector<const RunResult*>& Records() const { return records_; }
  TextLabel* GetTitle() const { return title_; }
  UISprite* GetStar(int32_t i) const { return stars_[static_cast<size_t>(i)]; }
  VCRankingLabel* GetRow(int32_t i) const { return rows_[static_cast<size_t>(i)]; }
  GradientSprite* GetOverlay() const { return overlay_; }
  ResultMenu* GetResultMenu() const { return resultMenu_; }

 private:
  ResultRouteSource routes_;
  std::vector<const RunResult*> records_;
  TextLabel* title_ = nullptr;
  std::array<UISprite*, kStarCount> stars_{};
  std::array<VCRankingLabel*, VCRankingLabel::kRowCount> rows_{};
  GradientSprite* overlay_ = nullptr;
  ResultMenu* resultMenu_ = nullptr;
  VCDungeonNameList* dungeons_ = nullptr;
  VendalmoorChroniclesRoot* gallery_ = nullptr;
};

// The totals over every character's play record, summed again each frame
// while the screen is up; each stops at its cap instead of wrapping.
class VCTotalScore final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("VCTotalScore");
  static constexpr uint64_t kTimeCap = 3153599999u;
  static constexpr uint64_t kCountCap = 999999999u;
  enum Total : int32_t { Turns, Kills, MoneyEarned, MoneyRobbed, Challenges, Clears, TotalCount };

  VCTotalScore() : UIObject(kClassId, true) {}
  void Build() override;
  void Update(float) override { Recompute(); }
  // The time line laid out for two-digit numbers.
  void OnActivate() override;

  void Recompute();

  uint64_t GetTotalTime() const { return totalTime_; }
  NumberLabel* GetHours() const { return hours_; }
  NumberLabel* GetMinutes() const { return minutes_; }
  NumberLabel* GetSeconds() const { return seconds_; }
  NumberLabel* GetTotal(Total total) const { return totals_[static_cast<size_t>(total)]; }

 private:
  uint64_t totalTime_ = 0;
  NumberLabel* hours_ = nullptr;
  NumberLabel* minutes_ = nullptr;
  NumberLabel* seconds_ = nullptr;
  std::array<NumberLabel*, TotalCount> totals_{};
  UISprite* hourUnit_ = nullptr;
  UISprite* minuteUnit_ = nullptr;
  UISprite* secondUnit_ = nullptr;
};

class VCRankingMenu final : public VCGalleryScreen {
 public:
  static constexpr int32_t kClassId = UIClassId("VCRankingMenu");

  // The routes are the visit's, asked for each time the list is rebuilt.
  explicit VCRankingMenu(ResultRouteSource routes = {});
  void Build() override;
  void OnActivate() override;
  bool IsOpen() const { return GetState() == Shown; }

  VCDungeonNameList* GetDungeonList() const { return dungeons_; }
  VCRankingList* GetRankingList() const { return ranking_; }
  VCTotalScore* GetTotalScore() const { return totals_; }
  TiledSprite* GetBottomPanel() const { return panel_; }

 private:
  ResultRouteSource routes_;
  UISprite* titleGroup_ = nullptr;
  TiledSprite* panel_ = nullptr;
  VCDungeonNameList* dungeons_ = nullptr;
  VCRankingList* ranking_ = nullptr;
  VCTotalScore* totals_ = nullptr;
};

}  // namespace Orrin::UI
