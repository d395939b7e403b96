#pragma once

#include "engine/prelude.h"
#include "ui/parts/card_icons/card_value_icon.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/icons/list_marks.h"

namespace ui::common {

// The card icon of every list: "Card/Card20_00", 100 by 100. Binding draws the card and its lock;
// every other mark stays as its owner last set it.
class CardIcon20_00 : public CardValueIcon {
 public:
  static constexpr std::string_view SAME_CARD_FX_NAME = "ef_Cmn_PramUp00";
  // By the level of the support skill. They take the card's `RARITYPLUS`.
  static constexpr std::array LOVE_GUAGE_ICON_NAME{
      "Card20_loyalty_guage{0:d2}_000", "Card20_loyalty_guage{0:d2}_050",
      "Card20_loyalty_guage{0:d2}_075", "Card20_loyalty_guage{0:d2}_100"};

  // The frame, or the badge with the order of selection; each hides the other.
  void setSelectIconVisible(bool b) { marks().showFrameAlone(ListMarks::Frame::Selected, b); }
  void setLeaderIconVisible(bool b) { marks().showFrameAlone(ListMarks::Frame::Leader, b); }
  void setSelectIndex(int32_t select_index);
  // Greys the icon but not the god form's job mark, and hides the badge.
  void setSelectable(bool b);
  // Greys the icon with the god form's job mark.
  void setColorFilter(bool is_fit_filter);

  // These two share a corner.
  void setNewIconVisible(bool is_visible);
  void setDeckSelectIconVisible(bool b) { marks().showInDeck(b, m_is_support); }
  void setSupport(bool b) { m_is_support = b; }
  void setSupportEquipDravelTypeMask(int32_t mask, bool play_anim) {
    marks().showEquipped(mask, play_anim);
  }

  void setLockIconVisible(bool b) { marks().showLock(b); }
  void setGetIconVisible(bool is_visible) { marks().showObtained(is_visible); }
  void setNotHaveIconVisible(bool is_visible) override;
  void setWarehouseIconVisible(bool is_visible) { showPart(m_warehouse_icon, is_visible); }
  void setLimitIconVisile(bool is_visible) { showPart(m_limit_icon, is_visible); }
  void setLoveIconVisible(bool is_visible);
  void setFameUpIconVisible(bool is_visible);
  void setRoundKnightLimitVisible(bool is_visible) {
    switchPulsingMark(m_round_knight_limit_icon, is_visible);
  }
  void setSummonsKnightLimitVisible(bool is_visible) {
    switchPulsingMark(m_summon_knigh_limit_icon, is_visible);
  }
  void setGetItemNumLabel(int32_t num, bool is_visible);

  // A stack's size shows from 2 on, and how many of it are chosen from 1 on. A template without
  // the count's plate keeps no count.
  void setCardNum(int32_t num);
  void setVisibleStackCardNum(int32_t num) { setCardNum(num); }
  void setVisibleStackCardSelect(int32_t select_num);
  static bool isStackCard(int32_t cardid);

  void setChangeToMatIconVisible(bool is_visible);
  void setChangeToMatNumVisible(bool is_visible) { showPart(m_change_to_mat_num_obj, is_visible); }
  void setChangeToMatNum(int32_t num);

  void onCreate() override;
  void onEnabled() override;
  void onFrame() override { marks().onFrame(); }

 protected:
  void _setData(Ptr<const CardCsvData> data, bool is_other_copy) override;
  bool _setDataFromUniqID(int64_t uniq_id) override;
  bool _setDataFromID(int64_t uniq_id, int32_t card_id) override;
  bool _setDataFromCardInfo(Ptr<proto::CardInfo> info) override;
  bool _setDataFromPartnerCardInfo(const proto::PartnerCardInfo& partner_info) override;
  bool leadsToGodForm(EVOLUTION_TYPE type, bool is_ahead) const override;
  bool drawsStarsOfRow() const override { return true; }
  void showValue(const Ptr<proto::CardInfo>& card_info) override;
  using CardValueIcon::ParamVisible;
  void ParamVisible(int32_t cardid) override;
  void ExSkillKindVisible(const Ptr<proto::CardInfo>& card_info) { showExSkill(card_info, true); }

