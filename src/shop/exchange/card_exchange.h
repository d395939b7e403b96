#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "gacha/windows/reward_set_detail_window.h"
#include "net/api/shop/trade_shop.h"
#include "shop/exchange/card_exchange_card_list.h"
#include "shop/exchange/card_exchange_lists.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/lazy_window.h"

namespace ui::cmn {
class CmnExchangeConfirmWindow;
}
namespace ui::common {
class CardViewImageChangeBtn;
}
class GachaLineupItemInfoWindow;

// The card exchange: the shops of two tabs, and what a shop offers for what the player holds.
class CardExchange : public TSceneBaseBehaviourSingleton<CardExchange> {
 public:
  NAMED_ENUM(PAGE, int32_t, NONE, PRODUCT, LINEUP, EXCHANGE, MATERIAL_SELECT);

  // Entering from an event's command: the event tab, with a way to the event page.
  static inline bool is_event = false;

  // The list of shops.
  class Product {
   public:
    void Open(bool set_data = true);
    void Close();
    void Hide();
    void UpdateList(std::optional<int32_t> focus = std::nullopt);
    bool UpdateProduct();
    void OnSelectProduct(proto::TradeShopInfo2 shop);
    void OnClickHomeBtn();
    void OnClickBackBtn();
    void OnClickEventBtn();

    const std::optional<proto::TradeShopInfo2>& _select_info() const { return m_select_info; }
    bool hasEventButton = false;

   private:
    friend class CardExchange;
    void detachButtons();

    Ref<CardExchange> m_scene;
    Ref<CardExchangeProductList> m_product_list;
    Ref<UI_InOutBtn> m_home_btn;
    Ref<UI_InOutBtn> m_back_btn;
    Ref<UI_InOutBtn> m_event_btn;
    std::optional<proto::TradeShopInfo2> m_select_info;
  };

  // What the chosen shop offers.
  class Lineup {
   public:
    void Open(bool reset_cv = false);
    void Hide();
    void CloseInventoryMenu();
    void OpenInventoryMenu();
    void OnClickCV();
    void OnSwitchDravel();
    void SetProduct(bool reset_switch, bool force, bool reset_scroll);
    bool UpdateLineup();
    void OnSelectLineup(proto::TradeShopLineupInfo2 lineup);
    void OnExchangeDecisionButton(int32_t count);
    void OnExchangeCancel();
    void OnTradeShopBuy(bool success);
    void OnClickBack();

    const std::optional<proto::TradeShopLineupInfo2>& _select_info() const { return m_select_info; }
    const std::vector<int32_t>& _filter_list() const { return m_filter_list; }
    bool _is_busy = false;
    bool showCV = false;
    Ref<CardExchangeLineupList> lineupList() const { return m_lineup_list; }
    DRAVEL_TYPE switchType() const { return m_switch_menu->_dravel_type(); }

    // The grade filters that leave only the cards that a card price accepts.
    static std::vector<int32_t> FiltersOf(const proto::TradeShopPointInfo& price);

   private:
    friend class CardExchange;

    Ref<CardExchange> m_scene;
    Ref<CardExchangeSwitchMenu> m_switch_menu;
    Ref<CardExchangeLineupList> m_lineup_list;
    Ref<CardExchangeSwitchLineup> m_switch_lineup;
    Ref<CardExchangePossMaterial> m_poss_material;
    Ref<UI_InOutBtn> m_back_btn;
    Ref<UI_InOutBtn> m_cv_btn;
    Ref<Sprite> m_cv_sprite;
    std::vector<int32_t> m_filter_list;
    Ref<ui::cmn::CmnExchangeConfirmWindow> exchageConfirmWindow;
    std::optional<proto::TradeShopLineupInfo2> m_select_info;
  };

  // The button that switches what the card slots show, on a sliding part of its own.
  class CardDispSwitchBtn {
   public:
    // The action hears the chosen view mode; given none, the one attached before stays.
    void Open(std::function<void(int32_t)> callback = {});
    void Close();

   private:
    friend class CardExchange;
    Ref<CardExchange> m_scene;
    Ref<UI_InOutObject> m_ui_inout_obj;
    Ref<ui::common::CardViewImageChangeBtn> m_change_btn;
    bool m_change_btn_callback = false;
  };

  // A card-paid lineup: what it gives, and a slot for each card to give.
  class Exchange {
   public:
    // How many of the chosen cards are of one card id.
    struct CARD_CHECK {
      int32_t card_id = 0;
      int32_t n = 0;
    };

    void Open();
    void Hide();
    void SetLineupInfo();
    void OnMaterialSelect();
    void RemoveSelectIdx(int32_t index);
    void OnDecision();
    void OnTradeShopBuy(bool success);
    void OnClickBack();
    void OnCardDispChange(int32_t index);
    bool _is_busy = false;

