#pragma once
// CShopAction: the conversation with a shopkeeper the player talks to. The
// keeper turns to the player; with nothing to trade he only greets (and
// loses an action). Otherwise he offers to buy what the player laid down in
// the shop room, then asks for the unpaid goods the player carries, each as
// a yes/no question of the dungeon menus' dialog; refusing the sale still
// leads to the bill. It has no command sequence: Update polls the dialog.
// The floor's shop (CDungeonMap::GetShop) does the trade. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "game/action/action.h"

class CShop;

// The yes/no dialog the conversation asks through (the dungeon menus').
class IShopDialog {
 public:
  static constexpr int32_t kNoAnswer = 0;
  static constexpr int32_t kYes = 1;
  static constexpr int32_t kNo = 2;

  virtual ~IShopDialog() = default;
  // Opens the question.
  virtual void Show(const std::string& text) = 0;
  virtual bool IsOpen() const = 0;
  // kNoAnswer while the question waits, else kYes or kNo.
  virtual int32_t GetAnswer() const = 0;
  virtual void Close() = 0;
  // Drops the key presses still pending for the floor.
  virtual void ClearInput() = 0;
};

class CShopAction : public ActAction {
 public:
  // Plays the current shopkeeper's voice row (PlayShopVoice by default).
  using VoicePlayer = std::function<void(int row)>;

  // Shop voice rows the conversation plays.
  static constexpr int kGreetingVoice = 2;
  static constexpr int kBuyQuestionVoice = 3;
  static constexpr int kSellQuestionVoice = 4;
  static constexpr int kThanksVoice = 5;
  static constexpr int kNotEnoughVoice = 6;
  static constexpr int kRidiculeVoice = 7;
  static constexpr int kAllGoodsVoice = 8;

  CShopAction(CActor* player, CActor* shopkeeper, IShopDialog* dialog, VoicePlayer voice = {});

  eActionType GetType() const override { return eActionType::Shop; }
  // The keeper faces the player; the totals are taken; with both 0 the
  // greeting is logged and voiced and the keeper loses an action. True.
  bool Start() override;
  // True once the conversation is over.
  bool Update(float dt) override;

  int32_t GetSellTotal() const { return sellTotal_; }
  int32_t GetBuyTotal() const { return buyTotal_; }

 private:
  CShop* Shop() const;
  // Logs the line and plays the voice row.
  void Say(const char* key, int voice);
  // Opens the question with the total and plays the voice row.
  void Ask(const char* key, int32_t total, int voice);
  bool UpdateSale();
  bool UpdateBill();
  // Every item the player carries is unpaid shop goods (or he carries none).
  bool CarriesOnlyGoods() const;

  CActor* shopkeeper_;
  IShopDialog* dialog_;
  VoicePlayer voice_;
  int32_t sellTotal_ = 0;
  int32_t buyTotal_ = 0;
};
