/*
 * Builds one fixed set of widgets and refills it for whichever opened character is chosen.
 * OnActivate filters the dictionary's records into listed_, a list of character numbers, and
 * selects through SelectIndex, which turns a position in that list into a number for
 * ShowCharacter. The tab keys take the same path from OnEvent. So currentIndex_ counts within
 * listed_, while currentNo_ is the number that finds the record again for its voice. Build must
 * run before activation, as the methods that fill the widgets do not test for null.
 */
#include "game/ui/dictionary/characterdictionary.h"

#include "game/dictionaries/dictionarydesc.h"
#include "game/files/textkeyhash.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/helpbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

constexpr const char* kCharaCompletionText = "DictionaryRoot_724";
constexpr const char* kCharaPageText = "DictionaryRoot_788";
constexpr const char* kCharaCastText = "DictionaryRoot_808";
constexpr uint32_t kCharaVoiceHint = HashFnv1String("DictionaryRoot_644");
constexpr uint32_t kCharaScrollHelp = HashFnv1String("HelpBar_Dictionary_scroll");
constexpr int32_t kCharaAnchorCentreBottom = 11;

}  // namespace

void CharacterDictionary::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture portraits(kMenuTextureGroup, dictionaryart::kPortraitTexture, kAtlasLoadFlags);
  const ScopedUITexture common(kMenuTextureGroup, dictionaryart::kHighlightTexture, kAtlasLoadFlags);
  const ScopedUITexture shot(kMenuTextureGroup, dictionaryart::kShotTexture, kAtlasLoadFlags);
  UISprite* plate = MakeDictSprite(sheet, dictionaryart::kDicPercent, 122.0f, 40.0f);
  AddChild(plate);
  completionLabel_ = MakeDictLabel(kDictSecondFont, 0, TextLabel::AlignRight | TextLabel::AlignMiddle, true);
  completionLabel_->LocalRect() = UIRect{0.0f, 0.0f, 150.0f, 40.0f};
  completionLabel_->SetPosition(30.0f, 8.0f);
  plate->AddChild(completionLabel_);
  pageLabel_ = AddDictPageLabel(*this, sheet, 500.0f, 38.0f);
  portrait_ = MakeDictSprite(portraits, dictionaryart::kPortraits[dictionaryart::kFirstPortrait], 416.0f, 690.0f);
  portrait_->SetAnchor(kCharaAnchorCentreBottom);
  AddChild(portrait_);
  // The frame given above is only a starting one; the portrait stays hidden until a record with a
  // sprite inside the table is shown.
  portrait_->Hide();
  nameLabel_ = MakeDictLabel(kDictMainFont, 0, TextLabel::AlignMiddle, true);
  nameLabel_->LocalRect() = UIRect{0.0f, 0.0f, 496.0f, 40.0f};
  nameLabel_->SetPosition(746.0f, 42.0f);
  AddChild(nameLabel_);
  setMark_ = MakeDictSprite(common, dictionaryart::kSetMark, 1146.0f, 45.0f);
  AddChild(setMark_);
  nameLabel_->AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine1, -2.0f, 38.0f));
  castLabel_ = MakeDictLabel(kDictSecondFont, 0, 0, false);
  castLabel_->SetPosition(744.0f, 106.0f);
  AddChild(castLabel_);
  voiceHint_ = MakeDictLabel(kDictSecondFont, 0, 0, false);
  voiceHint_->SetPosition(1040.0f, 106.0f);
  AddChild(voiceHint_);
  voiceHint_->SetText(GetConstText(kCharaVoiceHint));
  UISprite* header = MakeDictSprite(sheet, dictionaryart::kDicDescription, 746.0f, 150.0f);
  AddChild(header);
  textLabel_ = MakeDictLabel(kDictSecondFont, 9, 0, false);
  textLabel_->LocalRect() = UIRect{0.0f, 0.0f, 485.0f, 474.0f};
  textLabel_->SetPosition(2.0f, 47.0f);
  header->AddChild(textLabel_);
  upArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 170.0f, FrameMirrorY);
  AddChild(upArrow_);
  downArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 658.0f);
  AddChild(downArrow_);
  helpBar_ = new HelpBar(0, GetConstText(kCharaScrollHelp));
  AddChild(helpBar_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicTitle, 20.0f, 36.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicSubTitleChar, 0.0f, 572.0f));
  UISprite* backdrop = MakeDictSprite(sheet, dictionaryart::kDicStage, 0.0f, 0.0f);
  backdrop->SetScale(dictionaryart::kStageScale, dictionaryart::kStageScale);
  AddChild(backdrop);
}