 private:
  bool isStack() const { return m_info && isStackCard(m_info->cardid); }
  // The fame, level cap, lock and value of a record that was bound; true for one that was.
  bool drawBoundRecord(bool is_bound, bool shows_lock = true);
  void settingStackCard();
  // The modes that end with the stack's layout, for a stacked card.
  bool laysOutStackLast() const;
  bool canBreakLimit() const;
  void drawMaterialType();
  void setLoadingDisplay() override;
  void postLoadIcon() override;
  // The body and its material-type marks take `tint`, the god form's job mark `god_job`.
  void tint(Color body, Color god_job);
  void tintBody(Color body);
  // Shows or hides a pulsing mark; a change starts its pulse from the beginning.
  static void switchPulsingMark(Ref<SceneObject> mark, bool is_visible);

  ListMarks marks() {
    return ListMarks({m_select_icon,
                      m_count_icon,
                      m_count_label,
                      m_left_top_icon,
                      m_left_top_animation,
                      m_lock_icon,
                      m_get_icon,
                      m_ex_deck_equip_info_anim,
                      {&m_ex_deck_equip_mercenary_sprite, &m_ex_deck_equip_goldwarden_sprite,
                       &m_ex_deck_equip_thief_sprite, &m_ex_deck_equip_singer_sprite},
                      m_is_new,
                      &m_not_have_icon,
                      true});
  }

  ValueFields valueFields() override { return fieldsOf(*this); }
  friend CardValueIcon;

  // Stands in for the picture and its background until they have come.
  Ref<Sprite> m_base_icon;
  Ref<Sprite> m_emblem_icon;
  Ref<Sprite> m_job_icon;
  Ref<SceneObject> m_god_fusion_icon_frame;
  Ref<Sprite> m_god_fusion_emblem_icon, m_god_fusion_job_icon;
  Ref<Sprite> m_left_top_icon;
  Ref<Sprite> m_bottom_icon;
  // Switched off wherever a mode shows a value.
  Ref<SceneObject> m_none_icon;
  Ref<SceneObject> m_per_icon;
  Ref<SceneObject> m_max_icon;
  Ref<SceneObject> m_warehouse_icon;
  Ref<SceneObject> m_skilldelay_icon;
  Ref<SceneObject> m_AlSummon_icon;
  Ref<Sprite> m_select_icon;
  Ref<Sprite> m_lock_icon;
  Ref<Sprite> m_frame_icon;
  Ref<Sprite> m_skill_kind_icon;
  Ref<Sprite> m_mat_type_icon, m_mat_type_large_icon;
  Ref<Sprite> m_get_icon;
  Ref<Sprite> m_love_icon;
  Ref<NumberTipSpriteLong> m_param_lbl;
  Ref<NumberTipSpriteLong> m_disable_param_lbl;
  Ref<NumberTipSpriteLong> m_lv_cost_lbl;
  Ref<RaritySprite> m_rarity_icon;
  Ref<LimitBreakSprite> m_limit_icon;
  Ref<SceneObject> m_count_icon;
  Ref<Label> m_count_label;
  Ref<NumberTipSpriteLong> m_fame_lbl;
  Ref<Animation> m_left_top_animation;
  Ref<NumberTipSpriteLong> m_love_lbl;
  Ref<Sprite> m_change_to_mat_icon;
  Ref<SceneObject> m_change_to_mat_num_obj;
  Ref<Label> m_change_to_mat_num_lbl;
  Ref<WidgetChildColorChange> m_color_change, m_mat_color_change, m_left_top_color_change;
  Ref<SceneObject> m_param_up_icon;
  Ref<SceneObject> m_round_knight_limit_icon, m_summon_knigh_limit_icon;
  // Not driven by the icon.
  Ref<Label> m_mat_num_lbl;
  Ref<SceneObject> m_mat_select_obj;
  Ref<Label> m_mat_select_lbl;
  Ref<SceneObject> m_not_have_icon;
  Ref<Sprite> m_get_item_num_base;
  Ref<Label> m_get_item_num_lbl;
  Ref<AdjustSpriteOnLabelSize> numObject;
  Ref<CondIcon> m_ex_skill_icon;
  Ref<Animation> m_ex_deck_equip_info_anim;
  Ref<Sprite> m_ex_deck_equip_mercenary_sprite, m_ex_deck_equip_goldwarden_sprite,
      m_ex_deck_equip_thief_sprite, m_ex_deck_equip_singer_sprite;
  // The tints of the whole icon: as it is, when it does not fit the list's filter, and when it
  // cannot be chosen; and the god form's job mark as it is and on a card that will be used up.
  Color m_enable_color = kWhite;
  Color m_filter_color = kDimmed;
  Color m_disable_color = kDimmed;
  Color m_enable_color_filter = kWhite;
  Color m_disable_color_filter = kDimmed;
  Ref<SceneObject> m_job_fx;
  Ref<SceneObject> m_same_card_effect;
  ViewMode m_view_mode = ViewMode::Rarity;
  ViewTarget m_view_tgt = ViewTarget::Normal;
  // The bound record's level has reached its cap; a binding without a record clears it.
  bool m_is_max_lv = false;
  // The skill and level whose figure the digits show.
  Ptr<const SkillCsvData> m_last_skill_data;
  int32_t m_last_lv = 0;
  int32_t m_card_stack_num = 0;
  bool m_is_support = false;
  // The new mark loops while it is on.
  bool m_is_new = false;

