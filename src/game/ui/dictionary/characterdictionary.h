#pragma once
// The encyclopedia's character page: one opened character at a time, with
// its portrait, name, voice actor and profile (eleven lines at a time,
// moved by the scroll keys); the tab keys go from character to character,
// wrapping round, and function 2 plays the character's voice lines in turn.
// A character is opened when its flag list is empty or any listed flag is
// set. Each showing recounts the opened characters, their percentage and
// the trophy for thirty of them; the character shown last stays shown
// between visits. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class HelpBar;
class TextLabel;
class UISprite;

namespace DictionaryUIObject {

class CharacterDictionary final : public UIObject {
 public:
  static constexpr int32_t kVisibleLines = 11;
  // Trophy for thirty opened characters, and the count it asks.
  static constexpr int32_t kTrophy = 36;
  static constexpr int32_t kTrophyCount = 30;

  CharacterDictionary() : UIObject(0, true) {}

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Shows the listed character at the index; nothing when it is the one shown.
  void SelectIndex(int32_t index);
  void ShowCharacter(int32_t no);
  void Scroll(int32_t kind);

  const std::vector<int32_t>& GetListed() const { return listed_; }
  int32_t GetCurrentIndex() const { return currentIndex_; }
  int32_t GetCurrentNo() const { return currentNo_; }
  uint32_t GetVoiceTurn() const { return voiceTurn_; }
  const DictScrollWindow& GetText() const { return text_; }
  TextLabel* GetCompletionLabel() const { return completionLabel_; }
  TextLabel* GetPageLabel() const { return pageLabel_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  TextLabel* GetCastLabel() const { return castLabel_; }
  TextLabel* GetVoiceHint() const { return voiceHint_; }
  UISprite* GetPortrait() const { return portrait_; }
  UISprite* GetSetMark() const { return setMark_; }
  HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  TextLabel* completionLabel_ = nullptr;
  UISprite* portrait_ = nullptr;
  UISprite* setMark_ = nullptr;
  TextLabel* voiceHint_ = nullptr;
  TextLabel* pageLabel_ = nullptr;
  TextLabel* nameLabel_ = nullptr;
  TextLabel* castLabel_ = nullptr;
  TextLabel* textLabel_ = nullptr;
  UISprite* upArrow_ = nullptr;
  UISprite* downArrow_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  std::vector<int32_t> listed_;
  int32_t currentIndex_ = -1;
  uint32_t voiceTurn_ = 0;
  DictScrollWindow text_{kVisibleLines};
  int32_t currentNo_ = -1;
};

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