void CharacterDictionary::OnTreeBuilt() {
  // No listed position is -1, so the first SelectIndex(0) gets past its test for an unchanged
  // index.
  currentIndex_ = -1;
  currentNo_ = -1;
}

void CharacterDictionary::OnActivate() {
  listed_.clear();
  std::vector<std::shared_ptr<DictionaryDesc::CharactorData>> all;
  DictionaryDesc::GetInstance().GetCharactorRecords(all);
  const GameData* game = GameServices::getInstance().gameData;
  int32_t opened = 0;
  for (const auto& record : all) {
    // The null test has to come first, as IsOpen reads game->vars. Without game data nothing is
    // listed and the count stays 0.
    if (game == nullptr || !record->IsOpen(game->vars)) continue;
    listed_.push_back(record->no);
    ++opened;
  }
  // Every record counts as the base set.
  if (opened >= kTrophyCount) UnlockDictTrophy(kTrophy);
  completionLabel_->SetText(
      FormatConstText(kCharaCompletionText, {DictPercent(opened, static_cast<int64_t>(all.size()))}));
  SelectIndex(0);
}

// Only an empty list is caught here, so the index must lie in 0 to listed_.size() - 1. Index 2 in
// a list of five shows the third character and fills the page text with 3 and 5.
void CharacterDictionary::SelectIndex(int32_t index) {
  if (listed_.empty() || index == currentIndex_) return;
  currentIndex_ = index;
  ShowCharacter(listed_[static_cast<size_t>(index)]);
  pageLabel_->SetText(FormatConstText(kCharaPageText, {index + 1, static_cast<int32_t>(listed_.size())}));
}

void CharacterDictionary::ShowCharacter(int32_t no) {
  // Set before the lookup, so the number changes even when no record is found and the widgets keep
  // their former content.
  currentNo_ = no;
  const std::shared_ptr<DictionaryDesc::CharactorData> record = DictionaryDesc::GetInstance().FindCharactor(no);
  if (!record) return;
  // A portrait outside the table leaves the portrait as it is, as -1 does.
  if (record->sprite >= 0 && record->sprite < dictionaryart::kPortraitCount) {
    portrait_->Show();
    // The old frame is dropped first so that the sprite holds one frame, and BuildGeometry then
    // has to run for the changed list.
    portrait_->frames_.clear();
    portrait_->frames_.push_back(SpriteFrame::From(
        SpriteFrameDef{&dictionaryart::kPortraits[static_cast<size_t>(record->sprite)], 0.0f, 0.0f, 0}));
    portrait_->BuildGeometry();
  }
  // The records carry no added set: the set mark never shows.
  setMark_->Hide();
  castLabel_->SetText(FormatConstText(kCharaCastText, {record->cast}));
  nameLabel_->SetText(record->name);
  text_.SetText(record->text);
  // SetText does not receive the label or the arrows; this redraw passes them on, and without it
  // they would still show the last character's profile.
  Scroll(DictScrollWindow::Redraw);
  if (text_.Overflows()) {
    helpBar_->Show();
  } else {
    helpBar_->Hide();
  }
  if (record->voice.empty()) {
    voiceHint_->Hide();
  } else {
    voiceHint_->Show();
  }
  // Starts the new character at the first voice line, whatever was played for the one before.
  voiceTurn_ = 0;
}

void CharacterDictionary::Scroll(int32_t kind) { text_.Scroll(kind, *textLabel_, *upArrow_, *downArrow_); }

bool CharacterDictionary::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    const int32_t index = DictTabStep(keys, currentIndex_, static_cast<int32_t>(listed_.size()));
    // Redraw here means that no scroll key was pressed. A scroll alone does not count as handled:
    // the method goes on to return false unless the index changed too.
    if (const int32_t scroll = DictScrollKind(keys); scroll != DictScrollWindow::Redraw) Scroll(scroll);
    if (index != currentIndex_) {
      SelectIndex(index);
      UIServices::getInstance().PlaySe(SoundCursor);
      return true;
    }
    return false;
  }
  if (DictKeyDown(*event, MenuFunction2)) {
    const std::shared_ptr<DictionaryDesc::CharactorData> record = DictionaryDesc::GetInstance().FindCharactor(currentNo_);
    if (record && !record->voice.empty()) {
      UIServices::getInstance().StopVoice(-1);
      UIServices::getInstance().PlayVoice(record->voice[voiceTurn_ % record->voice.size()]);
      ++voiceTurn_;
    }
    return true;
  }
  if (DictKeyDown(*event, MenuCancel)) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(0, -1));
    return true;
  }
  return false;
}

}  // namespace Orrin::UI::DictionaryUIObject