  COMPONENT(CardIcon20_00, CardValueIcon,
            BIND(m_base_icon, m_emblem_icon, m_job_icon, m_god_fusion_icon_frame,
                 m_god_fusion_emblem_icon, m_god_fusion_job_icon, m_left_top_icon, m_bottom_icon,
                 m_none_icon, m_per_icon, m_max_icon, m_warehouse_icon, m_skilldelay_icon,
                 m_AlSummon_icon, m_select_icon, m_lock_icon, m_frame_icon, m_skill_kind_icon,
                 m_mat_type_icon, m_mat_type_large_icon, m_love_icon, m_param_lbl,
                 m_disable_param_lbl, m_lv_cost_lbl, m_rarity_icon, m_count_icon, m_count_label,
                 m_fame_lbl, m_left_top_animation, m_love_lbl, m_change_to_mat_icon,
                 m_change_to_mat_num_obj, m_change_to_mat_num_lbl, m_color_change,
                 m_mat_color_change, m_left_top_color_change, m_param_up_icon,
                 m_round_knight_limit_icon, m_summon_knigh_limit_icon, m_mat_num_lbl,
                 m_mat_select_obj, m_mat_select_lbl, m_ex_skill_icon, m_ex_deck_equip_info_anim,
                 m_ex_deck_equip_mercenary_sprite, m_ex_deck_equip_goldwarden_sprite,
                 m_ex_deck_equip_thief_sprite, m_ex_deck_equip_singer_sprite, m_enable_color,
                 m_filter_color, m_disable_color, m_enable_color_filter, m_disable_color_filter,
                 m_view_mode),
            BIND_OPTIONAL(m_get_icon, m_limit_icon, m_not_have_icon, m_get_item_num_base,
                          m_get_item_num_lbl, numObject));
};

// The leader of the deck being edited: "Deck_LeaderIcon", 200 by 240.
class DeckLeaderIcon : public CardValueIcon {
 public:
  void setLockIconVisible(bool b) { showPart(m_lock_icon, b); }
  void setNotHaveIconVisible(bool is_visible) override;
  void setVisibleLeaderMark(bool b);

 protected:
  void _setData(Ptr<const CardCsvData> data, bool is_other_copy) override;
  bool _setDataFromUniqID(int64_t uniq_id) override;
  // Binding by id comes this way too.
  bool _setDataFromCardInfo(Ptr<proto::CardInfo> info) override;
  bool _setDataFromPartnerCardInfo(const proto::PartnerCardInfo& partner_info) override;
  bool leadsToGodForm(EVOLUTION_TYPE type, bool is_ahead) const override;
  bool showsBonusSkill() const override {
    return deck_commander && CardValueIcon::showsBonusSkill();
  }
  void showValue(const Ptr<proto::CardInfo>& card_info) override;
  // The EX skill view has no skill kind mark: the support skill's own mark stands for it.
  bool exSkillKeepsSkillParts() const override { return false; }
  void ExSkillVisible(const Ptr<proto::CardInfo>& card_info) { showExSkill(card_info, false); }

 private:
  bool drawBoundRecord(bool is_bound, bool shows_lock = true);

