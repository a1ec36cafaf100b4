#pragma once
// The encyclopedia's landform page: every landform record of the
// dictionary, nine to a screen on a 3 x 3 grid that wraps round, with the
// selected record's pane beside it: its name, the landform itself as it
// stands on a floor (a live one, animated, made afresh for each selection)
// and a description of eight lines at a time that the scroll keys move.
// The tab keys page, wrapping round; each page change selects its first
// entry. Cancel asks the root to close the page. Every record shows from
// the first visit.
//
// The page builds its entries once; each activation reads the records
// anew and starts on page 1. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/files/textkeyhash.h"
#include "game/ui/dictionary/dictionarygridpage.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/toggle.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class HelpBar;
class LandformRenderer;
class TextLabel;
class TiledSprite;
class UISprite;

namespace DictionaryUIObject {

class LandformSelect;

// An entry became the selected one.
class EvtSelectLandformMsg final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtSelectLandformMsg)

  explicit EvtSelectLandformMsg(LandformSelect* entry) : entry(entry) {}
  int32_t GetDeliveryFlags() const override { return DeliverToFresh | DeliverToInactive; }

  LandformSelect* entry;
};

// The landform name of a type; empty outside the landform types.
std::string LandformDictName(int32_t type);

class LandformSelect final : public DictGridSelect<LandformSelect, DictionaryDesc::LandformData, EvtSelectLandformMsg> {
 public:
  using DictGridSelect::DictGridSelect;

  void Build() override;
  // Binds the record and shows its name and icon; an expired record changes nothing.
  void SetEntry(const std::weak_ptr<DictionaryDesc::LandformData>& record);
};

class LandformInfo final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("LandformInfo"));
  static constexpr int32_t kVisibleLines = 8;

  LandformInfo() : UIObject(kId, true) {}

  void Build() override;
  void OnActivate() override;
  void OnDeactivate() override;

  void SetEntry(const std::weak_ptr<DictionaryDesc::LandformData>& record);
  void Scroll(int32_t kind);

  int32_t GetTop() const { return text_.GetTop(); }
  const std::vector<std::string>& GetLines() const { return text_.GetLines(); }
  LandformRenderer* GetPicture() const { return picture_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  TextLabel* GetTextLabel() const { return textLabel_; }
  UISprite* GetUpArrow() const { return upArrow_; }
  UISprite* GetDownArrow() const { return downArrow_; }
  HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  TextLabel* nameLabel_ = nullptr;
  TextLabel* textLabel_ = nullptr;
  LandformRenderer* picture_ = nullptr;
  UISprite* upArrow_ = nullptr;
  UISprite* downArrow_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  DictScrollWindow text_{kVisibleLines};
};

class LandformDictionary final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("LandformDictionary"));

  LandformDictionary() : UIObject(kId, true) {}
  ~LandformDictionary() override;

  void Build() override;
  void OnTreeBuilt() override { LinkDictGrid(entries_); }
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Binds and shows the entries of the page and selects its first; nothing
  // when the page is the one shown.
  void ShowPage(int32_t page);
  // The record into the pane; an expired one changes nothing.
  void SetSelected(const std::weak_ptr<DictionaryDesc::LandformData>& record);

  int32_t GetCurrentPage() const { return currentPage_; }
  int32_t GetPageCount() const { return pageCount_; }
  LandformSelect* GetEntry(int32_t k) const { return entries_[static_cast<size_t>(k)]; }
  LandformInfo* GetInfo() const { return info_; }
  TextLabel* GetPageLabel() const { return pageLabel_; }
  const std::vector<std::weak_ptr<DictionaryDesc::LandformData>>& GetRecords() const { return records_; }
  const std::weak_ptr<DictionaryDesc::LandformData>& GetCurrent() const { return current_; }

 private:
  std::array<LandformSelect*, kDictGridEntries> entries_{};
  TextLabel* pageLabel_ = nullptr;
  LandformInfo* info_ = nullptr;
  std::vector<Toggle*> toggleGroup_;
  int32_t currentPage_ = -1;
  int32_t pageCount_ = 0;
  std::vector<std::weak_ptr<DictionaryDesc::LandformData>> records_;
  std::weak_ptr<DictionaryDesc::LandformData> current_;
};

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
