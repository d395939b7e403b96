#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/presents/present_box.h"
#include "shop/presents/present_mgr.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

// What the rows of the box and of the history both show: the reward and the message.
class Present_ListItem : public ui::common::DynamicPickerItem {
 public:
  virtual void setParam(const proto::PresentBoxInfo& present);

 protected:
  // Shows the one at this row's index. False when there is none.
  bool showFrom(const std::vector<proto::PresentBoxInfo>& presents);

  std::optional<proto::PresentBoxInfo> present_info;

 private:
  void setIcon(const proto::RewardInfo& reward);
  void setNum(const proto::RewardInfo& reward);

  Ref<ui::common::RewardIcon> m_reward_icon;
  Ref<SceneObject> m_icon_bg_obj;
  Ref<Label> label_item_name;
  Ref<Label> label_item_num;
  Ref<Label> label_item_message;
  COMPONENT(Present_ListItem, DynamicPickerItem,
            BIND(m_reward_icon, m_icon_bg_obj, label_item_name, label_item_num,
                 label_item_message));
};

// A present in the box, with its age, its deadline and the button that takes it.
class Present_BoxInfo : public Present_ListItem {
 public:
  bool updateItem() override;
  void setParam(const proto::PresentBoxInfo& present) override;

 private:
  void setRecieveDay(uint32_t elapsed_seconds);
  void setLimitTime(uint32_t limit_tm);
  void getPresent();

  Ref<SceneObject> m_limit_obj;
  Ref<Label> label_limit_day;
  Ref<Label> label_limit_time;
  Ref<Label> label_received_date;
  COMPONENT(Present_BoxInfo, Present_ListItem,
            BIND(m_limit_obj, label_limit_day, label_limit_time, label_received_date),
            HANDLERS(getPresent));
};

// A present that has been taken.
class Present_LogInfo : public Present_ListItem {
 public:
  bool updateItem() override;
  void setParam(const proto::PresentBoxInfo& present) override;

 private:
  Ref<SceneObject> m_auto_mat_used_obj;
  COMPONENT(Present_LogInfo, Present_ListItem, BIND(m_auto_mat_used_obj));
};

namespace ui::cmn {

// Lets the player choose the kinds of presents that are listed: "Present_FilterPopup".
class PresentFilterPopup : public CmnWindowBase {
 public:
  using CmnWindowBase::Open;
  // The callback gets the new `PresentMgr::filter`, unless the player cancels.
  void Open(Callback<void(int32_t)> cb);

 private:
  void DoOpen() override;
  void showFilter(PresentMgr::Filter filter);
  void toggle(PresentMgr::Filter bit);
  void OnLimitClick();
  void OnCardClick();
  void OnOtherClick();
  void OnConfirm();
  void OnCancel() { Close(); }

  PresentMgr::Filter currentFilter = PresentMgr::None;
  Callback<void(int32_t)> OnConfirmCB;
  Ref<Sprite> limitSprite;
  Ref<Sprite> cardSprite;
  Ref<Sprite> otherSprite;
  COMPONENT(PresentFilterPopup, CmnWindowBase, BIND(limitSprite, cardSprite, otherSprite),
            HANDLERS(OnLimitClick, OnCardClick, OnOtherClick, OnConfirm, OnCancel));
};

}  // namespace ui::cmn
