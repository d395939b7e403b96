#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "gacha/draw/gacha_checker.h"
#include "gacha/draw/gacha_gift_list.h"
#include "gacha/long_press_list_item.h"
#include "gacha/windows/random_gift_window.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"
#include "ui/windows/lazy_window.h"

namespace ui::gacha {

class GachaCheckWindow;

// The base of the windows that confirm a draw.
class IGachaCheckWindow : public cmn::CmnWindowBase {
 protected:
  Ref<SceneObject> filterObject;

 public:
  Event<const proto::GachaInfo&> OnExecGachaFunc;
  Event<> OnCloseButtonFunc;
  Event<const proto::GachaInfo&> OnOpenUnitRatioFunc;

  // The filter shows while the window stands over the draw result.
  void SetActiveFilter(bool is_active);
  virtual void SetGachaInfos(const std::vector<proto::GachaInfo>& /*gacha_infos*/) {}
  virtual void ClearEvents();
  void RunExecGachaEvent(const proto::GachaInfo& gacha) { OnExecGachaFunc(gacha); }
  void RunCloseButtonEvent() { OnCloseButtonFunc(); }
  void RunOpenUnitRatioEvent(const proto::GachaInfo& gacha) { OnOpenUnitRatioFunc(gacha); }

 protected:
  // A card's information opened over the window takes the key first, and is closed.
  void DoNotifyBack() override;

  COMPONENT(IGachaCheckWindow, CmnWindowBase, BIND(filterObject));
};

// One draw button, with its count, price and comment. In its close mode it closes the window.
class GachaCheckWindowBtn : public OZMComponent {
 public:
  bool initialize(const proto::GachaInfo* gacha);
  bool initialize(const proto::GachaInfo* gacha, GachaChecker::ErrorType error);
  void setNormalBtn();
  void setCloseBtn();

 private:
  void onClick();

  Ref<GachaCheckWindow> m_window;
  Ref<Label> m_label_num;
  Ref<Label> m_label_point;
  Ref<Label> m_label_comment;
  Ref<SceneObject> m_obj_gacha_btn;
  Ref<SceneObject> m_label_btn;
  std::optional<proto::GachaInfo> m_gacha_info;
  bool m_is_close = false;
  COMPONENT(GachaCheckWindowBtn, OZMComponent,
            BIND(m_window, m_label_num, m_label_point, m_label_comment, m_obj_gacha_btn,
                 m_label_btn),
            HANDLERS(onClick));
};

// What the player holds of the currency that a draw costs.
class GachaCheckWindowPayObj : public OZMComponent {
 public:
  static constexpr int32_t BondsPointIconID = 10020;
  static constexpr int32_t CrystalIconID = 10050;

  bool initialize(const proto::GachaInfo* gacha);
  // A single and a multiple draw, in two currencies side by side when they differ.
  bool initialize(const proto::GachaInfo* left, const proto::GachaInfo* right);

 private:
  static void setPayData(const proto::GachaInfo& gacha, Ref<common::ItemImage> icon,
                         Ref<Label> label);
  static void showPicture(Ref<common::ItemImage> icon, int32_t pict_id);

  Ref<SceneObject> m_one_group_obj;
  Ref<common::ItemImage> m_one_pay_icon_tex;
  Ref<Label> m_one_pay_num_label;
  Ref<SceneObject> m_two_group_obj;
  Ref<common::ItemImage> m_two_pay_icon_left_tex;
  Ref<common::ItemImage> m_two_pay_icon_right_tex;
  Ref<Label> m_two_pay_num_left_label;
  Ref<Label> m_two_pay_num_right_label;
  Ref<SceneObject> m_coin_group_obj;
  Ref<common::ItemImage> m_coin_icon_left_tex;
  Ref<common::ItemImage> m_coin_icon_right_tex;
  Ref<Label> m_coin_num_left_label;
  Ref<Label> m_coin_num_right_label;
  COMPONENT(GachaCheckWindowPayObj, OZMComponent,
            BIND(m_one_group_obj, m_one_pay_icon_tex, m_one_pay_num_label, m_two_group_obj,
                 m_two_pay_icon_left_tex, m_two_pay_icon_right_tex, m_two_pay_num_left_label,
                 m_two_pay_num_right_label, m_coin_group_obj, m_coin_icon_left_tex,
                 m_coin_icon_right_tex, m_coin_num_left_label, m_coin_num_right_label));
};

// One chosen prize of a summon whose prizes the player picks, in the confirmation's list. The rows
// of the pick scene build on it, and open their prize on a long press.
class GachaCheckWindowListItem : public LongPressListItem {
 public:
  // The list is laid out only beside the scene that holds the choice.
  void onCreate() override;
  bool updateItem() override;

