#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "net/api/records/card.h"
#include "shared/singleton/ozm_component.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/view_mode.h"

namespace ui::common {
class BarBase;
class NumberTipSpriteLong;
class BuddyIcon10_00;
class BuddyIcon20_00;
class CardIcon10_00;
class CardIcon20_00;
class Sphere10_00;
class Sphere20_00;
}  // namespace ui::common

// The displays of the fusion screens. Each is handed its data and sets its labels and icons; none
// keeps the selection.

// The base's large icon: a card, a sphere or a buddy. The three icons are made under the link slot
// when the component starts; a base given before its icon has arrived shows on arrival.
class BaseCardUpdater : public OZMComponent {
 public:
  virtual void UpdateBaseCard(int64_t base_uniqid);
  // Renders the card picture again, when a card is shown.
  void UpdateCardRenderer();

  void onCreate() override;
  void onDestroyed() override;

 protected:
  // Makes an icon template under `link`, owned by this component. The icon is kept in `icon`,
  // hidden and deaf to touches, and then `arrived` runs; a template that failed leaves it empty.
  void loadIcon(std::string_view icon_template, const Ref<SceneObject>& link,
                Ref<SceneObject>& icon, Action arrived);
  // Shows a base that was given before its icon had arrived.
  void showPendingBase();

  // Parents of the card and sphere icons, and of the buddy icon where a layout sets it apart.
  Ref<SceneObject> baseLinkSlot;
  Ref<SceneObject> buddyLinkSlot;
  Ref<SceneObject> baseCardObject;
  Ref<SceneObject> baseSphereObject;
  Ref<SceneObject> baseBuddyObject;
  // A base whose icon has not arrived yet; 0 for none.
  int64_t m_base_uniqid = 0;

 private:
  void showBase(int64_t base_uniqid);

  COMPONENT(BaseCardUpdater, OZMComponent, BIND(baseLinkSlot), BIND_OPTIONAL(buddyLinkSlot));
};

namespace ui::fusion {

// One entry of the material list: a card, a sphere or a buddy, or a free slot. A tap changes the
// materials, and a still press of 0.3 s shows the material's details.
class MaterialCardListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  bool updateItemIcon(int64_t base_uniqid, int64_t uniqid, int32_t cardid);
  bool updateSphrIcon(int64_t base_uniqid, int64_t uniqid, int32_t sphrid);
  bool updateBuddyIcon(int64_t base_uniqid, int64_t uniqid, int32_t buddyid);
  // Whether the entry lies inside the list's visible area.
  bool onCheckItemInClip() const;

  void notifyClick(bool is_click) override;
  void notifyMouseOver() override;
  void notifyMouseOut() override { m_is_over = false; }
  void notifyRelease(bool /*hit*/) override { m_is_over = false; }
  void notifyScroll() override;
  void onCreate() override;
  void onFrame() override;

 private:
  void showOnly(bool card, bool sphere, bool buddy);
  // Takes the template's own icon, or makes one under `link` when the template has none.
  template <class Icon>
  void makeIcon(Ref<Icon>& icon, std::string_view icon_template, const Ref<SceneObject>& link);

  // Where the card and sphere icons stand, and where the buddy's does.
  Ref<SceneObject> m_link_obj, m_buddy_link_obj;
  // The list that it belongs to.
  Ref<common::DynamicList> m_parent_list;
  Ref<common::CardIcon20_00> m_card_icon;
  Ref<common::Sphere20_00> sphrIcon;
  Ref<common::BuddyIcon20_00> buddyIcon;
  bool m_is_over = false;
  bool m_is_fame_up = false;
  Vec3 m_press_pos{};
  COMPONENT(MaterialCardListItem, DynamicListItem, BIND(m_link_obj, m_buddy_link_obj),
            BIND_OPTIONAL(m_card_icon, sphrIcon, buddyIcon));
};

// A hyphen or a maximum mark in place of a level.
class SwitchHyphenOrMax : public OZMComponent {
 public:
  void ActiveHyphenIcon();
  void ActiveMaxIcon();

 private:
  Ref<SceneObject> hyphenIcon, maxIcon;
  COMPONENT(SwitchHyphenOrMax, OZMComponent, BIND(hyphenIcon, maxIcon));
};

}  // namespace ui::fusion

// The chosen materials, always with one free slot after them, and the experience they add.
class MaterialCardUpdater : public OZMComponent {
 public:
  static constexpr int32_t LIST_COUNT_MIN = 8;

  void UpdateMaterial(int64_t base_uniqid, const std::vector<int64_t>& material_uniqids,
                      const std::vector<int32_t>& material_cardids,
                      const std::vector<int32_t>& material_sphrids,
                      const std::vector<int32_t>& material_buddyids);
  void ChangeViewMode(ui::common::IconViewMode view_mode);
  // Whole rows, and never fewer than the least.
  static int32_t ItemCountFor(int32_t material_num, int32_t columns);

 private:
  Ref<Label> addExpLabel;
  Ref<ui::common::DynamicList> materialIconList;
  COMPONENT(MaterialCardUpdater, OZMComponent, BIND(addExpLabel, materialIconList));
};

