#pragma once
// The encyclopedia's enemy page: the enemy families of which a rank has
// been beaten, nine to a screen on the condition page's grid, with the
// selected family's texts, a live picture of its first beaten rank and up
// to four rank marks. Function 2 switches the picture among the beaten
// ranks. Each showing recounts the beaten ranks over all families (never
// met ones included) for the percentage and the trophy for a hundred of
// them, and starts on page 1. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/ui/dictionary/dictionarygridpage.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/toggle.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class ActorRenderer;
class HelpBar;
class TextLabel;
class TiledSprite;
class UISprite;

namespace DictionaryUIObject {

class ActorSelect;

class EvtSelectActorMsg final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtSelectActorMsg)

  explicit EvtSelectActorMsg(ActorSelect* entry) : entry(entry) {}
  int32_t GetDeliveryFlags() const override { return DeliverToFresh | DeliverToInactive; }

  ActorSelect* entry;
};

// Whether the rank of the family's actor was beaten (a game without a state: none).
bool IsEnemyRankMet(const DictionaryDesc::EnemyData& family, int64_t rank);
// The family's beaten ranks, ascending: only ranks the game marks can be
// beaten, so a family of any count (or origin) gives at most a few.
std::vector<int32_t> MetEnemyRanks(const DictionaryDesc::EnemyData& family);

class ActorSelect final : public DictGridSelect<ActorSelect, DictionaryDesc::EnemyData, EvtSelectActorMsg> {
 public:
  using DictGridSelect::DictGridSelect;

  void Build() override;
  void SetEntry(const std::weak_ptr<DictionaryDesc::EnemyData>& record);

 private:
  UISprite* corner_ = nullptr;
};

class EnemyDictionary final : public UIObject {
 public:
  static constexpr int32_t kVisibleLines = 6;
  static constexpr int32_t kRankSlots = 4;
  // Trophy for a hundred beaten ranks, and the count it asks.
  static constexpr int32_t kTrophy = 35;
  static constexpr int32_t kTrophyCount = 100;

  EnemyDictionary() : UIObject(0, true) {}
  ~EnemyDictionary() override;

  void Build() override;
  void OnTreeBuilt() override { LinkDictGrid(entries_); }
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void ShowPage(int32_t page);
  void ShowEnemy(const std::weak_ptr<DictionaryDesc::EnemyData>& record);
  void Scroll(int32_t kind);

  int32_t GetCurrentPage() const { return currentPage_; }
  int32_t GetPageCount() const { return pageCount_; }
  ActorSelect* GetEntry(int32_t k) const { return entries_[static_cast<size_t>(k)]; }
  ActorRenderer* GetPicture() const { return picture_; }
  UISprite* GetRankSlot(int32_t i) const { return rankSlots_[static_cast<size_t>(i)]; }
  UISprite* GetRankMark(int32_t i) const { return rankMarks_[static_cast<size_t>(i)]; }
  TextLabel* GetCompletionLabel() const { return completionLabel_; }
  TextLabel* GetTitleLabel() const { return titleLabel_; }
  TextLabel* GetRankHint() const { return rankHint_; }
  const DictScrollWindow& GetText() const { return text_; }
  const std::vector<std::weak_ptr<DictionaryDesc::EnemyData>>& GetRecords() const { return records_; }
  const std::weak_ptr<DictionaryDesc::EnemyData>& GetCurrent() const { return current_; }

 private:
  // Function 2: the next beaten rank after the picture's, wrapping round.
  bool SwitchRank();

  ActorRenderer* picture_ = nullptr;
  std::array<ActorSelect*, kDictGridEntries> entries_{};
  TextLabel* completionLabel_ = nullptr;
  TextLabel* pageLabel_ = nullptr;
  TextLabel* rankHint_ = nullptr;
  TextLabel* titleLabel_ = nullptr;
  TextLabel* fullnameLabel_ = nullptr;
  TextLabel* raceLabel_ = nullptr;
  TextLabel* propertiesLabel_ = nullptr;
  TextLabel* entryLabel_ = nullptr;
  TextLabel* textLabel_ = nullptr;
  std::array<UISprite*, kRankSlots> rankSlots_{};
  std::array<UISprite*, kRankSlots> rankMarks_{};
  std::vector<Toggle*> toggleGroup_;
  UISprite* upArrow_ = nullptr;
  UISprite* downArrow_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  DictScrollWindow text_{kVisibleLines};
  int32_t currentPage_ = -1;
  int32_t pageCount_ = 0;
  std::vector<std::weak_ptr<DictionaryDesc::EnemyData>> records_;
  std::weak_ptr<DictionaryDesc::EnemyData> current_;
};

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
