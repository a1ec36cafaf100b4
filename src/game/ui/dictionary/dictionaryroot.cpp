/*
 * Runs the encyclopedia as a switch between a category list and one page per category. Build
 * creates the list and the pages together and hides the pages; from then on OnEvent only shows and
 * hides them in answer to select and close messages. Whether a page is open is read from the
 * list's active state, so hiding and showing the list is what moves the keys' meaning between the
 * two.
 */
#include "game/ui/dictionary/dictionaryroot.h"

#include "game/state/consttext.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/dictionary/characterdictionary.h"
#include "game/ui/dictionary/conditiondictionary.h"
#include "game/ui/dictionary/danmakudictionary.h"
#include "game/ui/dictionary/enemydictionary.h"
#include "game/ui/dictionary/itemdictionary.h"
#include "game/ui/dictionary/orbdictionary.h"
#include "game/ui/dictionary/landformdictionary.h"
#include "game/ui/dictionary/trapdictionary.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

bool DictionaryLeaveKey(const UIEvent& event) {
  return DictKeyDown(event, MenuCancel) || DictKeyDown(event, MenuFunction3);
}

// The page of a category; null for the categories not built yet.
UIObject* MakeDictionaryPage(int32_t category) {
  // Each of the eight categories has a case, so null comes back only for a number outside 0 to 7.
  switch (category) {
    case EnemyCategory: return new EnemyDictionary();
    case CharactorCategory: return new CharacterDictionary();
    case TrapCategory: return new TrapDictionary();
    case LandformCategory: return new LandformDictionary();
    case ConditionCategory: return new ConditionDictionary();
    case ItemCategory: return new ItemDictionary();
    case OrbCategory: return new OrbDictionary();
    case ShotCategory: return new DanmakuDictionary();
    default: return nullptr;
  }
}

}  // namespace

DictionaryRoot::DictionaryRoot() = default;

DictionaryRoot::~DictionaryRoot() = default;

void DictionaryRoot::Build() {
  // Loaded now, once, for every page's sprites.
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  optionList_ = new ConfigurationSelectWindow(DictionaryCategoryCount);
  AddChild(optionList_);
  for (int32_t category = 0; category < DictionaryCategoryCount; ++category) {
    UIObject* page = MakeDictionaryPage(category);
    if (page == nullptr) continue;
    AddChild(page);
    // Pages start hidden, so the list alone is showing at first.
    page->Hide();
    pages_[static_cast<size_t>(category)] = page;
  }
}

void DictionaryRoot::OnTreeBuilt() {
  for (int32_t i = 0; i < DictionaryCategoryCount; ++i) {
    optionList_->SetOptionText(i, GetConstText(kDictionaryCategoryTexts[static_cast<size_t>(i)]));
  }
}

UIObject* DictionaryRoot::GetPage(int32_t category) const {
  // The number can come straight from an event, so it is checked before it is used as an index.
  return category >= 0 && category < DictionaryCategoryCount ? pages_[static_cast<size_t>(category)] : nullptr;
}

// Before Build there is no list, and the answer is false.
bool DictionaryRoot::IsPageOpen() const { return optionList_ != nullptr && !optionList_->IsActive(); }

bool DictionaryRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSelectOptionMsg::kTypeId) {
    UIObject* chosen = GetPage(static_cast<const EvtSelectOptionMsg&>(*event).value);
    // Returns before anything is hidden, so a choice without a page leaves the list in place.
    if (chosen == nullptr) return true;
    optionList_->Hide();
    for (UIObject* page : pages_) {
      if (page == nullptr) continue;
      if (page == chosen) {
        page->Show();
      } else {
        page->Hide();
      }
    }
    UIServices::getInstance().PlaySe(SoundCursor);
    return true;
  }
  if (type == EvtCloseRequestMsg::kTypeId) {
    // Hides every page, so there is no need to remember which one was open.
    for (UIObject* page : pages_) {
      if (page != nullptr) page->Hide();
    }
    optionList_->Show();
    UIServices::getInstance().PlaySe(SoundCancel);
    // Unlike a choice, the close request is reported as not consumed.
    return false;
  }
  // The root sees each key event before its children: leaving counts only
  // while the list holds the keys.
  if (!IsPageOpen() && DictionaryLeaveKey(*event)) left_ = true;
  return false;
}

void HoldDictionaryRoot(UITree& tree, DictionaryRootBase*& held, DictionaryRootBase* root) {
  // Makes repeated calls harmless to the tree: once a root is held, a `root` passed in is neither
  // stored nor set, and stays the caller's concern.
  if (held != nullptr) return;
  held = root != nullptr ? root : new DictionaryRoot();
  tree.SetRoot(held);
}

}  // namespace Orrin::UI::DictionaryUIObject
