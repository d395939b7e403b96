#pragma once

#include "gacha/gacha_selector.h"
#include "gacha/long_press_list_item.h"
#include "gacha/windows/item_info_window.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/lazy_window.h"

namespace ui::gacha {

// Everything that a gacha group can give: "Gacha_WindowLineup". A long press on a prize shows it.
class GachaLineupWindow : public cmn::CmnWindowBase {
 public:
  // Asks for the lineups of all gachas of the group, and opens when they are there.
  void OpenAndSetData(int32_t gachaid, const GachaSelector::GroupData& group, int32_t popupid);
  std::optional<proto::GachaLineupInfo> GetGachaLinenupInfo(int32_t index) const;
  // The current gacha's prizes; empty without a reply.
  const std::vector<proto::GachaLineupInfo>& GetGachaLinenupInfoArray() const;
  // The reply shown, or none.
  const Ptr<proto::GachaLineupShow2ReceiveData>& _lineup() const { return m_lineup; }
  // Cards, spheres and buddies show in their own views, with this window closed until they close;
  // everything else, and those whose view is absent, in the item info window over it.
  void OnOpenDetail(const proto::GachaLineupInfo& info);
  void OpenItemInfoWindow(const proto::RewardInfo& reward_info);
  bool NotifyBack() override;
  // One wait more or less before the window may open: an open asked for meanwhile comes when the
  // last wait has ended.
  void SetWait() { InitWait(); }
  void EndWait() { InitWaitEnd(); }

 protected:
  // The own item info window goes with it.
  void onDestroyed() override;
  bool DoInitialize() override;
  void DoClose() override;

 private:
  bool OnSetData();
  void OnOpenAndSetData();
  void Reopen();
  // The lineup's answer opens the window once the reward icons' templates are there, behind a wall
  // meanwhile.
  void OnLineupAnswered();
  void SetIconLoadingWait();
  void EndIconLoadingWait();
  void OnClickClose() { Close(); }
  void OnClickMercenary() { OnClickType(GACHA_DRAVEL_SELECT_TYPE::MERCENARY); }
  void OnClickGoldwarden() { OnClickType(GACHA_DRAVEL_SELECT_TYPE::GOLDWARDEN); }
  void OnClickThief() { OnClickType(GACHA_DRAVEL_SELECT_TYPE::THIEF); }
  void OnClickSinger() { OnClickType(GACHA_DRAVEL_SELECT_TYPE::SINGER); }
  void OnClickTypeMix() { OnClickType(GACHA_DRAVEL_SELECT_TYPE::MIX); }
  void OnClickType(GACHA_DRAVEL_SELECT_TYPE type);
  void OnClickChangeGachaNum();
  void SetGachaIDFromDefaultDravalType();
  // False, leaving the current gacha, when the group has none of `type` at the current size.
  bool SetGachaIDFromDravalType(GACHA_DRAVEL_SELECT_TYPE type);
  void UpdateVisibleTypeButton();
  void UpdateSelectTypeButton();
  // Finds the current gacha among the gachas of the reply held.
  void SetGachaIndex();
  const proto::GachaLineupGachaInfo* current() const;

  // The window's body: on while the list is filled, off until the open clip begins.
  Ref<SceneObject> m_scale_obj;
  Ref<common::DynamicList> m_lineup_list;
  Ref<Label> m_desc_label;
  // Index t belongs to commander type t + 1.
  std::vector<Ref<SceneObject>> typeButtonObj;
  std::vector<Ref<Sprite>> typeButtonSprite;
  Ref<SceneObject> changeGachaNumButtonObj;
  Ref<Label> gachaNumLabel;
  int32_t m_gachaid = 0;
  bool m_is_icon_loading = true;
  bool m_is_open_request = false;
  LazyWindow<GachaLineupItemInfoWindow> m_item_info_window{"Gacha_WindowInfo"};
  // Of the current gacha among the reply's, -1 when the reply has none of it.
  int32_t gachaLinupIndex = -1;
  std::optional<GachaSelector::GroupData> groupData;
  Color enableColor{1, 1, 1, 1};
  Color disableColor{0.5f, 0.5f, 0.5f, 1};
  // The draw size whose gachas are offered.
  int32_t gachaCount = 0;
  Ptr<proto::GachaLineupShow2ReceiveData> m_lineup;
  COMPONENT(GachaLineupWindow, CmnWindowBase,
            BIND(m_scale_obj, m_lineup_list, m_desc_label, typeButtonObj, typeButtonSprite,
                 changeGachaNumButtonObj, gachaNumLabel),
            HANDLERS(OnClickClose, OnClickMercenary, OnClickGoldwarden, OnClickThief, OnClickSinger,
                     OnClickTypeMix, OnClickChangeGachaNum));
};

// One prize, with its count and a mark when it is not new to the player.
class GachaLineupWindowListItem : public LongPressListItem {
 public:
  bool updateItem() override;

 protected:
  bool canLongPress() const override { return !cacheRunner && IsValid(); }
  PressState pressState() override { return {m_is_press, m_is_over, m_press_pos}; }

 private:
  bool IsValid() const;
  void SetCardIcon(const proto::RewardInfo& prize);
  void onLongPress() override;
  // Gets the prize's skill numbers before its detail opens.
  void OpenDetailAsync();

  Ref<GachaLineupWindow> m_admin_window;
  Ref<Sprite> m_acquired_icon;
  Ref<common::RewardIcon> m_reward_icon;
  Ref<SceneObject> m_bg_obj;
  Ref<Label> m_num_label;
  bool m_is_over = false;
  Vec3 m_press_pos;
  ::battle::SkillParameterCacheRunner::Run cacheRunner;
  // Whether the press began on this item.
  bool m_is_press = false;
  COMPONENT(GachaLineupWindowListItem, LongPressListItem,
            BIND(m_admin_window, m_acquired_icon, m_reward_icon, m_bg_obj, m_num_label));
};

}  // namespace ui::gacha
