/*
 * Leads the shop conversation as a small state machine whose state is the two totals and whether
 * the dialog is open. Start reads both totals from the shop; Update then settles the sale while
 * its total is not 0, and the bill after it. Each answer closes the dialog and sets its own total
 * to 0, which is what moves the conversation on.
 */
#include "game/action/shopaction.h"

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/shop.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/sound/voicetables.h"
#include "game/state/textformat.h"

namespace {

constexpr const char kGreeting[] = "const_g_pszShopMessage_Talk";
constexpr const char kSellQuestion[] = "const_g_pszShopMessage_6";
constexpr const char kBuyQuestion[] = "const_g_pszShopMessage_7";
constexpr const char kSold[] = "const_g_pszShopMessage_AccountingSell";
constexpr const char kSaleRefused[] = "const_g_pszShopMessage_RidiculeSell";
constexpr const char kPaid[] = "const_g_pszShopMessage_AccountingBuy";
constexpr const char kNotEnoughMoney[] = "const_g_pszShopMessage_NotEnoughMoney";
constexpr const char kBillRefused[] = "const_g_pszShopMessage_RidiculeBuy";

}  // namespace

CShopAction::CShopAction(CActor* player, CActor* shopkeeper, IShopDialog* dialog, VoicePlayer voice)
    : ActAction(player), shopkeeper_(shopkeeper), dialog_(dialog), voice_(std::move(voice)) {
  // Say and Ask call the player without a check, and calling an empty std::function throws, so a
  // default is put in here.
  if (!voice_) voice_ = [](int row) { PlayShopVoice(row); };
}

CShop* CShopAction::Shop() const { return map_ ? &map_->GetShop() : nullptr; }

void CShopAction::Say(const char* key, int voice) {
  MessageLog::getInstance().AddMessage(FormatConstText(key, {}));
  voice_(voice);
}

void CShopAction::Ask(const char* key, int32_t total, int voice) {
  dialog_->Show(FormatConstText(key, {total}));
  voice_(voice);
  dialog_->ClearInput();
}

bool CShopAction::Start() {
  if (actor_ && shopkeeper_) {
    shopkeeper_->facing_ = CDungeonMap::GetOppositeDirection(actor_->facing_);
    // The index depends on the direction, so the new facing has to be set first.
    shopkeeper_->SetAnimIfChanged(AnimIndex::Idle + shopkeeper_->facing_);
  }
  const CShop* shop = Shop();
  // Without a shop both totals are 0, so the talk falls back to the greeting and the first Update
  // ends it.
  sellTotal_ = shop ? shop->GetOfferedGoodsValue() : 0;
  buyTotal_ = shop ? CShop::GetUnpaidTotal() : 0;
  if (sellTotal_ == 0 && buyTotal_ == 0) {
    Say(kGreeting, kGreetingVoice);
    if (shopkeeper_) shopkeeper_->ConsumeAction();
  }
  return true;
}

// Decides only which voice follows a sale. Empty slots are skipped, and a single item that is not
// a shop item makes it false.
bool CShopAction::CarriesOnlyGoods() const {
  const CInventory* bag = actor_ ? actor_->inventory_ : nullptr;
  if (!bag) return true;
  for (int i = 0; i < bag->Size(); ++i) {
    const IItemImpl* item = bag->GetAt(i);
    if (item && !item->IsShopItem()) return false;
  }
  return true;
}

// The first call opens the question and later ones poll for the answer; false keeps the action
// running.
bool CShopAction::UpdateSale() {
  if (!dialog_->IsOpen()) {
    Ask(kSellQuestion, sellTotal_, kSellQuestionVoice);
    return false;
  }
  const int32_t answer = dialog_->GetAnswer();
  if (answer == IShopDialog::kYes) {
    if (CShop* shop = Shop()) shop->GuardsReact();
    // Must be closed before the bill's turn, as UpdateBill asks its own question only when it
    // finds the dialog closed. With totals of 300 and 120, a yes sets the first to 0 and returns
    // false, and the next Update asks about the 120.
    dialog_->Close();
    sellTotal_ = 0;
    if (buyTotal_ != 0) return false;
    Say(kSold, CarriesOnlyGoods() ? kAllGoodsVoice : kThanksVoice);
    return true;
  }
  if (answer == IShopDialog::kNo) {
    dialog_->Close();
    sellTotal_ = 0;
    if (buyTotal_ != 0) return false;
    Say(kSaleRefused, kRidiculeVoice);
    return true;
  }
  return false;
}

bool CShopAction::UpdateBill() {
  if (!dialog_->IsOpen()) {
    Ask(kBuyQuestion, buyTotal_, kBuyQuestionVoice);
    return false;
  }
  const int32_t answer = dialog_->GetAnswer();
  if (answer == IShopDialog::kYes) {
    CShop* shop = Shop();
    const bool paid = shop && shop->CanLeavePaid();
    // A yes ends the conversation whether or not the payment succeeded; the question is not
    // repeated. A missing shop counts as not paid.
    Say(paid ? kPaid : kNotEnoughMoney, paid ? kThanksVoice : kNotEnoughVoice);
    dialog_->Close();
    buyTotal_ = 0;
    return true;
  }
  if (answer == IShopDialog::kNo) {
    dialog_->Close();
    buyTotal_ = 0;
    Say(kBillRefused, kRidiculeVoice);
    return true;
  }
  return false;
}

bool CShopAction::Update(float) {
  if (sellTotal_ == 0 && buyTotal_ == 0) return true;
  // Without a dialog nothing can be asked, so the action ends and no trade takes place.
  if (!dialog_) return true;
  if (sellTotal_ != 0) return UpdateSale();
  return UpdateBill();
}
