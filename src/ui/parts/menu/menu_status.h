#pragma once

#include <functional>

#include "home/windows/rookie_info_window.h"
#include "net/api/records/user.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/sliding/ui_in_out.h"

namespace menu {

// Tells when the player levels up and when their points are full. It follows the finger that holds
// the status panel, and closes when that lifts.
class Menu_StatusInfoPopup : public OZMComponent {
 public:
  Ref<UI_InOutObject> popup() const { return m_popup; }
  void SetParam(const proto::UserInfo& user_info);
  void UpdateAP();
  void UpdateBP();
  void SetAP();
  void SetBP();

  void onFrame() override;

 private:
  // Labels of an inactive panel are changed while it is briefly shown.
  void whileShown(const std::function<void()>& change);

  // Its origin is its left edge, and its parent the top left anchor.
  Ref<UI_InOutObject> m_popup;
  Ref<Label> m_ap_label;
  Ref<Label> m_bp_label;
  Ref<Label> m_exp_label;
  // As wide as the pop-up.
  Ref<SceneObject> m_base_trans;
  COMPONENT(Menu_StatusInfoPopup, OZMComponent,
            BIND(m_popup, m_ap_label, m_bp_label, m_exp_label, m_base_trans));
};

// The player's level, action and battle points, crystals and rookie mark.
class Menu_Status : public UI_InOutObject {
 public:
  void SetParam(const Ptr<proto::UserInfo>& user_info);
  void SetRookie();

  void onCreate() override;
  void onDestroyed() override;

 private:
  void hideBarsOrCatchUp();
  void SetEXP(int32_t now, int32_t max);
  void SetAP();
  void SetAP(int32_t now, int32_t max);
  void SetAPTime(int32_t min, int32_t sec);
  void SetBP();
  void SetBP(int32_t now, int32_t max);
  void SetBPTime(int32_t min, int32_t sec);
  void OnUserInfoCoinReceive(const Ptr<proto::UserInfo>& info);
  void OnPressPopupOpen();
  void OnClickRookie();

  Ref<ui::common::NumberTipSpriteLong> m_lv_num;
  Ref<ui::common::SpriteBar> m_exp_bar;
  std::vector<Ref<Sprite>> m_ap_icon;
  Ref<Label> m_ap_time_label;
  Ref<ui::common::SpriteBar> m_bp_bar;
  Ref<Label> m_bp_time_label;
  Ref<Label> m_bp_now_label;
  Ref<Label> m_bp_max_label;
  Ref<Label> m_crystal_label;
  Ref<Menu_StatusInfoPopup> m_info_popup;
  Ref<SceneObject> m_rookie_obj;
  // Made on the first tap on the rookie mark.
  Ref<RookieInfoWindow> m_rookie_info_window;
  COMPONENT(Menu_Status, UI_InOutObject,
            BIND(m_lv_num, m_exp_bar, m_ap_icon, m_ap_time_label, m_bp_bar, m_bp_time_label,
                 m_bp_now_label, m_bp_max_label, m_crystal_label, m_info_popup, m_rookie_obj),
            HANDLERS(OnPressPopupOpen, OnClickRookie));
};

}  // namespace menu
