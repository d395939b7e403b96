#pragma once

#include "collection/inventory/auto_fusion_settings.h"
#include "engine/widgets/label.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/records/card.h"
#include "net/api/records/item.h"
#include "shared/masterdata/card_csv_data.h"
#include "ui/gauges/love_bar.h"
#include "ui/lists/dynamic_list.h"
#include "ui/looks/color_change.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class CardImage;
class ItemIcon10_00;
class TouchScreen;
}  // namespace ui::common

namespace ui::cmn {
class CmnLoveMax;
}  // namespace ui::cmn

namespace ui::cardinfo {

// Spends gifts on one owned card to raise its love: "CardInfo_WindowLoyalty".
class CardLoveUpWindow : public cmn::CmnWindowBase {
 public:
  NAMED_ENUM(STEP, int32_t, NONE, LOVE_UP, WAIT, LOVE_MAX, END);

  struct ListItemData {
    Ptr<proto::ItemInfo> item_info;
    int32_t use_num = 0;
  };

  static Ref<CardLoveUpWindow> Instance() { return m_instance; }

  void set(Ptr<proto::CardInfo> card_info);
  // After the card box has applied a successful reply.
  void onCardLoveUp(const Ptr<proto::CardLoveUpReceiveData>& data);
  void onDecide();
  void onCancel();
  // Opens the chooser between the automatic fusion and love-up settings.
  void onMoveToCardInventory();
  void onAutoFusionSetting(card_inve::AutoSelectWindow::AutoSelectMode mode);
  void onClickUseItem(const Ptr<ListItemData>& entry);
  void onDragUseItem(const Ptr<ListItemData>& entry, int32_t count);

  int32_t getTotalMoney() const;
  bool isUseItemMax() const;
  bool isAfterLoveMax() const { return m_after_love_per >= 100; }
  const std::vector<Ptr<ListItemData>>& itemdata_list() const { return m_itemdata_list; }
  const std::vector<proto::UseLoveUpItemInfo>& useiteminfo_list() const {
    return m_useiteminfo_list;
  }
  STEP step() const { return m_step; }
  // The back key is the cancel button.
  bool NotifyBack() override;

  void onFrame() override;
  void onDestroyed() override;

 protected:
  bool DoInitialize() override;
  bool IsCanOpen() override;
  void DoOpen() override;
  void DoClose() override;

 private:
  float lovePerOf(int32_t love) const;
  void refuse(int32_t id);
  void prepareAutoSelect();
  void updateItemList();
  void onUpdateSkillLvUpMessage();
  void _onSelectUseItem();
  void showPictureAndList(bool is_shown);
  void playSkillLvUpEffect();
  void finishLoveUp();
  void startLoveMax();
  void closeAtLoveMax();

  static inline Ref<CardLoveUpWindow> m_instance;

  Ref<common::CardImage> m_chr_img;
  Ref<Label> m_info_lbl;
  Ref<common::LoveSet> m_love_set;
  Ref<common::LoveSet> m_after_love_set;
  Ref<common::DynamicList> m_item_list;
  Ref<Label> m_have_money_lbl;
  Ref<Label> m_total_money_lbl;
  Ref<SceneObject> m_message_obj;
  Ref<Label> m_skill_up_lbl;
  // Shown and hidden with the message.
  Ref<SceneObject> m_skill_up_fx_link;

  STEP m_step = STEP::NONE;
  Ptr<proto::CardInfo> m_card_info;
  Ptr<const CardCsvData> m_card_csvdata;
  int32_t m_love = 0;
  float m_love_per = 0;
  int32_t m_support_skill_lv = 0;
  int32_t m_after_love = 0;
  float m_after_love_per = 0;
  std::vector<Ptr<ListItemData>> m_itemdata_list;
  std::vector<proto::UseLoveUpItemInfo> m_useiteminfo_list;
  // Asks for the touch that ends the count-up.
  Ref<common::TouchScreen> m_touch_screen;
  Ref<cmn::CmnLoveMax> m_lovemax_direct;
  Ref<card_inve::AutoSelectWindow> m_auto_select_window;
  Ref<SceneObject> m_skillLvUpEffect;

  COMPONENT(CardLoveUpWindow, CmnWindowBase,
            BIND(m_chr_img, m_info_lbl, m_love_set, m_after_love_set, m_item_list, m_have_money_lbl,
                 m_total_money_lbl, m_message_obj, m_skill_up_lbl, m_skill_up_fx_link),
            HANDLERS(onDecide, onCancel, onMoveToCardInventory));
};

// One gift of the love-up window: tapped to choose one more, held to choose many.
class CardLoveUpListItem : public common::DynamicListItem {
 public:
  // The tint of a row that can be chosen, and of one that cannot be now.
  static constexpr Color ENABLE_COLOR{1, 1, 1, 1};
  static constexpr Color DISABLE_COLOR{0.5f, 0.5f, 0.5f, 1};
  static constexpr float INTERVAL_TIME = 0.05f;
  static constexpr int32_t DRAG_EXEC_COUNT_BORDER = 20;

  static bool isSelectable(const Ptr<CardLoveUpWindow::ListItemData>& entry);

  bool updateItem() override;
  void notifyClick(bool hit) override;
  void notifyMouseOver() override;
  void notifyMouseOut() override { m_is_over = m_is_press = false; }
  void notifyPress(bool hit) override;
  void notifyRelease(bool /*hit*/) override { m_is_over = m_is_press = false; }
  void notifyScroll() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  Ptr<CardLoveUpWindow::ListItemData> entry() const;
  void makeItemIcon();

  Ref<SceneObject> m_link_item;
  Ref<SceneObject> m_select_obj;
  Ref<Label> m_select_lbl;
  Ref<WidgetChildColorChange> m_colorchange;
  // Made from "Item/Item10_00" at the first refresh.
  Ref<common::ItemIcon10_00> m_item_icon;
  bool m_is_selectable = true;
  bool m_is_over = false;
  bool m_is_press = false;
  float m_interval_time = 0;
  int32_t m_drag_exec_count = 0;
  Vec3 pressPos{};

  COMPONENT(CardLoveUpListItem, DynamicListItem, BIND(m_link_item, m_select_obj, m_select_lbl),
            BIND_OPTIONAL(m_colorchange));
};

}  // namespace ui::cardinfo
