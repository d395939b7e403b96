#pragma once

#include "avatar/avatar.h"
#include "avatar/avatar_shop.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

// Buys one part, with the way to pay that the player picks among those on offer.
class AvatarShopPurchaseWindow : public ui::cmn::CmnWindowBase {
 public:
  void open(const AvatarShopList::Data& data, Callback<void(bool)> close_callback);
  void updateDisp();
  int32_t InitItemIndex();
  const AvatarShopList::Data& GetSelectAvatarPartsData() const { return m_open_data; }
  bool isAffordable(int32_t index) const;
  // Draws the entry again once its icon is there, while the window is open.
  void checkLoadIconEnd();

  void onFrame() override;
  // Shows those arrows and starts their swipe hint over.
  void playSwipeAnimation(bool left_swipe, bool right_swipe);
  void onCloseButton() { Close(); }
  // The arrows page to the way to pay before or after the one on show.
  void onLeftButton(Ref<SceneObject> button);
  void onRightButton(Ref<SceneObject> button);
  void onClickPurchase();
  void DoClose() override;

 private:
  void onBought(Ptr<const AvatarPartsCsvData> part);
  // The belt that confirms a purchase asks nothing of the window when it goes.
  void onCloseBelt() {}

  Ref<SceneObject> m_scale_obj;
  Ref<SceneObject> m_btn_obj;
  Ref<Label> m_name_label;
  Ref<Label> m_text_label;
  Ref<TextureWidget> m_avatar_tex;
  Ref<ui::common::DynamicPicker> m_need_item_set_list;
  Ref<SceneObject> m_left_arrow;
  Ref<SceneObject> m_right_arrow;
  AvatarShopList::Data m_open_data;
  int32_t m_lineupid = 0;
  Callback<void(bool)> m_close_callback;
  bool m_is_purchase = false;
  int32_t m_last_select_index = 0;
  bool is_busy = false;
  COMPONENT(AvatarShopPurchaseWindow, CmnWindowBase,
            BIND(m_scale_obj, m_btn_obj, m_name_label, m_text_label, m_avatar_tex,
                 m_need_item_set_list, m_left_arrow, m_right_arrow),
            HANDLERS(onCloseButton, onLeftButton, onRightButton, onClickPurchase));
};

// One way to pay: up to three prices, with what the player holds of each.
class AvatarShopPurchaseListItem : public ui::common::DynamicPickerItem {
 public:
  // A price cell: the currency's icon, the price and what the player holds of it.
  struct NeedItem {
    Ref<SceneObject> gameobject;
    Ref<ui::common::RewardIcon> reward_icon;
    Ref<Label> num_label;
    Ref<Label> possession_label;
    FIELDS(gameobject, reward_icon, num_label, possession_label);
  };

  bool updateItem() override;

 private:
  Ref<AvatarShopPurchaseWindow> m_root_window;
  std::array<NeedItem, Const::AVATAR_SHOP_SALES_MAX> m_need_items;
  COMPONENT(AvatarShopPurchaseListItem, DynamicPickerItem, BIND(m_root_window, m_need_items));
};

// Narrows the lineup to some commander types and slots. The choice lasts while the shop is up.
class AvatarShopSortWindow : public ui::cmn::CmnWindowBase {
 public:
  struct DravelBtn {
    Ref<Sprite> font;
    Ref<Sprite> btn;
    DRAVEL_TYPE dravel = DRAVEL_TYPE::NULL_;
    void setEnable(bool enable) const;
    FIELDS(font, btn, dravel);
  };
  struct SlotBtn {
    Ref<Sprite> font;
    Ref<Sprite> btn;
    AVATAR_PARTS_SLOT slot = AVATAR_PARTS_SLOT::HEAD;
    void setEnable(bool enable) const;
    FIELDS(font, btn, slot);
  };
  static constexpr int32_t kAll = 65535;

  Event<> me_notify_change_sort;

  void open();
  void onCreate() override;
  chr::DravelTypeMask mp_sort_dravel_mask() const { return m_sort_dravel_mask; }
  chr::SlotMask mp_sort_slot_mask() const { return m_sort_slot_mask; }
  void setSortDravel(const DravelBtn& btn);
  void setSortSlot(const SlotBtn& btn);
  void onCloseButton() { Close(); }
  void onClickDravle01() { onClickDravle(0); }
  void onClickDravle02() { onClickDravle(1); }
  void onClickDravle03() { onClickDravle(2); }
  void onClickDravle04() { onClickDravle(3); }
  void onClickDravle05() { onClickDravle(4); }
  void onClickSlot01() { onClickSlot(0); }
  void onClickSlot02() { onClickSlot(1); }
  void onClickSlot03() { onClickSlot(2); }
  void onClickSlot04() { onClickSlot(3); }
  void onClickSlot05() { onClickSlot(4); }
  void onClickSlot06() { onClickSlot(5); }
  void onClickSlot07() { onClickSlot(6); }
  void onClickSlot08() { onClickSlot(7); }
  void DoClose() override;

 private:
  void onClickDravle(int32_t index) { setSortDravel(m_dravel_btns.at(static_cast<size_t>(index))); }
  void onClickSlot(int32_t index) { setSortSlot(m_slot_btns.at(static_cast<size_t>(index))); }

