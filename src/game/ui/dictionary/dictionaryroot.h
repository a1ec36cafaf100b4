#pragma once
// The encyclopedia: one UI tree whose root offers the eight categories in a
// list and shows one category's page at a time. Choosing a category hides
// the list and shows its page; the page's close request (its cancel) hides
// it and brings the list back with the cursor where it was. A page shown in
// a frame gets its first keys in the next one, so one press never acts on
// both the list and a page.
//
// The hosts (the configuration menu's encyclopedia page and the dictionary
// menu) ask IsPageOpen whether a page holds the keys, and the dictionary
// menu asks HasLeft whether cancel or function 3 came while the list had
// them. Categories without a page yet answer nothing but consume the
// choice. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "game/files/textkeyhash.h"
#include "game/menu/hostedroots.h"
#include "game/ui/uitree.h"

namespace Orrin::UI {

class ConfigurationSelectWindow;

namespace DictionaryUIObject {

// The categories, in the list's order; the number indexes the pages.
enum DictionaryCategory : int32_t {
  EnemyCategory = 0,
  CharactorCategory = 1,
  TrapCategory = 2,
  LandformCategory = 3,
  ConditionCategory = 4,
  ItemCategory = 5,
  OrbCategory = 6,
  ShotCategory = 7,
  DictionaryCategoryCount = 8,
};

inline constexpr std::array<uint32_t, DictionaryCategoryCount> kDictionaryCategoryTexts{
    HashFnv1String("DictionaryRoot_Enemy"),     HashFnv1String("DictionaryRoot_Charactor"),
    HashFnv1String("DictionaryRoot_Trap"),      HashFnv1String("DictionaryRoot_Landform"),
    HashFnv1String("DictionaryRoot_Condition"), HashFnv1String("DictionaryRoot_Item"),
    HashFnv1String("DictionaryRoot_Orb"),       HashFnv1String("DictionaryRoot_Shot"),
};

class DictionaryRoot final : public DictionaryRootBase {
 public:
  DictionaryRoot();
  ~DictionaryRoot() override;

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override { left_ = false; }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  bool IsPageOpen() const override;
  bool HasLeft() const override { return left_; }
  void ClearLeft() override { left_ = false; }

  ConfigurationSelectWindow* GetOptionList() const { return optionList_; }
  // Null for a category without a page.
  UIObject* GetPage(int32_t category) const;

 private:
  std::array<UIObject*, DictionaryCategoryCount> pages_{};
  ConfigurationSelectWindow* optionList_ = nullptr;
  bool left_ = false;
};

// The encyclopedia of a menu's tree, set into the tree once: `root`, or a
// new DictionaryRoot when it is null. `held` is the root the tree holds
// (null before); while it is set nothing changes.
void HoldDictionaryRoot(UITree& tree, DictionaryRootBase*& held, DictionaryRootBase* root = nullptr);

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
