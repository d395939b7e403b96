#pragma once

#include "net/api/core/popup.h"
#include "quest/missions/mission_views.h"
#include "ui/parts/popups/popup_window_base.h"
#include "ui/windows/lazy_window.h"
#include "ui/windows/window_mgr.h"

namespace proto {
struct MissionInfo;
struct RewardInfo;
}  // namespace proto

namespace ui::common {
class ButtonEvents;
class DynamicList;
class DynamicListItem;
class RewardIcon;
}  // namespace ui::common

namespace ui {

// Advertises a mission with its rewards, and leads to it: "Popup_WindowMission".
class InduceMissionWindow : public PopupWindowBase {
 public:
  static void Open(const PopupParam& param);
  // The window manager's request for this window, serving the pop-up now current.
  static WindowMgr::CreateData create(const PopupParam& param);

  // Shows a reward with its count on one row of the reward list.
  static void setupRewardIcon(common::RewardIcon& icon, const proto::RewardInfo& info);

 protected:
  void UpdateUIOverride(const PopupParam& param) override;
  void DoDestroy() override;

 private:
  static void fill(Ref<SceneObject> obj, const PopupParam& param);
  void OnClickDetailButton(Ref<SceneObject> button);
  void OnClickDecisionButton(Ref<SceneObject> /*button*/) { clickDecisionButtonEvent(); }
  void showRewards();

  Ref<Label> m_mission_name_label;
  Ref<SceneObject> m_banner_root;
  Ref<Label> m_note_label;
  Ref<SceneObject> challengeBtn;
  Ref<common::DynamicList> rewardList;
  Ref<common::DynamicListItem> baseListItem;
  // Rewards shown side by side without scrolling.
  static constexpr int32_t maxItemCount = 4;
  // Made on the first tap on the details; a load that fails is tried again on the next.
  LazyWindow<MissionDetailWindow> missionDetailWindow{"Mission_InfoWindow"};
  Callback<Ptr<const proto::MissionInfo>()> missionInfoFunc;
  Action clickDecisionButtonEvent;
  COMPONENT(InduceMissionWindow, PopupWindowBase,
            BIND(m_mission_name_label, m_banner_root, m_note_label, challengeBtn, rewardList,
                 baseListItem),
            HANDLERS(OnClickDetailButton, OnClickDecisionButton));
};

// Leads into a battle against a boss: "Popup_WindowQuest".
class InduceQuestWindow : public PopupWindowBase {
 public:
  static void Open(const PopupParam& param);
  // The window manager's request for this window, serving the pop-up now current.
  static WindowMgr::CreateData create(const PopupParam& param);

 protected:
  void UpdateUIOverride(const PopupParam& /*param*/) override {}
  void DoDestroy() override;

 private:
  static void fill(Ref<SceneObject> obj, const PopupParam& param);
  void OnClickDecisionButton(Ref<SceneObject> /*button*/) { clickDecisionButtonEvent(); }

  Action clickDecisionButtonEvent;
  COMPONENT(InduceQuestWindow, PopupWindowBase, HANDLERS(OnClickDecisionButton));
};

// A notice with a text and perhaps a banner: "Popup_WindowInfo".
class InformationWindow : public PopupWindowBase {
 public:
  static void Open(const PopupParam& param);
  // The window manager's request for this window, serving the pop-up now current.
  static WindowMgr::CreateData create(const PopupParam& param);

 protected:
  void UpdateUIOverride(const PopupParam& /*param*/) override {}

 private:
  static void fill(Ref<SceneObject> obj, const PopupParam& param);
  COMPONENT(InformationWindow, PopupWindowBase);
};

// Announces a present, and leads to the present box: "Popup_WindowPresent".
class PresentWindow : public PopupWindowBase {
 public:
  static void Open(const PopupParam& param);
  // The window manager's request for this window, serving the pop-up now current.
  static WindowMgr::CreateData create(const PopupParam& param);

 protected:
  void UpdateUIOverride(const PopupParam& param) override;
  void DoDestroy() override;

 private:
  static void fill(Ref<SceneObject> obj, const PopupParam& param);
  void OnClickDecisionButton(Ref<SceneObject> /*button*/) { clickDecisionButtonEvent(); }
  void OnClickInformationButton(Ref<SceneObject> /*button*/) { clickInfomationButtonEvent(); }

