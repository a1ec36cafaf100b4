#pragma once
// The last view of the character select: the chosen player and partner side
// by side with their names and equipment (the player alone, centred, when
// there is no partner), asking for confirmation. OK sends
// EvtCloseRequestMsg(own id, 1), cancel EvtCloseRequestMsg(own id, 0). The
// equipment is the floor party's actor's where the character is in the
// party, else the game data's stored entry for the character (none stored:
// every slot reads "none"). Main thread only.
#include <cstdint>
#include <memory>

#include "game/ui/status/statusmenu.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class ActorImage;
class ActorNameBar;
class TitleBar;
class UISprite;

class CharacterConfirmMenu final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("CharacterConfirmMenu");
  enum Result : int32_t { ResultBack = 0, ResultConfirmed = 1 };

  explicit CharacterConfirmMenu(StatusFloorSource floor = {});
  ~CharacterConfirmMenu() override;

  void Build() override;
  // Titles the view and centres the title.
  void OnActivate() override;
  // Hides both pictures.
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Shows the pair (partner -1: the player alone), sliding the pictures in.
  void ShowSelection(int32_t player, int32_t partner);

  ActorImage* GetPlayerPicture() const { return playerPicture_; }
  ActorImage* GetPartnerPicture() const { return partnerPicture_; }
  UISprite* GetPlayerBackdrop() const { return playerBackdrop_; }
  UISprite* GetPartnerBackdrop() const { return partnerBackdrop_; }
  TitleBar* GetTitle() const { return title_; }
  ActorNameBar* GetPlayerNameBar() const { return playerNameBar_; }
  ActorNameBar* GetPartnerNameBar() const { return partnerNameBar_; }

 private:
  // Shows the picture of the type (hidden for -1), from alpha 0.
  static void ShowPicture(ActorImage& picture, int32_t actorType);
  // The name and the three slots' item names of the character.
  void ShowNames(ActorNameBar& bar, int32_t actorType, bool isPlayer) const;

  StatusFloorSource floor_;
  ActorImage* playerPicture_ = nullptr;
  ActorImage* partnerPicture_ = nullptr;
  UISprite* playerBackdrop_ = nullptr;
  UISprite* partnerBackdrop_ = nullptr;
  TitleBar* title_ = nullptr;
  ActorNameBar* playerNameBar_ = nullptr;
  ActorNameBar* partnerNameBar_ = nullptr;
};

}  // namespace Orrin::UI