  ValueFields valueFields() override { return fieldsOf(*this); }
  friend CardValueIcon;

  Ref<Sprite> m_bg_sprite, m_bg2_sprite;
  Ref<Sprite> m_emblem_icon;
  Ref<Sprite> m_job_icon;
  Ref<Sprite> m_bottom_icon;
  // The views only ever hide it.
  Ref<SceneObject> m_none_icon;
  Ref<SceneObject> m_per_icon;
  Ref<SceneObject> m_max_icon;
  Ref<SceneObject> m_skilldelay_icon;
  Ref<SceneObject> m_AlSummon_icon;
  Ref<Sprite> m_skill_kind_icon;
  Ref<SceneObject> m_lock_icon;
  Ref<NumberTipSpriteLong> m_param_lbl, m_disable_param_lbl, m_lv_cost_lbl, m_fame_lbl, m_love_lbl;
  Ref<SceneObject> m_leader_mark_obj, m_leader_effect_lbl_obj;
  Ref<SceneObject> m_god_fusion_icon_frame;
  Ref<Sprite> m_god_fusion_emblem_icon, m_god_fusion_job_icon;
  Ref<RaritySprite> m_rarity_icon;
  Ref<CondIcon> m_ex_skill_icon;
  Ref<SceneObject> m_not_have_icon;
  Ref<WidgetChildColorChange> m_color_change;
  Color m_enable_color = kWhite;
  Color m_filter_color = kDimmed;
  Ref<SceneObject> m_job_fx;
  ViewMode m_view_mode = ViewMode::Rarity;
  ViewTarget m_view_tgt = ViewTarget::Normal;
  bool m_is_max_lv = false;
  Ptr<const SkillCsvData> m_last_skill_data;
  int32_t m_last_lv = 0;

  COMPONENT(DeckLeaderIcon, CardValueIcon,
            BIND(m_bg_sprite, m_bg2_sprite, m_emblem_icon, m_job_icon, m_bottom_icon, m_none_icon,
                 m_per_icon, m_max_icon, m_skilldelay_icon, m_AlSummon_icon, m_skill_kind_icon,
                 m_param_lbl, m_disable_param_lbl, m_lv_cost_lbl, m_fame_lbl, m_love_lbl,
                 m_leader_mark_obj, m_leader_effect_lbl_obj, m_god_fusion_icon_frame,
                 m_god_fusion_emblem_icon, m_god_fusion_job_icon, m_rarity_icon, m_ex_skill_icon,
                 m_color_change, m_enable_color, m_filter_color, m_view_mode),
            BIND_OPTIONAL(m_lock_icon, m_not_have_icon));
};

// The whole card, with its name: "Card/Card10_00", 360 by 460.
class CardIcon10_00 : public CardImage {
 public:
  // Its size is known to a card given before the creation step.
  CardIcon10_00() { m_size = kSize; }

  // Each hides the other.
  void setNewIconVisible(bool is_visible);
  void setNewIconVisibleForCardInfoWindow(bool is_visible);
  // These share one mark: the last call decides.
  void setLockIconVisible(bool is_visible) { showMode("Card10_Mode_02", is_visible); }
  void setSelectedIconVisible(bool is_visible) { showMode("Card10_Mode_01", is_visible); }

  void pressCard();

  void onCreate() override;

 protected:
  void drawRow() override;
  void drawRecord() override;
  void setLoadingDisplay() override;
  void postLoadIcon() override;

 private:
  static constexpr int32_t kSize = 10;

  void drawSkill();
  void showMode(std::string_view sprite, bool is_visible);

  Ref<Label> eponymLabel, cardName;
  Ref<Sprite> attrImage;
  Ref<RaritySprite> rarity_icon;
  Ref<LimitBreakSprite> limit_icon;
  Ref<Sprite> skillKindImage, jobImage;
  Ref<TextureWidget> frameTexture;
  Ref<SceneObject> newIcon, newIconForCardInfoWindow;
  Ref<Sprite> modeIcon;

  COMPONENT(CardIcon10_00, CardImage,
            BIND(eponymLabel, cardName, attrImage, rarity_icon, limit_icon, skillKindImage,
                 jobImage, frameTexture, newIcon, newIconForCardInfoWindow, modeIcon),
            HANDLERS(pressCard));
};

}  // namespace ui::common