  Ref<common::ButtonEvents> m_infomation_button;
  Ref<common::RewardIcon> m_reward_icon;
  Callback<std::optional<proto::RewardInfo>()> rewardInfoFunc;
  Action clickInfomationButtonEvent;
  Action clickDecisionButtonEvent;
  COMPONENT(PresentWindow, PopupWindowBase, BIND(m_infomation_button, m_reward_icon),
            HANDLERS(OnClickDecisionButton, OnClickInformationButton));
};

// Offers a draw of a gacha, its lineup, and a cancel that asks first: "Popup_WindowGacha".
class SpecialGachaWindow : public PopupWindowBase {
 public:
  static void Open(const PopupParam& param);
  // The window manager's request for this window, serving the pop-up now current.
  static WindowMgr::CreateData create(const PopupParam& param);

 protected:
  void DoDestroy() override;
  void DoNotifyBack() override;
  void UpdateUIOverride(const PopupParam& param) override;

 private:
  static void fill(Ref<SceneObject> obj, const PopupParam& param);
  void OnGachaButton(Ref<SceneObject> button);
  void OnLineupButton(Ref<SceneObject> /*button*/) { clickLineupButtonEvent(); }
  // Asks first; a yes cancels the offer.
  void OnCancelButton(Ref<SceneObject> button);
  void confirmCancel();

  Action clickGachaButtonEvent;
  Action clickLineupButtonEvent;
  bool isOpenConfirmWindow = false;
  COMPONENT(SpecialGachaWindow, PopupWindowBase,
            HANDLERS(OnGachaButton, OnLineupButton, OnCancelButton));
};

// Offers an item of the shop for crystals: "Popup_WindowItemShop".
class SpecialItemShopWindow : public PopupWindowBase {
 public:
  static void Open(const PopupParam& param);
  // The window manager's request for this window, serving the pop-up now current.
  static WindowMgr::CreateData create(const PopupParam& param);

 protected:
  bool DoInitialize() override;
  void DoDestroy() override;
  void DoNotifyBack() override;
  void UpdateUIOverride(const PopupParam& param) override;

 private:
  static void fill(Ref<SceneObject> obj, const PopupParam& param);
  void OnBuyButton(Ref<SceneObject> button);
  void OnBuyItem();
  void unsubscribe();

  Ref<SceneObject> m_item_list_root;
  Ref<Label> m_item_list;
  Action clickBuybuttonEvent;
  bool m_is_subscribed = false;
  COMPONENT(SpecialItemShopWindow, PopupWindowBase, BIND(m_item_list_root, m_item_list),
            HANDLERS(OnBuyButton));
};

// A pop-up with a large banner over either a gacha's buttons or one decision button, laid out by
// the pop-up's type: "Popup_WindowSpecial".
class SpecialBigBannerWindow : public PopupWindowBase {
 public:
  static WindowMgr::CreateData create(const PopupParam& param);

 protected:
  void UpdateUIOverride(const PopupParam& param) override;

 private:
  static void fill(Ref<SceneObject> obj, const PopupParam& param);
  void OnClickDecisionButton(Ref<SceneObject> button);
  // Its gacha and lineup buttons only show the offer: a press on them does nothing.
  void OnGachaButton(Ref<SceneObject> /*button*/) {}
  void OnLineupButton(Ref<SceneObject> /*button*/) {}

  Ref<Label> m_button_text;
  Ref<SceneObject> m_gacha_root;
  Ref<common::ButtonEvents> m_button_event;
  // Nothing binds these yet: the window serves no pop-up type of its own.
  Action clickInfomationButtonEvent;
  Action clickDecisionButtonEvent;
  Callback<POPUP_TYPE()> windowTypeFunc = [] { return POPUP_TYPE::sizeof_POPUP_TYPE; };
  COMPONENT(SpecialBigBannerWindow, PopupWindowBase,
            BIND(m_button_text, m_gacha_root, m_button_event),
            HANDLERS(OnClickDecisionButton, OnGachaButton, OnLineupButton));
};

}  // namespace ui
