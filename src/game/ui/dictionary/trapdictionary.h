#pragma once
// The encyclopedia's trap page: every trap record of the dictionary, nine
// to a screen on a 3 x 3 grid that wraps round, each entry with the trap's
// name and picture, and the selected record's pane beside it: name,
// picture, danger, how the trap vanishes, its seal text and a description
// of eight lines at a time that the scroll keys move. The tab keys page,
// wrapping round; each page change selects its first entry. Cancel asks
// the root to close the page. Every record shows from the first visit.
//
// A trap's name is its item text's (category Trap); a type without one
// shows an empty name. The page builds its entries once; each activation
// reads the records anew and starts on page 1. Main thread only.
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
class TextLabel;
class TiledSprite;
class UISprite;

namespace DictionaryUIObject {

class TrapSelect;

// An entry became the selected one.
class EvtSelectTrapMsg final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtSelectTrapMsg)

  explicit EvtSelectTrapMsg(TrapSelect* entry) : entry(entry) {}
  int32_t GetDeliveryFlags() const override { return DeliverToFresh | DeliverToInactive; }

  TrapSelect* entry;
};

// The trap type's name from the item texts; empty for a type without one.
std::string TrapDictName(int32_t type);

class TrapSelect final : public DictGridSelect<TrapSelect, DictionaryDesc::TrapData, EvtSelectTrapMsg> {
 public:
  using DictGridSelect::DictGridSelect;

  void Build() override;
  // Binds the record and shows its name and picture; an expired record changes nothing.
  void SetEntry(const std::weak_ptr<DictionaryDesc::TrapData>& record);
};

class TrapInfo final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("TrapInfo"));
  static constexpr int32_t kVisibleLines = 8;

  TrapInfo() : UIObject(kId, true) {}

  void Build() override;

  void SetEntry(const std::weak_ptr<DictionaryDesc::TrapData>& record);
  void Scroll(int32_t kind);

  int32_t GetTop() const { return text_.GetTop(); }
  const std::vector<std::string>& GetLines() const { return text_.GetLines(); }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  TextLabel* GetDangerLabel() const { return dangerLabel_; }
  TextLabel* GetVanishLabel() const { return vanishLabel_; }
  TextLabel* GetOrbLabel() const { return orbLabel_; }
  TextLabel* GetTextLabel() const { return textLabel_; }
  UISprite* GetPicture() const { return picture_; }
  UISprite* GetUpArrow() const { return upArrow_; }
  UISprite* GetDownArrow() const { return downArrow_; }
  HelpBar* GetHelpBar() const { return helpBar_; }
  // The danger, vanishing and seal headers.
  const std::array<UISprite*, 3>& GetHeaders() const { return headers_; }

 private:
  TextLabel* nameLabel_ = nullptr;
  TextLabel* dangerLabel_ = nullptr;
  TextLabel* vanishLabel_ = nullptr;
  TextLabel* orbLabel_ = nullptr;
  TextLabel* textLabel_ = nullptr;
  UISprite* picture_ = nullptr;
  UISprite* upArrow_ = nullptr;
  UISprite* downArrow_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  std::array<UISprite*, 3> headers_{};
  DictScrollWindow text_{kVisibleLines};
};

class TrapDictionary final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("TrapDictionary"));

  TrapDictionary() : UIObject(kId, true) {}
  ~TrapDictionary() override;

  void Build() override;
  void OnTreeBuilt() override { LinkDictGrid(entries_); }
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Binds and shows the entries of the page and selects its first; nothing
  // when the page is the one shown.
  void ShowPage(int32_t page);
  // The record into the pane; an expired one changes nothing.
  void SetSelected(const std::weak_ptr<DictionaryDesc::TrapData>& record);

  int32_t GetCurrentPage() const { return currentPage_; }
  int32_t GetPageCount() const { return pageCount_; }
  TrapSelect* GetEntry(int32_t k) const { return entries_[static_cast<size_t>(k)]; }
  TrapInfo* GetInfo() const { return info_; }
  TextLabel* GetPageLabel() const { return pageLabel_; }
  const std::vector<std::weak_ptr<DictionaryDesc::TrapData>>& GetRecords() const { return records_; }
  const std::weak_ptr<DictionaryDesc::TrapData>& GetCurrent() const { return current_; }

 private:
  std::array<TrapSelect*, kDictGridEntries> entries_{};
  TextLabel* pageLabel_ = nullptr;
  TrapInfo* info_ = nullptr;
  std::vector<Toggle*> toggleGroup_;
  int32_t currentPage_ = -1;
  int32_t pageCount_ = 0;
  std::vector<std::weak_ptr<DictionaryDesc::TrapData>> records_;
  std::weak_ptr<DictionaryDesc::TrapData> current_;
};

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
