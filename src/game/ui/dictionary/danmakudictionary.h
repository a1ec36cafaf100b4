#pragma once
// The encyclopedia's barrage page: one barrage character a page, a list of
// up to eight of its barrages, and the selected barrage's pane: its name,
// point, range and hit texts, its reach drawn as a grid of coloured cells,
// and a description of nine lines at a time (in Japanese the name's reading
// first). The tab keys go from character to character, wrapping round.
// Every record is listed; each showing starts on the first character.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/files/textkeyhash.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/toggle.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class HelpBar;
class TextLabel;
class TiledSprite;
class UISprite;

namespace DictionaryUIObject {

class DanmakuSelect;

class EvtSelectDanmakuMsg final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtSelectDanmakuMsg)

  explicit EvtSelectDanmakuMsg(DanmakuSelect* entry) : entry(entry) {}
  int32_t GetDeliveryFlags() const override { return DeliverToFresh | DeliverToInactive; }

  DanmakuSelect* entry;
};

// One reach figure cell: its place in cells and the barrage sheet's frame.
struct ShotFigureCell {
  int32_t column;
  int32_t row;
  int32_t frame;
};
// The cells of a reach figure: rows of equal length, each ended by a line
// break, the first row's length giving the columns. A ragged figure keeps
// to the cells inside the text; `columns` gets 0 when the first row is empty.
std::vector<ShotFigureCell> ReadShotFigure(const std::string& figure, int32_t& columns);

class DanmakuSelect final : public UIObject, public Toggle, public KeyNavigation<DanmakuSelect> {
 public:
  explicit DanmakuSelect(std::vector<Toggle*>* group);

  void Build() override;
  void OnActivate() override { JoinGroup(); }
  void OnDeactivate() override { LeaveGroup(); }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;
  void OnToggle(bool selected) override;

  void SetData(const std::weak_ptr<DictionaryDesc::ShotData>& record);
  bool IsSelected() const;

  const std::weak_ptr<DictionaryDesc::ShotData>& GetRecord() const { return record_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  UISprite* GetIcon() const { return icon_; }

 private:
  TextLabel* nameLabel_ = nullptr;
  UISprite* icon_ = nullptr;
  TiledSprite* highlight_ = nullptr;
  std::weak_ptr<DictionaryDesc::ShotData> record_;
};

class DanmakuInfo final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("DanmakuInfo"));
  static constexpr int32_t kVisibleLines = 9;
  // The figure's cell pitch and width on screen.
  static constexpr float kCellPitch = 12.0f;
  static constexpr float kFigureScale = 25.0f;

  DanmakuInfo() : UIObject(kId, true) {}

  void Build() override;
  void SetData(const std::weak_ptr<DictionaryDesc::ShotData>& record);
  void Scroll(int32_t kind);

  const DictScrollWindow& GetText() const { return text_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  TextLabel* GetPointLabel() const { return pointLabel_; }
  TextLabel* GetRangeLabel() const { return rangeLabel_; }
  TextLabel* GetHitLabel() const { return hitLabel_; }
  TextLabel* GetTextLabel() const { return textLabel_; }
  UISprite* GetFigure() const { return figure_; }
  UISprite* GetUpArrow() const { return upArrow_; }
  UISprite* GetDownArrow() const { return downArrow_; }
  HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  void DrawFigure(const DictionaryDesc::ShotData& record);

  TextLabel* nameLabel_ = nullptr;
  TextLabel* pointLabel_ = nullptr;
  TextLabel* rangeLabel_ = nullptr;
  TextLabel* hitLabel_ = nullptr;
  TextLabel* textLabel_ = nullptr;
  UISprite* figure_ = nullptr;
  UISprite* upArrow_ = nullptr;
  UISprite* downArrow_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  DictScrollWindow text_{kVisibleLines};
};

class DanmakuDictionary final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("DanmakuDictionary"));
  static constexpr int32_t kRowCount = 8;

  DanmakuDictionary() : UIObject(kId, true) {}
  ~DanmakuDictionary() override;

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Shows the character of that index with its barrages.
  void ShowPage(int32_t page);

  int32_t GetCurrentPage() const { return currentPage_; }
  int32_t GetPageCount() const { return pageCount_; }
  DanmakuSelect* GetRow(int32_t i) const { return rows_[static_cast<size_t>(i)]; }
  DanmakuInfo* GetInfo() const { return info_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  TextLabel* GetPageLabel() const { return pageLabel_; }
  UISprite* GetBadge() const { return badge_; }
  const std::weak_ptr<DictionaryDesc::ShotData>& GetCurrentBarrage() const { return currentBarrage_; }

 private:
  std::array<DanmakuSelect*, kRowCount> rows_{};
  TextLabel* pageLabel_ = nullptr;
  TextLabel* nameLabel_ = nullptr;
  UISprite* badge_ = nullptr;
  DanmakuInfo* info_ = nullptr;
  std::vector<Toggle*> toggleGroup_;
  int32_t currentPage_ = -1;
  int32_t pageCount_ = 0;
  std::vector<std::weak_ptr<DictionaryDesc::ShotCharaData>> characters_;
  std::weak_ptr<DictionaryDesc::ShotCharaData> currentCharacter_;
  std::vector<std::weak_ptr<DictionaryDesc::ShotData>> barrages_;
  std::weak_ptr<DictionaryDesc::ShotData> currentBarrage_;
};

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
