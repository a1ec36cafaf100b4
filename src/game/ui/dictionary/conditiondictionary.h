#pragma once
// The encyclopedia's condition page: every condition record of the
// dictionary, nine to a screen on a 3 x 3 grid that wraps round, with the
// selected record's detail pane beside it (name, danger and orb texts, a
// description of eight lines at a time that the scroll keys move, and the
// actor picture wearing the condition). The tab keys page, wrapping round;
// each page change selects its first entry. Cancel asks the root to close
// the page.
//
// The page builds its entries once; each activation reads the records
// anew and starts on page 1, so nothing is created or destroyed while
// paging. Main thread only.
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
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class ActorRenderer;
class HelpBar;
class TextLabel;
class TiledSprite;
class UISprite;

namespace DictionaryUIObject {

class ConditionSelect;

// An entry became the selected one.
class EvtSelectConditionMsg final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtSelectConditionMsg)

  explicit EvtSelectConditionMsg(ConditionSelect* entry) : entry(entry) {}
  int32_t GetDeliveryFlags() const override { return DeliverToFresh | DeliverToInactive; }

  ConditionSelect* entry;
};

// The condition name's text key of a type; 0 (no text) outside 0 to 59.
uint32_t ConditionNameKey(int32_t type);

class ConditionSelect final
    : public DictGridSelect<ConditionSelect, DictionaryDesc::ConditionData, EvtSelectConditionMsg> {
 public:
  using DictGridSelect::DictGridSelect;

  void Build() override;
  // Binds the record and shows its name and icon; an expired record changes nothing.
  void SetEntry(const std::weak_ptr<DictionaryDesc::ConditionData>& record);

  UISprite* GetCorner() const { return corner_; }
  TiledSprite* GetHighlight() const { return highlight_; }

 private:
  UISprite* corner_ = nullptr;
};

class ConditionInfo final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("ConditionInfo"));
  static constexpr int32_t kVisibleLines = 8;
  enum ScrollKind : int32_t { ScrollRedraw = 0, ScrollDown = 1, ScrollUp = 2 };

  ConditionInfo() : UIObject(kId, true) {}

  void Build() override;
  void OnActivate() override;
  void OnDeactivate() override;

  void SetEntry(const std::weak_ptr<DictionaryDesc::ConditionData>& record);
  void Scroll(int32_t kind);

  int32_t GetTop() const { return text_.GetTop(); }
  const std::vector<std::string>& GetLines() const { return text_.GetLines(); }
  ActorRenderer* GetPicture() const { return picture_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  TextLabel* GetDangerLabel() const { return dangerLabel_; }
  TextLabel* GetOrbLabel() const { return orbLabel_; }
  TextLabel* GetTextLabel() const { return textLabel_; }
  UISprite* GetUpArrow() const { return upArrow_; }
  UISprite* GetDownArrow() const { return downArrow_; }
  HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  ActorRenderer* picture_ = nullptr;
  TextLabel* nameLabel_ = nullptr;
  TextLabel* dangerLabel_ = nullptr;
  TextLabel* orbLabel_ = nullptr;
  TextLabel* textLabel_ = nullptr;
  UISprite* upArrow_ = nullptr;
  UISprite* downArrow_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  DictScrollWindow text_{kVisibleLines};
};

class ConditionDictionary final : public UIObject {
 public:
  static constexpr int32_t kEntryCount = kDictGridEntries;

  ConditionDictionary() : UIObject(0, true) {}
  ~ConditionDictionary() override;

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Binds and shows the entries of the page and selects its first; nothing
  // when the page is the one shown.
  void ShowPage(int32_t page);

  int32_t GetCurrentPage() const { return currentPage_; }
  int32_t GetPageCount() const { return pageCount_; }
  ConditionSelect* GetEntry(int32_t k) const { return entries_[static_cast<size_t>(k)]; }
  ConditionInfo* GetInfo() const { return info_; }
  TextLabel* GetPageLabel() const { return pageLabel_; }
  const std::vector<std::weak_ptr<DictionaryDesc::ConditionData>>& GetRecords() const { return records_; }
  const std::weak_ptr<DictionaryDesc::ConditionData>& GetCurrent() const { return current_; }

 private:
  std::array<ConditionSelect*, kEntryCount> entries_{};
  TextLabel* pageLabel_ = nullptr;
  ConditionInfo* info_ = nullptr;
  std::vector<Toggle*> toggleGroup_;
  int32_t currentPage_ = -1;
  int32_t pageCount_ = 0;
  std::vector<std::weak_ptr<DictionaryDesc::ConditionData>> records_;
  std::weak_ptr<DictionaryDesc::ConditionData> current_;
};

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