// A price beside what the player holds.
class MoneyDisplayUpdater : public OZMComponent {
 public:
  NAMED_ENUM(PriceType, int32_t, Fusion, Sell, Disassembly);

  void UpdateMoneyDisp(int32_t price);
  void UpdatePlayerMoneyDisp();
  void onFirstFrame() override { UpdateMoneyDisp(0); }

 private:
  Ref<Label> priceTitleLabel, priceLabel, playerMoneyTitleLabel, playerMoneyLabel;

 public:
  // Fusion until a page sets it.
  PriceType priceType() const { return m_price_type; }
  void set_priceType(PriceType type) { m_price_type = type; }

 private:
  PriceType m_price_type = PriceType::Fusion;
  COMPONENT(MoneyDisplayUpdater, OZMComponent,
            BIND(priceTitleLabel, priceLabel, playerMoneyTitleLabel, playerMoneyLabel));
};

// The level before and after experience is added.
class LevelDisplayUpdater : public OZMComponent {
 public:
  void UpdateLevelDisplay(const Ptr<proto::CardInfo>& card, int32_t add_exp);
  void UpdateLevelDisplay(const Ptr<proto::SphrInfo>& sphere, int32_t add_exp);
  void UpdateLevelDisplay(const Ptr<proto::BuddyInfo>& buddy, int32_t add_exp);
  void SetAfterLevelFromTotalExp(int32_t exp_table_id, int32_t total_exp, int32_t lv_max,
                                 bool is_sphere, bool is_buddy);
  void clear();
  void onFirstFrame() override { clear(); }

 private:
  void show(int32_t lv, int32_t lv_max, int32_t exp_table_id, int32_t total_exp, bool is_sphere,
            bool is_buddy);

  Ref<Label> beforeLevelLabel, afterLevelLabel, arrowLabel;
  COMPONENT(LevelDisplayUpdater, OZMComponent, BIND(beforeLevelLabel, afterLevelLabel, arrowLabel));
};

// A card's fame before and after.
class FameDisplayUpdater : public OZMComponent {
 public:
  void UpdateFameDisplay(const Ptr<proto::CardInfo>& card_info, int32_t add_fame);
  void onFirstFrame() override { UpdateFameDisplay(nullptr, 0); }

 private:
  Ref<Label> beforeFameLabel, afterFameLabel, arrowLabel;
  COMPONENT(FameDisplayUpdater, OZMComponent, BIND(beforeFameLabel, afterFameLabel, arrowLabel));
};

// The base's level now and after the fusion, what the next level still needs, and two bars: the
// experience within the level, and that with what the materials add.
class ExpDisplayUpdater : public OZMComponent {
 public:
  using Cards = std::vector<Ptr<proto::CardInfo>>;

  void UpdateDisp(const Ptr<proto::CardInfo>& base_info, const Cards& add_infos);
  void UpdateDisp(const Ptr<proto::SphrInfo>& base_info, const Cards& add_card_infos,
                  const std::vector<Ptr<proto::SphrInfo>>& add_sphr_infos);
  void UpdateDisp(const Ptr<proto::BuddyInfo>& base_info, const Cards& add_card_infos,
                  const std::vector<Ptr<proto::BuddyInfo>>& add_buddy_infos);
  using BASE_TYPE = ::fusion::CardFusionDataPool::BASE_TYPE;
  // `exp` is the base's experience in all.
  void UpdateLevelDisplay(int32_t lv, int32_t lv_max, int32_t exp, int32_t exp_table_id,
                          int32_t add_exp, BASE_TYPE base_type);
  void UpdateExpDisplay(int32_t lv, int32_t lv_max, int32_t now_lv_exp, int32_t next_lv_exp,
                        int32_t add_exp);

 private:
  void hideAll();
  // A base's level and experience, and what the materials add.
  struct Gain {
    int32_t lv = 0;
    int32_t lv_max = 0;
    int32_t exp = 0;  // in all
    int32_t now_lv_exp = 0;
    int32_t next_lv_exp = 0;
    int32_t exp_table_id = 0;
    int32_t add_exp = 0;
    BASE_TYPE base_type = BASE_TYPE::CARD;
  };
  void showNoBase();
  void showGain(const Gain& gain);
  static void showNumber(const Ref<ui::common::NumberTipSpriteLong>& number, int32_t value);

  Ref<ui::common::NumberTipSpriteLong> nowLevelNumber, afterLevelNumber, afterLevelUpNumber;
  Ref<ui::fusion::SwitchHyphenOrMax> currentLevelDispSwitch, afterLevelDispSwitch;
  Ref<Label> nextLevelExpLabel;
  Ref<ui::common::BarBase> expBar, expAddBar;
  Ref<Animation> arrowAnimation;
  COMPONENT(ExpDisplayUpdater, OZMComponent,
            BIND(nowLevelNumber, afterLevelNumber, afterLevelUpNumber, currentLevelDispSwitch,
                 afterLevelDispSwitch, nextLevelExpLabel, expBar, expAddBar, arrowAnimation));
};