 protected:
  virtual void setCardIcon();
  // A prize is one of its kind: neither a count nor an owned mark on the icon.
  void showPrize(const proto::RewardInfo& prize);
  // The confirmation's own rows open nothing.
  void onLongPress() override {}

  Ref<common::RewardIcon> m_reward_icon;
  COMPONENT(GachaCheckWindowListItem, LongPressListItem, BIND(m_reward_icon));
};

// Confirms the draw of a gacha: "Gacha_WindowCheck". It shows the gacha, its price, the player's
// holdings and the way to its odds.
class GachaCheckWindow : public IGachaCheckWindow {
 public:
  enum class ButtonType { OneButton, TwoButton };

  void SetGachaInfos(const std::vector<proto::GachaInfo>& gacha_infos) override;
  // The gacha shown first, which the odds button and the banner act on.
  const std::optional<proto::GachaInfo>& shownGacha() const { return topDispGachaInfo; }
  // The callback runs when the player has finished with the window.
  void OpenItemInfoWindow(const proto::RewardInfo& info, Action callback);
  void OpenRandomGiftWindow(const proto::RewardInfo& info, Action callback);

 protected:
  // The gift windows go with the confirmation, their scene objects too.
  void onDestroyed() override;
  bool DoInitialize() override;
  void OnClosed() override;
  void DoNotifyBack() override;
  void DoClose() override;

 private:
  // The texts of a layout, and the banner of the one that has it.
  struct InfoDesc {
    Ref<Label> m_title_label;
    Ref<Label> m_body_label;
    Ref<SceneObject> m_banner_obj;
    Ref<TextureWidget> m_banner_tex;
    FIELDS(m_title_label, m_body_label, m_banner_obj, m_banner_tex);
  };
  struct SelInfoDesc {
    Ref<Label> m_title_label;
    Ref<common::DynamicList> m_lineup_list;
    FIELDS(m_title_label, m_lineup_list);
  };

  void OnCloseButton() { RunCloseButtonEvent(); }
  void OnOpenUnitRatioWindow();
  void OnBanner();
  void SetupErrorDisp(GachaChecker::ErrorType e, const proto::GachaInfo& g);
  void SetupSingleGachaInfoDisp(const proto::GachaInfo& g);
  void SetupMultiGachaInfoDisp(const proto::GachaInfo& left, const proto::GachaInfo& right);
  void SetButtonType(ButtonType type);
  void showOddsButton(const proto::GachaInfo& g);
  void showBanner(const std::string& url);
  void showGifts(const proto::GachaInfo& g);
  void showChosenPrizes();

  Ref<common::DynamicList> lineup_list;
  Ref<SceneObject> oneButtonGroup;
  Ref<SceneObject> twoButtonGroup;
  Ref<SceneObject> inBannerGroup;
  Ref<SceneObject> labelOnlyGroup;
  Ref<SceneObject> selGachaGroup;
  InfoDesc inBannerDesc;
  InfoDesc labelOnlyDesc;
  SelInfoDesc selGachaDesc;
  Ref<GachaCheckWindowBtn> centerButton;
  Ref<GachaCheckWindowBtn> leftButton;
  Ref<GachaCheckWindowBtn> rightButton;
  Ref<GachaCheckWindowPayObj> payObj;
  // The description block, which each layout places.
  Ref<SceneObject> info;
  Ref<SceneObject> giftObj;
  Ref<GachaGiftList> giftList;
  Ref<SceneObject> gachaOddBtn;
  Ref<Label> gachaOddBtnLbl;
  std::optional<proto::GachaInfo> topDispGachaInfo;
  InfoDesc currentDesc;
  // Counts the layouts, so that a banner can tell whether its gacha is still the one shown.
  int32_t m_layout_count = 0;
  // Until the reward icons' templates are there, the gift list's fill waits for them.
  bool isIconLoading = true;
  Action callbackFinishReadRewardIcon;
  LazyWindow<GachaLineupItemInfoWindow> windowItemInfo{"Gacha_WindowInfo"};
  LazyWindow<GachaRandomGiftWindow> windowRandomGift{"Gacha_WindowSetChk"};
  COMPONENT(GachaCheckWindow, IGachaCheckWindow,
            BIND(lineup_list, oneButtonGroup, twoButtonGroup, inBannerGroup, labelOnlyGroup,
                 selGachaGroup, inBannerDesc, labelOnlyDesc, selGachaDesc, centerButton, leftButton,
                 rightButton, payObj, info, giftObj, giftList, gachaOddBtn, gachaOddBtnLbl),
            HANDLERS(OnCloseButton, OnOpenUnitRatioWindow, OnBanner));
};

}  // namespace ui::gacha
