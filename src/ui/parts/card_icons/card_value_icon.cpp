/*
 * Draws the one figure or mark that a card icon shows for its view mode, on widgets that the
 * concrete icon lends through valueFields(). set_viewMode and setViewTarget store the choice and
 * redraw through updateIconDisp, which hides the values when no card is bound and else lets
 * showValue pick a view method. Most views first call _Invisible, which reads the stored mode to
 * hide what that mode does not use, and then fill their own parts. The mode, the target, the level
 * cap flag and the last drawn skill are the icon's own fields, reached by reference, so they must
 * be stored before a view runs.
 */
#include "ui/parts/card_icons/card_value_icon.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/rules/card_utility.h"
#include "engine/core/text.h"
#include "fx/game/effect_mgr.h"
#include "rules/tables/skill_type_icon_table.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"

namespace ui::common {
namespace {

constexpr int32_t kMarkSize = 20;

// The alchemist's cards count as those of no commander.
bool isForAnyone(DRAVEL_TYPE type) {
  return type == DRAVEL_TYPE::NULL_ || type == DRAVEL_TYPE::ALCHEMIST;
}

// The emblem follows the skill's attribute and the job mark the card's type. A skill without a row
// gives the emblem of ATTR::NULL_, so the sprite of the last card is still replaced.
void drawMarksOf(Ref<Sprite> emblem, Ref<Sprite> job, const CardCsvData& card, int32_t skill_id) {
  const Ptr<const SkillCsvData> skill = findSkill(skill_id);
  emblem->set_spriteName(
      TextureMgr::getEmblemIconName(skill ? skill->attr : ATTR::NULL_, kMarkSize));
  job->set_spriteName(TextureMgr::getSkillDravelIconName(card.GetDravelType(), kMarkSize));
}

// The mark of what the skill does first, or 0.
uint32_t skillTypeIconOf(int32_t skill_id) {
  const auto row = SkillDataContainer::Instance()->getPlayerSkillRoleCsvData(skill_id);
  if (!row || !row->roles.front()) return 0;
  const auto icon =
      SkillTypeIconDataContainer::Instance()->getSkillTypeIconData(row->roles.front()->role);
  // A negative id becomes 0, since the unsigned result would turn -1 into 4294967295.
  return icon ? std::max(icon->icon_id, 0) : 0;
}

}  // namespace

// Every change gathers the tinted widgets again.
void CardValueIcon::set_viewMode(ViewMode mode) {
  const ValueFields f = valueFields();
  // The exchange stores the new mode before the redraw, because _Invisible and showValue read it
  // from the field. Setting the same mode again costs nothing.
  if (std::exchange(f.view_mode, mode) == mode) return;
  updateIconDisp(m_info);
  onEnabled();
}

void CardValueIcon::setViewTarget(ViewTarget view_tgt, bool is_update) {
  const ValueFields f = valueFields();
  // Without `is_update` the target is only stored. A second call with the same target returns here
  // too, so the redraw then has to come from elsewhere, such as updateIconDisp.
  if (std::exchange(f.view_tgt, view_tgt) == view_tgt || !is_update) return;
  updateIconDisp(m_info);
  onEnabled();
}

// An icon without a card shows nothing of the last one.
void CardValueIcon::updateIconDisp(const Ptr<proto::CardInfo>& card_info) {
  // Views such as CostVisible use m_data without a test of their own, so this one must come before
  // showValue.
  if (!m_data) return hideValues();
  showValue(card_info);
}

void CardValueIcon::setColorFilter(bool is_fit_filter) {
  const ValueFields f = valueFields();
  // setVisibleDravelMatchEffect compares this colour with the filter's to decide on the glow, so
  // the glow follows a new tint only when that is called afterwards.
  f.color_change->color = is_fit_filter ? f.enable_color : f.filter_color;
}

void CardValueIcon::setVisibleDravelMatchEffect(bool is_visible, DRAVEL_TYPE dravel_type) {
  const ValueFields f = valueFields();
  if (!m_data || !object()->activeSelf()) return;
  const DRAVEL_TYPE type = CardUtility::GetDravelType(*m_data);
  // An alchemist deck matches cards of type NULL_ as well as ALCHEMIST; for other decks the type
  // must be equal.
  const bool matches =
      type == dravel_type || (dravel_type == DRAVEL_TYPE::ALCHEMIST && isForAnyone(type));
  const bool is_wanted = is_visible && matches && f.color_change->color != f.filter_color;
  // NULL_ and ALCHEMIST share the effect numbered 0; other types use their own number.
  const std::string name = formatText(JOB_FX_NAME_FMT, isForAnyone(type) ? 0 : toInt(type));
  // A glow of the right type is kept, so repeated calls do not restart it. The name is looked for
  // as a part, so an object whose name has more around it still counts.
  if (is_wanted && f.job_fx && f.job_fx->name().find(name) != std::string::npos) return;

  // The old glow goes before a new one is made, so the icon holds one at most, and the field is
  // null if none is wanted.
  destroy(std::exchange(f.job_fx, nullptr));
  if (!is_wanted) return;
  f.job_fx = EffectMgr::Instance()->create2D(name, f.job_icon->object());
  // The mark's scale is its size, which the glow must not take on.
  const Vec2 size = f.job_icon->size();
  // On a mark of 20 by 20 the glow is scaled by 0.05, which the mark's scale of 20 brings back to
  // 1. A size of zero is left out, as it would divide by zero.
  if (f.job_fx && size.x != 0 && size.y != 0) {
    const Vec3 inverse(1 / size.x, 1 / size.y, 1);
    f.job_fx->set_localPosition(f.job_fx->localPosition() * inverse);
    f.job_fx->set_localScale(f.job_fx->localScale() * inverse);
  }
}

void CardValueIcon::drawSkillMarks(const CardCsvData& data) {
  const ValueFields f = valueFields();
  drawMarksOf(f.emblem_icon, f.job_icon, data, skillIdOf(data, suitsDeck()));
}

void CardValueIcon::setRecordValues(const proto::CardInfo& info) {
  const ValueFields f = valueFields();
  setFame(info.fame);
  // A level above the cap counts as full too. LevelVisible hands this flag on, so it has to be set
  // before that view is drawn.
  f.is_max_lv = info.lv >= info.lv_max;
}

void CardValueIcon::clearRecordValues() {
  const ValueFields f = valueFields();
  setFame(0);
  f.is_max_lv = false;
}

// The god marks show only where an evolution names the god form: a card with no such row keeps
// none of the last card's.
void CardValueIcon::setGodFusionData(const Ptr<const CardCsvData>& data) {
  const ValueFields f = valueFields();
  // Hidden first, so that each early return below leaves the frame off.
  showPart(f.god_fusion_icon_frame, false);
  if (!data) return;
  const bool is_ahead = CardUtility::IsEvolutionGodType(data->base_cardid);
  if (!is_ahead && !CardUtility::IsGodEvolutionCard(data->base_cardid)) return;
  const auto evolutions = CardEvoDataContainer::Instance()->getCardEvoCsvData(data->base_cardid);
  if (!evolutions) return;

  // The loop does not stop at a match: if several evolutions pass leadsToGodForm, the last one's
  // marks stay.
  for (const CardEvoCsvData::EvoInfo& evolution : evolutions->evo_infos) {
    const Ptr<const CardCsvData> form = findRow(evolution.cardid);
    if (!form || !leadsToGodForm(evolution.type, is_ahead)) continue;
    // The form's bonus skill is taken whenever the form has a type, whatever deck is being edited;
    // skillIdOf falls back to the normal skill if there is none.
    const int32_t skill_id = skillIdOf(*form, form->GetDravelType() != DRAVEL_TYPE::NULL_);
    drawMarksOf(f.god_fusion_emblem_icon, f.god_fusion_job_icon, *form, skill_id);
    showPart(f.god_fusion_icon_frame, true);
  }
}

bool CardValueIcon::showsBonusSkill() const {
  const DRAVEL_TYPE type = m_data->GetDravelType();
  // Outside deck editing, cards with a commander of their own show the bonus skill. In an
  // alchemist deck it is the other way round: those of NULL_ or ALCHEMIST show it. In another deck
  // the type must equal the commander's.
  if (!deck_commander) return !isForAnyone(type);
  return deck_commander() == DRAVEL_TYPE::ALCHEMIST ? isForAnyone(type) : suitsDeck();
}

void CardValueIcon::showValue(const Ptr<proto::CardInfo>& card_info) {
  const ValueFields f = valueFields();
  // ExSkill has no case here and leaves the widgets as they are; the method is virtual, so an icon
  // can handle such a mode itself.
  switch (f.view_mode) {
    case ViewMode::Skill: return SkillKindVisible(card_info);
    case ViewMode::Level: return LevelVisible(card_info);
    case ViewMode::Hp: return HpVisible(card_info);
    case ViewMode::Atk: return AtkVisible(card_info);
    case ViewMode::Int: return IntVisible(card_info);
    case ViewMode::Mnd: return MndVisible(card_info);
    case ViewMode::Rarity: return RarityVisible(card_info);
    case ViewMode::Fame: return FameVisible(card_info);
    case ViewMode::Cost: return CostVisible(card_info);
    case ViewMode::Love: return LoveVisible(card_info);
    case ViewMode::None: return Invisible(card_info);
    default: return;
  }
}

void CardValueIcon::_Invisible() {
  const ValueFields f = valueFields();
  // Each list names the modes that use a part. A listed part is not switched on but keeps its
  // state, so the view must set it itself. Going from Skill to Level, for example, hides the
  // parameter digits but leaves the summon mark for LevelVisible to decide.
  const auto keeps = [&f](std::initializer_list<ViewMode> modes) {
    return std::ranges::find(modes, f.view_mode) != modes.end();
  };
  using Mode = ViewMode;
  if (!keeps({Mode::Level, Mode::Fame})) showPart(f.bottom_icon, false);
  if (!keeps({Mode::Skill, Mode::Cost, Mode::ExSkill})) showPart(f.none_icon, false);
  if (!keeps({Mode::Love})) {
    showPart(f.per_icon, false);
    showPart(f.max_icon, false);
    showPart(f.love_lbl, false);
  }
  const bool is_skill_view = keeps({Mode::Skill, Mode::ExSkill});
  if (!is_skill_view) {
    showPart(f.skilldelay_icon, false);
    showPart(f.ex_skill_icon, false);
  }
  // An icon that shares the skill parts keeps the kind mark and the inactive digits in both skill
  // modes. Otherwise the kind mark stays only in Skill, and the inactive digits are hidden in
  // every mode until showSkillFigure wants them.
  const bool shares = exSkillKeepsSkillParts();
  if (!(shares ? is_skill_view : keeps({Mode::Skill}))) showPart(f.skill_kind_icon, false);
  if (!shares || !is_skill_view) showPart(f.disable_param_lbl, false);
  if (!keeps({Mode::Skill, Mode::Level})) showPart(f.AlSummon_icon, false);
  if (!keeps({Mode::Level, Mode::Cost})) showPart(f.lv_cost_lbl, false);
  if (!keeps({Mode::Skill, Mode::ExSkill, Mode::Hp, Mode::Atk, Mode::Int, Mode::Mnd}))
    showPart(f.param_lbl, false);
  if (!keeps({Mode::Fame})) showPart(f.fame_lbl, false);
  if (!keeps({Mode::Rarity})) showPart(f.rarity_icon, false);
}

// Leaves the stars, the delay mark and the summon mark alone; hideValues takes those as well.
void CardValueIcon::hideFigures() {
  const ValueFields f = valueFields();
  for (const auto& digits :
       {f.param_lbl, f.disable_param_lbl, f.lv_cost_lbl, f.fame_lbl, f.love_lbl}) {
    showPart(digits, false);
  }
  showPart(f.bottom_icon, false);
  showPart(f.none_icon, false);
  showPart(f.skill_kind_icon, false);
  showPart(f.ex_skill_icon, false);
  showPart(f.per_icon, false);
  showPart(f.max_icon, false);
}

void CardValueIcon::hideValues() {
  const ValueFields f = valueFields();
  hideFigures();
  showPart(f.rarity_icon, false);
  showPart(f.skilldelay_icon, false);
  showPart(f.AlSummon_icon, false);
}

// The mark of summons goes with a skill that could be found.
void CardValueIcon::SkillKindVisible(const Ptr<proto::CardInfo>& card_info) {
  const ValueFields f = valueFields();
  if (!card_info) return hideValues();
  _Invisible();
  int32_t skill_id = 0;
  bool is_active = true;
  // The two targets use different marks: supportSkill sets the EX skill mark, so the kind mark
  // goes off, and the normal skill does the reverse. This must be settled before showSkillFigure,
  // which looks at whether the kind mark is on.
  if (f.view_tgt == ViewTarget::Support) {
    const SupportSkill support = supportSkill(*card_info);
    skill_id = support.id;
    is_active = support.is_active;
    showPart(f.skill_kind_icon, false);
  } else if (f.view_tgt == ViewTarget::Normal) {
    skill_id = skillIdOf(*m_data, showsBonusSkill());
    showPart(f.skill_kind_icon, true);
    showPart(f.ex_skill_icon, false);
  }

  const Ptr<const SkillCsvData> skill = findSkill(skill_id);
  if (!skill) return hideSkillParts();
  showSkillFigure(skill, is_active);
  showSummonMark();
}

// The EX skill mark stands for what the support skill does, where its rows tell.
void CardValueIcon::showExSkill(const Ptr<proto::CardInfo>& card_info, bool hides_kind_mark) {
  const ValueFields f = valueFields();
  if (!card_info) return hideValues();
  _Invisible();
  const SupportSkill support = supportSkill(*card_info);
  if (hides_kind_mark) showPart(f.skill_kind_icon, false);
  const Ptr<const SkillCsvData> skill = findSkill(support.id);
  // supportSkill may already have switched the EX skill mark on, so a missing skill row has to
  // hide it again.
  if (!skill) return hideSkillParts();
  showSkillFigure(skill, support.is_active);
}

// A card that is not loved enough for its support skill shows the first level of it, as inactive.
CardValueIcon::SupportSkill CardValueIcon::supportSkill(const proto::CardInfo& card_info) {
  const ValueFields f = valueFields();
  const int32_t love = static_cast<int32_t>(m_data->getLovePer(card_info.love));
  const SupportSkillLvupCsvData lvup =
      SupportSkillLvupDataContainer::Instance()->getSupportSkillLvupCsvData(1);
  const int32_t needed = lvup.love_rate;
  // If the first level needs 50 and the card has 30, the skill is looked up for 50 and returned as
  // inactive; with 80 it is looked up for 80 and is active. The percentage is cut to a whole
  // number first, so 49.9 does not reach 50.
  const int32_t skill_id =
      CardUtility::GetSupportSkillIDForLoveRate(*m_data, std::max(love, needed));
  f.ex_skill_icon->setImage(skillTypeIconOf(skill_id));
  showPart(f.ex_skill_icon, f.ex_skill_icon->isShow());
  return {skill_id, love >= needed};
}

void CardValueIcon::showSkillFigure(const Ptr<const SkillCsvData>& skill, bool is_active) {
  const ValueFields f = valueFields();
  if (f.skill_kind_icon->object()->activeSelf())
    f.skill_kind_icon->set_spriteName(TextureMgr::getSkillKindIconName(skill->kind, kMarkSize));
  const int32_t lv = level();
  // The figure is worked out again only for another skill or level. Both sets of digits take it,
  // so a change between active and inactive just swaps which one is visible.
  if (skill != f.last_skill_data || lv != f.last_lv) {
    const float value = skillFigureOf(skill, lv);
    f.param_lbl->set_paramFloatNum(value);
    f.disable_param_lbl->set_paramFloatNum(value);
    f.last_skill_data = skill;
    f.last_lv = lv;
  }
  showPart(f.param_lbl, is_active);
  showPart(f.disable_param_lbl, !is_active);
  showPart(f.none_icon, false);
  showPart(f.skilldelay_icon, takesEffectLater(*skill));
}

void CardValueIcon::hideSkillParts() {
  const ValueFields f = valueFields();
  for (const Ref<SceneObject>& part :
       {f.none_icon, f.skilldelay_icon, f.AlSummon_icon, f.skill_kind_icon->object(),
        f.param_lbl->object(), f.ex_skill_icon->object(), f.disable_param_lbl->object()}) {
    showPart(part, false);
  }
}

void CardValueIcon::LevelVisible(const Ptr<proto::CardInfo>& card_info) {
  const ValueFields f = valueFields();
  _Invisible();
  // A card without a record is shown at level 1.
  showLevel(f.bottom_icon, f.lv_cost_lbl, card_info ? card_info->lv : 1, f.is_max_lv);
  if (card_info) return showSummonMark();
  showPart(f.AlSummon_icon, false);
}

// Another view target keeps the digits' number.
void CardValueIcon::showParam(const Ptr<proto::CardInfo>& card_info, int32_t index) {
  const ValueFields f = valueFields();
  using namespace CardUtility;
  if (!card_info) return hideValues();
  // Comes before the target is tested, so the digits are switched on even where their number is
  // kept.
  ParamVisible(card_info->cardid);
  const bool is_support = f.view_tgt == ViewTarget::Support;
  if (!is_support && f.view_tgt != ViewTarget::Normal) return;
  // The alchemist's parameters apply only to the normal target while an alchemist deck is edited;
  // the support target takes the plain card type.
  const bool is_alchemy =
      !is_support && deck_commander && deck_commander() == DRAVEL_TYPE::ALCHEMIST;
  const Params params =
      GetCardParam(card_info, is_support ? Use::Support : Use::Plain,
                   is_alchemy ? GET_CARD_PARAM_TYPE::ALCHEMIST : GET_CARD_PARAM_TYPE::CARD);
  f.param_lbl->set_paramNum(params.at(index));
}

// A skill mode after this asks the rules again.
void CardValueIcon::ParamVisible() {
  const ValueFields f = valueFields();
  _Invisible();
  showPart(f.param_lbl, true);
  // The parameter views write to the same digits as the skill views. If the skill were still
  // remembered, showSkillFigure would see no change and leave a parameter standing as the skill's
  // figure.
  f.last_skill_data = nullptr;
  f.last_lv = 0;
}

// A card without a record shows the stars that its binding drew, where the icon draws them.
void CardValueIcon::RarityVisible(const Ptr<proto::CardInfo>& card_info) {
  const ValueFields f = valueFields();
  // In Rarity mode _Invisible does not touch the stars, so those drawn at binding stay, while
  // hideValues removes them.
  if (!card_info || !m_info) return drawsStarsOfRow() ? _Invisible() : hideValues();
  _Invisible();
  showPart(f.rarity_icon, true);
  f.rarity_icon->setCardRarity(m_info->cardid, m_data->rarity, m_data->rarity_plus);
}

void CardValueIcon::FameVisible(const Ptr<proto::CardInfo>& /*card_info*/) {
  const ValueFields f = valueFields();
  _Invisible();
  showPart(f.bottom_icon, true);
  f.bottom_icon->set_spriteName("Card20_Bottom_02_01");
  showPart(f.fame_lbl, true);
  // The number itself was given by setFame at binding; only its colour is renewed here.
  f.fame_lbl->updateColor();
}

// A support card is never played, so it has no cost; nor has a skill without a row.
void CardValueIcon::CostVisible(const Ptr<proto::CardInfo>& /*card_info*/) {
  const ValueFields f = valueFields();
  _Invisible();
  if (f.view_tgt == ViewTarget::Support) {
    showPart(f.none_icon, false);
    return showPart(f.lv_cost_lbl, false);
  }
  if (f.view_tgt != ViewTarget::Normal) return;
  showPart(f.none_icon, false);
  // The cost goes by suitsDeck, like the emblem, and not by showsBonusSkill, which the skill view
  // uses.
  const Ptr<const SkillCsvData> skill = findSkill(skillIdOf(*m_data, suitsDeck()));
  showPart(f.lv_cost_lbl, static_cast<bool>(skill));
  if (skill) f.lv_cost_lbl->set_paramNum(skill->cost);
}

void CardValueIcon::LoveVisible(const Ptr<proto::CardInfo>& card_info) {
  const ValueFields f = valueFields();
  if (!card_info) return hideValues();
  _Invisible();
  const int32_t percent = static_cast<int32_t>(m_data->getLovePer(card_info->love));
  const bool has_love = m_data->love_max >= 1;
  // A full card shows the max mark in place of the digits and the percent sign. The percentage is
  // cut, so 99.9 still reads 99. A card whose love_max is below 1 shows none of the three.
  const bool is_full = percent >= 100;
  showPart(f.max_icon, has_love && is_full);
  showPart(f.per_icon, has_love && !is_full);
  showPart(f.love_lbl, has_love && !is_full);
  f.love_lbl->set_paramNum(percent);
}

void CardValueIcon::showSummonMark() {
  const ValueFields f = valueFields();
  // The row is asked for by the bound card, not by the skill on show, so the normal and the
  // support view get the same mark.
  showPart(f.AlSummon_icon, static_cast<bool>(CardUtility::GetSummonUseSkillCsvData(m_data)));
}

}  // namespace ui::common
