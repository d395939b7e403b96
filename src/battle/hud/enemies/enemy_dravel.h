#pragma once

#include "battle/hud/enemies/enemy.h"

class UI_InOutObject;

namespace ui::common {
class BattleCardIcon;
}

namespace ui::battle {

class EnemyDravel;
class DravelPanelBuddyGroup;

// One place of an opposing commander's row of cards: a card that it plays this turn or keeps
// held. A long press on it explains the card's skill.
class EnemyDravelCard : public OZMComponent {
 public:
  void initialize(Ref<EnemyDravel> admin, int32_t idx);
  void setCardType(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                   BATTLE5_SPHR_SLOT sphr_slot);
  // The icon again from the member's card: built anew, or its figures refreshed.
  void update();
  void update2();
  bool isEmpty() const {
    return mp_card_type == BATTLE5_CARD_TYPE::NONE && mp_sphr_slot == BATTLE5_SPHR_SLOT::NONE;
  }
  // Face down in a live battle: the first place, and a card whose skill waits its turns.
  void updateDispDummyFrame();
  void clear();

  void onMouseOver();
  void onMouseOut();
  void onClick();
  void onFrame() override;

  Ref<ui::common::BattleCardIcon> mp_icon() const { return m_icon; }

 private:
  void showSkillInfo();

  Ref<ui::common::BattleCardIcon> m_icon;
  Ref<SceneObject> m_dmy_frame;
  Ref<EnemyDravel> m_admin;
  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  int32_t m_idx = -1;
  bool m_is_press = false;

 public:
  // The card shown; both none for an empty place.
  BATTLE5_CARD_TYPE mp_card_type = BATTLE5_CARD_TYPE::NONE;
  BATTLE5_SPHR_SLOT mp_sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  COMPONENT(EnemyDravelCard, OZMComponent, BIND(m_icon), BIND_OPTIONAL(m_dmy_frame),
            HANDLERS(onMouseOver, onMouseOut, onClick));
};

// The panel of an opposing commander in a battle between players. It is an enemy's panel, with
// its HP, conditions and targets, and shows what a commander has besides: its job, its burst
// gauge, the row of the cards that it plays, and presentations of its own for them.
class EnemyDravel : public Enemy {
 public:
  static constexpr std::string_view DIRECT_ENEMY_CARDPLAY_FILE_PATH = "enemy_cardplay";
  static constexpr std::string_view DIRECT_MODEL_VALUE_NAME = "model";
  static constexpr std::string_view DIRECT_CARD_ICON_VALUE_NAME = "card_icon";
  static constexpr std::string_view DIRECT_IS_CARD_FIRST_PLAY_NAME = "is_card_first_play";
  static constexpr std::string_view DIRECT_IS_HOLD_STORE_VALUE_NAME = "is_hold_store";
  static constexpr std::string_view DIRECT_HOLD_LIMIT_NUM_VALUE_NAME = "hold_limit_num";
  static constexpr std::string_view DIRECT_ENEMY_BURST_GAGE_ADD_FILE_PATH = "enemy_burst_add";
  static constexpr std::string_view DIRECT_ENEMY_BURST_SKILL_RECHARGE_ADD_FILE_PATH =
      "enemy_burst_skill_recharge_add";
  static constexpr std::string_view PVP_HEAD_PATH = "script/battle/3d/pvp/";
  // The template of one card place, made under each anchor of the row.
  static constexpr std::string_view CARD_TEMPLATE_NAME = "Battle_EnDravelCard";

