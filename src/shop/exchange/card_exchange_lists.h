#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/shop/trade_shop.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/global/date_time.h"
#include "ui/lists/dynamic_list.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::common {
class RewardIcon;
}

// The shops of the current tab.
class CardExchangeProductList : public UI_InOutObject {
 public:
  void OpenAndSetData();
  void SetData(std::optional<int32_t> focus = std::nullopt);

 private:
  Ref<SceneObject> m_brank_obj;
  Ref<ui::common::DynamicList> m_list;
  COMPONENT(CardExchangeProductList, UI_InOutObject, BIND(m_brank_obj, m_list));
};

// One shop: its icon, name, description, holdings and the time left.
class CardExchangeProductListItem : public ui::common::DynamicListItem {
 public:
  static std::vector<proto::TradeShopInfo2> Infos();

  bool IsValid() const;
  bool updateItem() override;
  void notifyClick(bool hit) override;
  void onFrame() override;

  // Counts down to the end of a shop's period.
  struct Period {
    Ref<SceneObject> m_game_obj;
    Ref<Label> m_timer_label;
    bool m_is_time_out = true;
    int64_t m_end_time = -1;
    DateTime m_update_dtime;

    void UpdateItem(const proto::TradeShopInfo2& shop);
    void SetTimer();
    void UpdateTimer();
    bool IsTimeOut() const { return m_end_time > 0 && m_is_time_out; }
  };

 private:
  void UpdateIcon(const proto::TradeShopInfo2& shop);
  void UpdatePossession(const proto::TradeShopInfo2& shop);

  Ref<Label> m_name_label;
  Ref<Label> m_desc_label;
  Ref<SceneObject> m_new_obj;
  Ref<ui::common::RewardIcon> m_reward_icon;
  Ref<SceneObject> m_bg_base;
  Ref<SceneObject> m_possession_obj;
  Ref<Label> m_possession_num_label;
  Ref<SceneObject> m_period_obj;
  Ref<Label> m_timer_label;
  Period m_period;
  COMPONENT(CardExchangeProductListItem, DynamicListItem,
            BIND(m_name_label, m_desc_label, m_new_obj, m_reward_icon, m_bg_base, m_possession_obj,
                 m_possession_num_label, m_period_obj, m_timer_label));
};

// The lineups of the chosen shop, sorted by commander type into a new and an old view.
class CardExchangeLineupList : public UI_InOutObject {
 public:
  NAMED_ENUM(SHOW_LINEUP, int32_t, NEW, OLD);
  static constexpr int32_t kTypeLists = 5;
  using Lists = std::array<std::vector<proto::TradeShopLineupInfo2>, kTypeLists>;

  void SetProduct(bool force, bool reset_scroll);
  void SetData();
  void OpenAndSetData();
  const std::vector<proto::TradeShopLineupInfo2>& GetLineupList() const;
  int32_t GetLineupNum() const { return static_cast<int32_t>(GetLineupList().size()); }
  std::optional<proto::TradeShopLineupInfo2> GetLineupInfo(int32_t index) const;
  bool SwitchShowLineup();

  bool _show_lineup_fix() const { return m_show_lineup_fix; }
  SHOW_LINEUP _show_lineup() const { return m_show_lineup; }

  // Sorts a shop's lineups; with the view that it must show, or none when both can be chosen.
  static std::optional<SHOW_LINEUP> Sort(const proto::TradeShopInfo2& shop, Lists& new_lists,
                                         Lists& old_lists);

 private:
  Ref<SceneObject> m_brank_obj;
  Ref<ui::common::DynamicList> m_list;
  Ref<Label> m_product_name_label;
  std::optional<proto::TradeShopInfo2> m_trade_shop_info;
  Lists m_lineup_new_list;
  Lists m_lineup_old_list;
  bool m_show_lineup_fix = true;
  SHOW_LINEUP m_show_lineup = SHOW_LINEUP::NEW;
  COMPONENT(CardExchangeLineupList, UI_InOutObject,
            BIND(m_brank_obj, m_list, m_product_name_label));
};

