/*
 * Puts two questions in turn to one select root: the first answer picks suspending or giving up,
 * and the second must be Yes before the host hears of it. stage_ remembers between updates which
 * question is showing, so the same Yes id can stand for either decision. The host's outcome
 * callback is the sole effect on the visit.
 */
#include "game/menu/suspendmenu.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "game/dungeon/dungeon.h"
#include "game/state/consttext.h"
#include "game/ui/commonselectroot.h"

namespace {

// The three choices: their options in the order of adding (the last stands
// at the top) with their text keys.
using SuspendChoice = SelectRootMenu::ChoiceOption;
constexpr SuspendChoice kSuspendFirstChoice[] = {
    {SuspendMenu::Leave, "suspend_menu_134"}, {SuspendMenu::GiveUp, "suspend_menu_135"},
    {SuspendMenu::SuspendRun, "suspend_menu_136"}};
constexpr SuspendChoice kSuspendConfirmSuspend[] = {{SuspendMenu::No, "suspend_menu_89"},
                                                     {SuspendMenu::Yes, "suspend_menu_90"}};
constexpr SuspendChoice kSuspendConfirmGiveUp[] = {{SuspendMenu::No, "suspend_menu_77"},
                                                   {SuspendMenu::Yes, "suspend_menu_78"}};
constexpr size_t kSuspendMostOptions = 3;

}  // namespace

SuspendMenu::SuspendMenu(DungeonMenuHost host) : host_(std::move(host)) {}

void SuspendMenu::AskKeys(const char* question, std::span<const ChoiceOption> keys) {
  std::array<ChoiceOption, kSuspendMostOptions> options{};
  // Keys past kSuspendMostOptions are dropped without notice, so a longer choice needs that
  // constant raised too.
  const size_t count = std::min(keys.size(), options.size());
  for (size_t i = 0; i < count; ++i) options[i] = {keys[i].id, GetConstText(keys[i].text)};
  Ask(GetConstText(question), std::span<const ChoiceOption>(options.data(), count));
}

void SuspendMenu::Open(int32_t parameter) {
  stage_ = Choosing;
  SelectRootMenu::Open(parameter);
  AskKeys("suspend_menu_131", kSuspendFirstChoice);
}

int32_t SuspendMenu::Update(float) {
  if (root_->decided == 0) return MenuCode::Stay;
  const int32_t option = root_->result;
  // The answer is already held in option, because a follow-up question reuses this same root.
  root_->Hide();
  if (stage_ == Choosing) {
    if (option == SuspendRun) {
      AskKeys("suspend_menu_86", kSuspendConfirmSuspend);
      stage_ = ConfirmingSuspend;
      return MenuCode::Stay;
    }
    if (option == GiveUp) {
      AskKeys("suspend_menu_74", kSuspendConfirmGiveUp);
      stage_ = ConfirmingGiveUp;
      return MenuCode::Stay;
    }
    return MenuCode::CloseAll;  // leave, or cancelled
  }
  // A No or a cancel here also closes every menu; it doesn't lead back to the first question.
  // GiveUp followed by Yes passes eGameFlags::GiveUp.
  if (option == Yes && host_.setOutcome) {
    host_.setOutcome(stage_ == ConfirmingSuspend ? eGameFlags::Suspend : eGameFlags::GiveUp);
  }
  return MenuCode::CloseAll;
}