   private:
    friend class CardExchange;
    void send();

    Ref<CardExchange> m_scene;
    Ref<CardExchangeIllustBase> m_illust_base;
    Ref<CardExchangeCardList> m_card_list;
    CardDispSwitchBtn m_card_disp_switch_btn;
    Ref<UI_InOutBtn> m_decision_btn;
    Ref<UI_InOutBtn> m_back_btn;
    std::optional<proto::TradeShopLineupInfo2> m_sent_lineup;
  };

  // The card list, where the cards to give are picked.
  class MaterialSelect {
   public:
    void Open();
    void Hide();
    void OnDecision();
    void OnClickBack();
    void ClearSelect();
    void RemoveSelectIdx(int32_t index);
    void RemoveSelectUniqueID(int64_t uniqid);
    // Parallel: entry i of both is the i-th card chosen.
    const std::vector<int64_t>& uniqueIds() const { return m_select_unique_id_list; }
    const std::vector<int32_t>& cardIds() const { return m_select_card_id_list; }

   private:
    friend class CardExchange;

    Ref<CardExchange> m_scene;
    Ref<UI_InOutBtn> m_decision_btn;
    Ref<UI_InOutBtn> m_back_btn;
    std::vector<int64_t> m_select_unique_id_list;
    std::vector<int32_t> m_select_card_id_list;
  };

  PAGE _page = PAGE::NONE;
  Product& _product() { return m_product; }
  Lineup& _lineup() { return m_lineup; }
  Exchange& _exchange() { return m_exchange; }
  MaterialSelect& _material_select() { return m_material_select; }
  bool is_busy() const { return m_lineup._is_busy || m_exchange._is_busy; }

  void notifyBack() override;
  void onDestroyed() override;
  void OnTabChange(Ref<ui::common::ToggleBase> toggle, int32_t index);
  bool OnBeforeSceneChange(scene::SCENE_ID next, int32_t page, scene::SimpleSceneMgr::PageData data,
                           scene::SimpleSceneMgr::RENDITION rendition);
  void OpenProduct();
  void OnOpenInfoWindow(const proto::TradeShopLineupInfo2& lineup);
  // Gets the skill numbers of a lineup's reward, then opens its detail view. `forget` is called
  // first, when the run ends; the run is returned while it lasts.
  static battle::SkillParameterCacheRunner::Run OpenInfoAsync(
      Ref<Component> caller, const proto::TradeShopLineupInfo2& lineup, Action forget);

 protected:
  void registAddScenes() override;
  Routine PostStart() override;

 private:
  void wirePages();
  void selectTab(TRADE_SHOP_TAB_TYPE tab);

  Product m_product;
  Lineup m_lineup;
  Exchange m_exchange;
  MaterialSelect m_material_select;
  Ref<GachaLineupItemInfoWindow> m_item_info_window;
  LazyWindow<CmnRewardSetDetailWindow> m_reward_set_window{"Cmn_WindowSetChk"};
  Ref<ui::common::ToggleGroup> m_toggleGroup;
  Ref<CardExchangeProductList> m_product_list;
  Ref<UI_InOutBtn> m_home_btn;
  Ref<UI_InOutBtn> m_back_btn;
  Ref<UI_InOutBtn> m_event_btn;
  Ref<CardExchangeSwitchMenu> m_switch_menu;
  Ref<CardExchangeLineupList> m_lineup_list;
  Ref<CardExchangeSwitchLineup> m_switch_lineup;
  Ref<CardExchangePossMaterial> m_poss_material;
  Ref<UI_InOutBtn> m_lineup_back_btn;
  Ref<UI_InOutBtn> m_cv_btn;
  Ref<Sprite> m_cv_sprite;
  Ref<CardExchangeIllustBase> m_illust_base;
  Ref<CardExchangeCardList> m_card_list;
  Ref<UI_InOutBtn> m_exchange_decision_btn;
  Ref<UI_InOutBtn> m_exchange_back_btn;
  Ref<UI_InOutObject> m_card_disp_switch;
  Ref<ui::common::CardViewImageChangeBtn> m_card_disp_change_btn;
  Ref<UI_InOutBtn> m_material_decision_btn;
  Ref<UI_InOutBtn> m_material_back_btn;
  COMPONENT(CardExchange, SceneBaseBehaviour,
            BIND(m_toggleGroup, m_product_list, m_home_btn, m_back_btn, m_event_btn, m_switch_menu,
                 m_lineup_list, m_switch_lineup, m_poss_material, m_lineup_back_btn, m_cv_btn,
                 m_cv_sprite, m_illust_base, m_card_list, m_exchange_decision_btn,
                 m_exchange_back_btn, m_card_disp_switch, m_card_disp_change_btn,
                 m_material_decision_btn, m_material_back_btn));
};
