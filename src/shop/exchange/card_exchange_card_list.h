#pragma once

#include "gacha/long_press_list_item.h"
#include "net/api/records/card.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/view_mode.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::common {
class RewardIcon;
class RewardIconL;
}  // namespace ui::common

// The slots of the cards to give for a card-paid lineup: one for each card that its price asks.
class CardExchangeCardList : public UI_InOutObject {
 public:
  // Sizes the slots by the chosen lineup's first price, and lets the card list pick that many.
  void SetLineupInfo();
  void OpenAndUpdateItems();
  void UpdateItems();
  ui::common::IconViewMode _icon_view_mode() const { return m_icon_view_mode; }
  // Refreshes the slots.
  void SetIconViewMode(ui::common::IconViewMode mode);

 private:
  Ref<ui::common::DynamicList> m_list;
  ui::common::IconViewMode m_icon_view_mode = ui::common::IconViewMode::Skill;
  std::optional<Vec3> m_list_home;
  COMPONENT(CardExchangeCardList, UI_InOutObject, BIND(m_list));
};

// One slot: the card chosen for it, or an empty frame. A tap goes to the card list; a long press
// shows the card, and a card locked there leaves the choice.
class CardExchangeCardListItem : public ui::gacha::LongPressListItem {
 public:
  bool IsValid() const;
  bool updateItem() override;
  void notifyClick(bool hit) override;

 private:
  void onLongPress() override;
  Ptr<proto::CardInfo> chosenCard() const;
  // The list that the slot is a clone in, found at its first use.
  Ref<CardExchangeCardList> ownerList();

  Ref<ui::common::RewardIcon> m_reward_icon;
  Ref<CardExchangeCardList> m_owner_list;
  COMPONENT(CardExchangeCardListItem, LongPressListItem, BIND(m_reward_icon));
};

// The large icon of what the chosen lineup gives; holding it shows the details.
class CardExchangeIllustBase : public UI_InOutObject {
 public:
  void SetLineupInfo();
  void onFrame() override;

 private:
  // A touch held on it, from the collider of its object.
  void OnPress(bool is_down) {
    m_is_over = is_down;
    m_press_time = 0;
  }
  void OnHover(bool is_over) {
    if (!is_over) m_is_over = false;
  }

  Ref<ui::common::RewardIconL> m_reward_icon;
  bool m_is_over = false;
  float m_press_time = 0;
  // While it runs, a long press waits for it.
  battle::SkillParameterCacheRunner::Run cacheRunner;
  COMPONENT(CardExchangeIllustBase, UI_InOutObject, BIND(m_reward_icon),
            HANDLERS(OnPress, OnHover));
};
