#pragma once

#include "engine/widgets/label.h"
#include "net/api/gacha/draw.h"
#include "net/api/records/item.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class RewardIcon;
}

namespace ui::cmn {

// Asks whether to open one gacha item or several: "Cmn_WindowGachaChk01". Its owner closes it.
class CmnWindowGachaCheck : public CmnWindowBase {
 public:
  // The most that one draw opens.
  int32_t USE_ITEM_MAX = 10;

  using CmnWindowBase::Open;
  // Does nothing for an item that is no gacha item.
  void Open(const Ptr<proto::ItemInfo>& info);

 private:
  void onDestroyed() override;
  void DoNotifyBack() override { OnCloseButton(); }
  void OnClickOneUseBtn() { decide(1); }
  void OnClickMultiUseBtn() { decide(m_use_item_max); }
  void OnCloseButton() { OnCloseButtonFunc(); }
  void decide(int32_t count);

  Ref<Label> m_use_item_name;
  Ref<Label> m_use_item_num_lbl;
  Ref<Label> m_multi_use_btn_lbl;
  Ref<SceneObject> m_onlyOneUseBtn;
  Ref<SceneObject> m_canUseMultiBtn;

 public:
  Event<> OnCloseButtonFunc;
  // With the count; the close event follows it.
  Event<int32_t> OnGachaDecisionButton;

 private:
  int32_t m_use_item_max = 0;

  COMPONENT(CmnWindowGachaCheck, CmnWindowBase,
            BIND(m_use_item_name, m_use_item_num_lbl, m_multi_use_btn_lbl, m_onlyOneUseBtn,
                 m_canUseMultiBtn),
            HANDLERS(OnClickOneUseBtn, OnClickMultiUseBtn, OnCloseButton));
};

// Lists what the last item gacha gave, and offers the same draw again: "Cmn_WindowGachaChk02". Its
// owner closes it.
class CmnWindowGachaResult : public CmnWindowBase {
 private:
  void DoOpen() override;
  void OnClickReUseItemButton();
  void OnCloseButton() { OnCloseButtonFunc(); }

  Ref<SceneObject> useItemBtn;
  Ref<SceneObject> closeBtn;
  Ref<common::DynamicList> rewardList;
  Ref<Label> reUseCountLbl;
  Ref<Label> itemCountLbl;

 public:
  Event<> OnCloseButtonFunc;
  // With the count; the close event follows it.
  Event<int32_t> OnReUseItemFunc;

 private:
  // The count of the draw that is shown, which a draw again repeats.
  int32_t m_prev_count = 0;

  COMPONENT(CmnWindowGachaResult, CmnWindowBase,
            BIND(useItemBtn, closeBtn, rewardList, reUseCountLbl, itemCountLbl),
            HANDLERS(OnClickReUseItemButton, OnCloseButton));
};

class CmnGachaResultRewardListItem : public common::DynamicListItem {
 public:
  // The icon's templates start loading with the row.
  void onCreate() override;
  bool updateItem() override;

 private:
  Ref<common::RewardIcon> m_reward_icon;
  Ref<SceneObject> m_bg_obj;
  // The element that the icon shows: of which reply, at which place.
  Ptr<proto::GachaItemPlayReceiveData> m_shown_reply;
  int32_t m_shown_index = -1;
  COMPONENT(CmnGachaResultRewardListItem, DynamicListItem, BIND(m_reward_icon, m_bg_obj));
};

}  // namespace ui::cmn