  Ref<SceneObject> m_scale_obj;
  std::vector<DravelBtn> m_dravel_btns;
  std::vector<SlotBtn> m_slot_btns;
  chr::DravelTypeMask m_open_dravel_mask = kAll;
  chr::SlotMask m_open_slot_mask = kAll;
  chr::DravelTypeMask m_sort_dravel_mask = kAll;
  chr::SlotMask m_sort_slot_mask = kAll;
  COMPONENT(AvatarShopSortWindow, CmnWindowBase, BIND(m_scale_obj, m_dravel_btns, m_slot_btns),
            HANDLERS(onCloseButton, onClickDravle01, onClickDravle02, onClickDravle03,
                     onClickDravle04, onClickDravle05, onClickSlot01, onClickSlot02, onClickSlot03,
                     onClickSlot04, onClickSlot05, onClickSlot06, onClickSlot07, onClickSlot08));
};

// The parts of a series and what owning all of them earns.
class AvatarShopSeriesWindow : public ui::cmn::CmnWindowBase {
 public:
  struct AvatarParts {
    AVATAR_PARTS_SLOT slot = AVATAR_PARTS_SLOT::HEAD;
    Ref<SceneObject> gameobject;
    // The holder of the icon: shown while the cell holds a part.
    Ref<SceneObject> icon_link;
    Ref<BoxCollider> box_col;
    Ref<SceneObject> have_icon;
    Ref<TextureWidget> icon_tex;
    Ref<Sprite> cover_sprite;
    Ptr<const AvatarPartsCsvData> parts_csv_data;
    void setEnable(bool enable) const;
    // Only a part that is not owned yet can be tapped to buy it.
    void setEnableBoxCol(bool enable) const;
    FIELDS(slot, gameobject, icon_link, box_col, have_icon, icon_tex, cover_sprite);
  };
  struct CompleteReward {
    Ref<SceneObject> gameobject;
    Ref<ui::common::RewardIcon> reward_icon;
    std::optional<AvatarSeriesCompleteCsvData::CompleteReward> reward_data;
    FIELDS(gameobject, reward_icon);
  };

  Ref<AvatarShopList> mp_shop_list;

  void open(const AvatarShopList::Data& data);
  void updateDisp();
  void openPurchaseWindow(const Ptr<const AvatarPartsCsvData>& parts_csv_data);
  void openCompRewardWindow(const AvatarSeriesCompleteCsvData::CompleteReward& comp_reward);
  void onCloseButton() { Close(); }
  void onClickParts01() { onClickParts(0); }
  void onClickParts02() { onClickParts(1); }
  void onClickParts03() { onClickParts(2); }
  void onClickParts04() { onClickParts(3); }
  void onClickParts05() { onClickParts(4); }
  void onClickParts06() { onClickParts(5); }
  void onClickParts07() { onClickParts(6); }
  void onClickComp01() { onClickComp(0); }
  void onClickComp02() { onClickComp(1); }
  void onClickComp03() { onClickComp(2); }

 private:
  void onClickParts(size_t index) { openPurchaseWindow(m_parts.at(index).parts_csv_data); }
  void onClickComp(size_t index);

  Ref<SceneObject> m_scale_obj;
  Ref<Label> m_name_label;
  std::vector<AvatarParts> m_parts;
  std::vector<CompleteReward> m_comp_reward;
  AvatarShopList::Data m_open_data;
  COMPONENT(AvatarShopSeriesWindow, CmnWindowBase,
            BIND(m_scale_obj, m_name_label, m_parts, m_comp_reward),
            HANDLERS(onCloseButton, onClickParts01, onClickParts02, onClickParts03, onClickParts04,
                     onClickParts05, onClickParts06, onClickParts07, onClickComp01, onClickComp02,
                     onClickComp03));
};

// One reward of a series, told in full.
class AvatarShopCompRewardWindow : public ui::cmn::CmnWindowBase {
 public:
  // A sphere's cost, and the commander types that may equip it.
  struct Sphere {
    Ref<SceneObject> gameobject;
    std::vector<Ref<Sprite>> equip_job_icons;
    Ref<Label> cost_label;

    // Shown only with both rows.
    void setData(const Ptr<const SphrCsvData>& sphr_csv_data,
                 const Ptr<const SkillCsvData>& skill_csv_data) const;
    void setVisible(bool visible) const { gameobject->setActive(visible); }
    FIELDS(gameobject, equip_job_icons, cost_label);
  };

  void open(const AvatarSeriesCompleteCsvData::CompleteReward& reward_data, Action close_callback);
  void onCloseButton() { Close(); }
  void DoClose() override;

 private:
  Ref<SceneObject> m_scale_obj;
  Ref<Label> m_name_label;
  Ref<Label> m_text_label;
  Ref<ui::common::RewardIcon> m_reward_icon;
  Sphere m_sphere;
  Action m_close_callback;
  COMPONENT(AvatarShopCompRewardWindow, CmnWindowBase,
            BIND(m_scale_obj, m_name_label, m_text_label, m_reward_icon, m_sphere),
            HANDLERS(onCloseButton));
};
