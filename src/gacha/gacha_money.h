#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/user.h"
#include "shared/singleton/singleton.h"

// The player's bond points, crystals and summoning tickets on the gacha screen. It follows every
// change of the user record.
class GachaMoneyDispUpdater : public OZMComponent {
 public:
  static constexpr int32_t TicketItemID = 2000;

  void UpdateDisp();
  void UpdateMoneyDisplay(const proto::UserInfo& user_info);

  void onCreate() override;
  void onDestroyed() override;

 private:
  void OnUpdateUserInfo(const Ptr<proto::UserInfo>& user_info) {
    if (user_info) UpdateMoneyDisplay(*user_info);
  }

  // The crystal and bond point panels.
  Ref<SceneObject> chargesPointObject;
  Ref<SceneObject> bondsPointObject;
  Ref<Label> crystalNumLabel;
  Ref<Label> bondsNumLabel;
  Ref<Label> ticketNumLabel;
  COMPONENT(GachaMoneyDispUpdater, OZMComponent,
            BIND(chargesPointObject, bondsPointObject, crystalNumLabel, bondsNumLabel,
                 ticketNumLabel));
};
