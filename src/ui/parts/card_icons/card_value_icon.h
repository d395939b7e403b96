#pragma once

#include "engine/prelude.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_image.h"
#include "ui/parts/icons/list_marks.h"
#include "ui/parts/icons/mark_rows.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/parts/icons/view_mode.h"

namespace ui::common {

// What the list icon and the deck leader's icon share: the marks of the card's skill and of its god
// form, and the one value that the view mode chooses.
class CardValueIcon : public CardImage {
 public:
  using ViewMode = IconViewMode;
  using ViewTarget = IconViewTarget;

  static constexpr std::string_view JOB_FX_NAME_FMT = "ef_Cmn_DravelIcon{0:d2}";

  CardValueIcon() { m_size = 20; }

  ViewMode viewMode() const { return fields().view_mode; }
  // The modes of buddies leave the value as it is.
  void set_viewMode(ViewMode mode);
  ViewTarget viewTarget() const { return fields().view_tgt; }
  void setViewTarget(ViewTarget view_tgt, bool is_update);
  // The icon passes its own record.
  void updateIconDisp(const Ptr<proto::CardInfo>& card_info);

  // Until the next card is bound.
  void setLevel(int32_t lv) { valueFields().lv_cost_lbl->set_paramNum(lv); }
  void setFame(int32_t fame) { valueFields().fame_lbl->set_paramNum(fame); }

  // Takes effect on the changer's next frame.
  void setColorFilter(bool is_fit_filter);
  // The not-owned mark, which also greys the icon.
  virtual void setNotHaveIconVisible(bool is_visible) = 0;
  // Makes the job mark glow, when the card suits that commander and is not filtered out.
  void setVisibleDravelMatchEffect(bool is_visible, DRAVEL_TYPE dravel_type);
  // The attribute and job of the god form that lies ahead, or of the form after it.
  void setGodFusionData(const Ptr<const CardCsvData>& data);

  // Lets the tint reach the parts that were shown since.
  void onEnabled() override { valueFields().color_change->updateWidgetList(true, false); }

 protected:
  // The parts and the state that the shared drawing reaches; each icon keeps them among its own
  // fields, in the order of its own template.
  struct ValueFields {
    Ref<Sprite>& emblem_icon;
    Ref<Sprite>& job_icon;
    Ref<SceneObject>& god_fusion_icon_frame;
    Ref<Sprite>& god_fusion_emblem_icon;
    Ref<Sprite>& god_fusion_job_icon;
    Ref<Sprite>& bottom_icon;
    // Switched off wherever a mode shows a value.
    Ref<SceneObject>& none_icon;
    Ref<SceneObject>& per_icon;
    Ref<SceneObject>& max_icon;
    Ref<SceneObject>& skilldelay_icon;
    Ref<SceneObject>& AlSummon_icon;
    Ref<Sprite>& skill_kind_icon;
    Ref<NumberTipSpriteLong>& param_lbl;
    Ref<NumberTipSpriteLong>& disable_param_lbl;
    Ref<NumberTipSpriteLong>& lv_cost_lbl;
    Ref<NumberTipSpriteLong>& fame_lbl;
    Ref<NumberTipSpriteLong>& love_lbl;
    Ref<RaritySprite>& rarity_icon;
    Ref<CondIcon>& ex_skill_icon;
    // The tint of the whole icon, as it is and when it does not fit the list's filter.
    Ref<WidgetChildColorChange>& color_change;
    const Color& enable_color;
    const Color& filter_color;
    // The job-match effect on the job mark, or null.
    Ref<SceneObject>& job_fx;
    ViewMode& view_mode;
    ViewTarget& view_tgt;
    // The bound record's level has reached its cap; a binding without a record clears it.
    bool& is_max_lv;
    // The skill and level whose figure the digits show.
    Ptr<const SkillCsvData>& last_skill_data;
    int32_t& last_lv;
  };
  virtual ValueFields valueFields() = 0;
  // Each icon answers `valueFields()` with its own members, gathered the same way.
  template <class Icon>
  static ValueFields fieldsOf(Icon& icon);
  ValueFields fields() const { return const_cast<CardValueIcon*>(this)->valueFields(); }

  // The emblem of the shown skill and the job mark of the row.
  void drawSkillMarks(const CardCsvData& data);
  // What binding a record keeps of it: its fame and whether its level is capped.
  void setRecordValues(const proto::CardInfo& info);
  // A binding without a record keeps nothing of the last one.
  void clearRecordValues();