  bool initialize(BATTLE5_MEMBER_TYPE member_type, BATTLE5_MEMBER_TYPE parent_member_type,
                  int32_t enemy_id, Action end_cb) override;
  // The object whose place is the panel's target: the commander's model on the field.
  void setTargetSceneObject(Ref<SceneObject> target) { m_obj = std::move(target); }
  Vec3 getTargetPos() const override;
  Vec3 getTargetRevisePos() const override;
  Vec3 getDispPos() const override { return getTargetPos(); }
  void setScriptorCommonValue(ScriptorBase* scriptor) override;
  // The enemy's bookkeeping; a fall is marked as broken at once, so that no enemy break follows.
  Ptr<Scriptor> directDamage(int64_t damage, int64_t hp, ATTR attr, int32_t attr_rate,
                             int32_t critical, int32_t cnt, int32_t physics,
                             ::battle::BATTLE_DMG_TYPE damage_type) override;
  // A commander neither goes into trance nor overheats.
  Ptr<Scriptor> directTranceStateChange(ENEMY_TRANCE_GAUGE_STATE, int32_t, int32_t,
                                        int32_t) override {
    return nullptr;
  }
  Ptr<Scriptor> directOverHeatTurnAdd(bool, std::string_view, bool, bool) override {
    return nullptr;
  }
  void notifySignalTranceStateChange(ScriptorBase&) override {}
  // The places whose card is no longer held are emptied.
  void notifyTurnEnd() override;
  // The panel as the battle stands after a reconnection: alive or fallen, and the cards that stay
  // held on its field back in their places, hidden until a presentation shows them.
  void notifyRoomComeback() override;
  std::string_view getBarrierWaitFxName() const override { return BARRIERWAIT10_FX_NAME; }

  // Its held cards settle: the cards that stay, and the mark of a hold over its limit.
  Ptr<Scriptor> directHoldStore() override;
  Ptr<Scriptor> directAppendHoldStore(bool is_dispmsg, std::string_view target_name,
                                      BATTLE5_CARD_TYPE card_type, int32_t skill_id,
                                      int32_t skill_lv, int32_t power, int32_t turn,
                                      bool is_burst_skill) override;
  Ptr<Scriptor> directHoldRelease(bool is_dispmsg, std::string_view target_name,
                                  bool is_burst_skill) override;
  Ptr<Scriptor> directBurst(bool is_dispmsg, std::string_view target_name, bool is_burst_skill);
  Ptr<Scriptor> directBurstSkillRechargeAdd(bool is_dispmsg, std::string_view target_name,
                                            bool is_burst_skill);
  void notifySignalHoldStore(ScriptorBase& scriptor);

  // The burst gauge, as a commander's plate shows it; nothing without member data or a gauge.
  void setBurstGauge(int64_t burst, bool lerp);
  void changeBurstGaugeState(int32_t state);
  virtual void SetBuddy();
  const Ref<DravelPanelBuddyGroup>& buddy_group() const { return m_buddy_group; }

  // The card goes into the first empty place; none when every place is taken.
  Ref<EnemyDravelCard> setSelectHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  Ptr<Scriptor> setHandDirection(const Ref<EnemyDravelCard>& place);
  Ptr<Scriptor> setHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void selectHandDirection();
  void resetHand();
  void pass();
  Ref<EnemyDravelCard> getSelectCard(BATTLE5_CARD_TYPE card_type,
                                     BATTLE5_SPHR_SLOT sphr_slot) const;
  int32_t getActiveCardNum() const;
  void updateCard(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void updateCard2(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  // A tap on a card spreads the row open, large enough to read and to long-press for its skill,
  // and folds it again.
  void notifySelectCardClick();
  void notifyUserAttack();

  bool _is_card_open() const;
  int32_t cardplay_num() const { return m_cardplay_num; }
  const std::vector<Ref<EnemyDravelCard>>& selectcards() const { return m_selectcards; }

 private:
  bool isHeld(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const;
  // The places are made once, one under each anchor, and arrive in their own time.
  Ref<SceneObject> firstPartObject() const;
  void createCardPlaces();

  Ref<UI_InOutObject> m_link_card_parent_obj;
  std::vector<Ref<SceneObject>> m_link_card_obj;
  std::vector<Ref<EnemyDravelCard>> m_selectcards;
  int32_t m_cardplay_num = 0;
  Ref<DravelPanelBuddyGroup> m_buddy_group;

 public:
  // It played a card, or passed, since its row was last emptied.
  bool _is_card_played = false;
  COMPONENT(EnemyDravel, Enemy, BIND(m_link_card_parent_obj, m_link_card_obj));
};

}  // namespace ui::battle