// One lineup: what it gives, its stock and its price.
class CardExchangeLineupListItem : public ui::common::DynamicListItem {
 public:
  bool IsValid() const;
  bool ShowCV() const;
  bool updateItem() override;
  void notifyClick(bool hit) override;
  void notifyPress(bool hit) override;
  void notifyRelease(bool) override { m_is_over = false; }
  void notifyMouseOut() override { m_is_over = false; }
  void onFrame() override;

  // How long a press lasts before it opens the detail of a lineup, and how far it may stray.
  static constexpr float kLongPressSeconds = 0.3f;
  static constexpr float kStraySquared = 100;

 private:
  void OnClickExchange() { notifyClick(true); }
  // A set of rewards lists them all.
  void OnClickDetail();
  void OpenInfoAsync(const proto::TradeShopLineupInfo2& lineup);

  Ref<ui::common::RewardIcon> m_reward_icon;
  Ref<Label> m_btn_label;
  Ref<Label> m_stock_num_label;
  Ref<Label> m_name_label;
  Ref<SceneObject> m_get_sprite;
  Ref<SceneObject> m_new_sprite;
  Ref<Sprite> m_btn_sprite;
  Ref<SceneObject> m_cv;
  Ref<Label> m_cv_label;
  Ref<SceneObject> m_detail_btn;
  bool m_is_stock = true;
  bool m_is_over = false;
  Vec3 m_press_pos{};
  // While it runs, a long press waits for it.
  battle::SkillParameterCacheRunner::Run cacheRunner;
  COMPONENT(CardExchangeLineupListItem, DynamicListItem,
            BIND(m_reward_icon, m_btn_label, m_stock_num_label, m_name_label, m_get_sprite,
                 m_new_sprite, m_btn_sprite, m_cv, m_cv_label, m_detail_btn),
            HANDLERS(OnClickExchange, OnClickDetail));
};

// Narrows the lineups to the cards of one commander type, or shows all.
class CardExchangeSwitchMenu : public UI_InOutObject {
 public:
  DRAVEL_TYPE _dravel_type() const { return m_dravel_type; }
  void Initialize();
  void SetData();
  void OpenAndSetData();
  void OnClick();

  static int32_t spriteStateOf(DRAVEL_TYPE type);

 private:
  Ref<Sprite> m_btn_sprite;
  Ref<Label> m_btn_label;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  // The touch message of the same name goes to every component of the object.
  void onClick() { OnClick(); }

  COMPONENT(CardExchangeSwitchMenu, UI_InOutObject, BIND(m_btn_sprite, m_btn_label),
            HANDLERS(onClick));
};

// Flips between the new and the old lineups, for a shop that has both.
class CardExchangeSwitchLineup : public UI_InOutObject {
 public:
  void SetProduct();
  void SetData();
  void OpenAndSetData();
  void OnClick();

 private:
  Ref<Sprite> m_btn_sprite;
  Ref<Label> m_btn_label;
  bool m_active = false;
  void onClick() { OnClick(); }

  COMPONENT(CardExchangeSwitchLineup, UI_InOutObject, BIND(m_btn_sprite, m_btn_label),
            HANDLERS(onClick));
};

// What the player holds of each currency of the chosen shop.
class CardExchangePossMaterial : public UI_InOutObject {
 public:
  void OpenAndSetData();
  void SetData();

 private:
  Ref<ui::common::DynamicList> materialList;
  // The panel's backdrop, which ends below the last kind held.
  Ref<SceneObject> m_backdrop;
  COMPONENT(CardExchangePossMaterial, UI_InOutObject, BIND(materialList, m_backdrop));
};

class CardExchangePossMaterialListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  void fitKindLabel();

  Ref<Label> m_kind_label;
  Ref<Label> m_num_label;
  float textMaxWidht = 0;
  COMPONENT(CardExchangePossMaterialListItem, DynamicListItem,
            BIND(m_kind_label, m_num_label, textMaxWidht));
};

// Shows a state by the last two digits of a sprite's name.
void setSpriteState(Sprite& sprite, int32_t state);