  // Whether an evolution names the god form. `is_ahead` is false for a card that is one already.
  virtual bool leadsToGodForm(EVOLUTION_TYPE type, bool is_ahead) const = 0;
  // Whether the skill view shows the bonus skill.
  virtual bool showsBonusSkill() const;
  // Whether binding a card draws its stars, so that a card without a record keeps them in its mode.
  virtual bool drawsStarsOfRow() const { return false; }
  // The value of the present mode, for a bound row.
  virtual void showValue(const Ptr<proto::CardInfo>& card_info);
  // Whether the EX skill view keeps the skill kind mark and the inactive figure as the skill view
  // does. Otherwise it puts the kind mark away, and both skill views the inactive figure, which
  // they show again themselves where the skill is not yet active.
  virtual bool exSkillKeepsSkillParts() const { return true; }
  // Switches off the value parts that the present mode does not use.
  void _Invisible();
  void Invisible(const Ptr<proto::CardInfo>& /*card_info*/) { _Invisible(); }
  // The support skill, whatever the view target. `hides_kind_mark` switches the skill kind mark
  // off; otherwise it stays as the last mode left it.
  void showExSkill(const Ptr<proto::CardInfo>& card_info, bool hides_kind_mark);
  void ParamVisible();
  // The parameter modes come this way, with the bound card.
  virtual void ParamVisible(int32_t /*cardid*/) { ParamVisible(); }
  // All but the stars and the marks of summons and delays.
  void hideFigures();

 private:
  struct SupportSkill {
    int32_t id = 0;
    // The card is loved enough for its first level.
    bool is_active = false;
  };

  // Every value part: nothing of another card stays where a mode has nothing to show.
  void hideValues();
  void SkillKindVisible(const Ptr<proto::CardInfo>& card_info);
  // Also sets the condition of the EX skill mark, which shows only where there is one.
  SupportSkill supportSkill(const proto::CardInfo& card_info);
  void showSkillFigure(const Ptr<const SkillCsvData>& skill, bool is_active);
  void hideSkillParts();
  void LevelVisible(const Ptr<proto::CardInfo>& card_info);
  // The card's parameters, in the order in which the rules give them.
  static constexpr int32_t kHpParam = 0, kAtkParam = 1, kIntParam = 2, kMndParam = 3;
  void HpVisible(const Ptr<proto::CardInfo>& card_info) { showParam(card_info, kHpParam); }
  void AtkVisible(const Ptr<proto::CardInfo>& card_info) { showParam(card_info, kAtkParam); }
  void IntVisible(const Ptr<proto::CardInfo>& card_info) { showParam(card_info, kIntParam); }
  void MndVisible(const Ptr<proto::CardInfo>& card_info) { showParam(card_info, kMndParam); }
  void showParam(const Ptr<proto::CardInfo>& card_info, int32_t index);
  void RarityVisible(const Ptr<proto::CardInfo>& card_info);
  void FameVisible(const Ptr<proto::CardInfo>& card_info);
  void CostVisible(const Ptr<proto::CardInfo>& card_info);
  void LoveVisible(const Ptr<proto::CardInfo>& card_info);
  void showSummonMark();

  COMPONENT(CardValueIcon, CardImage);
};

template <class Icon>
CardValueIcon::ValueFields CardValueIcon::fieldsOf(Icon& icon) {
  return {icon.m_emblem_icon,
          icon.m_job_icon,
          icon.m_god_fusion_icon_frame,
          icon.m_god_fusion_emblem_icon,
          icon.m_god_fusion_job_icon,
          icon.m_bottom_icon,
          icon.m_none_icon,
          icon.m_per_icon,
          icon.m_max_icon,
          icon.m_skilldelay_icon,
          icon.m_AlSummon_icon,
          icon.m_skill_kind_icon,
          icon.m_param_lbl,
          icon.m_disable_param_lbl,
          icon.m_lv_cost_lbl,
          icon.m_fame_lbl,
          icon.m_love_lbl,
          icon.m_rarity_icon,
          icon.m_ex_skill_icon,
          icon.m_color_change,
          icon.m_enable_color,
          icon.m_filter_color,
          icon.m_job_fx,
          icon.m_view_mode,
          icon.m_view_tgt,
          icon.m_is_max_lv,
          icon.m_last_skill_data,
          icon.m_last_lv};
}

}  // namespace ui::common
